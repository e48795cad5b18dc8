/*
 * Overwrites a unit's speed factor and later puts the normal one back, through the hooks that the
 * timed base class calls at start and end. The factor is set, not multiplied, so two speed-ups do
 * not add up.
 */
#include "Game/Server/Influences/kaInfluenceSpeedUp.h"

#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr float kNormalFactor = 1.0f;

} // namespace

std::unique_ptr<kaInfluenceItem> kaInfluenceSpeedUp::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceSpeedUp::Change(kaServerUnit& target) {
    target.SetSpeedFactor(amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::SpeedFactor, amount);
}

// Back to the normal factor, whatever another speed-up set meanwhile.
void kaInfluenceSpeedUp::ChangeBack(kaServerUnit& target) {
    target.SetSpeedFactor(kNormalFactor);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::SpeedFactor, kNormalFactor);
}
