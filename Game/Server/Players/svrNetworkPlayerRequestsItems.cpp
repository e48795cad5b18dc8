// A player's requests about what its units carry and how they act on their own: using and buying items,
// placing the unit that an item of the player's slots holds, starting abilities, the automatic use of
// abilities and the aggressive stance.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

// How far below and left of a taken cell an item's unit may be placed, in cells.
constexpr int32_t kPlacementReach = 10;

kaServerUnit* NewUnitOf(const svrServer& server, int32_t id) {
    return id == -1 ? nullptr : server.GetUnit(id);
}

// The ability that a placed unit starts; null when it has none.
svrUnitBaseAbility* AbilityToStart(const kaServerUnit& unit, uint32_t index) {
    if (svrUnitBaseAbility* wanted = unit.GetAbilityByIndex(index))
        return wanted;
    return unit.GetAbilityByIndex(0);
}

void StartAbility(kaServerUnit& unit, uint32_t index) {
    g_scriptManager.OnScrollUsed(static_cast<int32_t>(unit.GetId()));
    if (svrUnitBaseAbility* ability = AbilityToStart(unit, index)) {
        ability->SetOwner(&unit);
        ability->Start();
    }
}

} // namespace

bool svrNetworkPlayer::OnPackUseItemRequest(kaNetPacket& packet) {
    kaServerUnit* unit = FindOrderedUnit(packet.ReadU32());
    const uint32_t slot = packet.ReadU32();
    if (unit && !unit->ActivateItem(slot, {0, 0}))
        Tell(MessageId::ItemNotReady);
    return true;
}

bool svrNetworkPlayer::OnPackBuyItemRequest(kaNetPacket& packet) {
    kaServerUnit* unit = FindOrderedUnit(packet.ReadU32());
    const uint32_t index = packet.ReadU32();
    kaServerUnit* building = unit ? server.GetUnit(static_cast<int32_t>(unit->GetContainerId())) : nullptr;
    if (!building)
        return true;
    const std::string name = building->GetTemplate()->GetCanProd(index);
    if (name.empty() || building->IsTraining())
        return true;
    if (building->GetProduceCooldown(index) > 0) {
        Tell(MessageId::ItemNotReady);
        return true;
    }
    const kaItemTemplate* bought = server.GetItemTemplates()->FindByName(name);
    if (!bought)
        return true;
    if (bought->cost > GetMoney()) {
        Tell(MessageId::NotEnoughMoney);
        return true;
    }
    std::unique_ptr<kaBaseItem> item = bought->CreateItem();
    if (unit->AddItem(item, building, static_cast<int32_t>(index)) == -1) {
        Tell(MessageId::NoFreeItemSlot);
        return true;
    }
    SetMoney(GetMoney() - bought->cost);
    return true;
}

bool svrNetworkPlayer::OnPackUseItemAtPointRequest(kaNetPacket& packet) {
    const uint32_t slot = packet.ReadU32();
    const UnitCell target = svrUnitOrders::ClampIntoMap(server, packet.ReadPoint());
    std::string name;
    if (!GetItemName(static_cast<int32_t>(slot), name))
        return true;
    ++GetStatistics().apmAvg;
    const kaUnitTemplate* placed = server.GetUnitTemplates()->FindByName(name, false);
    const wkIMap* map = server.GetMap();
    if (!placed || !map)
        return true;
    if (map->IsCellBlocked(target.x, target.y)) {
        Tell(MessageId::PlaceBlocked);
        return true;
    }
    if (!PlaceItemUnit(*placed, target))
        return true;
    ++GetStatistics().scrollsUsed;
    kaNetPacket answer;
    Send(BuildPackItemSlotCleared(answer, slot));
    RemoveItem(slot);
    return true;
}

// On the cell itself the unit starts its first ability; when something stands there, the first free
// cell of the area below and left of it takes the unit, which starts its second.
bool svrNetworkPlayer::PlaceItemUnit(const kaUnitTemplate& placed, UnitCell target) {
    const wkIMap& map = *server.GetMap();
    const auto create = [&](int32_t x, int32_t y) {
        return NewUnitOf(server, CreateUnit(placed.id, static_cast<int16_t>(x), static_cast<int16_t>(y), -1,
                                            0.0f, -1.0f, 0.0f, 0.0f, -1, -1, kOwnSide, kOwnSide));
    };
    if (!map.IsAreaOccupied(placed.footprint, target, false)) {
        kaServerUnit* unit = create(target.x, target.y);
        if (unit)
            StartAbility(*unit, 0);
        return unit != nullptr;
    }
    const int32_t lowY = std::max(target.y - kPlacementReach, 0),
                  lowX = std::max(target.x - kPlacementReach, 0);
    for (int32_t y = target.y; y > lowY; --y) {
        for (int32_t x = target.x; x > lowX; --x) {
            const UnitCell at = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (map.IsAreaOccupied(placed.footprint, at, false))
                continue;
            if (kaServerUnit* unit = create(x, y)) {
                StartAbility(*unit, 1);
                return true;
            }
        }
    }
    return false;
}

// The client sends the target kind that the ability itself has; a request with another kind would start
// an ability without the target it needs, and is ignored.
bool svrNetworkPlayer::OnPackUseAbilityRequest(kaNetPacket& packet) {
    kaServerUnit* unit = FindOrderedUnit(packet.ReadU32());
    const bool idleOnly = packet.ReadU8() != 0;
    const std::string name = packet.ReadString();
    const auto kind = static_cast<AbilityTarget>(packet.ReadU8());
    if (!unit || unit->GetContainerId() != kaBaseUnit::kNoId || (idleOnly && unit->GetState() != StateIdle))
        return true;
    svrUnitBaseAbility* ability = unit->GetAbility(name);
    if (!ability || (idleOnly && unit->IsCommandRunning() && !ability->canBeQueued))
        return true;
    if (!ability->IsReady() && !ability->canBeQueued) {
        Tell(ability->IsActive() ? MessageId::AbilityActive : MessageId::AbilityNotReady);
        return true;
    }
    if (kind != ability->GetTargetKind())
        return true;
    if (kind == AbilityTarget::Unit) {
        kaServerUnit* target = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
        if (!target)
            return true;
        ability->SetTargetUnit(target);
    } else if (kind == AbilityTarget::Point) {
        ability->SetTargetPoint(svrUnitOrders::ClampIntoMap(server, packet.ReadPoint()));
    }
    ability->SetOwner(unit);
    ability->Start();
    return true;
}

bool svrNetworkPlayer::OnPackUnitAutoAbilities(kaNetPacket& packet) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    const bool on = packet.ReadU8() != 0;
    if (!unit || unit->GetOwner() != GetId())
        return true;
    unit->ChangeAutoAbilities(on);
    CountOrder(*unit);
    return true;
}

bool svrNetworkPlayer::OnPackUnitAggressive(kaNetPacket& packet) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    const bool on = packet.ReadU8() != 0;
    if (!unit || unit->GetOwner() != GetId())
        return true;
    unit->ChangeAggressive(on);
    CountOrder(*unit);
    return true;
}
