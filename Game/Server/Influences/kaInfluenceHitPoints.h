// Changes the hit points of its unit by "amount" ("hp"), in one of three ways:
// - a boost for "duration" seconds, taken back at the end or when the unit removes it earlier;
// - with "limitmax", a heal up to the template's hit points, once: a unit already at its maximum is told
//   and refuses it, and afterwards it lies on the unit without effect until it is removed;
// - with "timeinterval", the amount at once and again every interval, until the unit dies of it or removes
//   it, whatever the duration says ("limitmax" then caps each gain).
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"

class kaInfluenceHitPoints final : public kaInfluenceItem {
public:
    kaInfluenceHitPoints(svrServer* server, const Xml::Element& element);
    // A clone of the prototype.
    explicit kaInfluenceHitPoints(const kaInfluenceHitPoints& prototype);

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    // Gives the change back while the unit goes on.
    void Withdraw() override;
    // The common part, then amount, duration, time left, interval, time to the next change, limitmax and
    // whether it is periodic.
    void Serialize(wkIStream& stream) override;

private:
    bool IsBoost() const { return !limitMax && !periodic; }
    // Takes the boost off again; a unit left with no hit points dies.
    void TakeBack(kaServerUnit& target);
    // False when the change killed the unit.
    bool ChangePeriodically(kaServerUnit& target);

    float amount = 0;
    float duration = 0; // seconds
    float remaining = 0;
    float timeInterval = 0; // seconds
    float intervalRemaining = 0;
    bool limitMax = false;
    bool periodic = false;
};
