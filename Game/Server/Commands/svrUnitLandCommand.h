// An aircraft lands or lifts off. While under way it stands in StateManoeuvring, which the orders of the
// players leave alone; a lift-off takes a third of the time.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

class svrUnitLandCommand final : public svrUnitBaseCommand {
public:
    // `seconds` of a landing; `waitingUnitId` wants to board once it has landed (kNoUnit none).
    svrUnitLandCommand(kaServerUnit& unit, bool lift, float seconds, uint32_t waitingUnitId)
        : svrUnitBaseCommand(unit), lift(lift), timeRemaining(seconds), waitingUnitId(waitingUnitId) {}
    svrUnitLandCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Land; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;
    uint32_t GetWaitingUnitId() const { return waitingUnitId; }

private:
    static constexpr float kLiftSpeedUp = 3.0f;

    // Whether another unit stands in the unit's landing area.
    bool IsAreaTaken() const;
    void LetWaitingUnitBoard() const;
    void SendState(bool done, bool occupied) const;

    bool lift = false;
    float timeRemaining = 0; // seconds
    uint32_t waitingUnitId = kNoUnit;
};
