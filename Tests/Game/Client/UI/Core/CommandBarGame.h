// The real program on a hidden window, playing a single-player game on the command bar's map against
// its real server: the test is the player's hands. It clicks the head-up display's controls where they
// are on screen and the map where a unit or a spot shows, through the program's own window procedure,
// and watches the world the server sends back.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkGeometry.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class clClientHandler;
class kaRenderableUnit;

namespace WK_UI {
class GameUI;
}

namespace Tests {

class CommandBarGame : public testing::Test {
protected:
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 768;

    void SetUp() override;
    void TearDown() override;

    clClientHandler& Session() const;
    WK_UI::GameUI& Interface() const;
    // The named control of the head-up display; fails the test when the layout lacks it.
    WK_UI::IWindow& Control(const std::string& name) const;
    static bool Shown(const WK_UI::IWindow& window);
    // The units the session knows, by template and owner, for a failure's message.
    std::string Roster() const;

    // The local side's first unit of that template, or of another owner with `owner`; null when none.
    kaRenderableUnit* FindOwn(const std::string& templateName) const;
    kaRenderableUnit* FindAny(const std::string& templateName) const;
    kaRenderableUnit* Unit(uint32_t id) const;

    // Clicks through the window procedure: a control in its middle, a unit where its model shows, a
    // ground cell. Each is followed by frames enough for the program to take it.
    void Click(const WK_UI::IWindow& window, bool secondary = false);
    // ... or at a point of it, given as fractions of its width and height from its top left.
    void ClickAt(const WK_UI::IWindow& window, float across, float down, bool secondary = false);
    void ClickUnit(const kaRenderableUnit& unit, bool secondary = false);
    void ClickCell(int16_t x, int16_t y, bool secondary = false);
    // A key pressed or let go, by the window's scan code, through the window procedure.
    void Key(int32_t scanCode, bool down);
    // Selects the unit by a click on it; true when it leads the selection. A busy machine can draw the
    // frame that the click lands in before the view has settled on the unit, so a player's second
    // click is allowed, and a third.
    bool Select(const kaRenderableUnit& unit);
    // Looks straight down at the cell from high enough to see the street.
    void LookAt(int16_t x, int16_t y);

    // Whether the screen shows the message catalogue's text of that message.
    bool Told(int message) const;

    // Draws a frame and keeps it in the build folder's screenshots.
    void SaveScreenshot(const std::string& name);

    // Frames until the condition holds; false when it never does within the real time given.
    bool FramesUntil(const std::function<bool()>& condition, int milliseconds = 15000);
    void Frames(int count);

    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;

private:
    void Button(int32_t x, int32_t y, int32_t button, bool down);
    bool ScreenPoint(const wkPoint3& point, int32_t& x, int32_t& y) const;
};

} // namespace Tests
