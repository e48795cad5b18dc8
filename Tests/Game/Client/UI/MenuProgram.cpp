/*
 * Runs the whole client for tests and drives it as a player would, with clicks on windows found by
 * their path. StartProgram comes first, since the other helpers work through core and application.
 * StartTutorial then fires the menu's reaction and waits in InGame; Menu, MenuControl and
 * HudControl need the main window that this wait brings up.
 */
#include "MenuProgram.h"

#include "../App/EngineOnDisplay.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <stdexcept>

namespace Tests {

void MenuProgram::StartProgram() {
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, 1024, 768));
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
}

void MenuProgram::TearDown() {
    // The global is cleared before its object goes. The application is destroyed here, while the
    // core it runs on is still held by the fixture.
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
}

void MenuProgram::Click(const WK_UI::IWindow& window) {
    wkIWindowManager& manager = *core->GetWindowManager();
    const WK_UI::Rect rect = window.GetScreenRect();
    const int32_t x = rect.x + rect.width / 2;
    const int32_t y = rect.y + rect.height / 2;
    // The pointer is moved there before the button goes down, as with a real mouse. A window 100
    // wide at x 20 is clicked at 70.
    manager.OnMouseMove(x, y);
    manager.OnMouseButton(kMousePrimary, true, x, y);
    manager.OnMouseButton(kMousePrimary, false, x, y);
}

WK_UI::IWindow& MenuProgram::Control(const WK_UI::IWindow* root, const std::string& path) {
    WK_UI::IWindow* found = root ? root->FindChild(path) : nullptr;
    if (!found)
        throw std::runtime_error("no window " + path);
    return *found;
}

void InGameProgram::StartTutorial() {
    ASSERT_EQ(core->GetReactionRegistry()->Execute("StartTutorial", Ui().GetOptions()->GetWindowSet(),
                                                   WK_UI::Message()),
              1);
    ASSERT_TRUE(InGame());
}

bool InGameProgram::InGame() {
    // The display gets up to 2000 frames to appear; only then is the clock awaited, for up to 400
    // more.
    return FramesUntil([&] { return Ui().GetMainWindow() && Ui().GetMainWindow()->IsShown(); }, 2000) &&
           FramesUntil([&] { return application->GetGameSpeed() > 0.0; });
}

WK_UI::GameUI& InGameProgram::Ui() {
    return *application->GetGameUI();
}

WK_UI::InGameMenu& InGameProgram::Menu() {
    return *Ui().GetMainWindow()->GetInGameMenu();
}

WK_UI::IWindow& InGameProgram::MenuControl(const std::string& path) {
    return Control(Menu().GetWindow().get(), path);
}

WK_UI::IWindow& InGameProgram::HudControl(const std::string& path) {
    return Control(Ui().GetMainWindow()->GetWindow(), path);
}

bool InGameProgram::Visible(const WK_UI::IWindow& window) {
    return window.GetProperty(WK_UI::kPropertyVisible) == 1;
}

} // namespace Tests
