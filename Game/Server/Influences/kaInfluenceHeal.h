// A hospital's care ("heal"): every period, except while the building trains, the medical staff inside
// heal every wounded unit inside, themselves included. Each medic, nurse and doctor adds "amount1",
// "amount2" or "amount3" hit points, and the sum is multiplied by "buildmul1" to "buildmul3" for a
// building of degree 2 to 4; nobody heals above the template's hit points.
#pragma once

#include "Game/Server/Influences/kaInfluenceBuildingWork.h"

class kaInfluenceHeal final : public kaInfluenceBuildingWork {
public:
    kaInfluenceHeal(svrServer* server, const Xml::Element& element);
    // A clone of the prototype.
    explicit kaInfluenceHeal(const kaInfluenceHeal& prototype) = default;

    std::unique_ptr<kaInfluenceItem> Clone() const override;
    // The common part, then the three amounts, the duration, the time left and the three multipliers.
    void Serialize(wkIStream& stream) override;

private:
    // The building degree of the first multiplier.
    static constexpr int32_t kFirstDegree = 2;

    bool Work(kaServerUnit& building) override;
    // The hit points that one unit inside adds by its template name; 0 for anyone but medical staff.
    float CareOf(const kaServerUnit& occupant) const;
    void Heal(kaServerUnit& patient, float care) const;

    ByDegree amounts{};
    ByDegree multipliers{};
};
