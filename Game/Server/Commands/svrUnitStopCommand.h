// Stop where the unit stands. It occupies the unit for the one tick after its start.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitStopCommand final : public svrUnitBaseCommand {
public:
    explicit svrUnitStopCommand(kaServerUnit& unit) : svrUnitBaseCommand(unit) {}
    svrUnitStopCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Stop; }
    bool Start() override;
};
