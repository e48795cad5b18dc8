/*
 * Builds and tears down the game view and runs its two steps, input and drawing. Update drains the
 * mouse queue into the handlers of clRendererGameInput.cpp, which set the rotating and dragging
 * flags, and then uses those flags to choose between turning the camera and scrolling it. Render
 * draws the session's world, then the effects, the interface and the pointer, each over the one
 * before. Both give up early when the engine objects they need are missing.
 */
#include "Game/Client/View/clRendererGame.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkIPostEffects.h"
#include "Engine/Api/wkITexture.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/View/DrawMousePointer.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"
#include "Stockpile/Scripting.h"

#include <cmath>

namespace {

constexpr const char* kFontName = "Times New Roman";
constexpr uint32_t kFontSize = 24;
constexpr const char* kUnbindHook = "game_unbind";

// Despite its name this also scales the numpad scrolling, since Update multiplies the sum of keys
// and edges by it.
Cfg::Var<float> cl_camera_edge_scroll_speed("cl_camera_edge_scroll_speed", 1.0f,
                                            "Camera edge scrolling speed multiplier");

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

} // namespace

clRendererGame::clRendererGame(clMain* application) : application(application) {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (wkITextureManager* textures = device ? device->GetTextureManager() : nullptr)
        cursorTexture = textures->GetTexture(kCursorTexture);
    if (device)
        font = device->GetFont(kFontName, kFontSize);
    // A broken hook must not end the program: the game goes on with the actions but without keys.
    try {
        RegisterBindings();
    } catch (const Scripting::Error& error) {
        SC_LOG(app, Error) << "game_bind: " << error.what();
    }
}

clRendererGame::~clRendererGame() {
    Scripting::State& lua = Scripting::GetMainState();
    if (!lua.HasGlobal(kUnbindHook))
        return;
    // Destructors are noexcept by default, so a script error that left this one would end the
    // program.
    try {
        lua.CallGlobal(kUnbindHook);
    } catch (const Scripting::Error& error) {
        SC_LOG(app, Error) << "game_unbind: " << error.what();
    }
}

// For an eye at (0, 100, 0) looking along (0, -0.5, 0.87), along is -200 and the pivot is (0, 0,
// 174). The negated comparison also sends a NaN to the fallback, and it keeps the division below
// away from zero.
wkPoint3 clRendererGame::RotationPivot(const wkPoint3& eye, const wkPoint3& direction) {
    // A view that runs level or upwards never meets the ground ahead: turn around the point below.
    if (!(direction.y < 0.0f))
        return {eye.x, 0.0f, eye.z};
    const float along = eye.y / direction.y;
    return {eye.x - direction.x * along, eye.y - direction.y * along, eye.z - direction.z * along};
}

void clRendererGame::Render() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    clClientHandler* session = Session();
    if (!device || !session)
        return;
    // The world draws itself inside the session's pass, so its overlays come after it; the post
    // effects take the world, and the interface and the pointer lie over them.
    wkIPostEffects* post = g_core->GetPostEffects();
    const bool postPass = post && post->Begin();
    session->Render();
    if (wkIEffectManager* effects = device->GetEffectManager())
        effects->Draw();
    if (postPass)
        post->End();
    // The interface is skipped as well when the variable is not registered; the pointer is drawn
    // either way.
    if (const auto* uiEnabled = Cfg::FindVar<bool>("cl_ui_enabled"); uiEnabled && uiEnabled->Value()) {
        if (WK_UI::GameUI* ui = application->GetGameUI())
            ui->Update();
        if (wkIWindowManager* windows = g_core->GetWindowManager())
            windows->Draw();
    }
    DrawMousePointer(cursorTexture);
}

bool clRendererGame::Update() {
    wkIMouse* mouse = g_core->GetMouse();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    // The input helpers called below use the mouse without testing it again, and ScrollAtEdges
    // does the same with the device and camera, so this check has to stay ahead of them.
    if (!mouse || !camera)
        return true;
    clClientHandler* session = Session();
    if (session)
        session->Update();
    const bool following = session && session->GetFollowUnitId() != clClientHandler::kNoUnit;

    wkMouseEvent event;
    // The whole queue is handled before the flags are read, so a button pressed or released this
    // frame already counts below.
    while (mouse->PollEvent(event))
        HandleMouseEvent(event, following);
    if (dragging && session)
        FollowDragWithRect(*session);

    clScrollStep scroll = KeyboardScroll(following);
    if (!rotating) {
        HighlightUnitUnderCursor();
        ScrollAtEdges(scroll);
    } else if (!following) {
        RotateByDrag();
    }
    // A window in the background must not scroll because the cursor happens to rest at its edge.
    if (!g_core->IsActive())
        scroll = {};
    if (following)
        return true;
    // Opposite steps can cancel out, such as the left key with the right edge; the camera is then
    // not called.
    if (std::sqrt(scroll.x * scroll.x + scroll.z * scroll.z) != 0.0f)
        camera->ScrollBy(scroll.x * cl_camera_edge_scroll_speed, scroll.z * cl_camera_edge_scroll_speed);
    return true;
}
