// The audio output: an OpenAL device with its one context, made current while the device lives.
//
// Either the machine's default output, or a loopback device that mixes only when asked, so that tests
// and tools can hear exactly what would be played.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

class wkAudioDevice {
public:
    // The default output, or null (after a log record) when the machine has none.
    static std::unique_ptr<wkAudioDevice> OpenDefault();
    // A stereo loopback device mixing 32-bit float samples at that rate, or null when OpenAL cannot
    // give one.
    static std::unique_ptr<wkAudioDevice> OpenLoopback(uint32_t sampleRate);

    ~wkAudioDevice();
    wkAudioDevice(const wkAudioDevice&) = delete;
    wkAudioDevice& operator=(const wkAudioDevice&) = delete;

    // Loopback only: mixes the next `frames` frames, left and right interleaved. Empty for a real output.
    std::vector<float> Render(uint32_t frames);
    uint32_t SampleRate() const { return sampleRate; }

private:
    wkAudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback, uint32_t sampleRate);

    ALCdevice_struct* device;
    ALCcontext_struct* context;
    bool loopback;
    uint32_t sampleRate;
};
