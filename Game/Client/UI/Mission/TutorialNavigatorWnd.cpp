/*
 * Keeps the wanted visibility in a field and applies it to the bound window, so SetVisible and
 * Register may come in either order.
 */
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"

#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/UI/Mission/MissionContext.h"

namespace WK_UI {

void TutorialNavigatorWnd::Register(IWindow* window) {
    if (!window)
        return;
    registeredWindow = window;
    currentWindow = window;
    Update();
}

void TutorialNavigatorWnd::Update() {
    if (!currentWindow)
        return;
    Mission::SetVisible(currentWindow, visible);
    if (IWindow* next = currentWindow->FindChild("NextTutorialButton")) {
        const kaMissionsFlowManager* flow = Mission::Flow();
        // Without a missions flow the button stays enabled; only a confirmed last tutorial mission
        // turns it off.
        Mission::SetEnabled(next, !(flow && flow->IsLastTutorialMission(Mission::CurrentMap())));
    }
}

void TutorialNavigatorWnd::SetVisible(bool show) {
    visible = show;
    Update();
}

} // namespace WK_UI
