// Put an influence on a unit: the burning touch and the poison. Acts in Start, once the user stands at
// the target; an influence that the templates lack does nothing.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitTouchCommand final : public svrUnitBaseCommand {
public:
    svrUnitTouchCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName,
                        std::string influenceName);
    svrUnitTouchCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Touch; }
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
    std::string influenceName;
};
