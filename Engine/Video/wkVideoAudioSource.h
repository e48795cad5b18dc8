// The audio track of a video file, decoded with FFmpeg a stretch at a time as 16-bit samples, for the
// sound system to stream along with the pictures.
#pragma once

#include "Engine/Audio/wkPcmSource.h"

#include <filesystem>
#include <memory>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

class wkVideoAudioSource final : public wkPcmSource {
public:
    // Null when the file has no audio track that can be decoded into one or two channels.
    static std::unique_ptr<wkVideoAudioSource> Open(const std::filesystem::path& file);
    ~wkVideoAudioSource() override;
    wkVideoAudioSource(const wkVideoAudioSource&) = delete;
    wkVideoAudioSource& operator=(const wkVideoAudioSource&) = delete;

    uint32_t Channels() const override { return channels; }
    uint32_t Rate() const override { return rate; }
    double Length() const override { return seconds; }
    uint32_t Read(int16_t* out, uint32_t frames) override;
    bool Seek(double seconds) override;

private:
    wkVideoAudioSource() = default;
    bool Start(const std::filesystem::path& file);
    // Decodes the next frame of samples into `pending`; false at the end or on damage.
    bool DecodeNext();
    void Convert();

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    uint32_t channels = 0;
    uint32_t rate = 0;
    double seconds = 0.0;
    bool drained = false;
    std::vector<int16_t> pending; // decoded, not yet read: interleaved
    size_t pendingAt = 0;         // samples of `pending` already read
    int64_t pendingFrame = 0;     // the clip frame of pending's first sample
};
