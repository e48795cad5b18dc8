#include "SceneFixture.h"

namespace {

using Tests::SceneFixture;

// The good side's start on the test map, in world units.
constexpr float kStartX = 600.0f;
constexpr float kStartZ = 880.0f;

class ScenePicture : public SceneFixture {};

TEST_F(ScenePicture, TheTestMapShowsItsStreetsBuildingsAndPeople) {
    const char* figures[] = {"soldier", "nurse", "civilian_man", "civilian_woman", "thug", "marauder"};
    for (int i = 0; i < 6; ++i) {
        wkISceneEntity* figure =
            Place(figures[i], kStartX - 50 + i * 20.0f, kStartZ - 80 + (i % 2) * 15.0f, 3.1f);
        figure->Play(i % 2 ? "idle" : "walk", 1.0f, 0.0f);
    }
    Place("watch_car", kStartX - 120, kStartZ - 150, 1.57f);
    world->AddVisibilityDisc(kStartX, kStartZ - 100, 420.0f);
    LookAt(kStartX - 40, kStartZ - 110, 170.0f, 0.6f);
    DrawFrame(0.4f);
    SaveScreenshot("test_map");
}

} // namespace
