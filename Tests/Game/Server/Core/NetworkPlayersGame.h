// A server on the test map whose ticks the test turns, with two network players that record what they
// are sent: good (1) and evil (2), each on the side of its id.
#pragma once

#include "Tests/Support/Simulation/SimulationTest.h"

namespace Tests {

class NetworkPlayersGame : public SimulationTest {
protected:
    void SetUp() override {
        ASSERT_NE(MakeServer(), nullptr);
        good = &AddPlayer(1, 1, static_cast<uint32_t>(PlayerType::Network));
        evil = &AddPlayer(2, 2, static_cast<uint32_t>(PlayerType::Network));
    }
    // The unit's id as the server's schedule takes it.
    static int32_t Id(const kaServerUnit& unit) { return static_cast<int32_t>(unit.GetId()); }

    RecordingPlayer* good = nullptr;
    RecordingPlayer* evil = nullptr;
};

} // namespace Tests
