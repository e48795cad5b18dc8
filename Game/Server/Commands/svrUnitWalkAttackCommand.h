// Attack-move: walk or run to a cell and take on the enemies met on the way. An enemy in view replaces
// the walk by a shoot command and a fresh attack-move to the same cell; the goal reached, or no way to
// it, ends it.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitWalkAttackCommand final : public svrUnitBaseCommand {
public:
    svrUnitWalkAttackCommand(kaServerUnit& unit, UnitCell cell, bool run);
    svrUnitWalkAttackCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::WalkAttack; }
    bool Start() override;
    bool Update() override;
    void OnEvent(UnitCommandEvent event, uint32_t argument) override;
    void Serialize(wkIStream& stream) override;

private:
    // Game ms between two looks around, and the most by which a look is put off beyond that.
    static constexpr int32_t kScanMs = 2000;
    static constexpr uint32_t kScanJitterMs = 1000;

    // True when an enemy in view was found, whatever was queued for it.
    bool ScanForEnemy();
    bool IsEnemyInView(const kaServerUnit& other) const;

    UnitCell targetCell;
    bool finished = false;
    bool run = false;
    bool moveIssued = false;
    bool pathCleared = false;
    uint32_t lastScan = 0; // game ms; may lie ahead of now, putting the next look off
    uint32_t sectorColumns = 0, sectorRows = 0;
    float viewRange2 = 0; // squared cells
};
