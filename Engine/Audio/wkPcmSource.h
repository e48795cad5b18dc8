// A source of 16-bit samples that a voice streams from, a stretch at a time: a long sound file, or the
// audio track of a video.
#pragma once

#include <cstdint>

class wkPcmSource {
public:
    virtual ~wkPcmSource() = default;

    // 1 or 2.
    virtual uint32_t Channels() const = 0;
    // Frames a second.
    virtual uint32_t Rate() const = 0;
    // Seconds, once through.
    virtual double Length() const = 0;
    // Up to `frames` frames of interleaved samples into `out`; fewer at the end, 0 past it or on damage.
    virtual uint32_t Read(int16_t* out, uint32_t frames) = 0;
    // Goes to the frame at that time; false when the source cannot.
    virtual bool Seek(double seconds) = 0;
};
