#include "Engine/Graphics/wkCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMapSide = 1920.0f; // the test map, in world units

class Camera : public testing::Test {
protected:
    void SetUp() override {
        camera.SetViewport(1024, 768);
        camera.SetBounds(kMapSide, kMapSide);
        camera.SetPosition({900, 250, 500}, 0);
        camera.SetAngles({0.9f, 0.0f}, 1);
        camera.SetAutoTilt(false);
    }

    wkCamera camera;
};

TEST_F(Camera, YawZeroLooksAlongPlusZAndAnglesReadBackExactly) {
    camera.SetAngles({0.7f, 1.25f}, 1);
    EXPECT_EQ(camera.GetAngles().pitch, 0.7f);
    EXPECT_EQ(camera.GetAngles().yaw, 1.25f);
    camera.SetAngles({0.5f, 0.0f}, 1);
    const wkPoint3 d = camera.GetViewDirection();
    EXPECT_NEAR(d.x, 0.0f, 1e-6f);
    EXPECT_LT(d.y, 0.0f) << "a positive pitch looks down";
    EXPECT_GT(d.z, 0.0f);
    EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f);
}

TEST_F(Camera, ScrollingGoesByRealTimeAndOnlyWhileAsked) {
    camera.ScrollBy(0, 1);
    camera.Update(0.1f);
    const float shortStep = camera.GetPosition().z - 500;
    camera.ScrollBy(0, 1);
    camera.Update(0.2f);
    const float longStep = camera.GetPosition().z - 500 - shortStep;
    EXPECT_GT(shortStep, 0.0f);
    EXPECT_NEAR(longStep, shortStep * 2, 0.01f);
    EXPECT_GT(camera.GetScrollVelocity().z, 0.0f);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetScrollVelocity().z, 0.0f) << "no scroll this frame, no movement";
}

TEST_F(Camera, HeightFieldOfViewAndTheMapBoundTheEye) {
    camera.SetPosition({900, 5000, 500}, 0);
    EXPECT_EQ(camera.GetPosition().y, wkCamera::kMaxHeight);
    camera.MoveBy({0, -10000, 0});
    EXPECT_EQ(camera.GetPosition().y, wkCamera::kMinHeight);
    camera.SetFov(10.0f, 0);
    EXPECT_EQ(camera.GetFov(), wkCamera::kMaxFov);
    camera.SetFov(-1.0f, 0);
    EXPECT_EQ(camera.GetFov(), wkCamera::kMinFov);
}

// The ground point under a screen pixel of the camera's 1024 x 768 view.
wkPoint3 GroundUnder(const wkCamera& camera, float px, float py) {
    wkPoint3 origin, direction;
    camera.ScreenToRay(px, py, origin, direction);
    const float t = origin.y / -direction.y;
    return {origin.x + direction.x * t, 0.0f, origin.z + direction.z * t};
}

// How far inside a map of the given size a ground point lies; below 0, off it.
float Inside(const wkPoint3& g, float width, float depth) {
    return std::min({g.x, g.z, width - g.x, depth - g.z});
}

TEST_F(Camera, HoweverFarItScrollsAndWhicheverWayItLooksTheViewsNearEdgeAndUpperPartStayOnTheMap) {
    for (const float yaw : {0.0f, kPi / 4, kPi / 2, kPi, -3 * kPi / 4}) {
        for (const float push : {-3.0f, 3.0f}) {
            camera.SetPosition({900, 250, 900}, 0);
            camera.SetAngles({0.71f, yaw}, 1);
            for (int i = 0; i < 100; ++i) {
                camera.ScrollBy(push, push);
                camera.Update(0.25f);
            }
            // The bottom corners, the middle and a quarter below the top: scrolled as far as it goes,
            // the view has one of them right at the map's edge.
            float nearest = kMapSide;
            for (const auto& [px, py] :
                 {std::pair{0.0f, 768.0f}, {1024.0f, 768.0f}, {512.0f, 384.0f}, {512.0f, 192.0f}}) {
                const float inside = Inside(GroundUnder(camera, px, py), kMapSide, kMapSide);
                EXPECT_GE(inside, -0.5f) << "yaw " << yaw << ", push " << push << ", at " << px << "," << py;
                nearest = std::min(nearest, inside);
            }
            EXPECT_LT(nearest, 0.5f) << "yaw " << yaw << ", push " << push;
        }
    }
}

TEST_F(Camera, AViewWhoseNearEdgeIsOnTheMapStaysWhereItWasPlacedAndAKeptViewComesBackExactly) {
    // A 64 cell wide street seen from 250 high along it, its near edge just inside the map's left edge
    // and its far corners beyond it.
    camera.SetBounds(640, kMapSide);
    const wkPoint3 kept{160, 250, 0};
    const wkAngles keptAngles{0.71f, 0.0f};
    camera.SetPosition(kept, 0);
    camera.SetAngles(keptAngles, 1);
    EXPECT_EQ(camera.GetPosition().x, kept.x);
    EXPECT_EQ(camera.GetPosition().z, kept.z);
    EXPECT_LT(GroundUnder(camera, 0, 384).x, 0.0f) << "the middle of the view's left side is off the map";

    // Turned to the right, the view's near left corner would leave the map, so the eye moves east.
    camera.TurnBy(0, -0.5f);
    for (int i = 0; i < 10; ++i)
        camera.Update(0.1f);
    ASSERT_GT(camera.GetPosition().x, kept.x + 10);
    // Placed again with its angles after its position, the kept view is judged by its own angles.
    camera.SetPosition(kept, 0);
    camera.SetAngles(keptAngles, 1);
    EXPECT_EQ(camera.GetPosition().x, kept.x);
    EXPECT_EQ(camera.GetPosition().y, kept.y);
    EXPECT_EQ(camera.GetPosition().z, kept.z);
    EXPECT_EQ(camera.GetAngles().yaw, keptAngles.yaw);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetPosition().x, kept.x) << "the next frame leaves it there";
}

TEST_F(Camera, OnAMapNarrowerThanTheViewItsNearEdgeReachesAsFarOverEitherSide) {
    camera.SetBounds(200, 200);
    camera.LookAt(0, 0);
    const wkPoint3 left = GroundUnder(camera, 0, 768), right = GroundUnder(camera, 1024, 768);
    EXPECT_LT(left.x, 0.0f);
    EXPECT_NEAR(-left.x, right.x - 200, 0.5f);
    EXPECT_NEAR(-left.z, GroundUnder(camera, 512, 192).z - 200, 0.5f);
}

TEST_F(Camera, SmoothTurnsAndClimbsGoOnInUpdate) {
    camera.Turn45Right();
    camera.Update(0.1f);
    EXPECT_GT(camera.GetAngles().yaw, 0.0f);
    EXPECT_LT(camera.GetAngles().yaw, kPi / 4);
    for (int i = 0; i < 20; ++i)
        camera.Update(0.1f);
    EXPECT_NEAR(camera.GetAngles().yaw, kPi / 4, 1e-5f);

    camera.MoveToHeight(100, 500);
    camera.Update(0.1f);
    EXPECT_NEAR(camera.GetPosition().y, 200, 0.01f);
    camera.Update(0.5f);
    EXPECT_EQ(camera.GetPosition().y, 100);
}

TEST_F(Camera, RotateAroundTakesDegreesAndKeepsTheDistance) {
    const wkPoint3 pivot{900, 0, 800};
    const auto distance = [&] {
        const wkPoint3 p = camera.GetPosition();
        return std::hypot(p.x - pivot.x, p.z - pivot.z);
    };
    const float before = distance();
    camera.RotateAround(pivot, 0, 90);
    EXPECT_NEAR(camera.GetAngles().yaw, kPi / 2, 1e-5f);
    EXPECT_NEAR(distance(), before, 0.01f);
}

TEST_F(Camera, LookAtPutsTheGroundPointInTheMiddleOfTheView) {
    camera.LookAt(700, 900);
    wkPoint3 origin, direction;
    camera.ScreenToRay(512, 384, origin, direction);
    const float t = origin.y / -direction.y;
    EXPECT_NEAR(origin.x + direction.x * t, 700, 0.5f);
    EXPECT_NEAR(origin.z + direction.z * t, 900, 0.5f);
    EXPECT_TRUE(camera.IsPointVisible({700, 0, 900}));
    EXPECT_FALSE(camera.IsPointVisible({700, 0, -900}));
}

} // namespace
