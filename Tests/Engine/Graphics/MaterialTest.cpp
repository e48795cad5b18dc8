// The materials that the game draws with by name, read back from the picture.
#include "SceneFixture.h"

#include "Engine/Api/wkIBufferManager.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkITexture.h"
#include "Stockpile/MaterialParams.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

constexpr float kLawnX = 600.0f;
constexpr float kLawnZ = 800.0f;
constexpr float kFigureMiddle = 9.0f;
constexpr uint32_t kSkyBlue = 0x7F87CEEB; // ARGB, half transparent as the game sends it
constexpr uint32_t kCrimson = 0x7FDC143C;

// Sums the absolute differences of the three channels, from 0 for equal colours to 765 for black
// against white. For example (10, 20, 30) and (13, 18, 30) differ by 5.
int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Sets one soldier behind a building and one beside it in the open, and keeps the screen position
// of each. The positions hold only while the camera stays where SetUp put it, so a test that moves
// the camera must project the points again.
class OccludedUnits : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // With the fog on, its darkening would mix with the colours that the tests compare.
        world->SetFogEnabled(false);
        LookAt(kLawnX, kLawnZ, 120.0f);
        materials = device->GetMaterialManager();
        ASSERT_NE(materials, nullptr);
        material = materials->FindMaterial("Draw_OccludedUnits");
        ASSERT_NE(material, nullptr);
        // The camera looks along +z: the hidden soldier stands north of the building, the other in
        // the open.
        Place("offices", kLawnX, kLawnZ);
        hidden = Place("soldier", kLawnX, kLawnZ + 30.0f);
        open = Place("soldier", kLawnX + 80.0f, kLawnZ - 30.0f);
        // The projected point is half a figure's height above the ground, so the sample falls on
        // the body and not on the feet or the lawn.
        ASSERT_TRUE(Project({kLawnX, kFigureMiddle, kLawnZ + 30.0f}, hx, hy));
        ASSERT_TRUE(Project({kLawnX + 80.0f, kFigureMiddle, kLawnZ - 30.0f}, ox, oy));
    }

    // Draws the full-screen quad of "Draw_OccludedUnits" in `colour` over each frame, as the game does.
    void ShowOccluded(uint32_t colour) {
        // The colour is captured by value because the function runs later, inside DrawFrame, when
        // ShowOccluded has long returned. A failed ASSERT in it leaves only the lambda, and the
        // frame is still finished.
        overWorld = [this, colour] {
            ASSERT_TRUE(material->Begin(0));
            EXPECT_EQ(materials->GetCurrentMaterial(), material);
            // The parameter is set after Begin and before the quad is drawn, so the quad takes
            // this colour.
            EXPECT_TRUE(material->SetIntParam(Render::MaterialSystem::ParamIDFromName("quadColor"),
                                              static_cast<int32_t>(colour)));
            EXPECT_TRUE(materials->DrawFullScreenQuad());
            material->End();
        };
    }

    // A half size of 1 gives the mean of 3 x 3 pixels, small enough to stay on the figure.
    Rgb Hidden() { return MeanAround(static_cast<int>(hx), static_cast<int>(hy), 1); }
    Rgb Open() { return MeanAround(static_cast<int>(ox), static_cast<int>(oy), 1); }

    wkIMaterialManager* materials = nullptr;
    wkIMaterial* material = nullptr;
    wkIEntity* hidden = nullptr;
    wkIEntity* open = nullptr;
    float hx = 0, hy = 0, ox = 0, oy = 0;
};

TEST_F(OccludedUnits, OwnUnitsShowInTheirColourOnlyBehindABuilding) {
    ShowOccluded(kSkyBlue);
    DrawFrame();
    // The reference picture already has the quad drawn over it, but no unit is marked as the
    // player's own. What changes in the next frame therefore comes from the property alone.
    const Rgb hiddenBefore = Hidden(), openBefore = Open();
    hidden->SetProperty(kEntityOwnUnit, 1);
    open->SetProperty(kEntityOwnUnit, 1);
    DrawFrame();
    SaveScreenshot("occluded_units");
    const Rgb blue = Hidden();
    EXPECT_GT(Difference(blue, hiddenBefore), 40);
    // Sky blue has red 0x87 = 135 and blue 0xEB = 235, so even at half strength it pushes blue
    // above red.
    EXPECT_GT(blue.b, blue.r) << "the colour is the one of quadColor";
    EXPECT_LT(Difference(Open(), openBefore), 6) << "a unit in the open shows nothing";

    ShowOccluded(kCrimson);
    DrawFrame();
    // Crimson has red 0xDC = 220 and blue 0x3C = 60, which turns the order of the channels round
    // and shows that the new colour was taken up.
    EXPECT_GT(Hidden().r, Hidden().b);
    overWorld = nullptr;
    DrawFrame();
    EXPECT_LT(Difference(Hidden(), hiddenBefore), 6) << "without the material the building hides the unit";
}

TEST_F(OccludedUnits, TheyShowUnderAPostEffectToo) {
    // Under the grey effect the hue is lost, so this test uses white and looks for a brighter
    // pixel instead of a tint.
    ASSERT_TRUE(effects->SetEffect("gray_scale", true));
    hidden->SetProperty(kEntityOwnUnit, 1);
    DrawFrame();
    const Rgb plain = Hidden();
    ShowOccluded(0x7FFFFFFF);
    DrawFrame();
    EXPECT_GT(Hidden().r, plain.r + 20) << "white over the building, in grey";
}

TEST_F(OccludedUnits, AMaterialBeginsOnlyInAFrameAndOneAtATime) {
    EXPECT_EQ(materials->FindMaterial("Draw_Nothing"), nullptr);
    EXPECT_FALSE(material->Begin(0)) << "outside a frame";
    EXPECT_FALSE(materials->DrawFullScreenQuad());
    EXPECT_FALSE(material->SetIntParam(Render::MaterialSystem::ParamIDFromName("bmTexture"), 1));
    // The function runs between the start and the end of a frame, so these refusals have another
    // cause than the ones above: first no material has begun, then one is already open.
    overWorld = [this] {
        EXPECT_FALSE(materials->DrawFullScreenQuad()) << "no material is current";
        ASSERT_TRUE(material->Begin(0));
        // There is no End after this on purpose: the material is left open so that the check after
        // DrawFrame can see the frame close it.
        EXPECT_FALSE(material->Begin(0));
    };
    DrawFrame();
    EXPECT_EQ(materials->GetCurrentMaterial(), nullptr) << "the frame's end ends it";
}

// The vertices of the game's geometry batches.
struct WorldVertex {
    float x, y, z;
    uint32_t colour;
    float u0, v0, u1, v1;
};
// A vertex already in screen space: 16 bytes of position, 4 of colour and 8 of texture coordinates
// make 28. It goes with the format kVertexScreenColourTexture.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
// The buffers take sizes in bytes computed with sizeof, so any padding would shift every vertex
// after the first. The build stops here if that happens.
static_assert(sizeof(WorldVertex) == 32 && sizeof(ScreenVertex) == 28);

constexpr uint32_t kGold = 0xFFFFC020;
// Two triangles, 0-1-2 and 1-3-2, share the edge from 1 to 2. They cover a quad whose corners come
// as two on one side followed by the two opposite, in the same left and right order.
constexpr uint16_t kQuad[] = {0, 1, 2, 1, 3, 2};

// Gives each test a vertex buffer and an index buffer of its own and draws a quad from them over
// the world. DrawQuad fills the buffers at once and leaves the drawing to overWorld, so the quad
// appears with the next DrawFrame and in each one after it.
class GameGeometry : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        world->SetFogEnabled(false);
        LookAt(kLawnX, kLawnZ, 120.0f);
        buffers = device->GetBufferManager();
        ASSERT_NE(buffers, nullptr);
        // There is room for eight vertices, 256 bytes, and for twelve indices. A quad uses four
        // and six of them, and the test of refused ranges counts on these exact sizes.
        vertices = buffers->CreateVertexBuffer(8 * sizeof(WorldVertex), kVertexWorldColourTwoTextures);
        indices = buffers->CreateIndexBuffer(12);
        ASSERT_NE(vertices, wkIBufferManager::kNoBuffer);
        ASSERT_NE(indices, wkIBufferManager::kNoBuffer);
    }

    // The buffers go back before the base class frees the core, because the manager that takes
    // them comes from its device.
    void TearDown() override {
        buffers->ReleaseBuffer(vertices);
        buffers->ReleaseBuffer(indices);
        SceneFixture::TearDown();
    }

    // One quad of the game's geometry in the named material, drawn over each frame.
    void DrawQuad(const char* material, const std::vector<WorldVertex>& quad) {
        // Exactly four vertices are written whatever the length of the list, so the caller must
        // pass at least four.
        ASSERT_TRUE(buffers->WriteVertices(vertices, 0, quad.data(), 4 * sizeof(WorldVertex)));
        ASSERT_TRUE(buffers->WriteIndices(indices, 0, kQuad, 6));
        wkIMaterial* m = device->GetMaterialManager()->FindMaterial(material);
        ASSERT_NE(m, nullptr) << material;
        // The material pointer is captured by value, as the local variable is gone when the frame
        // calls this. The buffer ids are read from the fixture at that moment.
        overWorld = [this, m] {
            ASSERT_TRUE(m->Begin(0));
            EXPECT_TRUE(buffers->Draw(vertices, indices, wkPrimitive::TriangleList, 0, 0, 2));
            m->End();
        };
    }

    // Reads the mean colour at a world point one unit above zero, about the height at which the
    // quads lie. It returns a value, so it uses EXPECT: ASSERT needs a function that returns void.
    Rgb At(float x, float z) {
        float px = 0, py = 0;
        EXPECT_TRUE(Project({x, 1.0f, z}, px, py));
        return MeanAround(static_cast<int>(px), static_cast<int>(py), 1);
    }

    wkIBufferManager* buffers = nullptr;
    int32_t vertices = wkIBufferManager::kNoBuffer;
    int32_t indices = wkIBufferManager::kNoBuffer;
};

TEST_F(GameGeometry, TheSelectionCircleMaterialDrawsARingInTheVertexColour) {
    // The game's circle quad: half size 10 around the unit, u across, v 0..0.5 up the ground.
    const float x = kLawnX, z = kLawnZ, h = 1.1f, r = 10.0f;
    DrawFrame();
    // All three samples lie on one line through the centre. With r = 10 they are 8.7 units out, on
    // the ring, 0 in its open middle and 13 past the edge of the quad.
    const Rgb rim = At(x + r * 0.87f, z), middle = At(x, z), outside = At(x + r * 1.3f, z);
    // The material that draws the ring goes by the name "Draw_HealthBars", while the bar tests
    // below use "Draw_SelectionCircles". Exchanging the two names to fit their wording would break
    // both tests.
    DrawQuad("Draw_HealthBars", {{x + r, h, z - r, kGold, 0, 0.5f, 0, 0},
                                 {x - r, h, z - r, kGold, 1, 0.5f, 0, 0},
                                 {x + r, h, z + r, kGold, 0, 0, 0, 0},
                                 {x - r, h, z + r, kGold, 1, 0, 0, 0}});
    DrawFrame();
    SaveScreenshot("selection_circle");
    const Rgb ring = At(x + r * 0.87f, z);
    EXPECT_GT(Difference(ring, rim), 60);
    EXPECT_GT(ring.r, ring.b + 60) << "gold";
    EXPECT_LT(Difference(At(x, z), middle), 6) << "the ring is open in the middle";
    EXPECT_LT(Difference(At(x + r * 1.3f, z), outside), 6) << "nor past its edge";
}

TEST_F(GameGeometry, TheBarMaterialFillsItsFraction) {
    // A bar half full, laid flat on the lawn for the test: frame pairs across, fill window at s.
    const float x = kLawnX, z = kLawnZ, w = 30.0f, d = 4.0f, s = (1.0f - 0.5f) * 0.5f;
    DrawFrame();
    const Rgb lawn = At(x - w / 2, z);
    // With s = 0.25 the second pair of coordinates runs from 0.25 to 0.75 across the bar. At a
    // quarter of the width it is 0.375 and at three quarters 0.625, and these are the places where
    // the test expects a filled and an empty bar.
    DrawQuad("Draw_SelectionCircles", {{x - w, 1, z - d, kGold, 0, 1, s, 0.8515625f},
                                       {x + w, 1, z - d, kGold, 1, 1, s + 0.5f, 0.8515625f},
                                       {x - w, 1, z + d, kGold, 0, 0.859375f, s, 0.71875f},
                                       {x + w, 1, z + d, kGold, 1, 0.859375f, s + 0.5f, 0.71875f}});
    DrawFrame();
    SaveScreenshot("unit_bar");
    const Rgb full = At(x - w / 2, z), empty = At(x + w / 2, z);
    EXPECT_GT(Difference(full, lawn), 60);
    EXPECT_GT(full.r, full.b + 100) << "the filled part is in the bar's colour";
    // Gold has red 0xFF = 255 and blue 0x20 = 32, far more than 30 apart, so a bar that is filled
    // to its end cannot pass here.
    EXPECT_LT(std::abs(empty.r - empty.b), 30) << "the rest is the grey of an empty bar";
}

TEST_F(GameGeometry, ScreenVerticesAreDevicePixelsFromTheTop) {
    const int32_t screen = buffers->CreateVertexBuffer(4 * sizeof(ScreenVertex), kVertexScreenColourTexture);
    ASSERT_NE(screen, wkIBufferManager::kNoBuffer);
    // A half-full bar across pixels 100..300, 40..60, drawn as a strip without indices.
    const ScreenVertex quad[] = {{100, 40, 0, 1, kGold, 0, 0.86f},
                                 {300, 40, 0, 1, kGold, 1, 0.86f},
                                 {100, 60, 0, 1, kGold, 0, 1},
                                 {300, 60, 0, 1, kGold, 1, 1}};
    ASSERT_TRUE(buffers->WriteVertices(screen, 0, quad, sizeof(quad)));
    wkIMaterial* bar = device->GetMaterialManager()->FindMaterial("Draw_SelectionCircles");
    // The locals are captured by reference, so the function must not outlive this test's body. It
    // is cleared further down, before the buffer is released.
    overWorld = [&] {
        ASSERT_TRUE(bar->Begin(0));
        // A strip of two triangles needs just the four vertices in order, so no index buffer is
        // passed.
        EXPECT_TRUE(buffers->Draw(screen, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleStrip, 0, 0, 2));
        bar->End();
    };
    DrawFrame();
    // Row 80 lies 20 pixels below the bar's lower edge, and column 150 is a quarter of the way
    // along it. If rows were counted from the bottom, the bar would show near row 718 and the
    // sample at row 50 would miss it.
    const Rgb below = PixelAt(150, 80);
    const Rgb inside = MeanAround(150, 50, 1);
    EXPECT_GT(inside.r, inside.b + 100);
    overWorld = nullptr;
    DrawFrame();
    EXPECT_LT(Difference(PixelAt(150, 80), below), 6) << "nothing below the bar";
    EXPECT_GT(Difference(MeanAround(150, 50, 1), inside), 60);
    buffers->ReleaseBuffer(screen);
}

TEST_F(GameGeometry, WithATextureTheRingAndTheBarTakeTheirLookFromIt) {
    const uint32_t baseTexture = Render::MaterialSystem::ParamIDFromName("baseTexture");
    wkITexture* sheet = device->GetTextureManager()->GetTexture("unit_attributes.dds");
    ASSERT_NE(sheet, nullptr);
    wkIMaterial* bar = device->GetMaterialManager()->FindMaterial("Draw_SelectionCircles");
    // A texture is refused where the material has no such parameter, and also, below, where the
    // name is a parameter of the material but stands for a colour.
    EXPECT_FALSE(device->GetMaterialManager()
                     ->FindMaterial("Draw_OccludedUnits")
                     ->SetTextureParam(baseTexture, sheet));
    EXPECT_FALSE(bar->SetTextureParam(Render::MaterialSystem::ParamIDFromName("quadColor"), sheet));
    // The bar of the earlier test, its fill window at s; the sheet's fill is white and its frame clear
    // inside, so the fill shows the vertex colour and the empty part is dark.
    const float x = kLawnX, z = kLawnZ, w = 30.0f, d = 4.0f, s = 0.25f;
    DrawQuad("Draw_SelectionCircles", {{x - w, 1, z - d, kGold, 0, 1, s, 0.8515625f},
                                       {x + w, 1, z - d, kGold, 1, 1, s + 0.5f, 0.8515625f},
                                       {x - w, 1, z + d, kGold, 0, 0.859375f, s, 0.71875f},
                                       {x + w, 1, z + d, kGold, 1, 0.859375f, s + 0.5f, 0.71875f}});
    // The texture is set outside any Begin and End, and the later frames still draw with it. It
    // stays with the material until a null replaces it.
    ASSERT_TRUE(bar->SetTextureParam(baseTexture, sheet));
    DrawFrame();
    SaveScreenshot("unit_bar_textured");
    const Rgb full = At(x - w / 2, z), empty = At(x + w / 2, z);
    EXPECT_GT(full.r, full.b + 100) << "the fill in the bar's colour";
    // The sum of the channels must fall by more than 150, so a bar that looks nearly the same at
    // both ends fails.
    EXPECT_LT(empty.r + empty.g + empty.b, full.r + full.g + full.b - 150) << "the empty part is dark";
    ASSERT_TRUE(bar->SetTextureParam(baseTexture, nullptr));
    DrawFrame();
    EXPECT_GT(At(x - w / 2, z).r, At(x - w / 2, z).b + 100) << "without it the bar is drawn as before";
}

TEST_F(GameGeometry, BadIdsRangesAndDrawsWithoutAMaterialAreRefused) {
    // The vertices are all zero because this test looks only at what the calls return and never at
    // the picture.
    const WorldVertex four[4] = {};
    EXPECT_EQ(buffers->CreateVertexBuffer(64, 0x1234), wkIBufferManager::kNoBuffer) << "unknown format";
    EXPECT_EQ(buffers->CreateVertexBuffer(0, kVertexWorldColourTwoTextures), wkIBufferManager::kNoBuffer);
    EXPECT_EQ(buffers->CreateIndexBuffer(0), wkIBufferManager::kNoBuffer);
    // Two vertices written from the eighth place on would end at 9 x 32 = 288 bytes, past the 256
    // of the buffer.
    EXPECT_FALSE(buffers->WriteVertices(vertices, 7 * sizeof(WorldVertex), four, 2 * sizeof(WorldVertex)));
    EXPECT_FALSE(buffers->WriteVertices(indices, 0, four, sizeof(four))) << "an index buffer's id";
    // Six indices from place 10 on would need 16 places, and there are 12.
    EXPECT_FALSE(buffers->WriteIndices(indices, 10, kQuad, 6));
    EXPECT_TRUE(buffers->WriteVertices(vertices, 0, four, sizeof(four)));
    const uint16_t pastTheEnd[] = {0, 1, 8};
    // Index 8 is written without complaint although the vertices end at 7. The values are checked
    // against the vertex buffer when something is drawn with them.
    EXPECT_TRUE(buffers->WriteIndices(indices, 6, pastTheEnd, 3));
    wkIMaterial* circle = device->GetMaterialManager()->FindMaterial("Draw_HealthBars");
    overWorld = [&] {
        // The ids and ranges of this call are good, so the refusal can come only from the missing
        // material.
        EXPECT_FALSE(buffers->Draw(vertices, indices, wkPrimitive::TriangleList, 0, 0, 1)) << "no material";
        ASSERT_TRUE(circle->Begin(0));
        EXPECT_TRUE(buffers->Draw(vertices, indices, wkPrimitive::TriangleList, 0, 0, 0))
            << "nothing to draw";
        // Starting at index 6, the triangle reads 0, 1 and 8, the three values written above.
        EXPECT_FALSE(buffers->Draw(vertices, indices, wkPrimitive::TriangleList, 0, 6, 1)) << "index 8";
        // Two triangles from index 9 on need places 9 to 14, but the last one is 11.
        EXPECT_FALSE(buffers->Draw(vertices, indices, wkPrimitive::TriangleList, 0, 9, 2))
            << "past the indices";
        // Without indices the vertices are taken in order: three from vertex 6 on are 6, 7 and 8,
        // one too many.
        EXPECT_FALSE(
            buffers->Draw(vertices, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleList, 6, 0, 1));
        EXPECT_FALSE(buffers->Draw(indices, wkIBufferManager::kNoBuffer, wkPrimitive::TriangleList, 0, 0, 1));
        circle->End();
    };
    DrawFrame();
    const int32_t gone = buffers->CreateIndexBuffer(3);
    buffers->ReleaseBuffer(gone);
    EXPECT_FALSE(buffers->WriteIndices(gone, 0, kQuad, 3));
    // Because a new buffer gets another id, one that was kept after its release cannot reach a
    // buffer made later.
    EXPECT_NE(buffers->CreateIndexBuffer(3), gone) << "ids are not handed out again";
}

} // namespace
