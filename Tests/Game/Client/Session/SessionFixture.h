// The game session of a running game on the real engine core, without a window: the application object
// with its catalogues, the test map loaded, and two players, good (1, the local one) and evil (2). The
// test applies world packets as the network client does at a tick, built by the server's own builders.
#pragma once

#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Net/kaNetPacket.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tests {

inline constexpr uint8_t kGood = 1;
inline constexpr uint8_t kEvil = 2;
// Templates: good infantry with a view range of 9, evil infantry, a town building with 6.
inline constexpr uint32_t kSoldier = 1;
inline constexpr uint32_t kThug = 100;
inline constexpr uint32_t kBuilding = 250;

class SessionTest : public testing::Test {
protected:
    SessionTest();
    ~SessionTest() override;

    clClientHandler& Session() const { return *g_main->GetClientHandler(); }
    // Applies one world packet, read from the start of its payload.
    bool Apply(kaNetPacket packet) { return Session().ApplyWorldPacket(packet); }
    // A unit as the server announces it, alive (the record's health is above 0).
    kaRenderableUnit& Create(uint8_t owner, uint32_t id, uint32_t templateId, UnitCell cell,
                             int32_t containerId = -1);
    // The session's visibility counter at a cell.
    uint16_t Seen(UnitCell cell) const { return Session().GetVisibility(cell.y, cell.x); }
    // Moves the game clock on and runs one frame of the session.
    void Frame(double seconds);

    wkCore core;
    std::unique_ptr<clMain> application;
};

} // namespace Tests
