// A bank's income ("bank"): money for the owner every period.
#pragma once

#include "Game/Server/Influences/kaInfluenceIncome.h"

class kaInfluenceBank final : public kaInfluenceIncome {
public:
    kaInfluenceBank(svrServer* server, const Xml::Element& element) : kaInfluenceIncome(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceBank(const kaInfluenceBank& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;

private:
    void Pay(svrPlayer& owner, float income) override;
};
