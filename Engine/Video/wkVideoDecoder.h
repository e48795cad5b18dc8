// Reads the frames of one video file with FFmpeg, in order, as RGBA pixels; seeks by frame number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class wkVideoDecoder {
public:
    // Null, with `error` set, when the file has no video stream that FFmpeg can decode.
    static std::unique_ptr<wkVideoDecoder> Open(const std::filesystem::path& file, std::string& error);
    ~wkVideoDecoder();
    wkVideoDecoder(const wkVideoDecoder&) = delete;
    wkVideoDecoder& operator=(const wkVideoDecoder&) = delete;

    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    double FramesPerSecond() const { return framesPerSecond; }
    uint32_t FrameCount() const { return frameCount; }

    // Decodes on up to that frame and keeps its pixels; false when the video ends first, which leaves
    // the last frame read. A frame before the present one is reached by seeking back.
    bool ReadTo(uint32_t frame);
    // The number of the frame whose pixels are kept; none before the first read.
    int64_t Current() const { return current; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

private:
    wkVideoDecoder() = default;
    bool Start(const std::filesystem::path& file, std::string& error);
    // The next frame in the file, converted; false at its end or on damage.
    bool ReadNext();
    bool Rewind(uint32_t frame);
    void Convert();
    int64_t FrameOf(int64_t timestamp) const;

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    uint32_t width = 0;
    uint32_t height = 0;
    double framesPerSecond = 0.0;
    uint32_t frameCount = 0;
    int64_t current = -1;
    bool drained = false;
    std::vector<uint8_t> pixels;
};
