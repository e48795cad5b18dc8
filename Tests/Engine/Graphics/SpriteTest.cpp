// Textures by name, drawn as sprites over the picture.
#include "SceneFixture.h"

#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkITexture.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

// Looks textures up by name and checks how sprites and quads queued on the overlay appear in the
// next frame. Each drawing test first samples the bare picture, then adds overlay items, calls
// DrawFrame and compares the same pixels. Items have to be added before the DrawFrame that should
// show them, and again for each further frame. This helper sums the channel distances, so a result
// below 6 counts as unchanged.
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
    // Comparing pointers shows that both spellings lead to one texture object, not to two loaded
    // copies.
    EXPECT_EQ(textures->GetTexture("textures/ground_grass.png"), grass) << "kept by the device";

    DrawFrame();
    const Rgb sky = MeanAround(60, 40, 2);
    // Position and size give a centre at (20 + 40, 10 + 30) = (60, 40), the pixel sampled before
    // and after.
    device->GetOverlay()->AddSprite(*grass, 20, 10, 80, 60, 0xFFFFFFFF);
    device->GetOverlay()->AddSprite(*grass, 200, 10, 80, 60, 0xFFFF0000);
    DrawFrame();
    const Rgb plain = MeanAround(60, 40, 2), red = MeanAround(240, 40, 2);
    EXPECT_GT(Difference(plain, sky), 60);
    EXPECT_GT(plain.g, plain.b) << "grass green";
    EXPECT_EQ(red.g, 0) << "the tint keeps only red";
    EXPECT_EQ(red.b, 0);
    EXPECT_GT(red.r, 20);
    // The sprite ends at y 70, so y 90 is clear of it.
    EXPECT_LT(Difference(MeanAround(60, 90, 2), sky), 6) << "nothing below the sprite";
    DrawFrame();
    EXPECT_LT(Difference(MeanAround(60, 40, 2), sky), 6) << "a sprite shows for one frame";
}

TEST_F(Sprites, AScreenTransformTurnsQuadsAndSpritesUntilItIsCleared) {
    // A quarter turn about (300, 300), the way a window turns about its centre: +x goes to +y.
    wkMatrix turn;
    // A point maps to x' = 600 - y and y' = x, so (300, 300) stays put and (360, 300) goes to
    // (300, 360).
    turn.m = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 600, 0, 0, 1};
    wkITexture* grass = textures->GetTexture("Textures/Ground_Grass");
    ASSERT_NE(grass, nullptr);
    DrawFrame();
    // Sampled where the two items are placed before the turn, to prove later that nothing is drawn
    // there.
    const Rgb east = MeanAround(360, 300, 2), west = MeanAround(250, 300, 2);
    wkIOverlay& overlay = *device->GetOverlay();
    overlay.SetScreenTransform(turn);
    overlay.AddScreenQuad(300, 290, 80, 20, 0xFF00FF00);     // east of the centre, turned to the south
    overlay.AddSprite(*grass, 220, 290, 60, 20, 0xFFFF0000); // west of it, turned to the north
    // Cleared before the frame is drawn, yet the two items above still turn: the transform counts
    // when an item is added.
    overlay.ClearScreenTransform();
    overlay.AddScreenQuad(500, 190, 20, 20, 0xFF0000FF);
    DrawFrame();
    const Rgb south = MeanAround(300, 360, 2), north = MeanAround(300, 250, 2);
    EXPECT_EQ(south.g, 255);
    EXPECT_EQ(south.r, 0);
    EXPECT_GT(north.r, 20) << "the red-tinted grass stands north of the centre";
    EXPECT_EQ(north.g, 0);
    EXPECT_LT(Difference(MeanAround(360, 300, 2), east), 6) << "nothing where the quad was placed";
    EXPECT_LT(Difference(MeanAround(250, 300, 2), west), 6) << "nor where the sprite was";
    // Under the turn this quad would cover x 390 to 410 and y 500 to 520, so blue at (510, 200)
    // proves that the transform was gone.
    const Rgb placed = MeanAround(510, 200, 2);
    EXPECT_EQ(placed.b, 255) << "cleared: what follows stands where it is placed";
    EXPECT_EQ(placed.r, 0);
}

TEST_F(Sprites, AMissingTextureIsNullWithOneRecordThatNamesIt) {
    // Starts before the first lookup, so that the record of the miss is captured.
    Tests::LogCapture log;
    EXPECT_EQ(textures->GetTexture("BuildingMarkOfNowhere.png"), nullptr);
    EXPECT_EQ(textures->GetTexture("BuildingMarkOfNowhere.png"), nullptr);
    // Two failed lookups must leave one record between them, so a name asked for repeatedly does
    // not fill the log.
    EXPECT_EQ(log.Matching(Log::Error, {"BuildingMarkOfNowhere"}).size(), 1u);
}

} // namespace
