// Walk up to a unit: the approach before an entry, a purchase, an upgrade paid on entry or an ability's
// action. Ends when the target is reached, gone or inside another unit, or when no way leads to it; a
// failed approach empties the unit's queue, so that the action queued after it never runs.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitEnterToCommand final : public svrUnitBaseCommand {
public:
    // `distance` in cells beyond touching; the orders pass 1, abilities their own reach.
    svrUnitEnterToCommand(kaServerUnit& unit, uint32_t targetId, bool runFlag, float distance);
    svrUnitEnterToCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::EnterTo; }
    bool Start() override;
    bool Update() override;
    void OnEvent(UnitCommandEvent event, uint32_t argument) override;
    void Serialize(wkIStream& stream) override;

    uint32_t GetTargetId() const { return targetId; }
    bool HasArrived() const { return arrived; }

private:
    // Plans toward a standing target after which the approach gives up.
    static constexpr uint32_t kMaxReplans = 10;
    // Cells of the ring around a building's box, in units of the walker's reach.
    static constexpr int16_t kAreaMargin = 2;

    void ComputeArea(const kaServerUnit& target);
    bool IsReached(const kaServerUnit& target);
    bool UsesArea(const kaServerUnit& target) const;
    bool Plan(const kaServerUnit& target);
    void Fail();

    uint32_t targetId = kNoUnit;
    UnitCell targetCell;
    bool arrived = false;
    bool runFlag = false;
    bool reservedFlag = false;
    bool pathCleared = false;
    UnitCell ownReach;       // the walker's footprint half-sizes plus one
    UnitCell targetHalfSize; // the target's footprint half-sizes; 0 when the area is used
    float distance = 0;      // cells
    uint32_t lastPlan = 0;   // game ms
    uint32_t replans = 0;
    // The cells around a building from which it counts as reached, exclusive bounds.
    int16_t areaX0 = 0, areaY0 = 0, areaX1 = 0, areaY1 = 0;
};
