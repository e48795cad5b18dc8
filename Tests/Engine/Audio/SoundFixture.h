// A sound system on a loopback device over a data folder of the test's own, with short sine tones, so
// that a test hears exactly what would be played.
#pragma once

#include "Engine/Audio/wkSoundSystem.h"
#include "Engine/Files/wkPathResolver.h"
#include "Stockpile/CfgVar.h"
#include "Tests/Support/ManualClock.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tests {

class SoundFixture : public testing::Test {
protected:
    static constexpr uint32_t kRate = 44100;
    static constexpr double kToneSeconds = 0.5;

    SoundFixture();

    // A mono 16-bit WAV of a 440 Hz sine at half scale.
    static std::string ToneWav(double seconds);
    // The root-mean-square level of the next stretch of mixed output, both channels together.
    float Listen(double seconds);
    wkOwned<wkISound> Create(const std::string& name);

    ScratchFolder folder;
    ManualClock clock;
    std::unique_ptr<wkPathResolver> data;
    std::unique_ptr<wkSoundSystem> sound;
};

// Sets a volume setting for the test's span.
class VolumeSetting {
public:
    VolumeSetting(const char* name, int attenuation);
    ~VolumeSetting();

private:
    Cfg::Var<int>* var;
    int before;
};

} // namespace Tests
