// Makes its unit stop and stand listening for "duration" seconds ("listen"), then idle; its time runs on
// a carried item too. "amount" is kept with it and has no effect.
#pragma once

#include "Game/Server/Influences/kaInfluenceItem.h"

#include <cstdint>

class kaInfluenceListen final : public kaInfluenceItem {
public:
    kaInfluenceListen(svrServer* server, const Xml::Element& element);
    // A clone of the prototype.
    explicit kaInfluenceListen(const kaInfluenceListen& prototype);

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    bool Apply(kaServerUnit* target, bool isPermanent) override;
    bool Update() override;
    // The common part, then amount, duration, time left and the unit's state when it was applied.
    void Serialize(wkIStream& stream) override;

private:
    float amount = 0;
    float duration = 0; // seconds
    float remaining = 0;
    uint32_t savedState = 0;
};
