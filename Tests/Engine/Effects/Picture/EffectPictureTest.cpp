/*
 * Compares the colour of one patch of ground before and after a blast is started on it. The point
 * is projected to pixels once, the bare frame gives the mean colour there, and a second frame with
 * the effect drawn over the world is read back and averaged around the same pixel.
 */
#include "Engine/Api/wkIEffectManager.h"
#include "Tests/Engine/Graphics/SceneFixture.h"

namespace {

using EffectPicture = Tests::SceneFixture;

TEST_F(EffectPicture, ABlastShowsWhereItWasStarted) {
    LookAt(200.0f, 200.0f, 150.0f);
    DrawFrame();
    float px = 0.0f, py = 0.0f;
    const wkPoint3 ground{200.0f, world->GetHeightAt(200.0f, 200.0f) + 10.0f, 200.0f};
    ASSERT_TRUE(Project(ground, px, py));
    const Tests::Rgb before = MeanAround(int(px), int(py), 6);

    wkIEffectManager* effects = device->GetEffectManager();
    const int32_t blast = effects->Create("BlastTank");
    ASSERT_NE(blast, kNoEffect);
    effects->Place(blast, EffectAtPoint, ground);
    effects->Start(blast);
    // The frame is built by hand here because the effects must be drawn after the world and before
    // EndFrame, and the pixels are read only once the frame has ended.
    camera->Update(0.0f);
    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    world->Draw(0.0f);
    effects->Draw();
    device->EndFrame();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    Tests::Rgb during;
    int count = 0;
    for (int y = int(py) - 6; y <= int(py) + 6; ++y) {
        for (int x = int(px) - 6; x <= int(px) + 6; ++x, ++count) {
            const size_t at = (size_t(y) * kWidth + size_t(x)) * 4;
            during.r += rgba[at];
            during.g += rgba[at + 1];
            during.b += rgba[at + 2];
        }
    }
    // The square is 13 by 13 pixels, so count is 169 and each sum becomes a mean from 0 to 255.
    during = {during.r / count, during.g / count, during.b / count};
    // The fire is orange: far more red than blue, and brighter than the ground was.
    EXPECT_GT(during.r, before.r + 40);
    EXPECT_GT(during.r, during.b + 60);
}

} // namespace
