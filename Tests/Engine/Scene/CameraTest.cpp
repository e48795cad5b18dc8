#include "Engine/Graphics/wkCamera.h"

#include <gtest/gtest.h>

#include <cmath>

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
    // However far it scrolls, the middle of the view stays over the map.
    for (int i = 0; i < 100; ++i) {
        camera.ScrollBy(-3, -3);
        camera.Update(0.25f);
    }
    wkPoint3 origin, direction;
    camera.ScreenToRay(512, 384, origin, direction);
    const float t = origin.y / -direction.y;
    EXPECT_NEAR(origin.x + direction.x * t, 0.0f, 1.0f);
    EXPECT_NEAR(origin.z + direction.z * t, 0.0f, 1.0f);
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
