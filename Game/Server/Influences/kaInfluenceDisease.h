// Disease ("disease"): harm over time, the illness of a starving unit. While it lasts the clients show the
// unit's attack damage at half its template's value, and the full value again when it is over; the
// unit's own damage does not change. A cure that takes it off early shows the full value again too.
#pragma once

#include "Game/Server/Influences/kaInfluenceDamageOverTime.h"

class kaInfluenceDisease final : public kaInfluenceDamageOverTime {
public:
    kaInfluenceDisease(svrServer* server, const Xml::Element& element)
        : kaInfluenceDamageOverTime(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceDisease(const kaInfluenceDisease& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    InfluenceKind GetKind() const override { return InfluenceKind::Disease; }
    void Withdraw() override;

private:
    void OnExpired() override;
    void ReportDamage(double share) const;
};
