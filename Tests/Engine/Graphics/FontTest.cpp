/*
 * Checks that fonts are found by name and size, and that they measure, wrap and draw text. Drawing
 * is judged from the pixels of a finished frame, over a black quad that gives a known background.
 */
#include "SceneFixture.h"

#include "Engine/Api/wkIFont.h"
#include "Engine/Api/wkIOverlay.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Tests::SceneFixture;

class Fonts : public SceneFixture {};

TEST_F(Fonts, TheGamesFontsMeasureWrapAndDraw) {
    wkIFont* arial = device->GetFont("Arial", 16);
    ASSERT_TRUE(arial);
    // The case of the name does not matter, and asking again gives the same font object.
    EXPECT_EQ(device->GetFont("arial", 16), arial);
    ASSERT_TRUE(device->GetFont("tahoma", 12));

    const wkTextSize word = arial->Measure("Sablecrest");
    EXPECT_GT(word.width, 40u);
    EXPECT_GE(arial->GetLineHeight(), word.height - 1);
    // The space between the words makes the line wider than two words alone.
    EXPECT_GT(arial->Measure("Sablecrest Sablecrest").width, word.width * 2);
    EXPECT_GT(arial->Measure("caf\xE9").width, arial->Measure("caf").width) << "Windows-1252 text";

    const std::string text = "The watch keeps the lanterns lit\nuntil dawn comes over the hill";
    const auto lines = arial->Wrap(text, 120);
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(arial->Measure(line).width, 120u) << line;
        // Wrapping drops the space or line break where it cuts, so joining the lines with single
        // spaces must give back every word in order.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, "The watch keeps the lanterns lit until dawn comes over the hill");
    // A word wider than the limit is not cut but gets a line of its own.
    EXPECT_EQ(arial->Wrap("Unbreakablewordthatisverylong here", 30).front(), "Unbreakablewordthatisverylong");

    // The quad is added before the text so that it lies beneath it; both appear with the next
    // frame.
    device->GetOverlay()->AddScreenQuad(0, 0, 300, 40, 0xFF000000);
    arial->Draw(10, 10, "Sablecrest", 0xFFFFFFFF);
    DrawFrame();
    int white = 0;
    for (int y = 10; y < 10 + static_cast<int>(word.height); ++y)
        for (int x = 10; x < 10 + static_cast<int>(word.width); ++x)
            white += PixelAt(x, y).r > 200;
    EXPECT_GT(white, 30);
    EXPECT_LT(PixelAt(10 + word.width + 20, 20).r, 10) << "nothing past the text's end";
}

TEST_F(Fonts, AFontThatCannotBeOpenedIsNullWithOneRecord) {
    Tests::LogCapture log;
    EXPECT_EQ(device->GetFont("Gothic Scribe", 14), nullptr);
    // The second request differs only in case and fails without another record.
    EXPECT_EQ(device->GetFont("gothic scribe", 14), nullptr);
    EXPECT_EQ(log.Matching(Log::Error, {"Gothic Scribe"}).size(), 1u);
}

} // namespace
