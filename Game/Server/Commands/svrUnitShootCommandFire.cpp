// The resolution of one shot: damage to the target and to the units around it, the call for help of the
// target's comrades, and death with its spirit, score and explosion.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/PacketType.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

// The template armour of a unit that nothing can hurt.
constexpr float kUntouchable = -1;
// How much each point of armour softens a hit: damage / (armour x this + 1).
constexpr float kArmourSoftening = 0.06f;
// A vehicle's explosion: its strength, and its reach in world units.
constexpr float kExplosionStrength = 500;
constexpr float kExplosionReach = 200;

// The kill value indices of the players' rules.
enum KillKind : int32_t { KillEvilSoldier = 0, KillEvilOther = 1, KillNotEvil = 2 };

float Softened(float damage, const kaServerUnit& victim) {
    return damage / (victim.GetArmor() * kArmourSoftening + 1);
}

float WorldDistance(const wkPoint3& a, const wkPoint3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool IsUntouchable(const kaServerUnit& unit) {
    return unit.GetTemplate()->armor == kUntouchable;
}

bool IsInside(const kaServerUnit& unit) {
    return unit.GetContainerId() != kaBaseUnit::kNoId;
}

// Negative template damage is a one-shot kill, but structures and special beings only lose that much.
bool ResistsCertainDeath(const kaServerUnit& target) {
    return target.IsStatic() || target.IsVehicle() || target.IsTurret() || target.GetTemplate()->isDemon ||
           target.GetTemplate()->baseType == "Special";
}

int32_t Id(const kaServerUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

} // namespace

void svrUnitShootCommand::Fire(kaServerUnit& target) {
    kaNetPacket shot;
    shot.Begin(PackUnitShot);
    shot.WriteU32(unitId);
    Server().SendToAll(shot);
    if (splash > 0)
        HurtAround(target);
    if (IsUntouchable(target))
        return;
    const kaUnitTemplate& own = *unit->GetTemplate();
    const float health = target.GetHealth();
    float hitPoints = 0;
    if (own.damage < 0)
        hitPoints = ResistsCertainDeath(target) ? health + own.damage : own.damage;
    else
        hitPoints = health - Softened(unit->GetDamage(), target);
    CallForHelp(target);
    if (hitPoints > 0) {
        SendAttributeChange(target, UnitAttribute::HitPoints, health, hitPoints);
        target.SetHealth(hitPoints);
        g_scriptManager.OnUnitAttacked(static_cast<int32_t>(unitId), Id(target));
        return;
    }
    Kill(target);
}

// Splash spares the attacker's own side, untouchable units and those inside another unit; a unit at
// distance 0 takes unbounded damage.
void svrUnitShootCommand::HurtAround(const kaServerUnit& target) {
    const wkPoint3 centre = target.GetWorldPosition();
    const float reach = splash * kWorldUnitsPerCell;
    const float strength = unit->GetDamage() * kWorldUnitsPerCell / unit->GetTemplate()->splashDiv;
    for (kaServerUnit* victim : UnitsAround(unit->GetCell())) {
        if (victim == &target || victim->GetSide() == unit->GetSide() || IsUntouchable(*victim) ||
            IsInside(*victim))
            continue;
        const float distance = WorldDistance(victim->GetWorldPosition(), centre);
        if (distance > reach)
            continue;
        const float health = victim->GetHealth();
        const float hitPoints = health - Softened(strength / distance, *victim);
        if (hitPoints > 0) {
            SendAttributeChange(*victim, UnitAttribute::HitPoints, health, hitPoints);
            victim->SetHealth(hitPoints);
            g_scriptManager.OnUnitAttacked(static_cast<int32_t>(unitId), Id(*victim));
        } else {
            svrUnitBaseCommand::Kill(*victim, static_cast<int32_t>(unitId), static_cast<int32_t>(unitId));
        }
    }
}

// Idle fighters of the target's owner that see the target, and stand no farther than twice that from
// the attacker, join in.
void svrUnitShootCommand::CallForHelp(const kaServerUnit& target) {
    svrPlayer* owner = Server().FindPlayer(target.GetOwner());
    if (!owner)
        return;
    const bool scripted = owner->GetPlayerType() == static_cast<uint32_t>(PlayerType::Scripted);
    const wkPoint3 victimAt = target.GetWorldPosition();
    const wkPoint3 attackerAt = unit->GetWorldPosition();
    for (kaServerUnit* helper : UnitsAround(target.GetCell())) {
        if (helper->GetOwner() != target.GetOwner() || helper == &target || !helper->IsAggressive() ||
            helper->GetState() != StateIdle || helper->IsTurret() || !(helper->CanMove() || scripted) ||
            IsInside(*helper) || !(helper->IsVehicle() || helper->GetTemplate()->baseCat == "Soldier"))
            continue;
        const float sight = helper->GetTemplate()->viewRange * kWorldUnitsPerCell;
        const wkPoint3 at = helper->GetWorldPosition();
        if (sight >= WorldDistance(at, victimAt) && 2 * sight >= WorldDistance(at, attackerAt))
            helper->QueueCommand(std::make_unique<svrUnitShootCommand>(*helper, unitId, true));
    }
}

// A target already dying from an earlier shot of this tick is not rewarded or exploded again.
void svrUnitShootCommand::Kill(kaServerUnit& target) {
    if (!target.IsDying()) {
        if (!target.IsVehicle() && !target.IsStatic())
            RewardKill(target);
        if (target.IsVehicle())
            Explode(target);
    }
    svrUnitBaseCommand::Kill(target, static_cast<int32_t>(unitId), static_cast<int32_t>(unitId));
}

// The good side's conscience: each kill moves the spirit of the killer (or of its crew) by the owner's
// kill value and costs a point of score; the evil side scores for every good victim.
void svrUnitShootCommand::RewardKill(const kaServerUnit& target) {
    svrPlayer* owner = Server().FindPlayer(unit->GetOwner());
    if (unit->GetSide() == SideGood) {
        const bool evil = target.GetSide() == SideEvil;
        const KillKind kind = !evil                                        ? KillNotEvil
                              : target.GetTemplate()->baseCat == "Soldier" ? KillEvilSoldier
                                                                           : KillEvilOther;
        const float value = owner ? owner->GetKillPenalty(kind) : 0;
        std::vector<kaServerUnit*> moved;
        if (!unit->IsVehicle())
            moved.push_back(unit);
        for (uint32_t i = 0; unit->IsVehicle() && i < unit->GetInsideCount(); ++i)
            if (kaServerUnit* crew = FindUnit(unit->GetInsideUnit(i)))
                moved.push_back(crew);
        for (kaServerUnit* changed : moved) {
            if (!(changed->GetTemplate()->spirit > 0))
                continue;
            changed->ChangeSpirit(changed->GetSpirit() + value, 0);
            kaNetPacket packet;
            Server().SendToAll(
                BuildPackUnitAttribute(packet, Id(*changed), UnitAttribute::Spirit, changed->GetSpirit()));
        }
        if (owner)
            owner->AddScore(-1);
    } else if (unit->GetSide() == SideEvil && target.GetSide() == SideGood && owner) {
        owner->AddScore(1);
    }
}

// Everyone near, of any side, takes the blast, weaker with distance.
void svrUnitShootCommand::Explode(const kaServerUnit& vehicle) {
    const wkPoint3 centre = vehicle.GetWorldPosition();
    for (kaServerUnit* victim : UnitsAround(unit->GetCell())) {
        if (victim == &vehicle || IsUntouchable(*victim) || IsInside(*victim))
            continue;
        const float distance = WorldDistance(victim->GetWorldPosition(), centre);
        if (distance > kExplosionReach)
            continue;
        const float health = victim->GetHealth();
        const float hitPoints = health - Softened(kExplosionStrength / (2 * distance), *victim);
        if (hitPoints > 0) {
            SendAttributeChange(*victim, UnitAttribute::HitPoints, health, hitPoints);
            victim->SetHealth(hitPoints);
            g_scriptManager.OnUnitAttacked(-1, Id(*victim));
        } else {
            svrUnitBaseCommand::Kill(*victim, -1, -1);
        }
    }
}

std::vector<kaServerUnit*> svrUnitShootCommand::UnitsAround(UnitCell cell) const {
    std::vector<kaServerUnit*> found;
    wkIMap* map = Server().GetMap();
    if (!map)
        return found;
    const wkMapSize size = map->GetSize();
    const int32_t columns = static_cast<int32_t>(size.width + kSectorCells - 1) / kSectorCells;
    const int32_t rows = static_cast<int32_t>(size.height + kSectorCells - 1) / kSectorCells;
    const int32_t sectorX = cell.x / kSectorCells;
    const int32_t sectorY = cell.y / kSectorCells;
    // The map files each unit in the one sector of its cell, under an id that no other unit holds, so
    // no unit is listed twice.
    std::vector<wkIMapUnit*> sector;
    for (int32_t y = std::max(sectorY - 1, 0); y <= std::min(sectorY + 1, rows - 1); ++y) {
        for (int32_t x = std::max(sectorX - 1, 0); x <= std::min(sectorX + 1, columns - 1); ++x) {
            map->GetSectorUnits(sector, x, y);
            for (wkIMapUnit* listed : sector) {
                // The map lists units by their map interface; the registry gives the server unit.
                kaServerUnit* unit = FindUnit(listed->GetId());
                if (unit)
                    found.push_back(unit);
            }
        }
    }
    return found;
}
