// Adds "amount" to the damage of its unit for a time ("strength").
#pragma once

#include "Game/Server/Influences/kaInfluenceTimedChange.h"

class kaInfluenceStrength final : public kaInfluenceTimedChange {
public:
    kaInfluenceStrength(svrServer* server, const Xml::Element& element)
        : kaInfluenceTimedChange(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceStrength(const kaInfluenceStrength& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;

private:
    void Change(kaServerUnit& target) override;
    void ChangeBack(kaServerUnit& target) override;
};
