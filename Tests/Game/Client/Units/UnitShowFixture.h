// A running game as the player sees and hears it: the application object with its catalogues and the
// test map, a hidden window on the virtual display, and a loopback audio device that mixes only when the
// test listens. Two players, good (1, the local one) and evil (2). World packets are applied as the
// network client applies them at a tick, built by the server's own builders.
#pragma once

#include "Engine/Audio/wkAudioDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Net/kaNetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tests {

// The test map's players as the client's session knows them: good (1, the local one) and evil (2).
inline constexpr uint8_t kGoodPlayer = 1;
inline constexpr uint8_t kEvilPlayer = 2;

// Adds the two players to the session, makes the good one local and starts the test map's level; a
// failure ends the test.
void StartTestLevel(clClientHandler& session);
// A unit of the template with that id as the server's create packet makes one, alive; throws when the
// session makes none.
kaRenderableUnit& PlaceUnit(clMain& application, uint32_t id, const std::string& templateName, uint8_t owner,
                            UnitCell cell);

class UnitShow : public testing::Test {
protected:
    static constexpr uint8_t kGood = kGoodPlayer;
    static constexpr uint8_t kEvil = kEvilPlayer;

    void SetUp() override;
    void TearDown() override;

    clClientHandler& Session() const { return *g_main->GetClientHandler(); }
    // A unit of the template as the server's create packet makes one, alive.
    kaRenderableUnit& Place(const std::string& templateName, uint8_t owner, UnitCell cell);
    // The test map's first placed building, the counting house, bound to its map object for the owner.
    kaRenderableUnit& PlaceBuilding(uint8_t owner);
    bool Apply(kaNetPacket packet) { return Session().ApplyWorldPacket(packet); }
    // The camera high above the ground point, looking down on it.
    void LookAt(UnitCell cell);
    // Moves the game clock on by `seconds` and runs one frame: the program's update, the session's, and
    // the drawing of the world's overlays and of the effects.
    void Frame(double seconds);
    // The level (root mean square) of what the speakers give out over the next stretch.
    float Listen(double seconds);

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
    wkIGraphicsDevice* device = nullptr;
    // Owned by the core's sound system; null when OpenAL gives no loopback device.
    wkAudioDevice* speakers = nullptr;

private:
    uint32_t nextId = 100;
};

} // namespace Tests
