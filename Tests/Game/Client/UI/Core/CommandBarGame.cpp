/*
 * Runs the whole client in the test's process and plays it with made-up window events. SetUp opens
 * the engine, starts the application and a single-player game, and waits until the units have
 * arrived and the game runs fast. The clicks aim the camera where needed, work out a pixel, pass
 * button events to WindowProc and then run a few frames, so that the program can act on them.
 * Results are read back from the session and the interface, mostly through FramesUntil, since the
 * server answers some frames later. The fixture owns the core and the application, and the globals
 * g_core and g_main have to be cleared before those go.
 */
#include "CommandBarGame.h"

#include "../HudLookup.h"

#include "../../App/EngineOnDisplay.h"
#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Platform/Sleep.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <chrono>

namespace Tests {

namespace {

constexpr const char* kMap = "command_bar.xml";
constexpr int32_t kLeftButton = 1;
constexpr int32_t kRightButton = 3;
// World units of a cell, and the camera's height over the street.
constexpr float kCell = 10.0f;
constexpr float kCameraHeight = 260.0f;
constexpr float kGameSpeed = 8.0f;

} // namespace

// The order matters: the application is initialised with the window of the engine's device, so the
// engine opens first, and the main menu is up and updated once before the game starts. A fatal
// failure inside OpenEngine returns from that function alone, so the macro around it is what stops
// SetUp.
void CommandBarGame::SetUp() {
    wkIGraphicsDevice* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, kWidth, kHeight));
    application = std::make_unique<clMain>("");
    g_main = application.get();
    ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    application->GetClientHandler()->SetMapFileName(kMap);
    ASSERT_TRUE(application->StartGame(false, clMain::GameSinglePlayer, kMap));
    // The units come from the server some frames after the start. Tests dereference
    // FindOwn("Builder") and FindAny("NeutralShop") without a check, so both must be there before
    // a test body runs.
    ASSERT_TRUE(FramesUntil([&] {
        WK_UI::MainIngameWnd* hud = Interface().GetMainWindow();
        return hud && hud->IsShown() && FindOwn("Builder") && FindAny("NeutralShop");
    })) << "the game starts with the side's units: "
        << Roster();
    // The builders' work takes minutes of game time; the game runs faster for the test, as a cheat.
    Cfg::FindVar<bool>("g_cheats_enabled")->Set(true);
    application->GetConnectionManager()->GetNetworkClient()->SendGameSpeedRequest(kGameSpeed);
    // The speed is a request to the server, so the test waits until the client reports it. The
    // exact comparison holds because 8 has an exact float value.
    ASSERT_TRUE(FramesUntil([&] { return application->GetGameSpeed() == kGameSpeed; }));
}

// Takes things down in the reverse order of SetUp: the application goes while the engine still
// exists, and each global is cleared before its object is destroyed.
void CommandBarGame::TearDown() {
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    core.reset();
}

// Copes with a missing display and with units without a template, since it also explains a game
// that failed to start. A unit reads as template/owner, such as "Soldier/0".
std::string CommandBarGame::Roster() const {
    std::string roster = Interface().GetMainWindow() ? "display up;" : "no display;";
    for (const auto& [id, unit] : Session().GetUnits())
        roster += " " + (unit->GetTemplate() ? unit->GetTemplate()->name : std::string("?")) + "/" +
                  std::to_string(unit->GetOwner());
    for (const clScreenMessage& line : Session().GetScreenMessages())
        roster += "; \"" + line.text + "\"";
    return roster + " (local " + std::to_string(Session().GetLocalSlot()) + ")";
}

clClientHandler& CommandBarGame::Session() const {
    return *application->GetClientHandler();
}

WK_UI::GameUI& CommandBarGame::Interface() const {
    return *application->GetGameUI();
}

WK_UI::IWindow& CommandBarGame::Control(const std::string& name) const {
    return HudControl(Interface(), name);
}

bool CommandBarGame::Shown(const WK_UI::IWindow& window) {
    return ShownAndEnabled(window);
}

// Gives the first match in the session's own order, so with several units of a template the caller
// cannot choose which. The session keeps ownership of the unit.
kaRenderableUnit* CommandBarGame::FindOwn(const std::string& templateName) const {
    for (const auto& [id, unit] : Session().GetUnits())
        if (unit->GetOwner() == Session().GetLocalSlot() && unit->GetTemplate() &&
            unit->GetTemplate()->name == templateName)
            return unit.get();
    return nullptr;
}

// The owner is not looked at, so a unit of the local side matches as well. Neutral buildings are
// told apart by their template names.
kaRenderableUnit* CommandBarGame::FindAny(const std::string& templateName) const {
    for (const auto& [id, unit] : Session().GetUnits())
        if (unit->GetTemplate() && unit->GetTemplate()->name == templateName)
            return unit.get();
    return nullptr;
}

kaRenderableUnit* CommandBarGame::Unit(uint32_t id) const {
    return Session().FindUnit(id);
}

void CommandBarGame::Button(int32_t x, int32_t y, int32_t button, bool down) {
    Platform::WindowEvent event;
    event.type = Platform::WindowEventType::MouseButton;
    event.x = x;
    event.y = y;
    event.button = button;
    event.down = down;
    WindowProc(event);
}

void CommandBarGame::Click(const WK_UI::IWindow& window, bool secondary) {
    ClickAt(window, 0.5f, 0.5f, secondary);
}

// The fractions are cut to whole pixels: in a control 41 pixels wide at x = 100, a half gives 100
// + 20 = 120. A fraction of 1 would land just past the control's edge.
void CommandBarGame::ClickAt(const WK_UI::IWindow& window, float across, float down, bool secondary) {
    ASSERT_TRUE(Shown(window)) << window.GetName() << " is not there to click";
    const WK_UI::Rect rect = window.GetScreenRect();
    const int32_t x = rect.x + static_cast<int32_t>(static_cast<float>(rect.width) * across);
    const int32_t y = rect.y + static_cast<int32_t>(static_cast<float>(rect.height) * down);
    Platform::WindowEvent move;
    move.type = Platform::WindowEventType::MouseMove;
    move.x = x;
    move.y = y;
    WindowProc(move);
    const int32_t button = secondary ? kRightButton : kLeftButton;
    Button(x, y, button, true);
    Button(x, y, button, false);
    Frames(2);
}

bool CommandBarGame::ScreenPoint(const wkPoint3& point, int32_t& x, int32_t& y) const {
    const wkICamera* camera = core->GetGraphicsDevice()->GetCamera();
    // The point is already in world space, hence the identity as the last matrix. The pixel is
    // written even when the result is false, so callers check the result first.
    const wkPoint3 at = wkProject(point, {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)},
                                  camera->GetProjection(), camera->GetView(), wkMatrix{});
    x = static_cast<int32_t>(at.x);
    y = static_cast<int32_t>(at.y);
    return at.x >= 0 && at.y >= 0 && at.x < kWidth && at.y < kHeight;
}

void CommandBarGame::ClickUnit(const kaRenderableUnit& unit, bool secondary) {
    wkPoint3 at = unit.GetEntityPosition();
    LookAt(static_cast<int16_t>(at.x / kCell), static_cast<int16_t>(at.z / kCell));
    // LookAt has run ten frames, in which the unit may have walked on, so its position is read
    // again before it is projected.
    at = unit.GetEntityPosition();
    at.y += unit.IsStatic() ? 30.0f : 9.0f; // above the feet, on the body or the walls
    int32_t x = 0, y = 0;
    ASSERT_TRUE(ScreenPoint(at, x, y)) << "the unit is off screen";
    const int32_t button = secondary ? kRightButton : kLeftButton;
    Button(x, y, button, true);
    Button(x, y, button, false);
    Frames(2);
}

void CommandBarGame::Key(int32_t scanCode, bool down) {
    Platform::WindowEvent event;
    event.type = Platform::WindowEventType::Key;
    event.button = scanCode;
    event.down = down;
    WindowProc(event);
}

// Success means that the unit leads the selection, compared by id. Between attempts 20 frames
// pass, and each attempt aims the camera anew.
bool CommandBarGame::Select(const kaRenderableUnit& unit) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ClickUnit(unit);
        const kaRenderableUnit* leader = Session().GetFirstSelectedUnit();
        if (leader && leader->GetId() == unit.GetId())
            return true;
        Frames(20);
    }
    return false;
}

// Compares whole texts, so a line that merely contains the message does not count. A message that
// the catalogue lacks gives false.
bool CommandBarGame::Told(int message) const {
    std::string text;
    int colour = 0;
    if (!application->GetMessages()->GetMessage(message, text, colour))
        return false;
    for (const clScreenMessage& line : Session().GetScreenMessages())
        if (line.text == text)
            return true;
    return false;
}

void CommandBarGame::ClickCell(int16_t cellX, int16_t cellY, bool secondary) {
    // Half a cell is added to hit the middle: cell 12 covers 120 to 130, and the click goes to
    // 125.
    const wkPoint3 point{(cellX + 0.5f) * kCell, 0.0f, (cellY + 0.5f) * kCell};
    LookAt(cellX, cellY);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(ScreenPoint(point, x, y)) << "the cell is off screen";
    const int32_t button = secondary ? kRightButton : kLeftButton;
    Button(x, y, button, true);
    Button(x, y, button, false);
    Frames(2);
}

void CommandBarGame::LookAt(int16_t x, int16_t y) {
    // A pointer at the window's edge would scroll the view away; the pointer starts in the window's
    // corner, and the scrolling that it began would carry the view on after it has left.
    Platform::WindowEvent move;
    move.type = Platform::WindowEventType::MouseMove;
    move.x = kWidth / 2;
    move.y = kHeight / 3;
    WindowProc(move);
    wkICamera* camera = core->GetGraphicsDevice()->GetCamera();
    // Ends a scroll already under way before the new position is set. The ten frames at the end
    // let the view settle before a caller projects a point with it.
    camera->Stop();
    camera->SetAutoTilt(false);
    camera->SetAngles({1.3f, 0.0f}, 1);
    camera->SetPosition({x * kCell, kCameraHeight, y * kCell}, 0);
    camera->LookAt(x * kCell, y * kCell);
    Frames(10);
}

// The condition is tested before the first frame, so one that already holds costs nothing. When
// time runs out or Update fails, it is tested once more, because the last frame may have fulfilled
// it. The time is real time, not game time.
bool CommandBarGame::FramesUntil(const std::function<bool()>& condition, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end || !application->Update())
            return condition();
        Platform::Sleep(5);
    }
    return true;
}

void CommandBarGame::SaveScreenshot(const std::string& name) {
    // Lets what the test changed last reach the picture before the pixels are read.
    Frames(2);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(core->GetGraphicsDevice()->ReadPixels(rgba));
    Tests::SaveScreenshot(name, rgba, kWidth, kHeight);
}

// Runs a fixed number of frames. Tests use it to show that something does not happen, where
// FramesUntil would have no condition to wait for.
void CommandBarGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        application->Update();
        Platform::Sleep(5);
    }
}

} // namespace Tests
