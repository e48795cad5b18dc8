// Poison ("poison"): harm over time that clients show on the unit and that a detox cures.
#pragma once

#include "Game/Server/Influences/kaInfluenceDamageOverTime.h"

class kaInfluencePoison final : public kaInfluenceDamageOverTime {
public:
    kaInfluencePoison(svrServer* server, const Xml::Element& element)
        : kaInfluenceDamageOverTime(server, element) {}
    // A clone of the prototype.
    explicit kaInfluencePoison(const kaInfluencePoison& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    InfluenceKind GetKind() const override { return InfluenceKind::Poison; }
};
