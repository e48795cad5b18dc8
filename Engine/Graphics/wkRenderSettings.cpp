/*
 * Holds the configuration variables behind the quality settings and turns them into values the
 * renderer can use directly. The numbers are guarded twice: a validator turns down a bad new value
 * with a warning, and the getters bring whatever the variable holds into range. The booleans pass
 * through unchanged.
 */
#include "wkRenderSettings.h"

#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <bit>

Cfg::Var<bool> r_bump_enabled("r_bump_enabled", true, "The ground shows the relief of its surface");
Cfg::Var<bool> r_light_map_enabled("r_light_map_enabled", true, "Sky and ground light fill the shade");
Cfg::Var<bool> r_global_dynamic_shadows("r_global_dynamic_shadows", true,
                                        "People and vehicles cast shadows, not only buildings");
Cfg::Var<bool> cl_skip_heavy_effects("cl_skip_heavy_effects", false, "Leave out bloom and motion blur");
Cfg::Var<unsigned> r_detail_level("r_detail_level", wkRenderSettings::kHighestDetail, "Detail level, 0 to 2");
Cfg::Var<unsigned> r_texture_quality("r_texture_quality", 1,
                                     "Texture size divisor: 8, 4, 2 or 1 (1 is the full size)");
// The game view only inverts it (uiToggleBuildingLabels); the labels it would show are not drawn.
Cfg::Var<bool> cl_draw_labels("cl_draw_labels", false, "Show the names of buildings");

namespace {

// Texels a side of the sun's picture at detail levels 0, 1 and 2.
constexpr int32_t kShadowMapSizes[wkRenderSettings::kHighestDetail + 1] = {512, 1024, 2048};

bool IsDetailLevel(unsigned value) {
    return value <= wkRenderSettings::kHighestDetail;
}

// Passes 1, 2, 4 and 8. 0 fails the lower bound, 3 and 6 have two bits set, and 16 is above
// kCoarsestTextures.
bool IsTextureDivisor(unsigned value) {
    return value >= 1 && value <= wkRenderSettings::kCoarsestTextures && std::has_single_bit(value);
}

// The validator keeps a reference to `var` for the log text, so the variable must outlive it;
// those passed below have static lifetime.
void Accept(Cfg::Var<unsigned>& var, bool (*accepts)(unsigned)) {
    var.AddValidator([&var, accepts](unsigned, unsigned& next) {
        if (accepts(next))
            return true;
        SC_LOG(app, Warning) << "'" << var.Name() << "' does not take " << next << ".";
        return false;
    });
}

// Runs during static initialisation, after the variables above (same file, later definition).
[[maybe_unused]] const bool validatorsAdded = [] {
    Accept(r_detail_level, IsDetailLevel);
    Accept(r_texture_quality, IsTextureDivisor);
    return true;
}();

} // namespace

bool wkRenderSettings::BumpEnabled() {
    return r_bump_enabled;
}

bool wkRenderSettings::LightMapEnabled() {
    return r_light_map_enabled;
}

bool wkRenderSettings::GlobalDynamicShadows() {
    return r_global_dynamic_shadows;
}

bool wkRenderSettings::SkipHeavyEffects() {
    return cl_skip_heavy_effects;
}

uint32_t wkRenderSettings::DetailLevel() {
    // The result indexes kShadowMapSizes, so a stored 7 has to become 2 here.
    return std::min<uint32_t>(r_detail_level, kHighestDetail);
}

uint32_t wkRenderSettings::TextureDivisor() {
    // Clamping first turns 0 into 1 and 100 into 8; bit_floor then rounds down to a power of two,
    // as 6 to 4.
    const uint32_t value = std::clamp<uint32_t>(r_texture_quality, 1, kCoarsestTextures);
    return std::bit_floor(value);
}

int32_t wkRenderSettings::ShadowMapSize() {
    return kShadowMapSizes[DetailLevel()];
}
