// Jump next to a teleport of the unit's own player, after the walk up to it.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitTeleportCommand final : public svrUnitBaseCommand {
public:
    svrUnitTeleportCommand(kaServerUnit& unit, uint32_t teleportId)
        : svrUnitBaseCommand(unit), targetId(teleportId) {}
    svrUnitTeleportCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Teleport; }
    // A foreign teleport building or vehicle tells the owner so; a teleport that is gone does nothing.
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    // Where, from the teleport's cell, the unit comes out.
    static constexpr int16_t kExitOffset = 10;

    uint32_t targetId = kNoUnit;
};
