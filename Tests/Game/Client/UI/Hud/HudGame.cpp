/*
 * Runs the real client on a test level and plays the mouse for HUD tests. SetUp opens the engine
 * with a held clock, starts the application and enters the game; tests then place units and click
 * controls. Clicks enter through WindowProc like the platform's own events, and Frames moves time
 * on and updates the application, so nothing advances between calls.
 */
#include "HudGame.h"

#include "../HudLookup.h"

#include "../../App/EngineOnDisplay.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Platform/Window.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Game/Client/Units/UnitShowFixture.h"

namespace Tests {

namespace {

constexpr int32_t kLeftButton = 1;
constexpr double kFrameSeconds = 0.1;

} // namespace

void HudGame::SetUp() {
    wkIGraphicsDevice* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, kWidth, kHeight, EngineClock::Held));
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ASSERT_TRUE(application->PreloadResources());
    ASSERT_NO_FATAL_FAILURE(StartTestLevel(Session()));
    ASSERT_TRUE(Session().EnterGame());
    Frames(2);
    ASSERT_NE(Interface().GetMainWindow(), nullptr);
    ASSERT_TRUE(Interface().GetMainWindow()->IsShown());
}

// Each global is cleared before its object is destroyed, and the application goes before the
// engine core it runs on.
void HudGame::TearDown() {
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    core.reset();
}

WK_UI::IWindow& HudGame::Control(const std::string& name) const {
    return HudControl(Interface(), name);
}

bool HudGame::Shown(const WK_UI::IWindow& window) {
    return ShownAndEnabled(window);
}

kaRenderableUnit& HudGame::Place(const std::string& templateName, uint8_t owner, UnitCell cell) {
    // The running id gives each placed unit a number of its own.
    return PlaceUnit(*application, nextId++, templateName, owner, cell);
}

void HudGame::Button(int32_t x, int32_t y, bool down) {
    Platform::WindowEvent event;
    event.type = Platform::WindowEventType::MouseButton;
    event.x = x;
    event.y = y;
    event.button = kLeftButton;
    event.down = down;
    WindowProc(event);
}

void HudGame::Click(const WK_UI::IWindow& window) {
    ASSERT_TRUE(Shown(window)) << window.GetName() << " is not there to click";
    const WK_UI::Rect rect = window.GetScreenRect();
    const int32_t x = rect.x + rect.width / 2;
    const int32_t y = rect.y + rect.height / 2;
    // The pointer is moved to the control's centre before the press; a control at x 100 and 51
    // wide is hit at 125.
    Platform::WindowEvent move;
    move.type = Platform::WindowEventType::MouseMove;
    move.x = x;
    move.y = y;
    WindowProc(move);
    Button(x, y, true);
    Button(x, y, false);
    Frames(2);
}

void HudGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        core->GetTimer()->Advance(kFrameSeconds);
        application->Update();
    }
}

} // namespace Tests
