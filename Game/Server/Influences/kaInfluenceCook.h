// A kitchen's food ("cook"): food for the owner every period.
#pragma once

#include "Game/Server/Influences/kaInfluenceIncome.h"

class kaInfluenceCook final : public kaInfluenceIncome {
public:
    kaInfluenceCook(svrServer* server, const Xml::Element& element) : kaInfluenceIncome(server, element) {}
    // A clone of the prototype.
    explicit kaInfluenceCook(const kaInfluenceCook& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;

private:
    void Pay(svrPlayer& owner, float income) override;
};
