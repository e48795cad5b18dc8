/*
 * Holds the player's volume settings and turns them into linear gains. Values are clamped when a
 * setting is validated and again in GainOf, so a gain stays above zero and at most 1.
 */
#include "wkSoundVolumes.h"

#include "Engine/Api/wkISoundSystem.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <cmath>

namespace {

// Hundredths of a decibel per factor of ten in amplitude.
constexpr float kAttenuationPerDecade = 2000.0f;

// Corrects the value instead of refusing it: 300 becomes 0 and -9000 becomes -5000.
bool KeepInRange(int, int& next) {
    next = std::clamp(next, wkSoundVolumes::kSilentest, wkSoundVolumes::kFull);
    return true;
}

Cfg::Var<int>& Volume(Cfg::Var<int>& var) {
    var.AddValidator(KeepInRange);
    return var;
}

Cfg::Var<int> cl_volume_master("cl_volume_master", 0, "Overall volume, hundredths of a decibel (-5000 to 0)");
Cfg::Var<int> cl_volume_music("cl_volume_music", 0, "Music volume, hundredths of a decibel (-5000 to 0)");
Cfg::Var<int> cl_volume_effects("cl_volume_effects", 0,
                                "Effects volume, hundredths of a decibel (-5000 to 0)");
Cfg::Var<int> cl_volume_units("cl_volume_units", 0,
                              "Unit voices volume, hundredths of a decibel (-5000 to 0)");

// Stands below the four variables because statics of one file are initialised from top to bottom.
[[maybe_unused]] const bool kValidated = (Volume(cl_volume_master), Volume(cl_volume_music),
                                          Volume(cl_volume_effects), Volume(cl_volume_units), true);

} // namespace

// For example -2000 gives 0.1, and -5000 gives about 0.003.
float wkSoundVolumes::GainOf(int attenuation) {
    const int clamped = std::clamp(attenuation, kSilentest, kFull);
    return std::pow(10.0f, static_cast<float>(clamped) / kAttenuationPerDecade);
}

// Multiplying gains adds attenuations: master -600 with music -1400 gives 0.1. The interface group
// takes the default case.
float wkSoundVolumes::GroupGain(int32_t group) {
    const float master = GainOf(cl_volume_master.Value());
    switch (group) {
    case SoundGroupMusic:
        return master * GainOf(cl_volume_music.Value());
    case SoundGroupUnits:
        return master * GainOf(cl_volume_units.Value());
    case SoundGroupEffects:
        return master * GainOf(cl_volume_effects.Value());
    default:
        return master;
    }
}
