/*
 * Spreads one act of sabotage over two ticks: Start does all the harm to the target and those
 * inside it, and Update then kills the acting unit and ends the command. Start either lowers the
 * target's health and tells the clients and scripts, or hands over to Destroy, which reports the
 * kill, orders the occupants out and removes the target.
 */
#include "Game/Server/Commands/svrUnitSabotageCommand.h"

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

svrUnitSabotageCommand::svrUnitSabotageCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName,
                                               float damage)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)), damage(damage) {}

bool svrUnitSabotageCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return false;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, kNoUnit);
    // Occupants are hurt before the building, while the target still exists and its inside list
    // can be read.
    HurtOccupants(*target);
    const float rest = target->GetHealth() - damage;
    // Nothing left counts as destroyed: 100 health less 100 damage gives 0 and goes to Destroy,
    // while 120 leaves 20.
    if (rest > 0) {
        kaNetPacket packet;
        Server().SendToAll(
            BuildPackUnitAttribute(packet, static_cast<int32_t>(targetId), UnitAttribute::HitPoints, rest));
        target->SetHealth(rest);
        g_scriptManager.OnUnitAttacked(static_cast<int32_t>(unitId), static_cast<int32_t>(targetId));
    } else {
        Destroy(*target);
    }
    return true;
}

void svrUnitSabotageCommand::HurtOccupants(const kaServerUnit& target) const {
    for (uint32_t i = 0; i < target.GetInsideCount(); ++i) {
        kaServerUnit* occupant = FindUnit(target.GetInsideUnit(i));
        if (!occupant)
            continue;
        // Health 40 becomes 20, but 1.5 would become 0.75 and is raised to 1, so this step leaves
        // no occupant below 1.
        const float health = std::max(occupant->GetHealth() * kOccupantShare, kLeastHealth);
        occupant->SetHealth(health);
        kaNetPacket packet;
        Server().SendToAll(BuildPackUnitAttribute(packet, static_cast<int32_t>(occupant->GetId()),
                                                  UnitAttribute::HitPoints, health));
    }
}

// At once, without the kill event's delay; like any container that dies, the building first lets out
// whoever is inside, or they would stay off the map inside a unit that no longer exists.
void svrUnitSabotageCommand::Destroy(kaServerUnit& target) const {
    const auto id = static_cast<int32_t>(targetId);
    g_scriptManager.OnUnitKilled(id, static_cast<int32_t>(unitId), target.IsDying());
    if (target.GetInsideCount() > 0) {
        // Old orders go first, so that the leave command is not held up behind them.
        target.ClearCommands();
        target.QueueCommand(std::make_unique<svrUnitLeaveCommand>(target, true, kNoUnit, false));
    }
    Server().NotifyUnitRemoved(true, id, false);
    // This must stay last, as `target` may not be used once the unit is removed.
    Server().RemoveUnit(id, false);
}

// The saboteur pays with its life.
bool svrUnitSabotageCommand::Update() {
    Kill(*unit, static_cast<int32_t>(unitId), -1);
    return true;
}

void svrUnitSabotageCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, abilityName, damage);
}
