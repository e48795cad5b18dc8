// The program with its real interface on a hidden window, in a game whose world the test makes: the
// units come as the server's packets would bring them, applied as the network client applies them,
// and the interface hears of them through its own events. The test clicks the head-up display's
// controls where they are on screen, through the program's window procedure.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkGeometry.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Common/Net/kaNetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class kaRenderableUnit;

namespace WK_UI {
class GameUI;
}

namespace Tests {

class HudGame : public testing::Test {
protected:
    static constexpr uint8_t kGood = 1;
    static constexpr uint8_t kEvil = 2;
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 768;

    void SetUp() override;
    void TearDown() override;

    clClientHandler& Session() const { return *application->GetClientHandler(); }
    WK_UI::GameUI& Interface() const { return *application->GetGameUI(); }
    // The named control of the head-up display; throws when the layout lacks it.
    WK_UI::IWindow& Control(const std::string& name) const;
    // Visible up to its root, and enabled.
    static bool Shown(const WK_UI::IWindow& window);

    // A unit of the template as the server's create packet makes one.
    kaRenderableUnit& Place(const std::string& templateName, uint8_t owner, UnitCell cell);
    bool Apply(kaNetPacket packet) { return Session().ApplyWorldPacket(packet); }

    // A primary click in the middle of the window, then the frames that take it.
    void Click(const WK_UI::IWindow& window);
    // Frames of the program, each a tenth of a second of game time.
    void Frames(int count);

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;

private:
    void Button(int32_t x, int32_t y, bool down);
    uint32_t nextId = 100;
};

} // namespace Tests
