/*
 * Draws small scenes on an empty lawn of the test map and checks the picture together with
 * picking, animation, fog, shadows, overlays and the handing of the drawing context between
 * threads. The pixel checks share one pattern: project a world point to the screen, read the mean
 * colour there, change one thing, draw again and compare. A point must be projected after the last
 * LookAt, because its place on screen moves with the camera. A change shows only after another
 * DrawFrame, and a function put into overWorld runs in each frame until it is cleared.
 */
#include "SceneFixture.h"

#include "Engine/Api/wkIDrawContext.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Core/wkCore.h"
#include "Engine/Scene/wkScene.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/MaterialParams.h"
#include "Tests/Support/LogCapture.h"
#include "VirtualDisplay.h"

#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

// An open lawn of the test map, in world units, away from every building and street.
constexpr float kLawnX = 600.0f;
constexpr float kLawnZ = 800.0f;
constexpr float kFigureMiddle = 9.0f; // half a figure's height

// The sum of the channels, from 0 to 765. The fog and shadow tests compare it as a ratio, so the
// scale does not matter to them.
int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class Scene : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Everything in these tests is in sight unless a test says otherwise.
        world->SetFogEnabled(false);
        LookAt(kLawnX, kLawnZ, 120.0f);
    }

    // Where the world point shows, in whole device pixels.
    std::pair<int, int> ScreenOf(const wkPoint3& p) {
        // The fractions are cut off, giving the pixel that holds the point. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        float x = 0, y = 0;
        EXPECT_TRUE(Project(p, x, y));
        return {static_cast<int>(x), static_cast<int>(y)};
    }
};

TEST_F(Scene, AModelStandsWhereThePickFindsIt) {
    DrawFrame();
    const auto [x, y] = ScreenOf({kLawnX, kFigureMiddle, kLawnZ});
    const Rgb lawn = MeanAround(x, y, 2);

    wkIEntity* soldier = Place("soldier", kLawnX, kLawnZ);
    // The pick below is called with true as its last argument and then passes over whatever is not
    // marked as a unit's body.
    soldier->SetProperty(kEntityIsUnit, 1);
    DrawFrame();
    EXPECT_GT(Difference(MeanAround(x, y, 2), lawn), 30) << "nothing drawn where the soldier stands";

    wkPoint3 origin, direction;
    // The ray goes through the same pixel whose colour was just checked, so drawing and picking
    // are tested against one place.
    camera->ScreenToRay(static_cast<float>(x), static_cast<float>(y), origin, direction);
    EXPECT_EQ(world->PickEntity(origin, direction, true), soldier);
    // The ray through the soldier's feet meets the ground where he stands.
    const auto [fx, fy] = ScreenOf({kLawnX, 0.2f, kLawnZ});
    wkPoint3 feetOrigin, feetDirection, ground;
    camera->ScreenToRay(static_cast<float>(fx), static_cast<float>(fy), feetOrigin, feetDirection);
    ASSERT_TRUE(world->RayToGround(feetOrigin, feetDirection, ground));
    EXPECT_NEAR(ground.x, kLawnX, 1.0f);
    EXPECT_NEAR(ground.z, kLawnZ, 1.0f);
    // The lawn lies at 0.2, which is why the feet were projected from that height.
    EXPECT_NEAR(ground.y, 0.2f, 0.01f);

    // Hidden, fogged and unpickable entities are passed over, and so is what is no unit's body.
    for (const uint32_t property : {kEntityHidden, kEntityFogged, kEntityUnpickable, kEntityIsUnit}) {
        // The value that takes the soldier out of the pick: 1 for the three properties that
        // exclude him, but 0 for the one that makes him a unit. After the check 1 - off puts it
        // back, so the properties are tried one at a time.
        const int32_t off = property == kEntityIsUnit ? 0 : 1;
        soldier->SetProperty(property, off);
        EXPECT_EQ(world->PickEntity(origin, direction, true), nullptr) << "property " << property;
        soldier->SetProperty(property, 1 - off);
    }
    EXPECT_EQ(world->PickEntity(origin, direction, true), soldier);
}

TEST_F(Scene, TheMapsBuildingsAreTheOnesTheWorldDrawsAndPicks) {
    wkIEntity* house = world->GetMap()->GetObjectById(1);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetKind(), kEntityKindBuilding);
    const wkBox box = house->GetBoundingBox(true);
    // The ray starts 100 units above the roof, over the middle of the house, and goes straight
    // down, so nothing beside the house can be hit first.
    const wkPoint3 above{(box.min.x + box.max.x) / 2, box.max.y + 100.0f, (box.min.z + box.max.z) / 2};
    EXPECT_EQ(world->PickEntity(above, {0.0f, -1.0f, 0.0f}, false), house);
    house->SetProperty(kEntityHidden, 1);
    // The house was hidden through the map's object and vanishes from the world's pick, so both
    // must be the same entity.
    EXPECT_EQ(world->PickEntity(above, {0.0f, -1.0f, 0.0f}, false), nullptr) << "one entity, not two";
}

TEST_F(Scene, AStillModelThatIsAUnitsBodyIsAPlacedObject) {
    wkIEntity* scroll = device->GetEntityFactory()->CreateEntity("scroll_messenger");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetKind(), kEntityKindModel);
    scroll->SetProperty(kEntityIsUnit, 1);
    EXPECT_EQ(scroll->GetKind(), kEntityKindBuilding) << "a scroll on the street, to be picked up";
    // The scroll was made by the factory directly and not by the world, so the test gives it back
    // itself.
    scroll->Release();
}

// The server's thread measures its units by their models' boxes while the program draws the world: the
// box is that of a new instance, and measuring makes none. The check of the threads is
// ThreadSanitizer's, in the tsan build.
TEST_F(Scene, AModelsBoxIsANewInstancesAndIsMeasuredBesideTheDrawing) {
    wkIEntityFactory* factory = device->GetEntityFactory();
    for (const char* model : {"soldier", "offices", "scroll_messenger"}) {
        wkIEntity* instance = factory->CreateEntity(model);
        ASSERT_NE(instance, nullptr) << model;
        const wkBox made = instance->GetBoundingBox();
        // The instance is given back before the model is measured, and its box is kept as a copy
        // for the comparison.
        instance->Release();
        const std::optional<wkBox> measured = factory->GetModelBox(model);
        ASSERT_TRUE(measured) << model;
        // The six numbers are compared for exact equality and not within a tolerance, since both
        // ways must arrive at the same box.
        EXPECT_EQ(
            std::vector<float>({measured->min.x, measured->min.y, measured->min.z, measured->max.x,
                                measured->max.y, measured->max.z}),
            std::vector<float>({made.min.x, made.min.y, made.min.z, made.max.x, made.max.y, made.max.z}))
            << model;
    }
    EXPECT_FALSE(factory->GetModelBox("gryphon"));

    Place("soldier", 100.0f, 100.0f);
    LookAt(100.0f, 100.0f, 200.0f);
    // The thread asks for the two models in turn, 200 times, while this thread draws. It captures
    // locals by reference, so it has to be joined before the test ends.
    std::thread server([&] {
        for (int i = 0; i < 200; ++i)
            factory->GetModelBox(i % 2 ? "soldier" : "offices");
    });
    // A failed ASSERT in DrawFrame leaves DrawFrame only, so the join below is still reached.
    // Destroying a thread that was not joined would end the whole program.
    for (int i = 0; i < 5; ++i)
        DrawFrame();
    server.join();
}

TEST_F(Scene, AMeshShowsOnlyWhereItsRenderDrawsIt) {
    DrawFrame();
    const auto [x, y] = ScreenOf({kLawnX, kFigureMiddle, kLawnZ});
    const Rgb lawn = MeanAround(x, y, 2);
    // Unlike an entity from Place, this one comes from the factory and is not put into the world.
    wkIEntity* mesh = device->GetEntityFactory()->LoadMesh("soldier");
    ASSERT_NE(mesh, nullptr);
    mesh->SetPosition({kLawnX, 0.0f, kLawnZ});
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(x, y, 2), lawn), 6) << "the world does not draw it";
    wkPoint3 origin, direction;
    camera->ScreenToRay(static_cast<float>(x), static_cast<float>(y), origin, direction);
    EXPECT_EQ(world->PickEntity(origin, direction, false), nullptr) << "nor pick it";

    wkMatrix there; // the soldier moved 30 units east of where it stands
    // Row 3 of the matrix carries the translation: column 0 is x and column 2 is z.
    there(3, 0) = kLawnX + 30.0f;
    there(3, 2) = kLawnZ;
    const auto [ex, ey] = ScreenOf({kLawnX + 30.0f, kFigureMiddle, kLawnZ});
    // The last frame was drawn before overWorld was set, so this is the bare lawn at the new
    // place.
    const Rgb eastLawn = MeanAround(ex, ey, 2);
    // Render is called from inside the frame. The matrix replaces the position given above, so the
    // first place must stay empty while the soldier shows 30 units east.
    overWorld = [&, mesh] {
        mesh->SetWorldMatrix(there);
        mesh->Render();
    };
    DrawFrame();
    EXPECT_GT(Difference(MeanAround(ex, ey, 2), eastLawn), 30) << "drawn where its matrix puts it";
    EXPECT_LT(Difference(MeanAround(x, y, 2), lawn), 6);
    mesh->SetProperty(kEntityHidden, 1);
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(ex, ey, 2), eastLawn), 6) << "a hidden mesh is not drawn";
    // The function uses the mesh, so it is cleared before the mesh is released and before the map
    // is loaded again.
    overWorld = nullptr;
    ASSERT_EQ(core->LoadClientMap("test.xml"), world);
    EXPECT_EQ(mesh->GetMeshName(), "soldier") << "a mesh belongs to no map and outlives it";
    mesh->Release();
}

TEST_F(Scene, AScaleStretchesTheModelItsBoxAndItsPick) {
    wkIEntity* flag = Place("RallyFlag.x", kLawnX, kLawnZ);
    const wkBox plain = flag->GetBoundingBox(true);
    flag->SetScale({4.0f, 3.0f, 3.0f});
    const wkBox stretched = flag->GetBoundingBox(true);
    // The height is checked as max less min, so the result does not depend on where the model has
    // its origin.
    EXPECT_NEAR(stretched.max.y - stretched.min.y, 3.0f * (plain.max.y - plain.min.y), 0.01f);
    EXPECT_NEAR(flag->GetWorldMatrix()(0, 0), 4.0f, 1e-5f);
    // Above the plain flag's top, the stretched one is drawn and picked.
    const float above = plain.max.y * 1.5f;
    // The point lies at one and a half times the plain flag's top. The flag stretched threefold in
    // height reaches past it, and the plain one ends below it.
    const auto [x, y] = ScreenOf({kLawnX, above, kLawnZ});
    // The flag goes back to its plain size for the reference picture, in which the point above it
    // shows only what lies behind.
    flag->SetScale({1.0f, 1.0f, 1.0f});
    DrawFrame();
    const Rgb before = MeanAround(x, y, 1);
    flag->SetScale({4.0f, 3.0f, 3.0f});
    DrawFrame();
    EXPECT_GT(Difference(MeanAround(x, y, 1), before), 30);
    // The ray starts 100 units south at that height and runs level along +z, where the plain flag
    // would be missed.
    EXPECT_EQ(world->PickEntity({kLawnX, above, kLawnZ - 100.0f}, {0.0f, 0.0f, 1.0f}, false), flag);
}

TEST_F(Scene, ThePickerFindsTheGroundUnderTheMiddleOfTheView) {
    wkIPicker* picker = core->GetPicker();
    ASSERT_TRUE(picker);
    float px = 0, py = 0;
    // The window's middle, (512, 384), must come back unchanged, as nothing is scaled between the
    // window and the picture.
    picker->ScreenToWorld(kWidth / 2, kHeight / 2, px, py);
    EXPECT_EQ(px, kWidth / 2.0f) << "the window and the picture have one size";
    EXPECT_EQ(py, kHeight / 2.0f);
    wkPoint3 ground;
    ASSERT_TRUE(picker->GroundPointAt(px, py, ground));
    // LookAt put the lawn's point in the middle of the view, so the ray through the middle has to
    // meet the ground there.
    EXPECT_NEAR(ground.x, kLawnX, 1.0f);
    EXPECT_NEAR(ground.z, kLawnZ, 1.0f);
}

TEST_F(Scene, AClipMovesTheFigureAndAMissingClipOrBoneIsHarmless) {
    wkIEntity* soldier = Place("soldier", kLawnX, kLawnZ);
    soldier->Play("walk", 1.0f, 0.0f);
    const auto [x, y] = ScreenOf({kLawnX, kFigureMiddle, kLawnZ});
    DrawFrame(0.0f);
    // This has to be a copy: Pixels() returns a reference to a buffer that the next frame's pixels
    // overwrite.
    const std::vector<uint8_t> before = Pixels();
    const int32_t hand = soldier->FindBone("hand_l");
    ASSERT_GE(hand, 0);
    // Taken after a frame has been drawn with the clip at its start, so the hand is in the pose
    // that the first picture shows.
    const wkMatrix handBefore = soldier->GetBoneMatrix(hand);

    DrawFrame(0.3f);
    int changed = 0;
    // The box of 51 x 81 pixels around the figure's middle limits the count to the soldier. A
    // pixel counts when it differs by more than 30, so slight changes of shade are left out.
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -25; dx <= 25; ++dx) {
            const Rgb now = PixelAt(x + dx, y + dy);
            const size_t at = (static_cast<size_t>(y + dy) * kWidth + x + dx) * 4;
            changed += Difference(now, {before[at], before[at + 1], before[at + 2]}) > 30;
        }
    EXPECT_GT(changed, 20) << "the walk did not move the figure";
    EXPECT_NE(soldier->GetBoneMatrix(hand).m, handBefore.m);

    EXPECT_EQ(soldier->FindAnimation("cartwheel"), -1);
    EXPECT_EQ(soldier->GetAnimationLength("cartwheel"), 0.0f);
    EXPECT_EQ(soldier->FindBone("tail"), -1);
    // Neither call may disturb the soldier: the frame that follows has to be drawn as usual,
    // although both name a clip that does not exist.
    soldier->Play("cartwheel", 1.0f, 0.1f);
    soldier->PlayOnce("cartwheel", 1.0f, 0.1f, 0.1f, 1.0f, "idle");
    DrawFrame(0.1f);
    // The index -1, which FindBone returns for an unknown bone, gives the entity's own matrix.
    EXPECT_EQ(soldier->GetBoneMatrix(-1).m, soldier->GetWorldMatrix().m);
}

TEST_F(Scene, APlayOnceClipGoesOverToItsFollowUp) {
    wkIEntity* soldier = Place("soldier", kLawnX, kLawnZ);
    const float death = soldier->GetAnimationLength("death");
    ASSERT_GT(death, 0.2f);
    soldier->PlayOnce("death", 1.0f, 0.1f, 0.1f, death - 0.1f, "death_idle");
    const int32_t head = soldier->FindBone("head");
    // Steps of a tenth of a second run half a second past the clip's length, so the follow-up has
    // taken over by then.
    for (float t = 0; t < death + 0.5f; t += 0.1f)
        DrawFrame(0.1f);
    // Element (3, 1) is the height of the bone, in the row that holds the translation.
    const float lying = soldier->GetBoneMatrix(head)(3, 1);
    DrawFrame(1.0f);
    // Lying still in death_idle: the head stays low and where it was.
    EXPECT_LT(lying, 8.0f);
    EXPECT_NEAR(soldier->GetBoneMatrix(head)(3, 1), lying, 0.5f);
}

TEST_F(Scene, WhatIsOutOfViewIsNeitherDrawnNorAnimated) {
    // The number of drawn entities is read from the scene class behind the interface. Casting to a
    // reference throws if the world is of another type, so there is no null to check for.
    const auto& scene = dynamic_cast<const wkScene&>(*world);
    DrawFrame(0.0f);
    // The count before the soldiers are placed covers whatever else is in view, so the test needs
    // no fixed number for the map's own objects.
    const uint32_t drawnBefore = scene.GetDrawnCount();
    wkIEntity* near = Place("soldier", kLawnX, kLawnZ);
    // 1200 units east and 700 south of the point looked at is well outside the picture.
    wkIEntity* far = Place("soldier", kLawnX + 1200.0f, kLawnZ - 700.0f);
    near->Play("walk", 1.0f, 0.0f);
    far->Play("walk", 1.0f, 0.0f);
    const int32_t hand = near->FindBone("hand_l");
    DrawFrame(0.0f);
    const wkMatrix nearBefore = near->GetBoneMatrix(hand), farBefore = far->GetBoneMatrix(hand);
    DrawFrame(0.25f);
    EXPECT_NE(near->GetBoneMatrix(hand).m, nearBefore.m);
    // Both soldiers play the same clip over the same time, so the far one's unchanged hand shows
    // that it was skipped and not merely between two steps.
    EXPECT_EQ(far->GetBoneMatrix(hand).m, farBefore.m);
    EXPECT_EQ(scene.GetDrawnCount(), drawnBefore + 1) << "only the figure in view is drawn";
}

TEST_F(Scene, FogDarkensWhatIsNotInSightAndMoreSoWhatWasNeverSeen) {
    // The fixture turned the fog off, and this test needs it.
    world->SetFogEnabled(true);
    const auto [x, y] = ScreenOf({kLawnX, 0, kLawnZ});
    const int32_t disc = world->AddVisibilityDisc(kLawnX, kLawnZ, 60.0f);
    EXPECT_GT(disc, 0);
    DrawFrame();
    const int visible = Brightness(MeanAround(x, y, 3));
    // The states are read by cell, ten world units to each: the lawn at (600, 800) is cell (60,
    // 80), and the point 250 units further south is cell (60, 55).
    EXPECT_EQ(world->GetFogState(60, 80), wkFogState::Visible);

    // Moved 500 units away with a radius of 60, the disc no longer reaches the lawn. The cell has
    // been seen before, so it becomes Visited and not Unseen.
    world->MoveVisibilityDisc(disc, kLawnX + 500, kLawnZ);
    DrawFrame();
    const int visited = Brightness(MeanAround(x, y, 3));
    EXPECT_EQ(world->GetFogState(60, 80), wkFogState::Visited);
    world->RemoveVisibilityDisc(disc);

    const auto [ux, uy] = ScreenOf({kLawnX, 0, kLawnZ - 250});
    EXPECT_EQ(world->GetFogState(60, 55), wkFogState::Unseen);
    const int unseen = Brightness(MeanAround(ux, uy, 3));
    // Each step must lose at least a quarter of the brightness. A fog that darkens both states
    // alike would pass this line and fail the next.
    EXPECT_LT(visited, visible * 3 / 4);
    EXPECT_LT(unseen, visited * 3 / 4);
    // Handles of removed discs are not used again, so an old one cannot move or remove a disc that
    // belongs to another unit.
    EXPECT_NE(world->AddVisibilityDisc(0, 0, 10), disc) << "a handle came back";
}

// The minimap reads the fog's states every frame, between the moves of the units' discs and the scene's
// next picture: the picture follows the moved disc all the same.
TEST_F(Scene, TheFogsPictureFollowsADiscThatMovedAfterItsStatesWereRead) {
    world->SetFogEnabled(true);
    const auto [x, y] = ScreenOf({kLawnX, 0, kLawnZ});
    // The disc starts 500 units off, so the first picture shows the lawn out of sight.
    const int32_t disc = world->AddVisibilityDisc(kLawnX + 500, kLawnZ, 60.0f);
    DrawFrame();
    const int before = Brightness(MeanAround(x, y, 3));
    world->MoveVisibilityDisc(disc, kLawnX, kLawnZ);
    // The order matters here: the state is read after the move and before the drawing. The read
    // already sees the new place and must not use up the change that the picture still has to take
    // in.
    EXPECT_EQ(world->GetFogState(60, 80), wkFogState::Visible);
    DrawFrame();
    EXPECT_GT(Brightness(MeanAround(x, y, 3)), before * 4 / 3) << "the lawn came into sight";
    world->RemoveVisibilityDisc(disc);
}

TEST_F(Scene, ABuildingCastsAShadowOnTheLawn) {
    Place("offices", kLawnX, kLawnZ);
    // The sun stands high in the north-west: the shadow falls to the south-east of the building.
    const auto [x, y] = ScreenOf({kLawnX + 75.0f, 0.2f, kLawnZ});
    world->SetShadowsEnabled(false);
    // The same pixel is read first without and then with shadows, so the lawn's own colour falls
    // out of the comparison.
    DrawFrame();
    const int lit = Brightness(MeanAround(x, y, 3));
    world->SetShadowsEnabled(true);
    DrawFrame();
    SaveScreenshot("shadow");
    EXPECT_LT(Brightness(MeanAround(x, y, 3)), lit * 3 / 4);
}

// The relief of the ground's texture shades the lawn only while the setting is on; with it off the
// ground is lit as a flat plane.
TEST_F(Scene, TheGroundShowsItsReliefOnlyWithTheSetting) {
    Cfg::Var<bool>* bump = Cfg::FindVar<bool>("r_bump_enabled");
    ASSERT_TRUE(bump);
    const auto lawn = [&] {
        DrawFrame();
        std::vector<Rgb> row;
        // Every fourth pixel of a row near the bottom edge gives 256 samples, where the ground is
        // closest to the camera.
        for (int x = 0; x < static_cast<int>(kWidth); x += 4)
            row.push_back(PixelAt(x, kHeight - 40));
        return row;
    };
    // Set outright, so the test does not depend on the value that the setting had before.
    bump->Set(true);
    const auto relief = lawn();
    bump->Set(false);
    const auto flat = lawn();
    // The setting is on again before anything is checked, and the last line draws once more to
    // compare with the first picture.
    bump->Set(true);
    int differing = 0;
    for (size_t i = 0; i < relief.size(); ++i)
        differing += Difference(relief[i], flat[i]) > 3;
    // More than a quarter of the samples, over 64 of the 256, must change by more than 3.
    EXPECT_GT(differing, static_cast<int>(relief.size()) / 4);
    EXPECT_EQ(Difference(lawn()[0], relief[0]), 0) << "the relief comes back";
}

TEST_F(Scene, GrayScaleGivesEqualChannelsToWhatThePassDrew) {
    Place("soldier", kLawnX, kLawnZ);
    // An unknown effect is refused by name and changes nothing for the real one that follows.
    EXPECT_FALSE(effects->SetEffect("sepia", true));
    ASSERT_TRUE(effects->SetEffect("gray_scale", true));
    EXPECT_TRUE(effects->IsEffectOn("gray_scale"));
    EXPECT_FALSE(effects->Begin()) << "outside a frame";
    // What the frame draws after the pass (the interface) keeps its colours.
    constexpr wkColour kOpaqueRed = 0xFFFF0000;
    // The quad is queued during the pass but must come out pure red, which it could not if the
    // grey effect were applied to it.
    overWorld = [&] { device->GetOverlay()->AddScreenQuad(0, 0, 16, 16, kOpaqueRed); };
    DrawFrame();
    int coloured = 0;
    // The grid starts at 16 because the red quad covers the pixels from 0 to 15 both ways.
    for (int y = 16; y < static_cast<int>(kHeight); y += 16)
        for (int x = 16; x < static_cast<int>(kWidth); x += 16) {
            const Rgb c = PixelAt(x, y);
            // A difference of one step between channels is let through as rounding.
            coloured += std::abs(c.r - c.g) > 1 || std::abs(c.g - c.b) > 1;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(PixelAt(8, 8).r, 255);
    EXPECT_EQ(PixelAt(8, 8).g, 0);

    // A frame without the pass, as the menu draws, is not touched.
    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    world->Draw(0.0f);
    device->EndFrame();
    // This frame was not drawn by DrawFrame, so the fixture does not know that its stored picture
    // is out of date. The pixels are therefore read into a buffer of the test's own.
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    const size_t at = ((kHeight - 10) * kWidth + kWidth / 2) * 4;
    EXPECT_GT(rgba[at + 1], rgba[at + 2] + 20) << "the lawn is green";

    effects->SwitchOff();
    EXPECT_FALSE(effects->IsEffectOn("gray_scale"));
    DrawFrame();
    const Rgb lawn = PixelAt(kWidth / 2, kHeight - 10);
    EXPECT_GT(lawn.g, lawn.b + 20) << "the lawn is green again";
}

// "Draw_OccludedUnits" colours the own units that stand behind a building, and only those: not one in
// the open, nor one in front of the building, nor a unit of another player behind it.
TEST_F(Scene, OnlyOwnUnitsBehindABuildingTakeTheOccludedColour) {
    constexpr float kBehind = 40.0f; // the camera looks north, along +z
    Place("offices", kLawnX, kLawnZ);
    struct Figure {
        float x, z;
        bool own;
        bool coloured;
    };
    // One case for each rule: an own unit behind the building, another player's unit behind it, an
    // own unit in front of it and an own unit in the open. Only the first may change colour.
    const Figure figures[] = {
        {kLawnX, kLawnZ + kBehind, true, true},
        {kLawnX + 12, kLawnZ + kBehind, false, false},
        {kLawnX, kLawnZ - kBehind - 20, true, false},
        {kLawnX - 150, kLawnZ - 120, true, false},
    };
    for (const Figure& f : figures)
        Place("soldier", f.x, f.z)->SetProperty(kEntityOwnUnit, f.own ? 1 : 0);
    // The view is set before any point is projected and stays put, so the places computed twice
    // below are the same.
    LookAt(kLawnX, kLawnZ - 60, 160.0f);
    DrawFrame();
    // The reference colours come from a frame with the properties set but without the material, so
    // what changes afterwards is the work of the quad alone.
    std::vector<Rgb> plain;
    for (const Figure& f : figures) {
        const auto [x, y] = ScreenOf({f.x, kFigureMiddle, f.z});
        plain.push_back(MeanAround(x, y, 1));
    }
    wkIMaterialManager* materials = device->GetMaterialManager();
    wkIMaterial* occluded = materials->FindMaterial("Draw_OccludedUnits");
    ASSERT_TRUE(occluded);
    overWorld = [&] {
        ASSERT_TRUE(occluded->Begin(0));
        occluded->SetIntParam(Render::MaterialSystem::ParamIDFromName("quadColor"), 0x7F3060FF);
        materials->DrawFullScreenQuad();
        occluded->End();
    };
    DrawFrame();
    SaveScreenshot("occluded_units");
    for (size_t i = 0; i < std::size(figures); ++i) {
        const auto [x, y] = ScreenOf({figures[i].x, kFigureMiddle, figures[i].z});
        const int change = Difference(MeanAround(x, y, 1), plain[i]);
        // The quad covers the whole screen, so the three others must keep their colour exactly.
        // Even a faint tint on them would show that it is not held to the hidden units.
        if (figures[i].coloured)
            EXPECT_GT(change, 60) << "figure " << i;
        else
            EXPECT_EQ(change, 0) << "figure " << i;
    }
}

TEST_F(Scene, QueuedOverlayShapesShowForOneFrame) {
    wkIOverlay& overlay = *device->GetOverlay();
    constexpr wkColour kOpaqueRed = 0xFFFF0000, kHalfBlue = 0x800000FF;
    // Position and size, not two corners: the quad covers columns 10 to 39 and rows 20 to 59, so
    // pixel (25, 40) is inside and (41, 40) just outside.
    overlay.AddScreenQuad(10, 20, 30, 40, kOpaqueRed);
    overlay.AddScreenQuad(100, 100, 20, 20, kHalfBlue);
    const float lift = 0.5f; // above the lawn, so the ground does not hide the quad
    overlay.AddQuad({kLawnX - 10, lift, kLawnZ - 10}, {kLawnX + 10, lift, kLawnZ - 10},
                    {kLawnX + 10, lift, kLawnZ + 10}, {kLawnX - 10, lift, kLawnZ + 10}, 0xFF00FF00);
    const auto [x, y] = ScreenOf({kLawnX, lift, kLawnZ});
    DrawFrame();
    EXPECT_EQ(PixelAt(25, 40).r, 255);
    EXPECT_EQ(PixelAt(25, 40).g, 0);
    EXPECT_GT(PixelAt(41, 40).g, 50) << "the quad ends at its width";
    const Rgb blended = PixelAt(110, 110);
    // The blue has an alpha of 0x80, about one half, so the result is the mean of 255 and the
    // ground. The ground is read at column 130, ten pixels past the quad's right edge, and the
    // tolerance of 2 allows for that and for rounding.
    EXPECT_NEAR(blended.b, (255 + PixelAt(130, 110).b) / 2, 2);
    EXPECT_EQ(PixelAt(x, y).g, 255);
    EXPECT_EQ(PixelAt(x, y).r, 0);
    DrawFrame();
    // Nothing was queued for this second frame, so the ground shows again where the green channel
    // was 0.
    EXPECT_NE(PixelAt(25, 40).g, 0) << "the queue is emptied by the frame that drew it";
}

TEST_F(Scene, DrawingPassesToASecondThreadAndBack) {
    wkIDrawContext* context = core->GetContext();
    ASSERT_NE(context, nullptr);
    bool blocked = false, drew = false;
    std::thread loadingScreen([&] {
        // Both must hold on the second thread: the device says that drawing is blocked, and an
        // attempt to take the context fails while the main thread has it.
        blocked = device->IsDrawBlocked() && !context->Acquire();
        context->Release(); // only the holder can give it up
    });
    // The join comes before blocked is read, so the two threads never touch it at the same time.
    loadingScreen.join();
    EXPECT_TRUE(blocked) << "the main thread holds the context";
    context->Release();
    EXPECT_FALSE(context->IsHeld());
    // Having given up the context, the main thread is refused a frame as well, with a code that
    // names the reason.
    EXPECT_EQ(device->BeginFrame(0), kDeviceNoContext);
    loadingScreen = std::thread([&] {
        // A failed ASSERT here leaves the thread's function, and drew stays false for the check
        // below.
        ASSERT_TRUE(context->Acquire());
        drew = device->BeginFrame(0) == kDeviceOk;
        world->Draw(0.0f);
        device->EndFrame();
        // The context must be given up on the thread that holds it, before that thread ends, or
        // the main thread could not take it back.
        context->Release();
    });
    loadingScreen.join();
    EXPECT_TRUE(drew);
    // The fixture draws on this thread, so the context has to be here again before DrawFrame.
    ASSERT_TRUE(context->Acquire());
    DrawFrame();
    EXPECT_GT(Brightness(PixelAt(kWidth / 2, kHeight / 2)), 0);
}

TEST_F(Scene, InitReadiesOnlyTheDevicesOwnWindowOnTheContextsThread) {
    EXPECT_EQ(device->Init(device->GetPresentationWindow()), kDeviceOk);
    // A null window is refused with a code of its own, different from that of the wrong thread
    // below.
    EXPECT_EQ(device->Init(nullptr), kDeviceNoWindow);
    int32_t elsewhere = kDeviceOk;
    // The temporary thread is joined in the same statement, so its result can be read on the next
    // line.
    std::thread([&] { elsewhere = device->Init(device->GetPresentationWindow()); }).join();
    EXPECT_EQ(elsewhere, kDeviceNoContext);
    EXPECT_FALSE(device->IsDrawSuspended()) << "a hidden window is not minimised";
    DrawFrame();
    EXPECT_GT(Brightness(PixelAt(kWidth / 2, kHeight / 2)), 0);
}

TEST(DeviceSize, WithoutASizeTheWindowTakesTheSettings) {
    std::string error;
    // This test does without the fixture and builds its own core, so it has to see to the display
    // itself.
    ASSERT_TRUE(Tests::EnsureDisplay(error)) << error;
    auto* width = Cfg::FindVar<unsigned>("r_width");
    auto* height = Cfg::FindVar<unsigned>("r_height");
    ASSERT_TRUE(width && height);
    width->Set(800);
    height->Set(600);
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    wkDeviceSettings settings;
    // Width and height are left as the structure has them, which makes the device fall back on the
    // two settings changed above.
    settings.hidden = true;
    wkIGraphicsDevice* device = core.CreateGraphicsDevice(settings, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->GetWidth(), 800u);
    EXPECT_EQ(device->GetHeight(), 600u);
    // The settings are looked up apart from this core, so they are put back for the tests that run
    // later in the same process.
    width->Set(width->Default());
    height->Set(height->Default());
}

TEST_F(Scene, AMissingModelGivesNullAndOneLogRecordWithItsName) {
    // The capture is in place before the first attempt, so it sees whatever both of them log.
    Tests::LogCapture log;
    EXPECT_EQ(world->CreateModelInstance("Models/gryphon.x"), nullptr);
    EXPECT_EQ(world->CreateModelInstance("gryphon"), nullptr);
    // The name with folder and extension and the bare name count as the same model, and its
    // absence is reported at the first attempt only.
    EXPECT_EQ(log.Matching(Log::Error, {"gryphon"}).size(), 1u);
}

TEST_F(Scene, LoadingAMapFreesTheOneBeforeAndABadNameLoadsNothing) {
    ASSERT_TRUE(world->GetMap());
    EXPECT_NE(world->CreateModelInstance("nurse"), nullptr);
    Tests::LogCapture log;
    EXPECT_EQ(core->LoadClientMap("nowhere.xml"), nullptr);
    // A failed load still removes the old map, but the world object itself stays usable: it
    // answers here with a null map, and the next load fills the same object again.
    EXPECT_EQ(world->GetMap(), nullptr);
    EXPECT_EQ(log.Matching(Log::Error, {"nowhere"}).size(), 1u);
    ASSERT_EQ(core->LoadClientMap("test.xml"), world);
    DrawFrame();
}

} // namespace
