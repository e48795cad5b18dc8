/*
 * Checks the loaded models against what the game needs of them: meshes, clips, joints, sizes and
 * named nodes. Nearly every test walks the shared map from GeneratedModels and picks its models by
 * a trait of the file: a skin marks a person, a footprint on the first node a building, a node
 * called wheel_fl a vehicle. Because a missing trait only means that a model is skipped, tests
 * that select this way may also count what they found. Positions are in world units with y up, and
 * the ground is at y 0.
 */
#include "ModelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace {

using Tests::FindAnimation;
using Tests::FindNode;
using Tests::GeneratedModels;
using Tests::ReadFloats;
using Tests::ReadUnsigned;

// The clips a unit looks up by name; a model may lack some, but people carry them all.
const char* const kPersonClips[] = {"idle",    "random",  "walk", "run",   "attack_idle", "attack",
                                    "attack1", "attack2", "pray", "death", "death_idle"};
// Clips that hold one pose for as long as they play.
const std::set<std::string> kStillClips = {"death_idle"};
// Clips that a unit loops; the others play once and hand over to another.
const char* const kLoopingClips[] = {"idle", "walk", "run", "attack_idle", "pray", "death_idle"};

// Meshes that the game loads by name, and the first units and buildings.
const char* const kRequiredModels[] = {"RallyFlag",      "RallyArrows", "angle_selector", "beam_selector",
                                       "soldier",        "marauder",    "civilian_man",   "civilian_woman",
                                       "watch_car",      "cottage",     "townhouse",      "corner_shop",
                                       "counting_house", "watch_house", "lantern_hall",   "Scroll"};

constexpr double kCell = 10.0;     // world units
constexpr double kClearance = 1.0; // what a building keeps clear of its footprint's edges
// Leaves room for rounding in the stored floats, so that a wall lying exactly on the limit passes.
constexpr double kSlack = 0.01;
constexpr float kPersonMinHeight = 15.0f; // world units of 10 cm
constexpr float kPersonMaxHeight = 21.0f;

// Having a skin is what makes a model a person for the tests below, so any skinned model must meet
// all they ask of people, whatever its name.
bool IsSkinned(const tinygltf::Model& model) {
    return !model.skins.empty();
}

TEST(Models, TheGameFindsEveryModelItNamesAndEachLoadsCleanly) {
    const auto& models = GeneratedModels();
    for (const char* name : kRequiredModels)
        EXPECT_TRUE(models.count(name)) << name;
    for (const auto& [name, loaded] : models) {
        SCOPED_TRACE(name);
        // A failed ASSERT ends the whole test, not just this turn of the loop, so the models after
        // the first broken one go unchecked until it is mended.
        ASSERT_TRUE(loaded.loaded) << loaded.error;
        // A warning fails the test too, even though the model has loaded.
        EXPECT_EQ(loaded.warning, "");
        ASSERT_FALSE(loaded.model.meshes.empty());
        for (const auto& mesh : loaded.model.meshes) {
            for (const auto& primitive : mesh.primitives) {
                for (const char* attribute : {"POSITION", "NORMAL", "COLOR_0"})
                    ASSERT_TRUE(primitive.attributes.count(attribute)) << attribute;
                // The reader leaves the index at -1 when a primitive has none, so this asks for an
                // indexed mesh, and the check of the material below works the same way.
                ASSERT_GE(primitive.indices, 0);
                const auto vertices = loaded.model.accessors[primitive.attributes.at("POSITION")].count;
                const auto indices = ReadUnsigned(loaded.model, primitive.indices);
                // The indices are taken as a triangle list, three to a triangle.
                ASSERT_EQ(indices.size() % 3, 0u);
                // Indices count from 0, so with 24 vertices the largest one allowed is 23.
                EXPECT_LT(*std::max_element(indices.begin(), indices.end()), vertices);
                ASSERT_GE(primitive.material, 0);
            }
        }
    }
}

TEST(Models, PeopleCarryEveryClipOnTheirOwnJointsAndTheClipsMove) {
    int people = 0;
    for (const auto& [name, loaded] : GeneratedModels()) {
        const auto& model = loaded.model;
        if (!IsSkinned(model))
            continue;
        ++people;
        SCOPED_TRACE(name);
        // Joints are stored as node indices, the same numbering that a channel's target uses, so
        // the two can be compared directly.
        const std::set<int> joints(model.skins[0].joints.begin(), model.skins[0].joints.end());
        for (const char* clip : kPersonClips) {
            SCOPED_TRACE(clip);
            const int index = FindAnimation(model, clip);
            ASSERT_GE(index, 0);
            // One component of one key that differs from the first key is enough to make the whole
            // clip count as moving.
            bool moves = false;
            for (const auto& channel : model.animations[index].channels) {
                EXPECT_TRUE(joints.count(channel.target_node));
                const auto& sampler = model.animations[index].samplers[channel.sampler];
                const auto times = ReadFloats(model, sampler.input);
                ASSERT_GE(times.size(), 2u);
                // Keys must start at time 0 and never go back, though two keys may share a time.
                EXPECT_EQ(times.front(), 0.0f);
                EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
                const auto values = ReadFloats(model, sampler.output);
                // The width comes from the data, so the comparison works for any kind of channel:
                // 5 keys with 20 values give 4 for a rotation, and 5 keys with 15 values give 3
                // for a translation.
                const size_t width = values.size() / times.size();
                for (size_t key = 1; key < times.size(); ++key)
                    for (size_t c = 0; c < width; ++c)
                        moves |= std::fabs(values[key * width + c] - values[c]) > 1e-3f;
            }
            // This works both ways: a clip in kStillClips must hold its pose, and every other clip
            // must move by more than the tolerance somewhere.
            EXPECT_EQ(moves, !kStillClips.count(clip));
        }
    }
    // Keeps the test from passing on an empty or nearly empty folder, where the loop would have
    // checked little.
    EXPECT_GE(people, 7);
}

TEST(Models, ALoopingClipEndsOnItsFirstPoseAndEveryTurnIsAUnitQuaternion) {
    for (const auto& [name, loaded] : GeneratedModels()) {
        const auto& model = loaded.model;
        for (const auto& animation : model.animations) {
            SCOPED_TRACE(name + " " + animation.name);
            // The match is on the exact name, so attack1 doesn't count as looping because
            // attack_idle does.
            const bool loops =
                std::find_if(std::begin(kLoopingClips), std::end(kLoopingClips),
                             [&](const char* c) { return animation.name == c; }) != std::end(kLoopingClips);
            for (const auto& channel : animation.channels) {
                const auto values = ReadFloats(model, animation.samplers[channel.sampler].output);
                // A rotation is a quaternion of four numbers; translation and scale have three.
                const size_t width = channel.target_path == "rotation" ? 4 : 3;
                const size_t keys = values.size() / width;
                if (channel.target_path == "rotation")
                    for (size_t key = 0; key < keys; ++key) {
                        // The squared length is compared, which needs no root and is 1 exactly
                        // when the length is 1.
                        const float* q = &values[key * width];
                        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-4f);
                    }
                // Clips that play once leave here, after their rotations have been checked, since
                // only a loop has to come back to its start.
                if (!loops)
                    continue;
                // A quaternion and its negation are the same turn.
                float same = 0, opposite = 0;
                // Compares the last key with the first and keeps the largest difference of any
                // component, once as stored and once with the sign turned. From (0, 0, 0, 1) to
                // (0, 0, 0, -1) same is 2 but opposite is 0, so the turn counts as closed.
                for (size_t c = 0; c < width; ++c) {
                    same = std::max(same, std::fabs(values[(keys - 1) * width + c] - values[c]));
                    opposite = std::max(opposite, std::fabs(values[(keys - 1) * width + c] + values[c]));
                }
                // Only rotations may use the negated comparison: a translation with its sign
                // turned is a different place.
                EXPECT_LT(channel.target_path == "rotation" ? std::min(same, opposite) : same, 1e-3f)
                    << model.nodes[channel.target_node].name;
            }
        }
    }
}

TEST(Models, EveryVertexOfAPersonIsBoundWhollyToOneJointOfItsSkin) {
    for (const auto& [name, loaded] : GeneratedModels()) {
        const auto& model = loaded.model;
        if (!IsSkinned(model))
            continue;
        SCOPED_TRACE(name);
        const unsigned jointCount = unsigned(model.skins[0].joints.size());
        // The skin needs one inverse bind matrix for each joint, in the same order as the joints.
        EXPECT_EQ(model.accessors[model.skins[0].inverseBindMatrices].count, jointCount);
        for (const auto& primitive : model.meshes[0].primitives) {
            ASSERT_TRUE(primitive.attributes.count("JOINTS_0") && primitive.attributes.count("WEIGHTS_0"));
            const auto joints = ReadUnsigned(model, primitive.attributes.at("JOINTS_0"));
            const auto weights = ReadFloats(model, primitive.attributes.at("WEIGHTS_0"));
            ASSERT_EQ(joints.size(), weights.size());
            // Both attributes hold four entries to a vertex, so stepping by four visits the first
            // slot of each. That slot must name a joint of the skin, counted within the skin's
            // list and not among the nodes, and carry a weight of exactly 1, which a float can
            // hold without rounding.
            for (size_t v = 0; v < joints.size(); v += 4) {
                EXPECT_LT(joints[v], jointCount);
                EXPECT_EQ(weights[v], 1.0f);
            }
        }
    }
}

TEST(Models, APersonStandsOnTheGroundAtHumanHeightAndAnArmedOneHasAMuzzle) {
    for (const char* name :
         {"soldier", "nurse", "thug", "evil_spirit", "marauder", "civilian_man", "civilian_woman"}) {
        SCOPED_TRACE(name);
        // at() throws for a name that isn't in the map, which fails the test instead of skipping
        // the person.
        const auto& model = GeneratedModels().at(name).model;
        float low = 1e9f, high = -1e9f;
        for (const auto& primitive : model.meshes[0].primitives) {
            // The bounds come from the accessor's recorded minimum and maximum, which glTF
            // requires for positions, so the vertices needn't be read. Index 1 is y.
            const auto& position = model.accessors[primitive.attributes.at("POSITION")];
            low = std::min(low, float(position.minValues[1]));
            high = std::max(high, float(position.maxValues[1]));
        }
        // The lowest point over all primitives must lie at 0 in either direction, so that the
        // person neither floats nor sinks.
        EXPECT_NEAR(low, 0.0f, 0.01f);
        EXPECT_GE(high, kPersonMinHeight);
        EXPECT_LE(high, kPersonMaxHeight);
    }
    for (const char* name : {"soldier", "marauder", "thug"}) {
        const auto& model = GeneratedModels().at(name).model;
        const int muzzle = FindNode(model, "muzzle");
        ASSERT_GE(muzzle, 0) << name;
        const auto& joints = model.skins[0].joints;
        // A node of that name isn't enough: it must be a joint of the skin, like the nodes that
        // the clips drive.
        EXPECT_NE(std::find(joints.begin(), joints.end(), muzzle), joints.end()) << name;
    }
}

TEST(Models, ABuildingStaysOneUnitInsideItsFootprintAndStandsOnTheGround) {
    int buildings = 0;
    for (const auto& [name, loaded] : GeneratedModels()) {
        const auto& model = loaded.model;
        // Without a footprint the model isn't treated as a building. The test for an empty node
        // list comes first because the second half reads node 0.
        if (model.nodes.empty() || !model.nodes[0].extras.Has("footprint"))
            continue;
        const tinygltf::Value& footprint = model.nodes[0].extras.Get("footprint");
        ASSERT_TRUE(footprint.IsArray() && footprint.ArrayLen() == 2) << name;
        ++buildings;
        SCOPED_TRACE(name);
        // The footprint is given in cells and centred on the origin. Three cells are 30 units,
        // half of that is 15, and less the clearance of 1 the walls may reach 14 each way, or
        // 14.01 with the slack.
        const double halfX = footprint.Get(0).GetNumberAsDouble() * kCell / 2 - kClearance;
        const double halfZ = footprint.Get(1).GetNumberAsDouble() * kCell / 2 - kClearance;
        for (const auto& primitive : model.meshes[0].primitives) {
            const auto& position = model.accessors[primitive.attributes.at("POSITION")];
            EXPECT_GE(position.minValues[0], -halfX - kSlack);
            EXPECT_LE(position.maxValues[0], halfX + kSlack);
            EXPECT_GE(position.minValues[2], -halfZ - kSlack);
            EXPECT_LE(position.maxValues[2], halfZ + kSlack);
            EXPECT_GE(position.minValues[1], -kSlack);
        }
    }
    EXPECT_GE(buildings, 6);
}

TEST(Models, AVehicleTurnsItsWheelsWhenItMovesAndHoldsThemWhenIdle) {
    int vehicles = 0;
    for (const auto& [name, loaded] : GeneratedModels()) {
        const auto& model = loaded.model;
        // One wheel is enough to mark a vehicle; the comparison at the end then asks for all four.
        if (FindNode(model, "wheel_fl") < 0)
            continue;
        ++vehicles;
        SCOPED_TRACE(name);
        for (const char* clip : {"idle", "walk", "run"}) {
            const int index = FindAnimation(model, clip);
            ASSERT_GE(index, 0) << clip;
            std::set<std::string> turned;
            for (const auto& channel : model.animations[index].channels) {
                EXPECT_EQ(channel.target_path, "rotation");
                turned.insert(model.nodes[channel.target_node].name);
            }
            // The sets must be equal, so a clip fails if it leaves out a wheel or turns any other
            // node. The idle clip needs a channel for each wheel too.
            EXPECT_EQ(turned, (std::set<std::string>{"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"}));
        }
    }
    EXPECT_GE(vehicles, 2);
}

} // namespace
