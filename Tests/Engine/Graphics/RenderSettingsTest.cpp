// The quality settings of the options dialog, found by name and type, each changing the picture.
#include "SceneFixture.h"

#include "Engine/Graphics/wkTextureLoader.h"
#include "Stockpile/CfgVar.h"

#include <cmath>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

constexpr float kLawnX = 600.0f;
constexpr float kLawnZ = 800.0f;

// The name must be that of a registered switch of type bool. A missing one is reported by name,
// and EXPECT is used because the function returns a reference.
Cfg::Var<bool>& Bool(const char* name) {
    auto* var = Cfg::FindVar<bool>(name);
    EXPECT_NE(var, nullptr) << name;
    return *var;
}

Cfg::Var<unsigned>& Unsigned(const char* name) {
    auto* var = Cfg::FindVar<unsigned>(name);
    EXPECT_NE(var, nullptr) << name;
    return *var;
}

class RenderSettings : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        world->SetFogEnabled(false);
        LookAt(kLawnX, kLawnZ, 120.0f);
    }

    // Every test leaves the settings as it found them.
    void TearDown() override {
        // The settings are looked up by name through Cfg and not through the fixture's core, so
        // they are put back by hand. Each goes to its default, and a new test that changes another
        // setting must add its name here.
        for (const char* name : {"r_bump_enabled", "r_light_map_enabled", "r_global_dynamic_shadows",
                                 "r_shadows_enabled", "cl_skip_heavy_effects"})
            Bool(name).Set(Bool(name).Default());
        for (const char* name : {"r_detail_level", "r_texture_quality"})
            Unsigned(name).Set(Unsigned(name).Default());
        SceneFixture::TearDown();
    }

    // Returns a copy, because the buffer behind Pixels() is filled anew for the next frame and the
    // tests compare two frames with each other.
    std::vector<uint8_t> Frame() {
        DrawFrame();
        return Pixels();
    }

    // The spread of brightness over a square of pixels around (x, y).
    double Spread(int x, int y, int half) {
        // This is the standard deviation: the root of the mean of the squares less the square of
        // the mean. Brightness values of 10 and 14 give 148 - 144 = 4 and so a spread of 2. The
        // square must lie wholly inside the picture, as PixelAt does not clamp its coordinates.
        double sum = 0, squares = 0;
        int n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) {
                const Rgb c = PixelAt(i, j);
                const double b = c.r + c.g + c.b;
                sum += b;
                squares += b * b;
                ++n;
            }
        const double mean = sum / n;
        return std::sqrt(squares / n - mean * mean);
    }
};

// Counts the pixels whose red, green and blue together differ by more than 6 and leaves the alpha
// byte out. A difference of 2 in each channel is not counted, while 3, 2 and 2 is.
int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int differing = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        differing +=
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 6;
    return differing;
}

TEST(RenderSettingValues, TheLevelsTakeOnlyTheirRange) {
    auto& detail = Unsigned("r_detail_level");
    auto& quality = Unsigned("r_texture_quality");
    EXPECT_EQ(detail.Value(), 2u);
    EXPECT_EQ(quality.Value(), 1u);
    // Both loops of accepted values end with the value that the test found, 2 here and 1 below. A
    // refused value leaves the old one in place, so this test needs no cleaning up.
    for (unsigned level : {0u, 1u, 2u})
        EXPECT_TRUE(detail.Set(level)) << level;
    EXPECT_FALSE(detail.Set(3));
    EXPECT_EQ(detail.Value(), 2u);
    for (unsigned divisor : {8u, 4u, 2u, 1u})
        EXPECT_TRUE(quality.Set(divisor)) << divisor;
    for (unsigned divisor : {0u, 3u, 16u})
        EXPECT_FALSE(quality.Set(divisor)) << divisor;
    EXPECT_EQ(quality.Value(), 1u);
    for (const char* name : {"r_bump_enabled", "r_light_map_enabled", "r_global_dynamic_shadows",
                             "cl_skip_heavy_effects", "cl_draw_labels"})
        EXPECT_NE(Cfg::FindVar<bool>(name), nullptr) << name;
}

TEST(RenderSettingValues, ShrinkingATextureAveragesEachBlock) {
    // 4 x 2 texels, shrunk by 2: two texels, each the mean of a 2 x 2 block; by 8, one texel.
    const std::vector<uint8_t> rgba = {0,  0,  0,  255, 100, 100, 100, 255, 10, 20, 30, 255, 10, 20, 30, 255,
                                       40, 40, 40, 255, 60,  60,  60,  255, 30, 40, 50, 255, 30, 40, 50, 255};
    uint32_t w = 4, h = 2;
    // The 16 is the length of a row in bytes, four texels of four. Width and height are passed by
    // reference and come back as the new size. The first block has 0, 100, 40 and 60 in each
    // colour, and 200 / 4 gives 50.
    const auto half = wkTextureLoader::Shrink(rgba.data(), 16, w, h, 2);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 1u);
    EXPECT_EQ(half, (std::vector<uint8_t>{50, 50, 50, 255, 20, 30, 40, 255}));
    // The call above has overwritten both sizes, so they are set again. Shrinking by 8 would leave
    // less than one texel on each side, and the result is held at one.
    w = 4, h = 2;
    EXPECT_EQ(wkTextureLoader::Shrink(rgba.data(), 16, w, h, 8).size(), 4u);
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(h, 1u);
}

TEST_F(RenderSettings, OnlyBuildingsCastShadowsWithoutGlobalDynamicShadows) {
    wkIEntity* soldier = Place("soldier", kLawnX, kLawnZ);
    const auto withSoldier = Frame();
    Bool("r_global_dynamic_shadows").Set(false);
    EXPECT_GT(DifferingPixels(withSoldier, Frame()), 20) << "the soldier's shadow is gone";

    // With the soldier hidden, the frames from here on differ by the building's shadow and nothing
    // else.
    soldier->SetProperty(kEntityHidden, 1);
    Place("offices", kLawnX + 200.0f, kLawnZ);
    const auto building = Frame();
    Bool("r_shadows_enabled").Set(false);
    EXPECT_GT(DifferingPixels(building, Frame()), 500) << "the building still casts its shadow";
    Bool("r_shadows_enabled").Set(true);
    Bool("r_global_dynamic_shadows").Set(true);
    // An exact match is possible because no game time passes between the frames. The soldier is
    // still there and global shadows are on again, so any shadow of his would show.
    EXPECT_EQ(DifferingPixels(building, Frame()), 0) << "a hidden figure casts nothing";
}

TEST_F(RenderSettings, TheDetailLevelSharpensTheShadowsEdge) {
    Place("offices", kLawnX, kLawnZ);
    Unsigned("r_detail_level").Set(0);
    const auto low = Frame();
    Unsigned("r_detail_level").Set(2);
    const auto high = Frame();
    EXPECT_GT(DifferingPixels(low, high), 50);
    // The frame without shadows is compared with the low one, and far more than an edge must
    // change: over 500 pixels, where the two levels needed only 50.
    Bool("r_shadows_enabled").Set(false);
    EXPECT_GT(DifferingPixels(low, Frame()), 500) << "the low detail keeps its shadow";
}

TEST_F(RenderSettings, CoarserTexturesAndNoReliefSmoothTheLawn) {
    // From a height of 30 the lawn's texture is large enough on screen for its detail to show in
    // the spread.
    LookAt(kLawnX, kLawnZ, 30.0f);
    const int x = kWidth / 2, y = kHeight * 3 / 4;
    DrawFrame();
    const double full = Spread(x, y, 20);
    // The relief stays off for the rest of the test, so the coarser textures are measured against
    // the flat lawn and the two causes are not mixed.
    Bool("r_bump_enabled").Set(false);
    DrawFrame();
    const double flat = Spread(x, y, 20);
    EXPECT_LT(flat, full) << "the relief shades the lawn";
    Unsigned("r_texture_quality").Set(8);
    DrawFrame();
    EXPECT_LT(Spread(x, y, 20), flat * 0.8) << "an eighth of the texels";
    Unsigned("r_texture_quality").Set(1);
    DrawFrame();
    EXPECT_NEAR(Spread(x, y, 20), flat, flat * 0.05) << "the full textures come back";
}

TEST_F(RenderSettings, WithoutTheLightMapTheShadeLosesTheSkysBlue) {
    const int x = kWidth / 2, y = kHeight - 10;
    DrawFrame();
    const Rgb lit = MeanAround(x, y, 3);
    Bool("r_light_map_enabled").Set(false);
    DrawFrame();
    const Rgb flat = MeanAround(x, y, 3);
    // Blue less red is compared rather than blue alone, so that a lawn which merely gets darker or
    // brighter by the same amount in both channels does not count.
    EXPECT_LT(flat.b - flat.r, lit.b - lit.r - 3);
}

TEST_F(RenderSettings, SkippingHeavyEffectsLeavesOutBloomAndMotionBlurOnly) {
    Place("soldier", kLawnX, kLawnZ);
    const auto plain = Frame();
    ASSERT_TRUE(effects->SetEffect("bloom", true));
    ASSERT_TRUE(effects->SetEffect("motion_blur", true));
    EXPECT_GT(DifferingPixels(plain, Frame()), 1000);
    Bool("cl_skip_heavy_effects").Set(true);
    EXPECT_EQ(DifferingPixels(plain, Frame()), 0);
    // The setting leaves the effects out of the drawing but does not switch them off, so their own
    // state still reads as on.
    EXPECT_TRUE(effects->IsEffectOn("bloom")) << "they come back when the setting goes";
    ASSERT_TRUE(effects->SetEffect("gray_scale", true));
    DrawFrame();
    // Bloom and motion blur are still set and still skipped here, while the grey effect makes the
    // channels of the lawn equal.
    const Rgb lawn = PixelAt(kWidth / 2, kHeight - 10);
    EXPECT_EQ(lawn.r, lawn.g) << "the light effects still run";
}

} // namespace
