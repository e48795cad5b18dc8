/*
 * Opens a video in a real OpenGL context and reads its texture back to check that the picture
 * follows the clock. The display must exist before the window, and the window's context must be
 * current before the stream is asked for a texture.
 */
#include "Engine/Video/wkVideoPlayer.h"
#include "Platform/Window.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/ManualClock.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kTolerance = 24;

TEST(VideoTexture, TheTextureHoldsTheFrameOnShow) {
    std::string error;
    if (!Tests::EnsureDisplay(error))
        GTEST_SKIP() << error;
    auto window = Platform::Window::Create({"video", 64, 48, false, true}, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(window->MakeCurrent());

    Tests::ManualClock clock;
    wkPathResolver data(Folders::DataFolder());
    wkVideoPlayer player(data, clock, nullptr);
    auto stream = player.Open("video/colour_steps.avi", "");
    ASSERT_TRUE(stream);
    std::vector<uint8_t> texels(64 * 48 * 4);
    const auto middleOf = [&](uint32_t texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Row 24, column 32, four bytes a texel: offset 6272. The pointer leads into the shared
        // buffer, so the next call overwrites what it shows and red must be checked before green
        // is read.
        return &texels[(24 * 64 + 32) * 4];
    };
    // Red at the start; green once the clock has moved on into the second second.
    const uint32_t texture = stream->GetTexture();
    ASSERT_NE(texture, 0u);
    const uint8_t* red = middleOf(texture);
    EXPECT_NEAR(red[0], 255, kTolerance);
    EXPECT_NEAR(red[1], 0, kTolerance);
    stream->Play();
    clock.Advance(1.5);
    // This call has to come before the read, for it brings in the frame at 1.5 seconds under the
    // same texture name.
    EXPECT_EQ(stream->GetTexture(), texture);
    const uint8_t* green = middleOf(texture);
    EXPECT_NEAR(green[0], 0, kTolerance);
    EXPECT_NEAR(green[1], 255, kTolerance);
    EXPECT_NEAR(green[2], 0, kTolerance);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Ends the stream while the context is current and the player still exists.
    stream.reset();
}

} // namespace
