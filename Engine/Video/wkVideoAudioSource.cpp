/*
 * Turns the best audio stream of a file into interleaved 16-bit samples, decoded only as Read asks
 * for them. Start opens the demuxer and the codec; DecodeNext then feeds packets in and has
 * Convert put one decoded frame into `pending`, from which Read copies. `pendingAt` counts single
 * samples while `pendingFrame` counts frames of the clip, and both must move together or the
 * position drifts. Seek empties this state and decodes up to its target through the same
 * DecodeNext.
 */
#include "wkVideoAudioSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Start refuses a stream with more channels, as nothing here mixes them down.
constexpr int kMaxChannels = 2;

// One sample of any of FFmpeg's formats as a 16-bit one.
int16_t SampleAt(const uint8_t* data, AVSampleFormat format, size_t index) {
    // A planar format and its packed twin share one sample type, so these cases serve both
    // layouts. `index` counts samples, not bytes.
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
        // Unsigned samples rest at 128: 128 becomes 0, 0 becomes -32768 and 255 becomes 127 * 256
        // = 32512.
        return static_cast<int16_t>((int32_t{data[index]} - 128) << 8);
    case AV_SAMPLE_FMT_S16: {
        int16_t v;
        std::memcpy(&v, data + index * sizeof v, sizeof v);
        return v;
    }
    case AV_SAMPLE_FMT_S32: {
        int32_t v;
        std::memcpy(&v, data + index * sizeof v, sizeof v);
        // Keeps the upper half of the sample.
        return static_cast<int16_t>(v >> 16);
    }
    case AV_SAMPLE_FMT_FLT: {
        float v;
        std::memcpy(&v, data + index * sizeof v, sizeof v);
        // Decoded floats may exceed full scale and would not fit 16 bits without the clamp: 1.5
        // gives 32767, -1.0 gives -32767.
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    case AV_SAMPLE_FMT_DBL: {
        double v;
        std::memcpy(&v, data + index * sizeof v, sizeof v);
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    default:
        return 0;
    }
}

// Must list the same formats as SampleAt: one accepted here but not handled there would play as
// silence.
bool Convertible(AVSampleFormat format) {
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_DBL:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<wkVideoAudioSource> wkVideoAudioSource::Open(const std::filesystem::path& file) {
    std::unique_ptr<wkVideoAudioSource> source(new wkVideoAudioSource());
    if (!source->Start(file))
        return nullptr;
    return source;
}

// Stores each resource in its member as soon as it is made, so a failed step can just return and
// leave the freeing to the destructor.
bool wkVideoAudioSource::Start(const std::filesystem::path& file) {
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0)
        return false;
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return false;
    const AVStream* audio = format->streams[stream];
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, audio->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    const int count = codec->ch_layout.nb_channels;
    if (count < 1 || count > kMaxChannels || codec->sample_rate <= 0 || !Convertible(codec->sample_fmt))
        return false;
    channels = static_cast<uint32_t>(count);
    rate = static_cast<uint32_t>(codec->sample_rate);
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE: 441000
    // at 1/44100 is 10 seconds. With neither known the length stays 0.
    if (audio->duration > 0)
        seconds = audio->duration * av_q2d(audio->time_base);
    else if (format->duration > 0)
        seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    return frame && packet;
}

wkVideoAudioSource::~wkVideoAudioSource() {
    // These calls accept null pointers, so a source whose Start stopped halfway can be destroyed
    // too.
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool wkVideoAudioSource::DecodeNext() {
    for (;;) {
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0) {
            Convert();
            av_frame_unref(frame);
            return true;
        }
        // Only EAGAIN asks for more input; the end and errors finish here. Once drained there is
        // no more input to give.
        if (received != AVERROR(EAGAIN) || drained)
            return false;
        int read = 0;
        // Packets of other streams are skipped, and each is released before the next read reuses
        // `packet`.
        while ((read = av_read_frame(format, packet)) >= 0 && packet->stream_index != stream)
            av_packet_unref(packet);
        if (read < 0) {
            // The file's end: what the decoder still holds comes out next.
            avcodec_send_packet(codec, nullptr);
            // Keeps the null packet from being sent again; Seek clears it.
            drained = true;
            continue;
        }
        avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
}

void wkVideoAudioSource::Convert() {
    const auto sampleFormat = static_cast<AVSampleFormat>(frame->format);
    const auto frames = static_cast<size_t>(std::max(frame->nb_samples, 0));
    const bool planar = av_sample_fmt_is_planar(sampleFormat) != 0;
    const int64_t stamp = frame->best_effort_timestamp;
    // Where this frame starts if it has no timestamp: right after the samples still held. It must
    // be worked out before `pending` is overwritten: pendingFrame 1000 with 2048 unread stereo
    // samples gives 1000 + 1024 = 2024.
    const int64_t at = pendingFrame + static_cast<int64_t>((pending.size() - pendingAt) / channels);
    pendingFrame =
        stamp != AV_NOPTS_VALUE
            ? static_cast<int64_t>(std::llround(stamp * av_q2d(format->streams[stream]->time_base) * rate))
            : at;
    pending.resize(frames * channels);
    pendingAt = 0;
    // Planar data has one plane a channel, indexed by frame; packed data has all channels in plane
    // 0, where frame 3 of a stereo clip starts at sample 6.
    for (size_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < channels; ++c)
            pending[i * channels + c] =
                planar ? SampleAt(frame->extended_data[c], sampleFormat, i)
                       : SampleAt(frame->extended_data[0], sampleFormat, i * channels + c);
}

// Returns fewer frames than asked only when decoding ends. A request may span several decoded
// frames, or use part of one and leave the rest for the next call.
uint32_t wkVideoAudioSource::Read(int16_t* out, uint32_t frames) {
    uint32_t done = 0;
    while (done < frames) {
        if (pendingAt >= pending.size() && !DecodeNext())
            break;
        const size_t left = (pending.size() - pendingAt) / channels;
        const size_t take = std::min<size_t>(left, frames - done);
        std::copy_n(pending.begin() + static_cast<std::ptrdiff_t>(pendingAt), take * channels,
                    out + static_cast<size_t>(done) * channels);
        pendingAt += take * channels;
        pendingFrame += static_cast<int64_t>(take);
        done += static_cast<uint32_t>(take);
    }
    return done;
}

bool wkVideoAudioSource::Seek(double at) {
    const AVStream* audio = format->streams[stream];
    const auto stamp = static_cast<int64_t>(std::max(at, 0.0) / av_q2d(audio->time_base));
    // Lands at or before the target, since samples can be dropped but not recovered; if that
    // fails, the start of the file is tried.
    if (av_seek_frame(format, stream, stamp, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return false;
    // The codec still holds data from the old position, and after draining it takes no packets
    // until flushed.
    avcodec_flush_buffers(codec);
    drained = false;
    pending.clear();
    pendingAt = 0;
    // Decode on to the frame that holds the target and drop what lies before it.
    const auto target = static_cast<int64_t>(std::floor(std::max(at, 0.0) * rate));
    while (DecodeNext()) {
        // For target 48000, a frame of 1024 starting at 47500 ends at 48524 and is kept: 500
        // frames are skipped, 1000 samples in stereo. A frame that ends at or before the target is
        // overwritten by the next one.
        const int64_t end = pendingFrame + static_cast<int64_t>(pending.size() / channels);
        if (end > target) {
            const int64_t skip = std::max<int64_t>(target - pendingFrame, 0);
            pendingAt = static_cast<size_t>(skip) * channels;
            pendingFrame += skip;
            return true;
        }
    }
    return false;
}
