// "every": the script's clock. It holds at the server tick at which its interval of game time has passed,
// and the next interval counts from that tick; time beyond the interval is not carried over. With the
// delay mode the first interval counts from the first test rather than from the load, and the first
// skips completed intervals are false. The not flag has no effect. The only condition of the tick event,
// and the only one with state of its own in the saved game.
//
// The game speed acts twice, and stays so, since missions are timed with it: the timer runs on the game
// timer, whose time already passes at the game speed, and takes the game speed as its own speed too. At speed
// s an interval passes s squared times as fast as real time: 4 s at speed 2 take 1 real second; at speed 1 it
// is real seconds, at speed 0 (paused) it stands.
#pragma once

#include "Game/Common/Util/kaScaledTimer.h"
#include "Game/Server/Script/svrScriptCondition.h"

#include <cstdint>
#include <optional>

class svrScriptConditionEvery final : public svrScriptCondition {
public:
    // The timer follows the game timer of the manager's server, which must be known by then.
    svrScriptConditionEvery();
    // second (seconds of game time), delay_mode, skips; restarts the timer.
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;
    // After the children: the delay mode (u8), the skips left (i32), the timer's total (f64, seconds in
    // the current interval) and speed (f64).
    void Serialize(wkIStream& stream) override;

private:
    // Brings the timer up to the game timer's speed and time.
    void Follow();

    float second = 0.0f;
    // Empty without a server.
    std::optional<kaScaledTimer> timer;
    bool delayMode = false;
    int32_t skips = 0;
};
