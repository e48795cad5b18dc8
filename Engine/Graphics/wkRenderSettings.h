// The renderer's quality settings, which the options dialog finds by name and exact type. Each is read
// where it takes effect, every frame, so that a change shows at once; the textures are loaded again at
// the next frame after r_texture_quality changes.
#pragma once

#include <cstdint>

namespace wkRenderSettings {

// r_detail_level: 0 (low) to 2 (high).
inline constexpr uint32_t kHighestDetail = 2;
// r_texture_quality: the textures' size divisor, 8, 4, 2 or 1; 1 is the full size.
inline constexpr uint32_t kCoarsestTextures = 8;

// Surface relief on the ground, from its textures.
bool BumpEnabled();
// The sky and the ground's bounce light fill the shade; without it the fill is flat.
bool LightMapEnabled();
// Units and vehicles cast shadows too, not only buildings.
bool GlobalDynamicShadows();
// The costly post effects (bloom and motion blur) are left out.
bool SkipHeavyEffects();
// Within 0 to kHighestDetail, also when the user configuration holds more.
uint32_t DetailLevel();
// One of 8, 4, 2 and 1; another value in the user configuration counts as the next one below it.
uint32_t TextureDivisor();
// Texels a side of the sun's shadow picture, by the detail level.
int32_t ShadowMapSize();

} // namespace wkRenderSettings
