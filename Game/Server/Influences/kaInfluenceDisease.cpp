/*
 * Adds a damage report to harm over time: a reduced figure once Apply succeeds, the full one when
 * the influence expires or is withdrawn.
 */
#include "Game/Server/Influences/kaInfluenceDisease.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The share of its damage that a diseased unit seems to deal.
constexpr double kDiseasedShare = 0.5;

} // namespace

std::unique_ptr<kaInfluenceItem> kaInfluenceDisease::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceDisease::Apply(kaServerUnit* target, bool isPermanent) {
    if (!kaInfluenceDamageOverTime::Apply(target, isPermanent))
        return false;
    ReportDamage(kDiseasedShare);
    return true;
}

void kaInfluenceDisease::OnExpired() {
    ReportDamage(1.0);
}

// The check must come before applied is cleared. After expiry applied is already false, so the
// full damage is not reported twice.
void kaInfluenceDisease::Withdraw() {
    if (applied && unit)
        ReportDamage(1.0);
    applied = false;
    kaInfluenceDamageOverTime::Withdraw();
}

// Works from the template's damage and changes nothing on the unit: 8 is reported as 4 at half
// share and as 8 again at 1.0.
void kaInfluenceDisease::ReportDamage(double share) const {
    kaInfluenceEffects::Report(*server, *unit, UnitAttribute::Damage, unit->GetTemplate()->damage * share);
}
