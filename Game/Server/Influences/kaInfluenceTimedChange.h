// The influences that change one value of their unit for "duration" seconds and change it back when the
// time is up: armour, strength, speed, speed factor and spirit. Applied permanently (a carried item),
// the change holds until the influence is removed. Removed before its time, only a spirit change is
// given back; the others stay on the unit, which is why their templates are never "single".
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"

class kaInfluenceTimedChange : public kaInfluenceItem {
public:
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    // The common part, then amount, duration and time left.
    void Serialize(wkIStream& stream) override;

protected:
    kaInfluenceTimedChange(svrServer* server, const Xml::Element& element);
    // A clone's time starts at Apply.
    kaInfluenceTimedChange(const kaInfluenceTimedChange& prototype);

    // Puts the change on the unit and tells the clients.
    virtual void Change(kaServerUnit& target) = 0;
    // Takes it off again and tells the clients.
    virtual void ChangeBack(kaServerUnit& target) = 0;

    float amount = 0;
    float duration = 0; // seconds
    float remaining = 0;
};
