// The burning touch ("burningtouch"): harm over time that clients show on the unit and that a divine
// heal cures.
#pragma once

#include "Game/Server/Influences/kaInfluenceDamageOverTime.h"

class kaInfluenceBurningTouch final : public kaInfluenceDamageOverTime {
public:
    kaInfluenceBurningTouch(svrServer* server, const Xml::Element& element)
        : kaInfluenceDamageOverTime(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceBurningTouch(const kaInfluenceBurningTouch& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    InfluenceKind GetKind() const override { return InfluenceKind::BurningTouch; }
};
