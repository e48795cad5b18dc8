/*
 * Lets the builders inside a building restore its hit points round by round for the owner's money.
 * Work first has CallBuilders set them repairing and sum their amounts, then Repair caps the gain,
 * checks the money and books both. When the sum is 0 or Repair answers false, End sets the
 * builders idle and tells every client, and Work answers false.
 */
#include "Game/Server/Influences/kaInfluenceRepair.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr const char* kBuilderCat = "Builder";
// A round that restores less than this finds the building whole.
constexpr float kLeastRepair = 1;

bool IsBuilder(const kaServerUnit& unit) {
    return unit.GetTemplate()->baseCat == kBuilderCat;
}

} // namespace

kaInfluenceRepair::kaInfluenceRepair(svrServer* server, const Xml::Element& element)
    : kaInfluenceBuildingWork(server, element), price(kaInfluenceEffects::Number(element, "money")),
      amounts(ReadByDegree(element, "amount")) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceRepair::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceRepair::Work(kaServerUnit& building) {
    const float total = CallBuilders(building);
    if (total > 0 && Repair(building, total))
        return true;
    End(building);
    return false;
}

float kaInfluenceRepair::CallBuilders(const kaServerUnit& building) const {
    float total = 0;
    for (kaServerUnit* occupant : FindUnitsInside(building)) {
        if (!IsBuilder(*occupant))
            continue;
        total += Pick(amounts, occupant->GetTemplate()->degree, kFirstDegree);
        // Set again every round, so a builder who came in since the last one joins. One whose
        // amount is 0 is set too; if the total stays 0, End makes it idle in the same round.
        occupant->SetState(StateRepairing);
    }
    return total;
}

bool kaInfluenceRepair::Repair(kaServerUnit& building, float total) const {
    svrPlayer* owner = FindOwner(building);
    if (!owner)
        return false;
    const float health = building.GetHealth();
    const float maximum = building.GetTemplate()->hitPoints;
    // Only the missing hit points are paid for: at 480 of 500 a total of 30 becomes 20, and at a
    // price of 2 that costs 40.
    if (health + total >= maximum)
        total = maximum - health;
    const float rest = owner->GetMoney() - price * total;
    // Tested before anything is written, so a round that the owner cannot pay in full changes
    // nothing. Money of exactly 40 for a cost of 40 still passes.
    if (rest < 0)
        return false;
    building.SetHealth(health + total);
    kaInfluenceEffects::Report(*server, building, UnitAttribute::HitPoints, health + total);
    owner->SetMoney(rest);
    // A last fraction is still restored and paid for: when 0.5 is missing, the building reaches
    // its maximum, and the false answer then ends the repair.
    return total >= kLeastRepair;
}

void kaInfluenceRepair::End(const kaServerUnit& building) const {
    for (kaServerUnit* occupant : FindUnitsInside(building)) {
        if (IsBuilder(*occupant))
            occupant->SetState(StateIdle);
    }
    const auto id = static_cast<int32_t>(building.GetId());
    kaNetPacket packet;
    server->SendToAll(BuildPackUnitCancel(packet, id, static_cast<uint32_t>(id), true));
}

void kaInfluenceRepair::Serialize(wkIStream& stream) {
    // The fields must keep this order, since reading and writing share these calls.
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, price);
    SerializeByDegree(stream, amounts);
    SerializeTimes(stream);
}
