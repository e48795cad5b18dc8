// Textures by name, drawn as sprites over the picture.
#include "SceneFixture.h"

#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkITexture.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class Sprites : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        textures = device->GetTextureManager();
        ASSERT_NE(textures, nullptr);
    }

    wkITextureManager* textures = nullptr;
};

TEST_F(Sprites, ATextureFoundByItsStemShowsWhereTheSpriteIsPlacedInItsTint) {
    // The asset is a PNG; the game may name it with another extension and in another case.
    wkITexture* grass = textures->GetTexture("Textures/Ground_Grass.dds");
    ASSERT_NE(grass, nullptr);
    EXPECT_GT(grass->GetWidth(), 0u);
    EXPECT_GT(grass->GetHeight(), 0u);
    EXPECT_EQ(textures->GetTexture("textures/ground_grass.png"), grass) << "kept by the device";

    DrawFrame();
    const Rgb sky = MeanAround(60, 40, 2);
    device->GetOverlay()->AddSprite(*grass, 20, 10, 80, 60, 0xFFFFFFFF);
    device->GetOverlay()->AddSprite(*grass, 200, 10, 80, 60, 0xFFFF0000);
    DrawFrame();
    const Rgb plain = MeanAround(60, 40, 2), red = MeanAround(240, 40, 2);
    EXPECT_GT(Difference(plain, sky), 60);
    EXPECT_GT(plain.g, plain.b) << "grass green";
    EXPECT_EQ(red.g, 0) << "the tint keeps only red";
    EXPECT_EQ(red.b, 0);
    EXPECT_GT(red.r, 20);
    EXPECT_LT(Difference(MeanAround(60, 90, 2), sky), 6) << "nothing below the sprite";
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(60, 40, 2), sky), 6) << "a sprite shows for one frame";
}

TEST_F(Sprites, AMissingTextureIsNullWithOneRecordThatNamesIt) {
    Tests::LogCapture log;
    EXPECT_EQ(textures->GetTexture("BuildingMarkOfNowhere.png"), nullptr);
    EXPECT_EQ(textures->GetTexture("BuildingMarkOfNowhere.png"), nullptr);
    EXPECT_EQ(log.Matching(Log::Error, {"BuildingMarkOfNowhere"}).size(), 1u);
}

} // namespace
