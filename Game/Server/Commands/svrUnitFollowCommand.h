// Follow a unit: keep close to it while it moves, and wait beside it while it stands. Ends when the
// target is gone or inside another unit, or when no path leads to it.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitFollowCommand final : public svrUnitBaseCommand {
public:
    svrUnitFollowCommand(kaServerUnit& unit, uint32_t targetId);
    svrUnitFollowCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Follow; }
    bool Start() override;
    bool Update() override;
    // A target that is gone when the game is read ends the command, as in play.
    void Serialize(wkIStream& stream) override;

private:
    // Milliseconds after which a moving follower plans anew.
    static constexpr uint32_t kReplanMs = 3000;
    // How much farther than `distance` a waiting follower lets its target go.
    static constexpr float kSlack = 1.5f;

    bool IsWithin(UnitCell a, UnitCell b, float reach) const;
    void Approach(const kaServerUnit& target);

    uint32_t targetId = kNoUnit;
    UnitCell targetCell;
    bool failed = false;
    bool near = false;
    bool reservedFlag = false;
    bool pathCleared = false;
    UnitCell ownReach;       // the follower's footprint half-sizes plus one
    UnitCell targetHalfSize; // the target's footprint half-sizes
    float distance = 0;      // cells
    uint32_t lastPlan = 0;   // game ms
};
