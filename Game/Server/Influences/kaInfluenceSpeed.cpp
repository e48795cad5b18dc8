/*
 * Raises a unit's movement speed by a fixed amount and later lowers it by the same amount, through
 * the two hooks that the timed base class calls when the time starts and ends.
 */
#include "Game/Server/Influences/kaInfluenceSpeed.h"

#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceSpeed::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceSpeed::Change(kaServerUnit& target) {
    target.SetSpeed(target.GetSpeed() + amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Speed, target.GetSpeed());
}

void kaInfluenceSpeed::ChangeBack(kaServerUnit& target) {
    target.SetSpeed(target.GetSpeed() - amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Speed, target.GetSpeed());
}
