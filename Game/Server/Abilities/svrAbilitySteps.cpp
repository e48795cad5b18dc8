// The steps that the ability kinds share: the effect messages, spirit changes, the ability's own
// influence, area damage and the end of an angel.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Abilities/svrAbilityTargeting.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

constexpr int32_t kNoUnit = -1;

// Messages and events take signed ids, which leaves -1 free to mean no unit.
int32_t IdOf(const kaServerUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

} // namespace

// Uses `owner` without a test, which is why the send, spirit and damage steps return early when
// there is none.
svrServer& svrUnitBaseAbility::Server() const {
    return owner->GetServer();
}

void svrUnitBaseAbility::SendEffectStart(int32_t targetId, UnitCell cell) const {
    if (!owner)
        return;
    kaNetPacket packet;
    Server().SendToAll(BuildPackAbilityEffectStart(packet, IdOf(*owner), name, targetId, ToNet(cell)));
}

void svrUnitBaseAbility::SendEffectStop(int32_t targetId, UnitCell cell) const {
    if (!owner)
        return;
    kaNetPacket packet;
    Server().SendToAll(BuildPackAbilityEffectStop(packet, IdOf(*owner), name, targetId, ToNet(cell)));
}

// Turns a positive amount negative for an evil caster: 20 becomes -20, while -20 stays -20. For
// another side, or without an owner, the amount comes back unchanged.
float svrUnitBaseAbility::CasterAmount(float amount) const {
    const bool evil = owner && owner->GetSide() == SideEvil;
    return evil && amount > 0 ? -amount : amount;
}

void svrUnitBaseAbility::ChangeSpiritBy(kaServerUnit& unit, float amount) const {
    if (!owner)
        return;
    unit.ChangeSpirit(unit.GetSpirit() + amount, owner->GetOwner());
    kaNetPacket packet;
    // Reads the spirit back from the unit, so the clients get the value it really holds after the
    // change.
    Server().SendToAll(BuildPackUnitAttribute(packet, IdOf(unit), UnitAttribute::Spirit, unit.GetSpirit()));
}

void svrUnitBaseAbility::DrainSpirit(kaServerUnit& unit, float amount) const {
    if (!owner)
        return;
    // Stops at 0: draining 20 from a spirit of 15 leaves 0, not -5.
    const float spirit = std::max(unit.GetSpirit() - amount, 0.0f);
    unit.ChangeSpirit(spirit, owner->GetOwner());
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitAttribute(packet, IdOf(unit), UnitAttribute::Spirit, spirit));
    unit.SetRecruiter(owner->GetOwner());
}

// Looks the influence up under the ability's own name. False without an owner, templates or a
// clone, or when the unit does not take it.
bool svrUnitBaseAbility::ApplyOwnInfluence(kaServerUnit& unit) const {
    const kaInfluenceTemplateManager* influences = owner ? Server().GetInfluenceTemplates() : nullptr;
    auto influence = influences ? influences->CloneInfluence(name) : nullptr;
    return influence && unit.AddInfluence(std::move(influence), false);
}

void svrUnitBaseAbility::DealAreaDamage(kaServerUnit& unit, const wkPoint3& centre, float radius, float min,
                                        float max) const {
    if (!owner)
        return;
    const float reach = radius * kWorldUnitsPerCell;
    const float d = svrAbilityTargeting::Distance(unit.GetWorldPosition(), centre);
    // Damage falls in a straight line from `max` at the centre to `min` at the edge. With min 10,
    // max 30 and a unit halfway out, it is 10 + 20 x 0.5 = 20. The fraction is not clamped, so `d`
    // is expected to be at most `reach`, and `radius` above 0.
    const float health = unit.GetHealth() - min - (max - min) * (1.0f - d / reach);
    if (health <= 0) {
        Kill(unit, owner, IdOf(*owner), false);
        return;
    }
    unit.SetHealth(health);
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitAttribute(packet, IdOf(unit), UnitAttribute::HitPoints, health));
}

void svrUnitBaseAbility::EndAngel() const {
    if (!owner)
        return;
    // The effect is stopped first, while the angel is still there to be named as its source.
    SendEffectStop(kNoUnit, kaBaseUnit::kNoCell);
    Kill(*owner, owner, kNoUnit, false);
}

// The script hears of the death at once, but the kill itself is only scheduled, so `victim` is
// still usable when this returns. The event carries ids, not pointers.
void svrUnitBaseAbility::Kill(kaServerUnit& victim, const kaServerUnit* scriptKiller, int32_t killerId,
                              bool flag) const {
    const int32_t victimId = IdOf(victim);
    g_scriptManager.OnUnitKilled(victimId, scriptKiller ? IdOf(*scriptKiller) : kNoUnit, victim.IsDying());
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(victimId, killerId, flag));
}
