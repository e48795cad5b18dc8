/*
 * Opens an OpenAL device with one mixing context, either on the machine's output or as a loopback
 * that mixes on request. Both factories undo their own partial work when a step fails, so the
 * private constructor receives a device and a current context that the object then owns. The
 * loopback entry points are looked up once and shared: OpenLoopback tests them, and Render relies
 * on that test.
 */
#include "wkAudioDevice.h"

#include "Stockpile/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

constexpr uint32_t kStereoChannels = 2;

// Extension functions have to be fetched by name at run time. A pointer stays null when the
// extension or the function is absent, so all three are tested before a loopback device is opened.
struct LoopbackCalls {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supports = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The lookup runs on the first call, and its result is kept for the life of the process.
const LoopbackCalls& Loopback() {
    static const LoopbackCalls calls = [] {
        LoopbackCalls found;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return found;
        found.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        found.supports = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        found.render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return found;
    }();
    return calls;
}

} // namespace

std::unique_ptr<wkAudioDevice> wkAudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        SC_LOG(app, Warning) << "wkAudioDevice: there is no audio output device.";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context can be missing, or exist and fail to become current. Only the second case leaves a
    // context to destroy, and that must happen before the device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        SC_LOG(app, Warning) << "wkAudioDevice: the audio device gives no mixing context.";
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<wkAudioDevice>(
        new wkAudioDevice(device, context, false, static_cast<uint32_t>(rate)));
}

std::unique_ptr<wkAudioDevice> wkAudioDevice::OpenLoopback(uint32_t sampleRate) {
    const LoopbackCalls& calls = Loopback();
    if (!calls.open || !calls.supports || !calls.render)
        return nullptr;
    ALCdevice* device = calls.open(nullptr);
    if (!device)
        return nullptr;
    const ALCint rate = static_cast<ALCint>(sampleRate);
    if (!calls.supports(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Pairs of key and value, ended by 0. A loopback device has no hardware to take a format from,
    // so the context is told one; Render's buffer depends on it being stereo floats.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<wkAudioDevice>(new wkAudioDevice(device, context, true, sampleRate));
}

wkAudioDevice::wkAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, uint32_t sampleRate)
    : device(device), context(context), loopback(loopback), sampleRate(sampleRate) {}

// The order matters: a context should not be current while it is destroyed, and a device cannot be
// closed while it still has contexts. A different context that has become current is left alone.
wkAudioDevice::~wkAudioDevice() {
    if (alcGetCurrentContext() == context)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

std::vector<float> wkAudioDevice::Render(uint32_t frames) {
    if (!loopback)
        return {};
    // One float for each channel of each frame: 480 frames need 960 floats. The count is widened
    // before the multiplication so that it cannot wrap in 32 bits.
    std::vector<float> samples(static_cast<size_t>(frames) * kStereoChannels);
    Loopback().render(device, samples.data(), static_cast<ALCsizei>(frames));
    return samples;
}
