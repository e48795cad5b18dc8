/*
 * Pays for a turret, creates it in its unfinished state and holds the builder to it until the time
 * is up. Start makes every check before it takes money, and Build then creates the turret and
 * binds the builder through its container id. Update counts down and Finish releases both units.
 * The destructor tells a finished construction from an interrupted one by the finished flag and
 * the turret id, so these two must be kept right on every path.
 */
#include "Game/Server/Commands/svrUnitMountTurretCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

NetPoint ToPoint(UnitCell cell) {
    return {cell.x, cell.y};
}

int16_t Clamp(int32_t value, uint32_t size) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, 0, static_cast<int32_t>(size) - 1));
}

} // namespace

svrUnitMountTurretCommand::svrUnitMountTurretCommand(kaServerUnit& builder, UnitCell cell, float price,
                                                     float time, std::string abilityName,
                                                     std::string turretTemplateName)
    : svrUnitBaseCommand(builder), cell(cell), price(price), timeRemaining(time),
      abilityName(std::move(abilityName)), turretTemplateName(std::move(turretTemplateName)) {}

// Only a construction that began can be interrupted; a refused one has said why already. A builder
// that stands outside is free again: still bound to the turret, it could use no ability and take no
// care for good.
svrUnitMountTurretCommand::~svrUnitMountTurretCommand() {
    // Without a turret id nothing was ever built, and a builder no longer in the game has nothing
    // to release.
    if (finished || turretId == kNoUnit || !IsUnitInGame())
        return;
    SendEffectStop(abilityName, turretId);
    TellOwner(MessageId::TurretInterrupted, ToPoint(unit->GetCell()));
    // A builder that is off the map keeps its container id here.
    if (unit->IsOnMap() && unit->GetContainerId() == turretId)
        unit->SetContainerId(kaBaseUnit::kNoId);
}

UnitCell svrUnitMountTurretCommand::TurretReach(const kaUnitTemplate& turret) {
    // Part of a cell counts as a whole one: 1.2 cells give 2.
    return {static_cast<int16_t>(std::ceil(turret.sizeX / kWorldUnitsPerCell)),
            static_cast<int16_t>(std::ceil(turret.sizeY / kWorldUnitsPerCell))};
}

// Every refusal ends the command at once, so that no finished turret is announced.
bool svrUnitMountTurretCommand::Start() {
    const UnitCell at = unit->GetCell();
    if (std::abs(at.x - cell.x) > 1 && std::abs(at.y - cell.y) > 1) {
        TellOwner(MessageId::NoPath, ToPoint(at));
        return false;
    }
    svrPlayer* player = Server().FindPlayer(unit->GetOwner());
    // A price equal to the player's money is accepted.
    if (!player || price > player->GetMoney()) {
        TellOwner(MessageId::NotEnoughMoney, ToPoint(at));
        return false;
    }
    const kaUnitTemplate* turret =
        Server().GetUnitTemplates()->FindByName(turretTemplateName, unit->GetSide() == SideEvil);
    if (!turret)
        return false;
    const UnitCell reach = TurretReach(*turret);
    if (!IsCellFree(reach)) {
        TellOwner(MessageId::TurretCellTaken, ToPoint(cell));
        return false;
    }
    // This must stay the last check: on success it leaves the builder off the map, and only Build
    // puts it back. A refusal after it would leave the builder missing from the map.
    if (IsAreaTaken(reach))
        return false;
    // The money goes only after all checks, so a refused order costs nothing.
    player->SetMoney(player->GetMoney() - price);
    Build(*turret, reach);
    return true;
}

bool svrUnitMountTurretCommand::IsCellFree(UnitCell reach) const {
    wkIMap& map = *Server().GetMap();
    const wkMapSize size = map.GetSize();
    const int32_t corners[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    // The corners of the turret's area are tested, each held on the map: for a cell at x 1 and a
    // reach of 3, the left corners are looked up at x 0 instead of -2.
    for (const auto& corner : corners)
        if (map.IsCellBlocked(Clamp(cell.x + corner[0] * reach.x, size.width),
                              Clamp(cell.y + corner[1] * reach.y, size.height)))
            return false;
    return true;
}

// The builder itself does not count; another builder standing there is told apart.
bool svrUnitMountTurretCommand::IsAreaTaken(UnitCell reach) const {
    // Taken off the map, the builder cannot be found as the blocker itself. It is put back only
    // when the area is taken.
    unit->SetOnMap(false);
    const wkIMapUnit* blocker = Server().GetMap()->IsAreaOccupied(reach, cell, false);
    if (!blocker)
        return false;
    unit->SetOnMap(true);
    const kaServerUnit* other = FindUnit(blocker->GetId());
    // For a builder in the way the owner gets this message and the general one below.
    if (other && other->GetTemplate()->baseCat == "Builder")
        TellOwner(MessageId::BuilderInTheWay, ToPoint(cell));
    TellOwner(MessageId::TurretCellTaken, ToPoint(cell));
    return true;
}

// The turret stands at once, under construction; the clients show the time left in whole seconds.
void svrUnitMountTurretCommand::Build(const kaUnitTemplate& turret, UnitCell reach) {
    svrPlayer* player = Server().FindPlayer(unit->GetOwner());
    // Start has already found this player, so it is not null. Once turretId is set, ending the
    // command unfinished counts as an interruption.
    turretId = static_cast<uint32_t>(player->CreateUnit(turret.id, cell.x, cell.y, -1, 0, -1, 0, 0, -1,
                                                        svrPlayer::kNoHistory, svrPlayer::kOwnSide,
                                                        svrPlayer::kOwnSide));
    if (kaServerUnit* made = FindUnit(turretId))
        made->SetState(StateMounting);
    StartAbilityTimers(abilityName);
    // The time is rounded down: 7.8 seconds are shown as 7.
    SendEffectStart(abilityName, turretId, {static_cast<int16_t>(std::floor(timeRemaining)), -1});
    unit->SetContainerId(turretId);
    // The turret must exist by now, because a builder without room beside it is sent into it by
    // its id.
    PlaceBuilderBeside(reach);
}

// Takes the first free cell, row by row, in the turret's area: for a cell at 20 and a reach of 2,
// both axes run from 18 to 22, less whatever lies off the map.
void svrUnitMountTurretCommand::PlaceBuilderBeside(UnitCell reach) {
    wkIMap& map = *Server().GetMap();
    const wkMapSize size = map.GetSize();
    for (int32_t y = Clamp(cell.y - reach.y, size.height); y <= Clamp(cell.y + reach.y, size.height); ++y) {
        for (int32_t x = Clamp(cell.x - reach.x, size.width); x <= Clamp(cell.x + reach.x, size.width); ++x) {
            const UnitCell free = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (map.IsCellBlocked(x, y) || map.FindUnitAt(*unit, free))
                continue;
            unit->SetCellPoint(free);
            unit->SetOnMap(true);
            unit->StopMoving(1, false);
            // The command's cell is now the builder's, and Finish reports that one.
            cell = free;
            return;
        }
    }
    // No cell was free: the builder, still off the map, is ordered into the turret.
    unit->QueueCommand(
        std::make_unique<svrUnitEnterCommand>(*unit, turretId, svrUnitEnterCommand::kNoTemplate, 0.0f, 0.0f));
}

bool svrUnitMountTurretCommand::Update() {
    timeRemaining -= TickSeconds();
    // While time is left the command goes on. If the turret is gone it ends with finished still
    // false, so the destructor reports the interruption.
    if (timeRemaining > 0)
        return FindUnit(turretId) ? finished : true;
    Finish();
    return true;
}

void svrUnitMountTurretCommand::Finish() {
    SendEffectStop(abilityName, turretId);
    TellOwner(MessageId::TurretBuilt, ToPoint(cell));
    unit->SetContainerId(kaBaseUnit::kNoId);
    if (kaServerUnit* turret = FindUnit(turretId))
        turret->SetState(StateIdle);
    // Keeps the destructor from reporting an interruption.
    finished = true;
}

void svrUnitMountTurretCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, cell, price, timeRemaining, finished, turretId, abilityName,
                            turretTemplateName);
}
