// Changes the armour of its unit for a time ("armor"): multiplied by "multiplier" when that is above 0,
// otherwise set to "amount". At the end a multiplied armour is divided again, and a set one returns to
// the value it had at Apply, whatever changed it meanwhile. Clients show armoured units.
#pragma once

#include "Game/Server/Influences/kaInfluenceTimedChange.h"

class kaInfluenceArmor final : public kaInfluenceTimedChange {
public:
    kaInfluenceArmor(svrServer* server, const Xml::Element& element);
    // A clone of the prototype.
    explicit kaInfluenceArmor(const kaInfluenceArmor& prototype);

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    // The common part, then multiplier, duration, time left and the saved armour; the amount comes
    // from the template.
    void Serialize(wkIStream& stream) override;
    InfluenceKind GetKind() const override { return InfluenceKind::Armour; }

private:
    void Change(kaServerUnit& target) override;
    void ChangeBack(kaServerUnit& target) override;
    bool Multiplies() const { return multiplier > 0; }

    float multiplier = 0;
    float savedArmour = 0;
};
