// A unit's special ability on the server: heal, bless, fireball, camouflage and the others. The ability
// catalogue keeps one prototype per name; each unit clones the ones its template lists and owns them.
// A starter (a player's request, a placed item, automatic use, a script) sets the owner and the target
// that the target kind asks for, then calls Start; the unit ticks the ability every server tick, which
// runs the active time and the cooldown:
//
//     ready (1) --Start--> active (2) --active time over--> Stop, over (3) --cooldown over--> ready (1)
//
// An ability with acttime 0 is permanent: it stays active until its unit leaves the game.
//
// A kind derives from this class directly, reads its parameters from the "server" element in its
// constructor (ReadChildValueFloat), returns its id from GetTypeId and a copy of itself from Clone, and
// is listed in the table of svrAbilityFactory.cpp. The steps the kinds share (target search, effect
// messages, spirit changes, area damage, the end of an angel) are the protected operations below,
// defined in svrAbilitySteps.cpp and svrAbilityTargeting.cpp.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>

class kaServerUnit;
class svrServer;
class svrUnitBaseCommand;
class wkIMap;
class wkIStream;
class wkServerAbilitiesManager;

namespace Xml {
class Element;
}

// The first child element of that name; its "value" attribute as a number. False, `out` unchanged, when
// the child or the attribute is missing or the attribute is no number.
bool ReadChildValueFloat(const Xml::Element& element, const char* child, float& out);
bool ReadChildValueInt(const Xml::Element& element, const char* child, int& out);

class svrUnitBaseAbility : public wkCommonUnitAbility {
public:
    // The common attributes of the "ability" element; permanent when acttime is 0.
    svrUnitBaseAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // Every field copied: the kinds' Clone.
    svrUnitBaseAbility(const svrUnitBaseAbility& other) = default;
    ~svrUnitBaseAbility() override;
    svrUnitBaseAbility& operator=(const svrUnitBaseAbility&) = delete;

    // wkCommonUnitAbility
    uint32_t GetTypeId() const override = 0;
    // The common record, the target cell, permanent, the target id, then the owner's and the target's
    // ids; reading looks both units up again and fails on an id the server does not know.
    void Serialize(wkIStream& stream) override;

    // A new object of the same kind with every field copied; the caller owns it. Null when memory runs
    // out (see CloneAs).
    virtual std::unique_ptr<svrUnitBaseAbility> Clone() const = 0;
    // A target for automatic use, from the units on `map` around `owner`; the base never finds one.
    virtual bool FindTarget(wkIMap& map, kaServerUnit& owner, kaServerUnit*& target, UnitCell& cell);
    // Applies the effect. The base starts the timers; the kinds whose effect a queued command carries
    // out leave that to the command (StartTimers). No caller reads the answer.
    virtual bool Start();
    // PackAbilityState to every player while the ability runs or its active time is over; nothing when
    // it is ready.
    virtual void SendState();
    // The effect's step while active; dt in seconds.
    virtual void Update(float /*dt*/) {}
    // Ends the effect: the active time ran out or the unit leaves the game.
    virtual void Stop() {}

    // Once a server tick from the owning unit: the active time, then the cooldown.
    void Tick(float dt);
    // The timers of a use begin, and the scripts hear of it.
    void StartTimers();
    // The unit of that id left the game (resolve false: the target is dropped) or was replaced under the
    // same id (resolve true: the target is looked up again). Whatever the target kind.
    void RebindTarget(int32_t unitId, bool resolve);
    void StopIfActive();
    void SetTargetUnit(kaServerUnit* unit);
    void SetTargetPoint(UnitCell cell) { targetCell = cell; }
    void SetOwner(kaServerUnit* unit) { owner = unit; }

    kaServerUnit* GetOwner() const { return owner; }
    kaServerUnit* GetTargetUnit() const { return targetUnit; }
    int32_t GetTargetUnitId() const { return targetUnitId; }
    UnitCell GetTargetCell() const { return targetCell; }
    bool IsPermanent() const { return permanent; }
    bool IsActive() const { return state == static_cast<uint32_t>(AbilityState::Active); }
    AbilityTarget GetTargetKind() const { return static_cast<AbilityTarget>(targetKind); }
    wkServerAbilitiesManager* GetManager() const { return manager; }

protected:
    // Clone with the kind's copy constructor; null when memory runs out.
    template <typename Kind>
    static std::unique_ptr<svrUnitBaseAbility> CloneAs(const Kind& kind);

    // The shared steps (svrAbilitySteps.cpp). They need an owner; each does nothing without one.

    // The server the owner belongs to.
    svrServer& Server() const;
    // PackAbilityEffectStart or Stop with the owner, the ability's name as the effect, the target id (-1
    // for none) and the cell (kNoCell for none), to every player.
    void SendEffectStart(int32_t targetId, UnitCell cell) const;
    void SendEffectStop(int32_t targetId, UnitCell cell) const;
    // Clears the owner's commands and queues: go to the target to within `distance`, stop, `action`.
    void QueueApproach(const kaServerUnit& target, float distance,
                       std::unique_ptr<svrUnitBaseCommand> action);
    // The amount as the caster gives it: a positive amount turns negative for an evil owner.
    float CasterAmount(float amount) const;
    // The unit's spirit moves by the amount on behalf of the owner's player, and every client hears it.
    void ChangeSpiritBy(kaServerUnit& unit, float amount) const;
    // The spirit falls by the amount (not below 0), the owner's player becomes its recruiter.
    void DrainSpirit(kaServerUnit& unit, float amount) const;
    // The influence of the ability's own name goes onto the unit; false when there is none or the unit
    // refused it.
    bool ApplyOwnInfluence(kaServerUnit& unit) const;
    // Hit points fall from `max` at the centre to `min` at `radius` cells, no draw, no armour; at 0 or
    // below the unit is killed by the owner.
    void DealAreaDamage(kaServerUnit& unit, const wkPoint3& centre, float radius, float min, float max) const;
    // The scripts hear of the death (the killer as `scriptKiller`, null for none), then the unit's death
    // is scheduled with `killerId` (-1 for none) and `flag` for the clients.
    void Kill(kaServerUnit& victim, const kaServerUnit* scriptKiller, int32_t killerId, bool flag) const;
    // The angel that uses this ability ends its effect and dies.
    void EndAngel() const;

    // The shared searches (svrAbilityTargeting.cpp).

    // Each unit filed in the 3 x 3 sectors around the cell, once; the visit tests the radius itself.
    void ScanArea(UnitCell centre, const std::function<void(kaServerUnit&)>& visit) const;
    // For a building or a vehicle each unit inside that still exists, otherwise the unit itself.
    void ForOccupants(kaServerUnit& unit, const std::function<void(kaServerUnit&)>& step) const;

    kaServerUnit* owner = nullptr;
    kaServerUnit* targetUnit = nullptr;
    UnitCell targetCell = {0, 0};
    bool permanent = false;
    int32_t targetUnitId = -1;
    wkServerAbilitiesManager* manager;
};

template <typename Kind>
std::unique_ptr<svrUnitBaseAbility> svrUnitBaseAbility::CloneAs(const Kind& kind) {
    try {
        return std::make_unique<Kind>(kind);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
