// The real program on a hidden window between the start-up and a game: the shipped in-game layout on
// screen for a mission of the story, the session's requests going to a far end that the test plays,
// and a loopback audio device, so that voices play. The test is the player's hands: it clicks the
// layout's controls where they are on screen and moves the clock on, frame by frame.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Tests/Game/Client/Net/Support/ScriptedServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class clClientHandler;

namespace WK_UI {
class GameUI;
}

namespace Tests {

class MissionFixture : public testing::Test {
protected:
    static constexpr const char* kFirstMission = "lantern_gate.xml";

    void SetUp() override;
    void TearDown() override;

    clClientHandler& Session() const;
    WK_UI::GameUI& Interface() const;
    // The named window of the in-game layout; throws when it lacks one.
    WK_UI::IWindow& Control(const std::string& name) const;
    static bool Shown(const WK_UI::IWindow& window);

    // A map of the flow, as the login names it; the in-game layout loads anew for it.
    void EnterMission(const std::string& map);
    // Frames of the interface after `ms` milliseconds each.
    void Frames(int count, int32_t ms = 16);
    // A primary click in the middle of the window, through the window manager; true when taken.
    bool Click(const WK_UI::IWindow& window);
    bool Press(int32_t scanCode);

    // The far end's view: what the client sent since the last call.
    struct ClientEvent {
        uint8_t code;
        uint32_t value;
    };
    std::vector<ClientEvent> TakeClientEvents();
    // The last list of active hints sent since the last call, and how many lists came.
    std::vector<uint32_t> TakeActiveHints(int* lists = nullptr);
    int TakePauseRequests();

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
    ScriptedServer far;
    std::unique_ptr<clClientNet> net;

private:
    std::vector<std::vector<uint8_t>> TakeFrames();
    std::vector<std::vector<uint8_t>> taken;
};

} // namespace Tests
