/*
 * Raises a unit's damage by a fixed amount and later lowers it by the same amount, through the
 * hooks of the timed base class; clients are sent the value read back from the unit.
 */
#include "Game/Server/Influences/kaInfluenceStrength.h"

#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceStrength::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceStrength::Change(kaServerUnit& target) {
    target.SetDamage(target.GetDamage() + amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Damage, target.GetDamage());
}

void kaInfluenceStrength::ChangeBack(kaServerUnit& target) {
    target.SetDamage(target.GetDamage() - amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Damage, target.GetDamage());
}
