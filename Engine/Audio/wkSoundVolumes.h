// The volume settings: attenuations in hundredths of a decibel, from -5000 (nearly silent) to 0 (full).
#pragma once

#include <cstdint>

namespace wkSoundVolumes {

inline constexpr int kSilentest = -5000;
inline constexpr int kFull = 0;

// The linear factor of an attenuation, clamped to the settings' range.
float GainOf(int attenuation);
// The factor of a volume group under the master volume.
float GroupGain(int32_t group);

} // namespace wkSoundVolumes
