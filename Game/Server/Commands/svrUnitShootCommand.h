// Attack a unit: come into range (or next to it, for a melee unit), keep attacking, time the shots and
// resolve each hit: damage to the target and to the units around it, death with the side's spirit and
// score, and the call for help of the victim's comrades. The attack orders of the players, the automatic
// attack, the patrol, the attack-move, scripts and influences all create it.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <vector>

struct wkPoint3;

class svrUnitShootCommand final : public svrUnitBaseCommand {
public:
    // `pursue`: the unit may walk after a target out of its line of fire. A scroll, and a building or
    // vehicle for a melee unit, are no targets: such a command is finished at once.
    svrUnitShootCommand(kaServerUnit& unit, uint32_t targetId, bool pursue);
    svrUnitShootCommand() = default;
    // The unit no longer shoots at anyone.
    ~svrUnitShootCommand() override;

    UnitCommandType GetType() const override { return UnitCommandType::Shoot; }
    // False for a target that is gone and for an airborne vehicle without crew.
    bool Start() override;
    bool Update() override;
    void OnEvent(UnitCommandEvent event, uint32_t argument) override;
    void Serialize(wkIStream& stream) override;

    uint32_t GetTargetId() const { return targetId; }

private:
    // Milliseconds after which a unit chasing a moving target plans anew.
    static constexpr uint32_t kChaseReplanMs = 3000;
    // Chase attempts toward a standing target after which the unit gives up.
    static constexpr uint32_t kPursueAttempts = 2;

    void UpdateRanged(kaServerUnit& target);
    void UpdateMelee(kaServerUnit& target);
    void BeginAttack(const kaServerUnit& target);
    void ChaseRanged(kaServerUnit& target);
    // Walks toward the target when one of the cells around it has a path; false when it cannot.
    bool Approach(kaServerUnit& target, bool probeNeighbours);
    void ReplanWhileChasing(const kaServerUnit& target);
    void GiveUp(const kaServerUnit& target);
    void RecordUnreachable(const kaServerUnit& target);
    // Whether the wait drawn afresh this tick has passed since the last shot.
    bool IsShotDue();
    void SendBurst() const;

    // The resolution of one shot.
    void Fire(kaServerUnit& target);
    void HurtAround(const kaServerUnit& target);
    void CallForHelp(const kaServerUnit& target);
    void Kill(kaServerUnit& target);
    void RewardKill(const kaServerUnit& target);
    void Explode(const kaServerUnit& vehicle);
    // The units of the 3 x 3 sectors around the cell's sector, each once.
    std::vector<kaServerUnit*> UnitsAround(UnitCell cell) const;

    uint32_t targetId = kNoUnit;
    uint32_t lastShotTime = 0;  // game ms of the last shot, or of the start of the attack
    uint32_t lastChaseTime = 0; // game ms
    bool melee = false;
    bool finished = false;
    float range = 0; // cells
    bool pursue = true;
    float splash = 0;       // cells; 0 none
    float shotInterval = 0; // ms
    uint32_t pursueFails = 0;
};
