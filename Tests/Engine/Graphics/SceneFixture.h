// A core with a hidden 1024 x 768 window on the shipped test map, for tests that draw and read the
// picture back.
#pragma once

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPostEffects.h"
#include "Engine/Api/wkIWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class SceneFixture : public testing::Test {
protected:
    static constexpr uint32_t kWidth = 1024;
    static constexpr uint32_t kHeight = 768;

    void SetUp() override;
    void TearDown() override;

    // One frame: the world drawn after `seconds` of game time, then `overWorld` when there is one, both
    // in the post-effect pass.
    void DrawFrame(float seconds = 0.0f);
    std::function<void()> overWorld;
    // The last frame's pixels.
    const std::vector<uint8_t>& Pixels();
    Rgb PixelAt(int x, int y);
    // The mean colour of a square of pixels around (x, y).
    Rgb MeanAround(int x, int y, int half);
    // Writes the last frame to the build folder's screenshots, named after the test.
    void SaveScreenshot(const std::string& name);
    // Where on screen a world point shows, in device pixels.
    bool Project(const wkPoint3& point, float& px, float& py);
    // Places a model instance standing on the ground at the world point.
    wkIEntity* Place(const std::string& model, float x, float z, float yaw = 0.0f);
    // The camera looking down at the ground point from `height`.
    void LookAt(float x, float z, float height, float yaw = 0.0f);

    wkICore* core = nullptr;
    wkIGraphicsDevice* device = nullptr;
    wkICamera* camera = nullptr;
    wkIPostEffects* effects = nullptr;
    wkIWorld* world = nullptr;

private:
    struct Owner;
    std::shared_ptr<Owner> owner;
    std::vector<uint8_t> pixels;
    bool fresh = false;
};

} // namespace Tests
