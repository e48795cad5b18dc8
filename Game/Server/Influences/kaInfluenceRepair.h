// A repair under way ("repair"): every period the builders inside restore the building's hit points, by
// their template's degree ("amount1" to "amount3" for degree 1 to 3), at "money" a hit point paid by
// the owner, and are shown repairing. It ends when the building is whole, when the owner cannot pay a
// round (nothing is repaired then), or when no builder is inside; the builders then stand idle and every
// client hears that the repair was cancelled. The building loses it when it starts work.
#pragma once

#include "Game/Server/Influences/kaInfluenceBuildingWork.h"

class kaInfluenceRepair final : public kaInfluenceBuildingWork {
public:
    kaInfluenceRepair(svrServer* server, const Xml::Element& element);
    // A clone of the prototype.
    explicit kaInfluenceRepair(const kaInfluenceRepair& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    // The common part, then the price, the three amounts, the duration and the time left.
    void Serialize(wkIStream& stream) override;

private:
    // The builder degree of the first amount.
    static constexpr int32_t kFirstDegree = 1;

    bool Work(kaServerUnit& building) override;
    // The hit points that the builders inside restore this round; sets them repairing.
    float CallBuilders(const kaServerUnit& building) const;
    // Restores up to `total` hit points for their price; false when the repair is over.
    bool Repair(kaServerUnit& building, float total) const;
    void End(const kaServerUnit& building) const;

    float price = 0; // money per hit point
    ByDegree amounts{};
};
