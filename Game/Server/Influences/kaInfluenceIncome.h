// The building influences that add a resource to the owner every period, by the building's degree (2, 3
// or 4: "amount1" to "amount3"; nothing for any other degree), except while the building trains: the
// bank's money and the kitchen's food.
#pragma once

#include "Game/Server/Influences/kaInfluenceBuildingWork.h"

class kaInfluenceIncome : public kaInfluenceBuildingWork {
public:
    // The common part, then the three amounts, the duration and the time left.
    void Serialize(wkIStream& stream) override;

protected:
    // The degree of the building that earns the first amount.
    static constexpr int32_t kFirstDegree = 2;

    kaInfluenceIncome(svrServer* server, const Xml::Element& element);
    kaInfluenceIncome(const kaInfluenceIncome& prototype) = default;

    // Adds the round's income to the player's resource, also when it is 0.
    virtual void Pay(svrPlayer& owner, float income) = 0;

private:
    bool Work(kaServerUnit& building) override;

    ByDegree amounts{};
};
