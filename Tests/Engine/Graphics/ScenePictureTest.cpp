/*
 * Fills a street of the test map with people, cars and street furniture, draws a single frame and
 * saves it as a screenshot. No pixel is compared with an expected value, so the picture is there
 * to be looked at.
 */
#include "SceneFixture.h"

namespace {

using Tests::SceneFixture;

// Half of pi: the yaw angles in both tables are in radians.
constexpr float kQuarterTurn = 1.5707963f;

struct Figure {
    const char* model;
    float x, z, yaw;
    const char* clip;
};

// The north street of the first block, the bank and the townhouses that face it, in world units.
constexpr Figure kFigures[] = {
    {"civilian_man", 520, 372, kQuarterTurn, "walk"},
    {"civilian_woman", 545, 375, -kQuarterTurn, "walk"},
    {"civilian_woman", 700, 371, kQuarterTurn, "idle"},
    {"civilian_man", 712, 373, -kQuarterTurn, "idle"},
    {"soldier", 610, 395, 3.0f, "walk"},
    {"soldier", 625, 400, 3.0f, "walk"},
    {"nurse", 640, 392, 3.0f, "walk"},
    {"civilian_man", 780, 368, kQuarterTurn, "run"},
    {"thug", 860, 300, 0.4f, "idle"},
    {"marauder", 875, 310, 0.2f, "attack_idle"},
};

struct Prop {
    const char* model;
    float x, z, yaw;
};

constexpr Prop kProps[] = {
    {"parked_sedan", 470, 350, kQuarterTurn},
    {"parked_hatchback", 760, 350, kQuarterTurn},
    {"delivery_van", 660, 270, -kQuarterTurn},
    {"watch_car", 560, 300, -kQuarterTurn},
    {"street_lamp", 500, 378, 0},
    {"street_lamp", 620, 378, 0},
    {"street_lamp", 740, 378, 0},
    {"tree_round", 560, 390, 0},
    {"tree_cone", 690, 392, 0},
    {"bench", 600, 377, 0},
};

class ScenePicture : public SceneFixture {};

TEST_F(ScenePicture, TheTestMapShowsItsStreetsBuildingsAndPeople) {
    // Place's result is used at once, so each name in the table must be a model that exists.
    for (const Figure& f : kFigures)
        Place(f.model, f.x, f.z, f.yaw)->Play(f.clip, 1.0f, 0.0f);
    for (const Prop& p : kProps)
        Place(p.model, p.x, p.z, p.yaw);
    // This fixture does not turn the fog off, so the disc brings the street into sight. Its radius
    // of 520 takes in every entry of both tables.
    world->AddVisibilityDisc(640, 420, 520.0f);
    LookAt(640, 400, 150.0f, 0.35f);
    // The 0.4 seconds carry the clips past their first pose.
    DrawFrame(0.4f);
    SaveScreenshot("test_map");
}

} // namespace
