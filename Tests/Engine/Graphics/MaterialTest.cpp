// The materials that the game draws with by name, read back from the picture.
#include "SceneFixture.h"

#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/MaterialParams.h"

#include <cmath>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

constexpr float kLawnX = 600.0f;
constexpr float kLawnZ = 800.0f;
constexpr float kFigureMiddle = 9.0f;
constexpr uint32_t kSkyBlue = 0x7F87CEEB; // ARGB, half transparent as the game sends it
constexpr uint32_t kCrimson = 0x7FDC143C;

int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class OccludedUnits : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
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
        ASSERT_TRUE(Project({kLawnX, kFigureMiddle, kLawnZ + 30.0f}, hx, hy));
        ASSERT_TRUE(Project({kLawnX + 80.0f, kFigureMiddle, kLawnZ - 30.0f}, ox, oy));
    }

    // Draws the full-screen quad of "Draw_OccludedUnits" in `colour` over each frame, as the game does.
    void ShowOccluded(uint32_t colour) {
        overWorld = [this, colour] {
            ASSERT_TRUE(material->Begin(0));
            EXPECT_EQ(materials->GetCurrentMaterial(), material);
            EXPECT_TRUE(material->SetIntParam(Render::MaterialSystem::ParamIDFromName("quadColor"),
                                              static_cast<int32_t>(colour)));
            EXPECT_TRUE(materials->DrawFullScreenQuad());
            material->End();
        };
    }

    Rgb Hidden() { return MeanAround(static_cast<int>(hx), static_cast<int>(hy), 1); }
    Rgb Open() { return MeanAround(static_cast<int>(ox), static_cast<int>(oy), 1); }

    wkIMaterialManager* materials = nullptr;
    wkIMaterial* material = nullptr;
    wkISceneEntity* hidden = nullptr;
    wkISceneEntity* open = nullptr;
    float hx = 0, hy = 0, ox = 0, oy = 0;
};

TEST_F(OccludedUnits, OwnUnitsShowInTheirColourOnlyBehindABuilding) {
    ShowOccluded(kSkyBlue);
    DrawFrame();
    const Rgb hiddenBefore = Hidden(), openBefore = Open();
    hidden->SetProperty(kEntityOwnUnit, 1);
    open->SetProperty(kEntityOwnUnit, 1);
    DrawFrame();
    SaveScreenshot("occluded_units");
    const Rgb blue = Hidden();
    EXPECT_GT(Difference(blue, hiddenBefore), 40);
    EXPECT_GT(blue.b, blue.r) << "the colour is the one of quadColor";
    EXPECT_LT(Difference(Open(), openBefore), 6) << "a unit in the open shows nothing";

    ShowOccluded(kCrimson);
    DrawFrame();
    EXPECT_GT(Hidden().r, Hidden().b);
    overWorld = nullptr;
    DrawFrame();
    EXPECT_LT(Difference(Hidden(), hiddenBefore), 6) << "without the material the building hides the unit";
}

TEST_F(OccludedUnits, TheyShowUnderAPostEffectToo) {
    ASSERT_TRUE(device->SetPostEffect("gray_scale", true));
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
    overWorld = [this] {
        EXPECT_FALSE(materials->DrawFullScreenQuad()) << "no material is current";
        ASSERT_TRUE(material->Begin(0));
        EXPECT_FALSE(material->Begin(0));
    };
    DrawFrame();
    EXPECT_EQ(materials->GetCurrentMaterial(), nullptr) << "the frame's end ends it";
}

} // namespace
