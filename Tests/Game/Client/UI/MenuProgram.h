// The real application on a hidden 1024 x 768 window of the test's display, with its main menu up:
// where the tests of the program's menus, dialogs and lobby start. InGameProgram goes on from there into
// the tutorial game, against its real server.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/clMain.h"
#include "Platform/Sleep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace WK_UI {
class GameUI;
class InGameMenu;
} // namespace WK_UI

namespace Tests {

class MenuProgram : public testing::Test {
protected:
    // Makes the core, its device and the application, and shows the main menu; a failure ends the test.
    void StartProgram();
    void TearDown() override;

    // A primary click in the middle of the window, as the player's pointer gives it.
    void Click(const WK_UI::IWindow& window);

    // Frames until the condition holds; false when it never does or the program ends.
    template <typename Condition>
    bool FramesUntil(Condition condition, int frames = 400) {
        for (int i = 0; i < frames && !condition(); ++i) {
            if (!application->Update())
                return condition();
            Platform::Sleep(5);
        }
        return condition();
    }

    // The window at that path below the root; a missing one throws, which fails the test.
    static WK_UI::IWindow& Control(const WK_UI::IWindow* root, const std::string& path);

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clMain> application;
};

class InGameProgram : public MenuProgram {
protected:
    // Starts the tutorial from the main menu and waits until its game runs; a failure ends the test.
    void StartTutorial();
    // The game's display is up and its clock runs.
    bool InGame();

    WK_UI::GameUI& Ui();
    WK_UI::InGameMenu& Menu();
    WK_UI::IWindow& MenuControl(const std::string& path);
    WK_UI::IWindow& HudControl(const std::string& path);
    static bool Visible(const WK_UI::IWindow& window);
};

} // namespace Tests
