/*
 * Decodes one video stream into a single RGBA buffer that always holds the picture numbered
 * `current`. Start opens the stream and decodes the first picture; after that ReadTo moves forward
 * through ReadNext, or back through Rewind, which seeks and then decodes on. ReadNext numbers each
 * picture by its timestamp with FrameOf and has Convert write it over the one before.
 */
#include "wkVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace {

constexpr int kRgbaBytes = 4;
// Larger pictures are refused rather than read into memory.
constexpr int kMaxSide = 8192;

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// On failure the half-built decoder is destroyed here, and its destructor frees whatever Start had
// made.
std::unique_ptr<wkVideoDecoder> wkVideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<wkVideoDecoder> decoder(new wkVideoDecoder());
    if (!decoder->Start(file, error))
        return nullptr;
    return decoder;
}

bool wkVideoDecoder::Start(const std::filesystem::path& file, std::string& error) {
    if (const int code = avformat_open_input(&format, file.c_str(), nullptr, nullptr); code < 0) {
        error = ErrorText(code);
        return false;
    }
    if (const int code = avformat_find_stream_info(format, nullptr); code < 0) {
        error = ErrorText(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        error = "it holds no video that can be decoded";
        return false;
    }
    const AVStream* video = format->streams[stream];
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        error = "its video cannot be decoded";
        return false;
    }
    if (codec->width <= 0 || codec->height <= 0 || codec->width > kMaxSide || codec->height > kMaxSide) {
        error = "its picture has no usable size";
        return false;
    }
    width = static_cast<uint32_t>(codec->width);
    height = static_cast<uint32_t>(codec->height);
    // The average rate comes first, then the stream's base rate, then 25. The result is always
    // above zero, which the divisions by it rely on.
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    framesPerSecond = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    // A stream that states no frame count gets an estimate from the duration: 10,000,000 at 25 a
    // second is 250 frames. Without a duration the count stays 0.
    if (video->nb_frames > 0)
        frameCount = static_cast<uint32_t>(video->nb_frames);
    else if (format->duration > 0)
        frameCount = static_cast<uint32_t>(std::lround(format->duration * framesPerSecond / AV_TIME_BASE));
    // Source and target have the same size, so only the pixel format changes.
    scaler = sws_getContext(codec->width, codec->height, codec->pix_fmt, codec->width, codec->height,
                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!scaler || !frame || !packet) {
        error = "its pictures cannot be converted";
        return false;
    }
    // Sized once for the decoder's life; Convert writes into it in place.
    pixels.assign(static_cast<size_t>(width) * height * kRgbaBytes, 0);
    // Decoding one picture now shows that the stream works and gives `pixels` and `current` real
    // values before any ReadTo.
    if (!ReadNext()) {
        error = "its first picture cannot be decoded";
        return false;
    }
    return true;
}

wkVideoDecoder::~wkVideoDecoder() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

// Counts from the stream's start time, so a stream that begins late still has a frame 0. In a time
// base of 1/12800 at 25 a second, 5120 past the start is 0.4 seconds, frame 10. Rounding absorbs
// the coarseness of timestamps.
int64_t wkVideoDecoder::FrameOf(int64_t timestamp) const {
    const AVStream* video = format->streams[stream];
    const int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    return std::llround((timestamp - start) * av_q2d(video->time_base) * framesPerSecond);
}

bool wkVideoDecoder::ReadNext() {
    while (true) {
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0) {
            const int64_t stamp = frame->best_effort_timestamp;
            // A picture without a timestamp counts as the one after the last.
            current = stamp == AV_NOPTS_VALUE ? current + 1 : FrameOf(stamp);
            Convert();
            return true;
        }
        if (received != AVERROR(EAGAIN) || drained)
            return false;
        const int read = av_read_frame(format, packet);
        // At the file's end the null packet makes the decoder give out the pictures it still
        // holds; `drained` sees that it is sent once.
        if (read < 0) {
            drained = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
}

void wkVideoDecoder::Convert() {
    // RGBA is one packed plane, its rows width * 4 bytes apart with no padding.
    uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(width) * kRgbaBytes, 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, static_cast<int>(height), planes, strides);
}

// Turns the frame number back into a timestamp, the reverse of FrameOf. The seek goes to a point
// at or before it, so the picture read here may precede the target and ReadTo must decode on.
bool wkVideoDecoder::Rewind(uint32_t target) {
    const AVStream* video = format->streams[stream];
    const int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    const int64_t stamp = start + std::llround(target / framesPerSecond / av_q2d(video->time_base));
    if (av_seek_frame(format, stream, stamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops the pictures of the old position and lets a drained decoder take packets again.
    avcodec_flush_buffers(codec);
    drained = false;
    current = -1;
    return ReadNext();
}

bool wkVideoDecoder::ReadTo(uint32_t target) {
    if (current > static_cast<int64_t>(target) && !Rewind(target))
        return false;
    // Pictures are decoded in turn, as later ones may build on them. Numbers can have gaps: from
    // 4, with 7 next, a target of 5 stops at 7. If `current` is the target already, nothing is
    // decoded.
    while (current < static_cast<int64_t>(target)) {
        if (!ReadNext())
            return false;
    }
    return true;
}
