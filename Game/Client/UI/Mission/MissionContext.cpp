/*
 * Gives the mission windows short access to the session, the missions flow, the clock and window
 * properties. Lookups through g_main yield null, false or an empty string when a link is missing,
 * so callers test the result and not the chain.
 */
#include "Game/Client/UI/Mission/MissionContext.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"

namespace WK_UI::Mission {

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

clClientNet* RequestNet() {
    clClientHandler* session = Session();
    return session ? session->GetRequestClient() : nullptr;
}

kaMissionsFlowManager* Flow() {
    return g_main ? g_main->GetMissionsFlow() : nullptr;
}

std::string CurrentMap() {
    clClientHandler* session = Session();
    return session ? session->GetMapFileName() : std::string();
}

bool IsTutorialMap() {
    const kaMissionsFlowManager* flow = Flow();
    return flow && flow->IsTutorial(CurrentMap());
}

bool IsMultiplayerGame() {
    return g_main && g_main->IsMultiplayerGame();
}

// Needs g_core. The time is cut to 32 bits and wraps after about 49.7 days, so compare times by
// unsigned subtraction.
uint32_t NowMs() {
    return static_cast<uint32_t>(g_core->GetTimer()->GetTimeMs());
}

wkIWindowManager* Windows() {
    return g_core->GetWindowManager();
}

// A null window counts as hidden, and the setters below ignore one, so results of a child lookup
// can be passed in unchecked.
bool IsVisible(const IWindow* window) {
    return window && window->GetProperty(kPropertyVisible) != 0;
}

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

void SetEnabled(IWindow* window, bool enabled) {
    if (window)
        window->SetProperty(kPropertyEnabled, enabled ? 1 : 0);
}

} // namespace WK_UI::Mission
