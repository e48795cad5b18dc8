#include "Engine/Video/wkVideoPlayer.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManualClock.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// video/colour_steps: 64 x 48 at 10 frames a second, a second each of red, green and blue.
constexpr const char* kSteps = "Video\\Colour_Steps";
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
// The video is coded as luma and chroma, so a pure colour comes back near, not exactly.
constexpr int kTolerance = 24;

class VideoPlayer : public testing::Test {
protected:
    std::shared_ptr<wkIVideoStream> OpenSteps() {
        auto stream = player.Open(kSteps, "");
        EXPECT_TRUE(stream);
        return stream;
    }

    // Whether the middle pixel of the frame on show has that colour.
    static testing::AssertionResult Shows(wkIVideoStream& stream, uint32_t rgb) {
        const uint8_t* pixels = stream.GetPixels();
        const size_t middle =
            (static_cast<size_t>(stream.GetHeight() / 2) * stream.GetWidth() + stream.GetWidth() / 2) * 4;
        const int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(pixels[middle + channel] - want[channel]) > kTolerance)
                return testing::AssertionFailure()
                       << "frame " << stream.GetFrame() << " channel " << channel << " is "
                       << int(pixels[middle + channel]) << ", not " << want[channel];
        }
        return testing::AssertionSuccess();
    }

    Tests::ManualClock clock;
    wkPathResolver data{Folders::DataFolder()};
    wkVideoPlayer player{data, clock, nullptr};
};

TEST_F(VideoPlayer, AFrameShowsItsKnownColourWhereverItIsSought) {
    auto stream = OpenSteps();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetWidth(), 64u);
    EXPECT_EQ(stream->GetHeight(), 48u);
    EXPECT_DOUBLE_EQ(stream->GetFramesPerSecond(), 10.0);
    EXPECT_EQ(stream->GetFrameCount(), 30u);
    EXPECT_EQ(stream->GetFrame(), 0u);
    EXPECT_TRUE(Shows(*stream, kRed));
    for (const auto& [frame, colour] :
         {std::pair{25, kBlue}, {15, kGreen}, {5, kRed}, {29, kBlue}, {99, kBlue}}) {
        stream->Seek(frame);
        EXPECT_TRUE(Shows(*stream, colour)) << "sought " << frame;
    }
    EXPECT_EQ(stream->GetFrame(), 29u);
    // Without a graphics context there is no texture.
    EXPECT_EQ(stream->GetTexture(), 0u);
}

TEST_F(VideoPlayer, AStreamPlaysByTheClockAndStopsAtItsEnd) {
    auto stream = OpenSteps();
    stream->Play();
    EXPECT_TRUE(stream->IsPlaying());
    clock.Advance(1.25);
    EXPECT_EQ(stream->GetFrame(), 12u);
    EXPECT_TRUE(Shows(*stream, kGreen));
    clock.Advance(5.0);
    EXPECT_EQ(stream->GetFrame(), 29u);
    EXPECT_FALSE(stream->IsPlaying());

    // Stop with a hold keeps the frame; a rewind goes back to the first.
    stream->Seek(12);
    stream->Play();
    clock.Advance(0.5);
    stream->Stop(wkIVideoStream::StopHold);
    clock.Advance(1.0);
    EXPECT_EQ(stream->GetFrame(), 17u);
    stream->Stop(wkIVideoStream::StopRewind);
    EXPECT_EQ(stream->GetFrame(), 0u);
}

TEST_F(VideoPlayer, ALoopRangeRepeatsUntilLoopingEnds) {
    auto stream = OpenSteps();
    stream->SetLooping(true);
    stream->SetLoopRange(10, 19);
    stream->Seek(10);
    stream->Play();
    clock.Advance(1.5); // one pass of ten frames and half of the next
    EXPECT_EQ(stream->GetFrame(), 15u);
    clock.Advance(1.0);
    EXPECT_EQ(stream->GetFrame(), 15u);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_TRUE(Shows(*stream, kGreen));
    // Once looping is off, playback runs on past the range to the end.
    stream->SetLooping(false);
    clock.Advance(1.0);
    EXPECT_EQ(stream->GetFrame(), 25u);
    EXPECT_TRUE(Shows(*stream, kBlue));
}

TEST_F(VideoPlayer, SeveralStreamsPlayApart) {
    auto first = OpenSteps();
    auto second = OpenSteps();
    second->Seek(20);
    first->Play();
    clock.Advance(0.3);
    EXPECT_EQ(first->GetFrame(), 3u);
    EXPECT_EQ(second->GetFrame(), 20u);
    EXPECT_TRUE(Shows(*first, kRed));
    EXPECT_TRUE(Shows(*second, kBlue));
}

TEST(VideoFiles, AMissingOrDamagedVideoGivesNoStreamAndOneRecordOfItsName) {
    Tests::ScratchFolder folder;
    folder.Write("video/broken.avi", "RIFF\x20\0\0\0AVI LIST not a video at all");
    Tests::ManualClock clock;
    wkPathResolver data(folder.Path());
    wkVideoPlayer player(data, clock, nullptr);
    for (const char* name : {"video/broken.avi", "video/nowhere.avi"}) {
        Tests::LogCapture log;
        EXPECT_FALSE(player.Open(name, "")) << name;
        EXPECT_EQ(log.Matching(Log::Error, {name}).size(), 1u) << name;
    }
}

} // namespace
