// The influences that take "amount" hit points from their unit every "timeinterval" seconds until
// "duration" seconds are over: poison, the burning touch and disease. The first harm comes one interval
// after the influence was cloned. Their time always runs, on a carried item too; hit points that would
// fall to 0 or below kill the unit instead and end the influence.
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"

class kaInfluenceDamageOverTime : public kaInfluenceItem {
public:
    // Never permanent, whatever the caller asks.
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    // The common part, then amount, duration, time left, time to the next harm and the interval.
    void Serialize(wkIStream& stream) override;

protected:
    kaInfluenceDamageOverTime(svrServer* server, const Xml::Element& element);
    // A clone's time starts at Apply, its interval now.
    kaInfluenceDamageOverTime(const kaInfluenceDamageOverTime& prototype);

    // The duration is over; the influence ends after this call.
    virtual void OnExpired() {}

    float amount = 0;
    float duration = 0; // seconds
    float remaining = 0;
    float intervalRemaining = 0;
    float timeInterval = 0; // seconds

private:
    // False when the harm killed the unit.
    bool Harm(kaServerUnit& target);
};
