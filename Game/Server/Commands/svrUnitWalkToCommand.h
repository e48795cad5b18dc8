// Walk or run to a cell: the move order of the players, and the walks of scripts, production and other
// commands. The end of the path, or a stop, ends it.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitWalkToCommand final : public svrUnitBaseCommand {
public:
    svrUnitWalkToCommand(kaServerUnit& unit, UnitCell cell, bool run);
    svrUnitWalkToCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::WalkTo; }
    // Plans at once when the unit's pace allows it; no path tells the owner and ends the walk.
    bool Start() override;
    bool Update() override;
    void OnEvent(UnitCommandEvent event, uint32_t argument) override;
    void Serialize(wkIStream& stream) override;

private:
    // Cells that a unit that cannot move by itself is pushed before its walk ends.
    static constexpr int32_t kDriftLimit = 10;

    bool CanSetOffNow() const;

    UnitCell targetCell;
    UnitCell startCell;
    bool finished = false;
    bool run = false;
    bool moveIssued = false;
    bool pathCleared = false;
    bool updateSeen = false;
};
