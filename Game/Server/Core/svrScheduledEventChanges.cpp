/*
 * Carries out two deferred changes to a unit: one hands it to another player or rebuilds it from
 * another template under the same id, the other clears or extends its command queue. The ownership
 * change records the unit's owner when the event is built, and Execute goes on only while that
 * player still holds the unit. Execute's answer steers the event list: true ends the event, false
 * keeps it for the next update.
 */
#include "Game/Server/Core/svrScheduledEventChanges.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cmath>

svrScheduledEvent_ChangeUnit::svrScheduledEvent_ChangeUnit(int32_t unitId, int32_t newOwner, bool extraFlag,
                                                           std::string newTemplate, int32_t newSide)
    : unitId(unitId), newOwner(newOwner), newSide(newSide), newTemplate(std::move(newTemplate)),
      extraFlag(extraFlag) {
    // Without a unit of that id at this moment found stays false, and Execute then answers false
    // in every pass, even if such a unit appears later.
    svrServer* server = CurrentServer();
    const kaServerUnit* unit = server ? server->GetUnit(unitId) : nullptr;
    if (!unit)
        return;
    oldOwner = unit->GetOwner();
    oldSide = unit->GetSide();
    oldTemplate = unit->GetTemplate()->name;
    found = true;
}

bool svrScheduledEvent_ChangeUnit::Execute() {
    svrServer* server = CurrentServer();
    if (!found || !server)
        return false;
    kaServerUnit* unit = server->GetUnit(unitId);
    svrPlayer* from = server->FindPlayer(static_cast<uint8_t>(oldOwner));
    // kKeep must be sorted out before the cast: -1 as a uint8_t would ask for player 255.
    svrPlayer* to = newOwner == kKeep ? from : server->FindPlayer(static_cast<uint8_t>(newOwner));
    if (!unit || !from || !to || !from->FindUnit(unitId))
        return false;
    const std::string& current = unit->GetTemplate()->name;
    const kaUnitTemplate* replacement =
        server->GetUnitTemplates()->FindByName(newTemplate.empty() ? current : newTemplate, newSide == 2);
    if (!replacement)
        return false;
    const bool sameTemplate = newTemplate.empty() || newTemplate == current;
    const bool sideOk = newSide == kKeep || newSide == kAnySide || newSide == unit->GetSide();
    const bool sameOwner = newOwner == kKeep || newOwner == unit->GetOwner();
    // With template and side unchanged only the owner differs, and the same unit object is handed
    // over. Otherwise it is built anew: a unit of side 1 with newSide 2 and no template name is
    // replaced by what the lookup above gives for its present name.
    if (sameTemplate && sideOk) {
        if (sameOwner)
            return false;
        GiveTo(*server, *unit, *from, *to);
        return true;
    }
    if (unit->IsStatic())
        ReplaceStatic(*server, *unit, *to, *replacement);
    else
        ReplaceMobile(*server, *unit, *to, *replacement);
    return true;
}

void svrScheduledEvent_ChangeUnit::GiveTo(svrServer& server, kaServerUnit& unit, svrPlayer& from,
                                          svrPlayer& to) const {
    to.AddUnit(&unit);
    from.OnUnitRemoved(unitId);
    unit.SetOwner(to.GetId());
    // Handed across sides, it fights for its new owner: the side decides whom it takes for an enemy,
    // and every program gives a unit the side of its owner.
    unit.SetSide(to.GetSide());
    server.SendUnitChanged(unitId, to.GetId());
    const bool scripted = to.GetPlayerType() == static_cast<uint32_t>(PlayerType::Scripted);
    unit.SetScriptedOwner(scripted);
    unit.ChangeAutoAbilities(scripted);
    unit.ChangeAggressive(scripted);
}

// A building keeps its body on the map and gains or loses the difference in hit points.
void svrScheduledEvent_ChangeUnit::ReplaceStatic(svrServer& server, kaServerUnit& unit, svrPlayer& to,
                                                 const kaUnitTemplate& replacement) const {
    wkIEntity* body = unit.GetEntity();
    const std::string previous = unit.GetTemplate()->name;
    // The damage taken stays the same in points: 300 of 500 under a template of 800 gives 300 +
    // (800 - 500) = 600, still 200 short.
    const float health = unit.GetHealth() + (replacement.hitPoints - unit.GetTemplate()->hitPoints);
    UnitVariables variables;
    unit.ExportVars(variables);
    // Everything needed from the old unit is read above, because it must leave the registry before
    // the new one takes its id.
    server.RemoveUnit(unitId, false);
    to.CreateUnitFromMapObject(replacement.id, body, unitId, health, 0.0f);
    if (kaServerUnit* created = to.FindUnit(unitId)) {
        to.OnBuildingAcquired(*created, previous);
        created->ImportVars(variables);
    }
}

// A unit that walks keeps its place, its state and its share of hit points.
void svrScheduledEvent_ChangeUnit::ReplaceMobile(svrServer& server, kaServerUnit& unit, svrPlayer& to,
                                                 const kaUnitTemplate& replacement) const {
    const float oldMaximum = unit.GetTemplate()->hitPoints;
    // 60 of 80 hit points become 60 / 80 * 50 = 37.5, rounded up to 38, so a small share does not
    // end at 0. An old maximum of 0 gives the full new value in place of a division by zero.
    const float health = oldMaximum > 0 ? std::ceil(unit.GetHealth() / oldMaximum * replacement.hitPoints)
                                        : replacement.hitPoints;
    const UnitCell cell = unit.GetCell();
    const float spirit = unit.GetSpirit();
    const float experience = unit.GetExperience();
    const float worth = unit.GetWorth();
    const int32_t container = static_cast<int32_t>(unit.GetContainerId());
    const int32_t history = unit.GetHistoryIndex();
    const uint8_t side = unit.GetSide();
    const uint8_t createFlag = unit.GetCreateFlagA();
    const uint8_t convertedBy = unit.GetConvertedBy();
    UnitVariables variables;
    unit.ExportVars(variables);
    // Quiet, since the id lives on in the replacement; the other units are notified at the end,
    // after the new unit is created.
    server.RemoveUnit(unitId, true);
    to.CreateUnit(replacement.id, cell.x, cell.y, unitId, health, spirit, experience, worth, container,
                  history, createFlag, side);
    if (kaServerUnit* created = server.GetUnit(unitId)) {
        created->ImportVars(variables);
        created->SetConvertedBy(convertedBy);
    }
    server.NotifyUnitsOfUnit(unitId);
}

void svrScheduledEvent_ChangeUnit::Serialize(wkIStream& stream) {
    // The same calls read and write, so their order is the layout of the record. found goes along
    // because a restored event does not look its unit up again.
    kaStream::Serialize(stream, unitId);
    kaStream::Serialize(stream, oldOwner);
    kaStream::Serialize(stream, oldSide);
    kaStream::Serialize(stream, oldTemplate);
    kaStream::Serialize(stream, newOwner);
    kaStream::Serialize(stream, newSide);
    kaStream::Serialize(stream, newTemplate);
    kaStream::Serialize(stream, found);
    kaStream::Serialize(stream, extraFlag);
}

// Defined here, where svrUnitBaseCommand is a complete type: the unique_ptr member needs the full
// class to destroy it.
svrScheduledEvent_ChangeCommand::svrScheduledEvent_ChangeCommand() = default;

svrScheduledEvent_ChangeCommand::svrScheduledEvent_ChangeCommand(int32_t unitId, bool clearQueue,
                                                                 std::unique_ptr<svrUnitBaseCommand> command)
    : unitId(unitId), clearQueue(clearQueue), command(std::move(command)) {}

svrScheduledEvent_ChangeCommand::~svrScheduledEvent_ChangeCommand() = default;

bool svrScheduledEvent_ChangeCommand::Execute() {
    svrServer* server = CurrentServer();
    kaServerUnit* unit = server ? server->GetUnit(unitId) : nullptr;
    if (!unit)
        return true;
    // Cleared before the new command is queued, or the clear would take that one too.
    if (clearQueue)
        unit->ClearCommands();
    if (command)
        unit->QueueCommand(std::move(command));
    return true;
}

void svrScheduledEvent_ChangeCommand::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, unitId);
    kaStream::Serialize(stream, clearQueue);
    SerializeCommandWithType(stream, command);
}
