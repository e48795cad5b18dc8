/*
 * Plays sample videos against a clock that the tests advance by hand, so the frame due after a
 * step can be worked out from the frame rate. The first group runs without a sound system and
 * checks both the frame number and the decoded pixels, since a right number could still come with
 * a wrong picture. The sound group gives the player a wkSoundSystem on a loopback device and
 * measures how loud the rendered mix is before, during and after playback. There the device has to
 * be opened and a reference to it kept before the sound system takes it over.
 */
#include "Engine/Video/wkVideoPlayer.h"
#include "Engine/Audio/wkSoundSystem.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManualClock.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// video/colour_steps: 64 x 48 at 10 frames a second, a second each of red, green and blue.
constexpr const char* kSteps = "Video\\Colour_Steps";
// Packed with red in the top byte, which is how Shows takes them apart.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
// The video is coded as luma and chroma, so a pure colour comes back near, not exactly.
constexpr int kTolerance = 24;

class VideoPlayer : public testing::Test {
protected:
    // kSteps has other capitals, a backslash and no extension compared with the colour_steps.avi
    // copied further down, so opening it also depends on the path being resolved.
    std::shared_ptr<wkIVideoStream> OpenSteps() {
        auto stream = player.Open(kSteps, "");
        EXPECT_TRUE(stream);
        return stream;
    }

    // Whether the middle pixel of the frame on show has that colour.
    static testing::AssertionResult Shows(wkIVideoStream& stream, uint32_t rgb) {
        const uint8_t* pixels = stream.GetPixels();
        // Pixels take four bytes and rows follow each other without padding. For 64 x 48 this is
        // (24 * 64 + 32) * 4 = 6272. The cast comes first so that the product is worked out in
        // size_t.
        const size_t middle =
            (static_cast<size_t>(stream.GetHeight() / 2) * stream.GetWidth() + stream.GetWidth() / 2) * 4;
        const int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        // Only red, green and blue are compared; the fourth byte may hold anything.
        for (int channel = 0; channel < 3; ++channel) {
            if (std::abs(pixels[middle + channel] - want[channel]) > kTolerance)
                return testing::AssertionFailure()
                       << "frame " << stream.GetFrame() << " channel " << channel << " is "
                       << int(pixels[middle + channel]) << ", not " << want[channel];
        }
        return testing::AssertionSuccess();
    }

    // Members are built in this order and destroyed in reverse, so the clock and the resolver
    // exist before the player that is built from them and outlive it.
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
    // At ten frames a second, red is 0 to 9, green 10 to 19 and blue 20 to 29. The order goes
    // backwards as well as forwards, and 99 lies past the end and has to land on the last frame,
    // 29.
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
    // 1.25 s is 12.5 frames, rounded down to 12.
    clock.Advance(1.25);
    EXPECT_EQ(stream->GetFrame(), 12u);
    EXPECT_TRUE(Shows(*stream, kGreen));
    // 6.25 s in all would be frame 62, so the stream holds at 29 and counts as stopped.
    clock.Advance(5.0);
    EXPECT_EQ(stream->GetFrame(), 29u);
    EXPECT_FALSE(stream->IsPlaying());

    // Stop with a hold keeps the frame; a rewind goes back to the first.
    stream->Seek(12);
    stream->Play();
    // Five frames on from 12 gives 17; the second that passes after the hold must add nothing.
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
    // Both ends belong to the range, so a pass is ten frames or one second. After 1.5 s the count
    // is 15 frames, and 10 + 15 % 10 = 15.
    stream->SetLoopRange(10, 19);
    stream->Seek(10);
    stream->Play();
    clock.Advance(1.5); // one pass of ten frames and half of the next
    EXPECT_EQ(stream->GetFrame(), 15u);
    // Exactly one more pass, which ends on the same frame.
    clock.Advance(1.0);
    EXPECT_EQ(stream->GetFrame(), 15u);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_TRUE(Shows(*stream, kGreen));
    // Once looping is off, playback runs on past the range to the end.
    stream->SetLooping(false);
    // Counted from the frame on show when looping ended: 15 + 10 = 25.
    clock.Advance(1.0);
    EXPECT_EQ(stream->GetFrame(), 25u);
    EXPECT_TRUE(Shows(*stream, kBlue));
}

TEST_F(VideoPlayer, ALoopReadOnItsLastFrameGoesOnLooping) {
    auto stream = OpenSteps();
    stream->SetLooping(true);
    stream->SetLoopRange(10, 19);
    stream->Seek(10);
    stream->Play();
    // 9.5 frames from 10 is frame 19, the last of the range. Reading it there must not be taken
    // for the end of playback.
    clock.Advance(0.95);
    EXPECT_EQ(stream->GetFrame(), 19u);
    EXPECT_TRUE(stream->IsPlaying());
    // 12.5 frames in all: one full pass and two frames, so 10 + 2.
    clock.Advance(0.3);
    EXPECT_EQ(stream->GetFrame(), 12u);
}

TEST_F(VideoPlayer, SeveralStreamsPlayApart) {
    auto first = OpenSteps();
    auto second = OpenSteps();
    // Never played, so it has to stay at 20 while the first stream moves on.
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
        // A new capture for each name, so the count of one belongs to that file alone.
        Tests::LogCapture log;
        EXPECT_FALSE(player.Open(name, "")) << name;
        EXPECT_EQ(log.Matching(Log::Error, {name}).size(), 1u) << name;
    }
}

// The level of the next tenth of a second of the loopback device's mix.
float Listen(wkAudioDevice& device) {
    // Both sound tests open the device at 44100 Hz. The result is the root mean square, so a tone
    // counts although its samples average to nothing.
    const std::vector<float> samples = device.Render(4410);
    double sum = 0.0;
    for (float sample : samples)
        sum += double{sample} * sample;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

TEST(VideoSound, AnExternalSoundPlaysAndStopsWithItsVideo) {
    Tests::ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "video");
    std::filesystem::copy_file(Folders::DataFolder() / "video" / "colour_steps.avi",
                               folder.Path() / "video" / "colour_steps.avi");
    // One second of a 440 Hz tone as the video's sound, a mono 16-bit WAV.
    std::string wav = "RIFF";
    // Writes the low byte first, as WAV wants it: 44100 in four bytes becomes 44 AC 00 00 in hex.
    const auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    constexpr uint32_t kRate = 44100;
    // The RIFF size leaves out the eight bytes before its end: 36 bytes of header and 88200 of
    // samples.
    put(36 + kRate * 2, 4);
    wav += "WAVEfmt ";
    for (const auto& [value, bytes] :
         {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {kRate, 4}, {kRate * 2, 4}, {2u, 2}, {16u, 2}})
        put(value, bytes);
    wav += "data";
    put(kRate * 2, 4);
    for (uint32_t i = 0; i < kRate; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / kRate))),
            2);
    folder.Write("video/colour_steps.wav", wav);
    folder.Write("Sounds/sounds.xml", "<sounds/>");

    auto device = wkAudioDevice::OpenLoopback(kRate);
    if (!device)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    // Taken before the move below, which hands over the pointer but leaves the device where it is.
    wkAudioDevice& output = *device;
    Tests::ManualClock clock;
    wkPathResolver data(folder.Path());
    wkSoundSystem sound(std::move(device), data, clock);
    wkVideoPlayer player(data, clock, [&sound] { return &sound; });
    auto stream = player.Open("video/colour_steps.avi", "video/colour_steps.wav");
    ASSERT_TRUE(stream);
    // Opening alone must not start the sound.
    EXPECT_LT(Listen(output), 1e-4f);
    stream->Play();
    EXPECT_GT(Listen(output), 0.05f);
    stream->Stop(wkIVideoStream::StopHold);
    EXPECT_LT(Listen(output), 1e-4f);
}

TEST(VideoSound, WithoutAnExternalSoundAVideoPlaysItsOwnTrack) {
    auto device = wkAudioDevice::OpenLoopback(44100);
    if (!device)
        GTEST_SKIP() << "OpenAL gives no loopback device here";
    wkAudioDevice& output = *device;
    Tests::ManualClock clock;
    wkPathResolver data(Folders::DataFolder());
    wkSoundSystem sound(std::move(device), data, clock);
    wkVideoPlayer player(data, clock, [&sound] { return &sound; });
    // video/voiced_steps: colour_steps over three seconds of a 440 Hz tone.
    auto voiced = player.Open("video/voiced_steps.avi", "");
    auto silent = player.Open(kSteps, "");
    ASSERT_TRUE(voiced);
    ASSERT_TRUE(silent);
    // Started alone first, so any sound heard here could only come from the video that has no
    // track.
    silent->Play();
    EXPECT_LT(Listen(output), 1e-4f) << "a video without a track is silent";
    voiced->Play();
    sound.Update();
    EXPECT_GT(Listen(output), 0.05f);
    voiced->Stop(wkIVideoStream::StopHold);
    sound.Update();
    EXPECT_LT(Listen(output), 1e-4f);
    // Frame 25 is at 2.5 s of the three-second tone.
    voiced->Seek(25); // half a second before the tone ends
    voiced->Play();
    sound.Update();
    EXPECT_GT(Listen(output), 0.05f);
    // With the listen above this renders 0.7 s, more than the 0.5 s of tone that was left.
    for (int i = 0; i < 6; ++i) {
        sound.Update();
        Listen(output);
    }
    EXPECT_LT(Listen(output), 1e-4f) << "the track ends with the tone";
}

} // namespace
