// A unit that a side commands: soldiers, specialists, vehicles, turrets, angels and demons. Besides its
// orders it acts on its own twice a second: a melee unit uses its abilities when its player allows
// automatic use, a ranged one attacks enemies that come into view while it is aggressive. It also
// recovers on its own from walks that were blocked or found no path: it waits, looks again and plans
// anew, until it has failed 50000 times in a row.
#pragma once

#include "Game/Server/Units/kaServerUnit.h"

class kaServerControllableUnit final : public kaServerUnit {
public:
    // The failed plans in a row after which a unit gives up its walk.
    static constexpr uint32_t kGiveUpAfter = 50000;

    kaServerControllableUnit(svrServer& server, wkICore* core, const kaUnitTemplate* unitTemplate,
                             uint32_t id, wkIEntity* entity, wkIMap* map);

    ServerUnitClass GetUnitClass() const override { return ServerUnitClass::Controllable; }
    void StepAlongPath(bool running) override;
    // Also a unit standing on the next cells of the path; a vehicle asks it to step aside.
    bool IsPathBlocked() override;
    void Think(float dt) override;
    void OnPathFailed() override;
    // The server unit's record, then the timers of acting alone.
    void Serialize(wkIStream& stream) override;

private:
    // Whether the half-second think may act: the unit stands free, outside, and has nothing to do.
    bool MayActOnItsOwn() const;
    void UseAbilitiesOnItsOwn(float dt);
    void AttackOnItsOwn();
    // The first enemy in view, in sector order, or null.
    kaServerUnit* FindEnemyInView() const;
    void Recover();
    void RecoverFromBlock();
    void GiveUpIfHopeless();

    float waitTimer = 0;    // seconds before the next recovery attempt
    uint32_t retry = 0;     // pending recovery attempts
    float thinkTimer = 0;   // seconds toward the next half-second think
    float abilityTimer = 0; // seconds before the next automatic ability use
    bool medic = false;     // automatic abilities come quicker
};
