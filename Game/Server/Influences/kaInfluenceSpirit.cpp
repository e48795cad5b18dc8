/*
 * Raises a unit's spirit for a time and takes the same amount off when the time runs out or the
 * influence is withdrawn early. HasSpirit guards both ends, so a unit whose template has none is
 * left untouched.
 */
#include "Game/Server/Influences/kaInfluenceSpirit.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

std::unique_ptr<kaInfluenceItem> kaInfluenceSpirit::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceSpirit::HasSpirit(const kaServerUnit& target) {
    return target.GetTemplate()->spirit > 0;
}

// A unit without spirit was never given any, so nothing is taken from it at the end.
bool kaInfluenceSpirit::Update() {
    if (applied && !HasSpirit(*unit)) {
        applied = false;
        return false;
    }
    return kaInfluenceTimedChange::Update();
}

void kaInfluenceSpirit::Withdraw() {
    // Update clears the applied flag when the time runs out, so a withdrawal after that does not
    // take the amount off a second time.
    if (applied && !permanent && unit && HasSpirit(*unit))
        ChangeBack(*unit);
    applied = false;
    kaInfluenceItem::Withdraw();
}

void kaInfluenceSpirit::Change(kaServerUnit& target) {
    if (!HasSpirit(target))
        return;
    target.ChangeSpirit(target.GetSpirit() + amount, 0);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Spirit, target.GetSpirit());
}

void kaInfluenceSpirit::ChangeBack(kaServerUnit& target) {
    target.ChangeSpirit(target.GetSpirit() - amount, 0);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Spirit, target.GetSpirit());
}
