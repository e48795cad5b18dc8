/*
 * Keeps one layout window's visibility in step with the session's screen fade. The constructor
 * registers a reaction through which the layout hands over its window; until then Update does
 * nothing. Afterwards Update compares window and fade and acts only where they differ.
 */
#include "Game/Client/UI/Mission/FaderWnd.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Mission/MissionContext.h"

namespace WK_UI {

using namespace Mission;

namespace {

// The fader's registration: the registry keeps it for good, so it runs only while its fader lives.
class FaderRegistration : public StdHandlerDelegate<FaderWnd> {
public:
    FaderRegistration(FaderWnd* owner, std::weak_ptr<bool> alive)
        : StdHandlerDelegate("RegisterFaderWindow", owner, &FaderWnd::Register), alive(std::move(alive)) {}

    // The owner pointer is of no use once the fader is destroyed, so the weak pointer is checked
    // before the call goes through it.
    int Execute(IWindow& window, Message& message) override {
        return alive.expired() ? 0 : StdHandlerDelegate::Execute(window, message);
    }

private:
    std::weak_ptr<bool> alive;
};

bool ScreenFadeRuns() {
    const clClientHandler* session = Session();
    return session && session->GetFade().active;
}

} // namespace

FaderWnd::FaderWnd() {
    g_core->GetReactionRegistry()->Register(new FaderRegistration(this, alive));
}

FaderWnd::~FaderWnd() = default;

int FaderWnd::Register(IWindow& source, Message&) {
    window = &source;
    return 1;
}

void FaderWnd::Update() {
    if (!window)
        return;
    const bool fading = ScreenFadeRuns();
    // Effects are tied to the change of visibility, so StartEffect is not called again in each
    // frame of a running fade.
    if (IsVisible(window) && !fading) {
        window->StopEffect();
        SetVisible(window, false);
    } else if (!IsVisible(window) && fading) {
        SetVisible(window, true);
        window->StartEffect();
    }
}

} // namespace WK_UI
