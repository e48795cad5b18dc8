// The fixture's reach into the server's units.
#include "AbilityGame.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Abilities/svrUnitApproachAbilities.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace Tests {

namespace {

constexpr const char* kTownHouseTemplate = "NeutralBuilding";
constexpr const char* kTownHouseMesh = "townhouse";

} // namespace

// Fails too when the server has put the program's player on another side than `programSide`.
bool AbilityGame::FindPlayers(uint8_t own, uint8_t otherSlot) {
    ownPlayer = Server().FindPlayer(own);
    otherPlayer = Server().FindPlayer(otherSlot);
    return ownPlayer && otherPlayer && ownPlayer->GetSide() == programSide;
}

// The template is looked up by name for the owner's side. An unknown name fails the test without
// ending it and gives id 0.
uint32_t AbilityGame::Place(const char* templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    EXPECT_NE(unitTemplate, nullptr) << templateName;
    if (!unitTemplate)
        return 0;
    return static_cast<uint32_t>(
        owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3));
}

uint32_t AbilityGame::TakeTownHouse(svrPlayer& owner, uint32_t index, UnitCell& street) {
    const kaUnitTemplate* unitTemplate =
        Server().GetUnitTemplates()->FindByName(kTownHouseTemplate, owner.GetSide() == SideEvil);
    const wkIMap& map = *Server().GetMap();
    for (wkIEntity* entity : map.GetEntities()) {
        // The index counts down only on town houses, because the mesh test comes first. With index
        // 1 the first house gives 1 > 0 and is skipped, and the second gives 0 > 0 and is taken.
        if (entity->GetMeshName() != kTownHouseMesh || index-- > 0)
            continue;
        // Stays -1 when no unit stands for the map object yet. Otherwise the id is read before the
        // old unit is removed, and is handed on to the creation of the new one.
        int32_t id = -1;
        if (const kaServerUnit* held = Server().GetUnit(static_cast<int32_t>(entity->GetId()))) {
            id = static_cast<int32_t>(held->GetId());
            Server().RemoveUnit(id, true);
        }
        id = owner.CreateUnitFromMapObject(unitTemplate->id, entity, id, unitTemplate->hitPoints, 0);
        street = Server().GetUnit(id)->GetCell();
        // Walks down from the building's cell to the first unblocked one and then one further:
        // from y 50, with 50 to 52 blocked, the loop stops at 53 and the street is 54.
        while (map.IsCellBlocked(street.x, street.y))
            ++street.y;
        street.y = static_cast<int16_t>(street.y + 1);
        return static_cast<uint32_t>(id);
    }
    ADD_FAILURE() << "no town house on the map";
    return 0;
}

// A dying unit already counts as gone, even while the server still holds it.
bool AbilityGame::ServerHas(uint32_t id) const {
    const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(id));
    return unit && !unit->IsDying();
}

UnitCell AbilityGame::ServerCell(uint32_t id) const {
    return Server().GetUnit(static_cast<int32_t>(id))->GetCell();
}

// False also for a unit that is gone or lacks the ability, so "not ready" alone does not prove
// that the ability was used.
bool AbilityGame::IsServerAbilityReady(uint32_t id, const std::string& ability) const {
    const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(id));
    const svrUnitBaseAbility* found = unit ? unit->GetAbility(ability) : nullptr;
    return found && found->IsReady();
}

// The unit must exist: this helper and the other setters below use the server's answer without a
// null check.
void AbilityGame::SetServerState(uint32_t id, uint32_t state) {
    Server().GetUnit(static_cast<int32_t>(id))->SetState(state);
}

void AbilityGame::SetServerSide(uint32_t id, uint8_t side) {
    Server().GetUnit(static_cast<int32_t>(id))->SetSide(side);
}

void AbilityGame::SetServerSpirit(uint32_t id, float spirit) {
    Server().GetUnit(static_cast<int32_t>(id))->ChangeSpirit(spirit, 0);
}

// The packet carries the health that is left, not the loss: a unit at 10 that loses 2 is announced
// with 8. It is sent from here so that the program's picture of the unit follows the server's.
void AbilityGame::WoundServerUnit(uint32_t id, float points) {
    kaServerUnit& unit = *Server().GetUnit(static_cast<int32_t>(id));
    unit.SetHealth(unit.GetHealth() - points);
    kaNetPacket packet;
    Server().SendToAll(
        BuildPackUnitAttribute(packet, static_cast<int32_t>(id), UnitAttribute::HitPoints, unit.GetHealth()));
}

void AbilityGame::SetMoney(svrPlayer& player, float money) {
    player.SetMoney(money);
}

// The cast to a reference throws std::bad_cast if the ability found under that name is of another
// class. Call it before the heist is ordered.
void AbilityGame::MakeHeistSure(uint32_t thiefId) {
    dynamic_cast<svrUnitHeistAbility&>(*Server().GetUnit(static_cast<int32_t>(thiefId))->GetAbility("Heist"))
        .chance = 100;
}

// The death goes through the server's event queue, so callers turn frames until the unit has
// disappeared from the program.
void AbilityGame::KillServerUnit(uint32_t id) {
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(id), -1, false));
}

// The other player is a bare test connection without a session, so its request is written field by
// field. The order is part of the format: unit id, a zero byte, ability name, target kind. With
// the kind None no target data follows.
void AbilityGame::OtherUses(uint32_t unitId, const std::string& ability) {
    kaNetPacket request;
    request.Begin(PackUseAbilityRequest);
    request.WriteU32(unitId);
    request.WriteU8(0);
    request.WriteString(ability);
    request.WriteU8(static_cast<uint8_t>(AbilityTarget::None));
    other->Send(request);
}

} // namespace Tests
