// What an effect looks like, from the data file "Effects/effects.xml":
//
//     <effects>
//       <effect name="WoundUnitShoot" duration="0.3" burst="12" rate="0" life="0.5" speed="30"
//               spread="0.6" gravity="60" size="1.5" colour="0xFFB01010" fade="0x00600000"/>
//       <effect name="Rain" duration="0" rate="400" life="1.2" speed="220" direction="0 -1 0"
//               spread="0.05" size="0.6" colour="0x90C0D0E0" follow="camera" area="300" height="260"/>
//     </effects>
//
// Times are seconds, distances world units, angles radians, colours ARGB.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <map>
#include <string>

struct wkEffectDefinition {
    // Seconds of emitting; 0 emits until the effect is reset.
    float duration = 1.0f;
    // Particles a second while emitting, and at once when the effect starts.
    float rate = 20.0f;
    uint32_t burst = 0;
    // Seconds a particle lives.
    float life = 1.0f;
    float speed = 10.0f;
    // The particles leave within this angle of the direction.
    float spread = 0.5f;
    wkPoint3 direction{0.0f, 1.0f, 0.0f};
    // World units a second squared, downward.
    float gravity = 0.0f;
    float size = 1.0f;
    uint32_t colour = 0xFFFFFFFF; // at birth
    uint32_t fade = 0x00FFFFFF;   // at death
    // Around the camera rather than the effect's place, within `area` a side and `height` above.
    bool followCamera = false;
    float area = 0.0f;
    float height = 0.0f;
    // No effect keeps more particles than this.
    uint32_t maxParticles = 1024;
};

class wkEffectDefinitions {
public:
    // Reads the file's text; false, with a log record naming `source`, when it is damaged. An entry
    // without a name, or with a value that does not read, is left out with a warning.
    bool Parse(const char* text, const std::string& source);
    const wkEffectDefinition* Find(const std::string& name) const;
    size_t Size() const { return definitions.size(); }

private:
    std::map<std::string, wkEffectDefinition> definitions;
};
