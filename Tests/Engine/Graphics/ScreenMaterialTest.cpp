// The materials of the screen overlays and the building marker, their passes and the texture stages,
// read back from the picture.
#include "SceneFixture.h"

#include "Engine/Api/wkIBufferManager.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkITexture.h"
#include "Stockpile/MaterialParams.h"

#include <cmath>

namespace {

using Render::MaterialSystem::ParamIDFromName;
using Tests::Rgb;
using Tests::SceneFixture;

// Renders frames with materials applied and checks the pixels read back, mostly by comparing a
// baseline frame with later ones. A test stores its draw calls in overWorld and calls DrawFrame,
// which runs them inside the frame; MeanAround and PixelAt then read that latest picture.
// ScreenMaterials supplies the camera, the managers and one four-vertex buffer that the strip
// draws rewrite. The callbacks capture locals by reference, so frames that use them must be drawn
// before the test body returns.
constexpr float kLawnX = 600.0f;
constexpr float kLawnZ = 800.0f;

// Sums the channel distances: (60, 90, 40) against (62, 89, 40) gives 3. The tests take under 6 as
// the same look and over 30 as a changed one.
int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

// The positions are already in pixels, with rhw 1, so no camera matrix applies. The field order
// has to match kVertexScreenColourTexture, because the bytes go into the buffer as they are.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
// Four floats, a colour and two floats make 16 + 4 + 8 bytes; padding would shift every vertex
// after the first.
static_assert(sizeof(ScreenVertex) == 28);

class ScreenMaterials : public SceneFixture {
protected:
    void SetUp() override {
        // The base goes first because the world and device used below come from it.
        SceneFixture::SetUp();
        world->SetFogEnabled(false);
        LookAt(kLawnX, kLawnZ, 120.0f);
        materials = device->GetMaterialManager();
        buffers = device->GetBufferManager();
        ASSERT_NE(materials, nullptr);
        // Room for one quad, 4 * 28 = 112 bytes, which is what each strip writes.
        screen = buffers->CreateVertexBuffer(4 * sizeof(ScreenVertex), kVertexScreenColourTexture);
        ASSERT_NE(screen, wkIBufferManager::kNoBuffer);
    }

    void TearDown() override {
        buffers->ReleaseBuffer(screen);
        SceneFixture::TearDown();
    }

    // Returns a reference, so a fatal ASSERT cannot be used here; a missing name is recorded as a
    // failure and the fade material stands in so that the test can carry on.
    wkIMaterial& Find(const char* name) {
        wkIMaterial* material = materials->FindMaterial(name);
        EXPECT_NE(material, nullptr) << name;
        return material ? *material : *materials->FindMaterial("Draw_FadeQuad");
    }

    // A strip over pixels x0..x1, y0..y1 in the material, its texture pair spanning u and v 0..1.
    void DrawStrip(wkIMaterial& material, float x0, float y0, float x1, float y1, uint32_t colour) {
        // The corners run in Z order, so the strip's two triangles share the diagonal and fill the
        // rectangle.
        const ScreenVertex quad[] = {{x0, y0, 0, 1, colour, 0, 0},
                                     {x1, y0, 0, 1, colour, 1, 0},
                                     {x0, y1, 0, 1, colour, 0, 1},
                                     {x1, y1, 0, 1, colour, 1, 1}};
        // Each call overwrites the same four vertices, so two strips in one frame work only if
        // each is drawn before the next write. A failed ASSERT leaves just this helper, not the
        // calling test.
        ASSERT_TRUE(buffers->WriteVertices(screen, 0, quad, sizeof(quad)));
        ASSERT_EQ(material.Begin(0), 1u) << "one pass";
        EXPECT_TRUE(buffers->Draw(screen, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleStrip, 0, 0, 2));
        material.End();
    }

    wkIMaterialManager* materials = nullptr;
    wkIBufferManager* buffers = nullptr;
    int32_t screen = wkIBufferManager::kNoBuffer;
};

TEST_F(ScreenMaterials, TheFadeQuadCoversThePictureInItsColour) {
    wkIMaterial& fade = Find("Draw_FadeQuad");
    const uint32_t quadColor = ParamIDFromName("quadColor");
    // A parameter that the material does not take as an int is refused with false.
    EXPECT_FALSE(fade.SetIntParam(ParamIDFromName("bmTexture"), 0));
    DrawFrame();
    const Rgb clear = MeanAround(512, 384, 4);
    for (const auto& [colour, share] : {std::pair{0x80000000u, 0.5f}, {0xFF000000u, 0.0f}}) {
        // The colour is copied by name because a structured binding cannot portably be captured by
        // reference; the rest is captured by reference.
        overWorld = [&, colour = colour] {
            ASSERT_TRUE(fade.SetIntParam(quadColor, static_cast<int32_t>(colour)));
            ASSERT_TRUE(fade.Begin(0));
            EXPECT_TRUE(materials->DrawFullScreenQuad());
            fade.End();
        };
        DrawFrame();
        // Alpha 0x80 is 128/255, about 0.502, so a clear brightness of 400 drops to about 199
        // against the expected 200; the tolerance of 8 covers such rounding over three channels.
        EXPECT_NEAR(Brightness(MeanAround(512, 384, 4)), Brightness(clear) * share, 8) << std::hex << colour;
    }
    // Reads the last frame of the loop, so the opaque colour has to stay the second pair.
    EXPECT_EQ(Brightness(PixelAt(5, 5)), 0) << "opaque black reaches the corners";
}

TEST_F(ScreenMaterials, TheLabelQuadShowsItsTextureInTheVertexColour) {
    wkIMaterial& label = Find("Draw_TexturedScreenSpaceQuad");
    wkITexture* grass = device->GetTextureManager()->GetTexture("Textures/Ground_Grass");
    ASSERT_NE(grass, nullptr);
    // This material takes its picture as bmTexture; the same texture under baseTexture is refused.
    EXPECT_FALSE(label.SetTextureParam(ParamIDFromName("baseTexture"), grass));
    ASSERT_TRUE(label.SetTextureParam(ParamIDFromName("bmTexture"), grass));
    overWorld = [&] {
        DrawStrip(label, 100, 100, 200, 150, 0xFFFFFFFF);
        // Pure red multiplies a texel such as (60, 90, 40) to (60, 0, 0), which is why green and
        // blue are compared with exactly 0.
        DrawStrip(label, 300, 100, 400, 150, 0xFFFF0000);
    };
    DrawFrame();
    const Rgb plain = MeanAround(150, 125, 3), red = MeanAround(350, 125, 3);
    EXPECT_GT(plain.g, plain.b) << "grass green";
    EXPECT_GT(red.r, 20);
    EXPECT_EQ(red.g, 0) << "times the vertex colour";
    EXPECT_EQ(red.b, 0);
    // The stored callback is run again as it is, so the change in the next frame comes from the
    // parameter alone.
    ASSERT_TRUE(label.SetTextureParam(ParamIDFromName("bmTexture"), nullptr));
    DrawFrame();
    const Rgb flat = MeanAround(350, 125, 3);
    EXPECT_EQ(flat.r, 255) << "without a texture, the vertex colour";
}

TEST_F(ScreenMaterials, ThePointerShowsTheSharedBaseTextureOverTheFade) {
    wkIMaterial& pointer = Find("Draw_OurMousePointer");
    wkIMaterial& fade = Find("Draw_FadeQuad");
    wkITexture* grass = device->GetTextureManager()->GetTexture("Textures/Ground_Grass");
    ASSERT_NE(grass, nullptr);
    // Set on the manager and never on the pointer material, so grass in the picture proves that
    // the shared value reaches it.
    ASSERT_TRUE(materials->SetSharedTextureParam(ParamIDFromName("baseTexture"), grass));
    overWorld = [&] {
        ASSERT_TRUE(fade.SetIntParam(ParamIDFromName("quadColor"), static_cast<int32_t>(0xFF000000u)));
        ASSERT_TRUE(fade.Begin(0));
        EXPECT_TRUE(materials->DrawFullScreenQuad());
        fade.End();
        // Drawn after the opaque quad; in the other order the black would cover it.
        DrawStrip(pointer, 500, 300, 532, 332, 0xFFFFFFFF);
    };
    DrawFrame();
    const Rgb shown = MeanAround(516, 316, 3);
    EXPECT_GT(shown.g, shown.b) << "grass green over the black";
    // A sum above 60 rules out a nearly black patch that merely happens to lean towards green.
    EXPECT_GT(Brightness(shown), 60);
    EXPECT_EQ(Brightness(PixelAt(100, 100)), 0) << "only where the pointer is";
}

TEST_F(ScreenMaterials, APassBeginsTheMaterialThatWasNotBegunAndEndsIt) {
    wkIMaterial& label = Find("Draw_TexturedScreenSpaceQuad");
    wkIMaterial& fade = Find("Draw_FadeQuad");
    EXPECT_FALSE(label.BeginPass(0)) << "outside a frame";
    overWorld = [&] {
        EXPECT_FALSE(label.BeginPass(1)) << "there is one pass";
        // Without a Begin before it, BeginPass makes the material current itself, and the matching
        // EndPass has to clear it again.
        ASSERT_TRUE(label.BeginPass(0));
        EXPECT_EQ(materials->GetCurrentMaterial(), &label);
        label.EndPass();
        EXPECT_EQ(materials->GetCurrentMaterial(), nullptr);
        ASSERT_EQ(fade.Begin(0), 1u);
        ASSERT_TRUE(fade.BeginPass(0));
        fade.EndPass();
        EXPECT_EQ(materials->GetCurrentMaterial(), &fade) << "a begun material stays begun over its pass";
        // Only one material can be current, so the label is refused until the fade's End.
        EXPECT_FALSE(label.BeginPass(0)) << "while another one is current";
        fade.End();
    };
    DrawFrame();
}

TEST_F(ScreenMaterials, TheBarSamplesTextureStageOneWhenItHasNoTextureOfItsOwn) {
    wkIMaterial& bar = Find("Draw_SelectionCircles");
    wkITexture* sheet = device->GetTextureManager()->GetTexture("unit_attributes.dds");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(device->SetTexture(8, sheet)) << "past the last stage";
    // A bar half full across pixels 100..300, 40..60, as in the frame's pair of v.
    const auto drawBar = [&] {
        // Written out rather than sent through DrawStrip because v runs from 0.86 to 1 here, not
        // from 0 to 1.
        const ScreenVertex quad[] = {{100, 40, 0, 1, 0xFFFFC020, 0, 0.86f},
                                     {300, 40, 0, 1, 0xFFFFC020, 1, 0.86f},
                                     {100, 60, 0, 1, 0xFFFFC020, 0, 1},
                                     {300, 60, 0, 1, 0xFFFFC020, 1, 1}};
        ASSERT_TRUE(buffers->WriteVertices(screen, 0, quad, sizeof(quad)));
        ASSERT_TRUE(bar.Begin(0));
        EXPECT_TRUE(buffers->Draw(screen, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleStrip, 0, 0, 2));
        bar.End();
    };
    overWorld = drawBar;
    DrawFrame();
    // Pixel (150, 50) lies a quarter along the bar and halfway down, near u 0.25 and v 0.93. This
    // frame, with no texture set by the test, is the baseline for the later ones.
    const Rgb drawn = MeanAround(150, 50, 1);
    // Stage 0 keeps the sheet to the end of the test, so the last comparison also shows that the
    // bar ignores it.
    ASSERT_TRUE(device->SetTexture(0, sheet));
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(150, 50, 1), drawn), 6) << "stage 0 is the ring's";
    ASSERT_TRUE(device->SetTexture(1, sheet));
    DrawFrame();
    const Rgb fromStage = MeanAround(150, 50, 1);
    EXPECT_GT(Difference(fromStage, drawn), 30) << "the sheet's look";
    ASSERT_TRUE(bar.SetTextureParam(ParamIDFromName("baseTexture"), sheet));
    // Clearing stage 1 leaves the material's own texture as the only source of the sheet's look.
    ASSERT_TRUE(device->SetTexture(1, nullptr));
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(150, 50, 1), fromStage), 6) << "its own texture looks the same";
    ASSERT_TRUE(bar.SetTextureParam(ParamIDFromName("baseTexture"), nullptr));
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(150, 50, 1), drawn), 6) << "with neither, the bar as before";
}

TEST_F(ScreenMaterials, TheBuildingSelectorDrawsAMeshInTheSharedColour) {
    wkIMaterial& selector = Find("BuildingSelector");
    wkIEntity* corner = device->GetEntityFactory()->LoadMesh("angle_selector.x");
    ASSERT_NE(corner, nullptr);
    wkMatrix there; // a corner piece on the lawn, 10 units wide
    // Scale sits on the diagonal and translation in the last four values, so the local point (0,
    // 0.05, 0) lands at (600, 1.5, 800), the point projected below.
    there.m = {10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, kLawnX, 1, kLawnZ, 1};
    float px = 0, py = 0;
    // Projected once, since the camera stays put; every sample in this test reads this same pixel.
    ASSERT_TRUE(Project({kLawnX, 1.5f, kLawnZ}, px, py));
    DrawFrame();
    const Rgb lawn = MeanAround(static_cast<int>(px), static_cast<int>(py), 1);
    overWorld = [&] {
        corner->SetWorldMatrix(there);
        corner->Render();
    };
    DrawFrame();
    const Rgb ownLook = MeanAround(static_cast<int>(px), static_cast<int>(py), 1);
    EXPECT_GT(Difference(ownLook, lawn), 30) << "the mesh stands there";

    EXPECT_FALSE(materials->SetSharedIntParam(ParamIDFromName("no_such_parameter"), 1));
    // 0xFF2080FF has red 32 and blue 255, a gap of 223, so the check for 80 leaves room for
    // shading. The value is set on the manager, not on the selector.
    ASSERT_TRUE(materials->SetSharedIntParam(ParamIDFromName("resultColorFactorDWORD"),
                                             static_cast<int32_t>(0xFF2080FF)));
    corner->SetMaterial(&selector);
    DrawFrame();
    SaveScreenshot("building_selector");
    const Rgb tinted = MeanAround(static_cast<int>(px), static_cast<int>(py), 1);
    EXPECT_GT(tinted.b, tinted.r + 80) << "in the player's sky blue";
    EXPECT_GT(Difference(tinted, ownLook), 30);
    // A null material gives the mesh its own look back, which the next frame compares with the
    // earlier sample.
    corner->SetMaterial(nullptr);
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(static_cast<int>(px), static_cast<int>(py), 1), ownLook), 6);
    // overWorld still refers to the mesh, so no frame may be drawn after this.
    corner->Release();
}

} // namespace
