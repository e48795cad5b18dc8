// A player's upgrade request: a building upgraded by the builders inside it (or one called to it), or
// a unit upgraded inside the building that trains it. A building of degree 0 is bought by the builder
// who enters it; the price is then paid on arrival.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <array>

namespace {

constexpr const char* kBuilder = "Builder";
// The squared cell distance within which a builder answers a call, beyond the building's own size.
constexpr int32_t kBuilderReach = 4000;
constexpr uint32_t kTopDegree = 3;

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

// The builders inside by degree 1 to 3; false when any unit inside is in training.
bool CountBuilders(const svrServer& server, const kaServerUnit& building, std::array<uint32_t, 4>& count) {
    for (uint32_t i = 0; i < building.GetInsideCount(); ++i) {
        const kaServerUnit* inside = server.GetUnit(static_cast<int32_t>(building.GetInsideUnit(i)));
        if (!inside)
            continue;
        if (inside->IsTraining())
            return false;
        const int32_t degree = inside->GetTemplate()->degree;
        if (inside->GetTemplate()->baseCat == kBuilder && degree >= 1 &&
            degree <= static_cast<int32_t>(kTopDegree))
            ++count[static_cast<uint32_t>(degree)];
    }
    return true;
}

// A building of degree d needs a builder of degree d or more inside; other degrees need none.
bool HasEnoughBuilders(int32_t degree, const std::array<uint32_t, 4>& count) {
    switch (degree) {
    case 1:
        return count[1] + count[2] + count[3] > 0;
    case 2:
        return count[2] + count[3] > 0;
    case 3:
        return count[3] > 0;
    default:
        return true;
    }
}

// Seconds of work: the hit points that the upgrade adds, at the builders' rate. Without any rate at all
// the work takes the new template's training time.
float WorkSeconds(const kaUnitTemplate& next, const kaUnitTemplate& now, float rate) {
    if (rate <= 0)
        return next.trainTime;
    return next.trainTime * (next.hitPoints - now.hitPoints) / rate;
}

} // namespace

bool svrNetworkPlayer::UnitUpgradeRequest(kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const uint32_t index = packet.ReadU32();
    const uint8_t requester = packet.ReadU8();
    kaServerUnit* unit = requester == GetId() ? server.GetUnit(static_cast<int32_t>(unitId)) : nullptr;
    if (!unit)
        return true;
    CountOrder(*unit);
    if ((unit->GetOwner() != GetId() && unit->GetOwner() != SideNeutral) || unit->IsTraining())
        return true;
    kaServerUnit* container = nullptr;
    if (unit->IsStatic() && !unit->GetProduction().IsEmpty()) {
        TellAt(MessageId::QueueNotEmpty, *unit);
        return true;
    }
    if (!unit->IsStatic()) {
        container = FindUnit(static_cast<int32_t>(unit->GetContainerId()));
        if (!container)
            return true;
        if (container->IsWorking()) {
            TellAt(MessageId::BuildingWorking, *unit);
            return true;
        }
    }
    SC_LOG(srv, Debug) << "UnitUpgradeRequest()";
    const std::string name = unit->GetTemplate()->GetUpgrade(index);
    const kaUnitTemplate* next =
        name.empty() ? nullptr : server.GetUnitTemplates()->FindByName(name, side == SideEvil);
    if (!next)
        return true;
    if (next->trainPrice > GetMoney()) {
        TellAt(MessageId::NotEnoughMoney, *unit);
        return true;
    }
    if (container)
        UpgradeUnitIn(*container, *unit, *next);
    else
        UpgradeBuilding(*unit, *next);
    return true;
}

void svrNetworkPlayer::UpgradeBuilding(kaServerUnit& building, const kaUnitTemplate& next) {
    const kaUnitTemplate& now = *building.GetTemplate();
    if (now.degree == 0) {
        if (!CallBuilder(building, next, false))
            TellAt(MessageId::NoBuilder, building);
        return;
    }
    std::array<uint32_t, 4> count{};
    if (!CountBuilders(server, building, count))
        return;
    if (!HasEnoughBuilders(now.degree, count)) {
        TellAt(MessageId::BuildersNeeded, building);
        CallBuilder(building, next, true);
        return;
    }
    float rate = 0;
    for (uint32_t degree = 1; degree <= kTopDegree; ++degree)
        rate += rules.GetBuilderRate(static_cast<int32_t>(degree)) * static_cast<float>(count[degree]);
    building.QueueProduction(next.id, WorkSeconds(next, now, rate), next.trainPrice,
                             static_cast<int32_t>(building.GetId()), building.GetCell());
    PayForUpgrade(building, next);
}

// The builder walks up, enters and does the work; with `withTime` it brings the upgrade's time, else it
// buys the building on arrival.
bool svrNetworkPlayer::CallBuilder(kaServerUnit& building, const kaUnitTemplate& next, bool withTime) {
    const UnitCell half = building.GetFootprint();
    const int32_t reach = half.x * half.x + half.y * half.y + kBuilderReach;
    kaServerUnit* builder =
        server.FindNearestUnitByTemplate(kBuilder, building.GetCell(), reach, GetId(), true);
    if (!builder)
        return false;
    const int32_t degree = builder->GetTemplate()->degree;
    const float rate = rules.GetBuilderRate(degree >= 2 && degree <= 3 ? degree : 1);
    const float seconds = withTime ? WorkSeconds(next, *building.GetTemplate(), rate) : 0.0f;
    builder->ClearCommands();
    builder->QueueCommand(std::make_unique<svrUnitEnterToCommand>(*builder, building.GetId(), true, 1.0f));
    builder->QueueCommand(std::make_unique<svrUnitEnterCommand>(
        *builder, building.GetId(), static_cast<int32_t>(next.id), next.trainPrice, seconds));
    TellAt(MessageId::BuilderOnTheWay, *builder);
    return true;
}

void svrNetworkPlayer::UpgradeUnitIn(kaServerUnit& container, kaServerUnit& unit,
                                     const kaUnitTemplate& next) {
    if (container.GetTemplate()->canTrain.IndexOf(next.name) < 0)
        return;
    container.QueueProduction(next.id, next.trainTime, next.trainPrice, static_cast<int32_t>(unit.GetId()),
                              unit.GetCell());
    PayForUpgrade(unit, next);
}

void svrNetworkPlayer::PayForUpgrade(kaServerUnit& unit, const kaUnitTemplate& next) {
    SetMoney(GetMoney() - next.trainPrice);
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitUpgrade(packet, 0, static_cast<int32_t>(unit.GetId()), GetId(), next.id,
                                          ToNet(unit.GetCell()), 0.0f, -1.0f, 0.0f, kaBaseUnit::kNoId));
}
