/*
 * Starts a real core with a hidden window for each test, draws frames through the post-effect pass
 * and reads the picture back for the checks. SetUp must succeed before anything else is called,
 * since it fills in the core, device, camera, effects and world that the other methods use. Those
 * are plain pointers and end with the core that TearDown frees. DrawFrame only marks the stored
 * picture as stale; Pixels() fetches it when first asked, and all the other pixel methods go
 * through it.
 */
#include "SceneFixture.h"

#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "VirtualDisplay.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace Tests {

// Keeps wkCore out of the header. The shared_ptr there can hold this type while it is still
// incomplete, because the deleter is fixed where the object is made; a unique_ptr would need the
// full type wherever the fixture is destroyed.
struct SceneFixture::Owner {
    std::unique_ptr<wkCore> core;
};

void SceneFixture::SetUp() {
    std::string error;
    ASSERT_TRUE(EnsureDisplay(error)) << error;
    owner = std::make_shared<Owner>();
    owner->core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
    core = owner->core.get();
    wkDeviceSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.vsync = false;
    device = core->CreateGraphicsDevice(settings, error);
    ASSERT_TRUE(device) << error;
    camera = device->GetCamera();
    effects = core->GetPostEffects();
    world = core->LoadClientMap("test.xml");
    ASSERT_TRUE(world) << "the build made no Data/maps/test.*";
}

void SceneFixture::TearDown() {
    owner.reset();
}

void SceneFixture::DrawFrame(float seconds) {
    camera->Update(0.0f);
    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    // As the game view draws: the world and what lies on it go through the post effects.
    ASSERT_TRUE(effects->Begin());
    world->Draw(seconds);
    if (overWorld)
        overWorld();
    effects->End();
    device->EndFrame();
    fresh = false;
}

const std::vector<uint8_t>& SceneFixture::Pixels() {
    // One read serves all requests until the next DrawFrame. MeanAround asks for each pixel
    // singly, and reading the device every time would be slow.
    if (!fresh) {
        EXPECT_TRUE(device->ReadPixels(pixels));
        fresh = true;
    }
    return pixels;
}

Rgb SceneFixture::PixelAt(int x, int y) {
    const auto& p = Pixels();
    // Four bytes per pixel, rows one after another: pixel (8, 2) starts at (2 x 1024 + 8) x 4 =
    // 8224. The coordinates are not checked, so the caller keeps them inside the picture.
    const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {p[at], p[at + 1], p[at + 2]};
}

Rgb SceneFixture::MeanAround(int x, int y, int half) {
    Rgb sum;
    int count = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            // Coordinates past the border are moved onto it, so the border pixels count more than
            // once. With x = 1 and a half size of 3, column 0 is counted three times, and the
            // divisor stays the full number of steps.
            const int px = std::clamp(x + dx, 0, static_cast<int>(kWidth) - 1);
            const int py = std::clamp(y + dy, 0, static_cast<int>(kHeight) - 1);
            const Rgb c = PixelAt(px, py);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++count;
        }
    return {sum.r / count, sum.g / count, sum.b / count};
}

void SceneFixture::SaveScreenshot(const std::string& name) {
    Tests::SaveScreenshot(name, Pixels(), kWidth, kHeight);
}

bool SceneFixture::Project(const wkPoint3& point, float& px, float& py) {
    glm::mat4 view, projection;
    // The matrices are copied number by number without a transpose, and then applied to a column
    // vector with the projection on the left.
    std::memcpy(glm::value_ptr(view), camera->GetView().m.data(), sizeof(view));
    std::memcpy(glm::value_ptr(projection), camera->GetProjection().m.data(), sizeof(projection));
    const glm::vec4 clip = projection * view * glm::vec4(point.x, point.y, point.z, 1.0f);
    // A point behind the camera would come out mirrored by the division, and w = 0 cannot be
    // divided by. px and py keep their old values in that case.
    if (clip.w <= 0)
        return false;
    px = (clip.x / clip.w * 0.5f + 0.5f) * kWidth;
    // Clip space has y upwards and the picture counts rows from the top, hence the minus: y = 1
    // gives row 0, 0 gives 384 and -1 gives 768.
    py = (0.5f - clip.y / clip.w * 0.5f) * kHeight;
    return true;
}

wkIEntity* SceneFixture::Place(const std::string& model, float x, float z, float yaw) {
    // An unknown model fails the test and still returns null.
    wkIEntity* entity = world->CreateModelInstance(model);
    EXPECT_TRUE(entity) << model;
    if (entity) {
        entity->SetPosition({x, world->GetHeightAt(x, z), z});
        entity->SetYaw(yaw);
    }
    return entity;
}

void SceneFixture::LookAt(float x, float z, float height, float yaw) {
    camera->SetAutoTilt(true);
    camera->SetAngles({0.9f, yaw}, 1);
    camera->SetPosition({x, height, z}, 0);
    camera->Update(0.0f);
    // This comes after the height and the angles are in place, and it brings the ground point to
    // the middle of the view, which the picker test in SceneTest.cpp checks.
    camera->LookAt(x, z);
}

} // namespace Tests
