/*
 * Builds a scratch data folder with a sound table and small WAV files, then starts a sound system
 * over it on a loopback device. Tests make sounds with Create and measure the mix with Listen,
 * which also moves playback on. The manual clock handed to the sound system is separate and moves
 * only when a test advances it. Where no loopback device can be opened, sound stays null, and a
 * derived fixture has to skip.
 */
#include "SoundFixture.h"

#include "Stockpile/CfgVar.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace Tests {

namespace {

// Five entries share tone.wav and differ only in looping, position and group. The constructor
// writes neither lost.wav nor long.wav; a test that plays a long entry writes its file first.
constexpr const char* kTable = R"(<sounds>
  <sound name="tone" file="Sounds/tone.wav" loop="0" positional="0" group="effects"/>
  <sound name="hum" file="Sounds/tone.wav" loop="1" positional="0" group="units"/>
  <sound name="shot" file="Sounds/tone.wav" loop="0" positional="1" group="effects"/>
  <sound name="engine" file="Sounds/tone.wav" loop="1" positional="1" group="effects"/>
  <sound name="menu" file="Sounds/tone.wav" loop="1" positional="0" group="music"/>
  <sound name="broken" file="Sounds/broken.wav" loop="0" positional="0" group="effects"/>
  <sound name="lost" file="Sounds/lost.wav" loop="0" positional="0" group="effects"/>
  <sound name="long" file="Sounds/long.wav" loop="0" positional="0" group="music"/>
  <sound name="longloop" file="Sounds/long.wav" loop="1" positional="0" group="music"/>
</sounds>
)";

constexpr double kToneHz = 440.0;
constexpr double kToneAmplitude = 0.5 * 32767.0;

// Appends the value's bytes as they lie in memory, which matches WAV's little-endian fields on a
// little-endian machine. Callers spell out T because it fixes the field's width.
template <typename T>
void Put(std::string& bytes, T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

} // namespace

SoundFixture::SoundFixture() {
    // The files are in place before the resolver and the sound system are built over them.
    folder.Write("Sounds/sounds.xml", kTable);
    folder.Write("Sounds/tone.wav", ToneWav(kToneSeconds));
    folder.Write("Sounds/broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage");
    data = std::make_unique<wkPathResolver>(folder.Path());
    auto device = wkAudioDevice::OpenLoopback(kRate);
    if (device)
        sound = std::make_unique<wkSoundSystem>(std::move(device), *data, clock);
}

std::string SoundFixture::ToneWav(double seconds) {
    // Half a second gives 22050 frames and 44100 data bytes.
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    const uint32_t dataBytes = frames * sizeof(int16_t);
    std::string bytes = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus the samples. Half a second gives 44136.
    Put<uint32_t>(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put<uint32_t>(bytes, 16);
    Put<uint16_t>(bytes, 1); // PCM
    Put<uint16_t>(bytes, 1); // mono
    Put<uint32_t>(bytes, kRate);
    // One channel of two-byte samples makes 88200 bytes a second, 2 bytes a frame and 16 bits a
    // sample.
    Put<uint32_t>(bytes, kRate * sizeof(int16_t));
    Put<uint16_t>(bytes, sizeof(int16_t));
    Put<uint16_t>(bytes, 16);
    bytes += "data";
    Put<uint32_t>(bytes, dataBytes);
    for (uint32_t frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * std::numbers::pi * kToneHz * frame / kRate;
        Put<int16_t>(bytes, static_cast<int16_t>(std::lround(kToneAmplitude * std::sin(phase))));
    }
    return bytes;
}

float SoundFixture::Listen(double seconds) {
    // Rendering uses up the stretch it returns, so a call whose result is dropped still moves
    // playback on. 0.1 s asks for 4410 frames.
    const std::vector<float> samples = sound->Device().Render(static_cast<uint32_t>(seconds * kRate));
    double sum = 0.0;
    for (float sample : samples)
        sum += double{sample} * sample;
    // No samples count as silence, which also avoids dividing by zero.
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

wkOwned<wkISound> SoundFixture::Create(const std::string& name) {
    wkOwned<wkISound> made;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value; the caller gets made even after a failure.
    EXPECT_EQ(sound->CreateSound(name, SoundGroupEffects, made), SoundOk) << name;
    return made;
}

// An unknown name leaves var null, and then neither the constructor nor the destructor changes
// anything.
VolumeSetting::VolumeSetting(const char* name, int attenuation) : var(Cfg::FindVar<int>(name)) {
    before = var ? var->Value() : 0;
    if (var)
        var->Set(attenuation);
}

// Puts back the value found at construction, so two guards on one setting must end in reverse
// order, as nested scopes do.
VolumeSetting::~VolumeSetting() {
    if (var)
        var->Set(before);
}

} // namespace Tests
