/*
 * Shows the menu's window set together with the lobby window and fades between the set's panels.
 * Show takes the input capture and Hide gives it back, so the two work as a pair. A fade moves
 * panels between two lists: previousWindows go out first, then currentWindows come in, with
 * UpdateFade doing one step per call. Both lists hold plain pointers to children of the window
 * set, so they are emptied whenever the set is replaced.
 */
#include "Game/Client/UI/Menu/Options.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIInputCapture.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Dialogs/CreateGameDlg.h"
#include "Game/Client/UI/Dialogs/JoinDlg.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Lobby.h"

#include <algorithm>

namespace WK_UI {

namespace {

constexpr const char* kLayoutFolder = "UI/";
constexpr const char* kMessageBoxName = "MessageBox";
constexpr uint32_t kColourBits = 0x00FFFFFF;
constexpr uint32_t kOpaque = 255;
// The timer period, in tenths of a second, that a shown menu starts.
constexpr int kMenuPeriod = 2;
// The fade's step per core millisecond, in alpha units.
constexpr double kAlphaPerMs = 255.0;

uint32_t AlphaOf(uint32_t argb) {
    return argb >> 24;
}
// Replaces the top byte and keeps the colour: 0x80FF0000 with alpha 255 gives 0xFFFF0000. The
// alpha must not exceed 255, because the shift would lose the higher bits and 256 would come out
// as 0.
uint32_t WithAlpha(uint32_t argb, uint32_t alpha) {
    return (argb & kColourBits) | (alpha << 24);
}

void SetAutoTilt(bool on) {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (wkICamera* camera = device ? device->GetCamera() : nullptr)
        camera->SetAutoTilt(on);
}

} // namespace

std::string InterfaceLayoutPath(const std::string& file) {
    return kLayoutFolder + file;
}

Options::Options(wkMessageBox* messageBox)
    : lobby(std::make_unique<Lobby>()), joinDlg(std::make_unique<JoinDlg>()),
      createGameDlg(std::make_unique<CreateGameDlg>()), messageBox(messageBox) {
    g_core->GetReactionRegistry()->Register(
        new StdHandlerDelegate<Options>("GetBack", this, &Options::GetBack));
}

Options::~Options() {
    if (shown && windowSet)
        g_core->GetWindowManager()->Hide(windowSet.get());
}

bool Options::LoadLayout(const std::string& file) {
    // The menu is loaded anew on the way back from a game, whose lobby is over by then.
    if (!lobby->GetWindow())
        lobby->LoadLayout();
    else
        lobby->Leave();
    std::shared_ptr<IWindow> loaded;
    const bool ok = g_core->GetWindowLoader()->Load(InterfaceLayoutPath(file), loaded, kLayoutGoodSkin, 0);
    windowSet = std::move(loaded);
    // The lists point at children of the set just replaced, so no entry may outlive it.
    previousWindows.clear();
    currentWindows.clear();
    return ok && windowSet;
}

void Options::Show() {
    wkIWindowManager& manager = *g_core->GetWindowManager();
    // A set the manager already shows is left alone. Running the rest twice would overwrite the
    // saved capture with the menu's own, and Hide could no longer restore the earlier one.
    if (!windowSet || manager.FindWindow(windowSet->GetId()))
        return;
    SetAutoTilt(false);
    manager.Show(windowSet);
    ShowLobby();
    if (messageBox) {
        IWindow* home = windowSet->FindChild(kMessageBoxName);
        messageBox->SetHomeWindow(home);
        if (home)
            messageBox->Bind(*home);
    }
    // The menu's own paced work starts its period afresh.
    g_core->GetTimer()->Signal(kMenuPeriod);
    manager.Update();
    // The menu takes the player's input away from the game view until it goes.
    if (wkIInputCapture* capture = g_core->GetInputCapture())
        savedCapture = capture->SetCapture(0);
    previousWindows.clear();
    currentWindows.clear();
    // The panels visible now become the current ones at once, without a fade; they are what the
    // first transition fades out.
    for (uint32_t i = 0; i < windowSet->GetChildCount(); ++i) {
        IWindow* child = windowSet->GetChild(i);
        if (TakesPart(child))
            currentWindows.push_back(child);
    }
    fadeActive = false;
    shown = true;
}

void Options::Hide() {
    if (!shown)
        return;
    // The tilt is always switched on here, whatever it was before Show, while the input capture
    // returns to its saved value.
    SetAutoTilt(true);
    g_core->GetWindowManager()->Hide(windowSet.get());
    HideLobby();
    if (messageBox)
        messageBox->Unbind(windowSet.get());
    if (wkIInputCapture* capture = g_core->GetInputCapture())
        capture->SetCapture(savedCapture);
    shown = false;
}

void Options::ShowLobby() {
    IWindow* window = lobby->GetWindow();
    if (!window || lobby->IsShown())
        return;
    g_core->GetWindowManager()->Show(lobby->GetWindowHolder());
    lobby->SetShown(true);
}

void Options::HideLobby() {
    IWindow* window = lobby->GetWindow();
    if (!window || !lobby->IsShown())
        return;
    window->SetProperty(kPropertyVisible, 0);
    g_core->GetWindowManager()->Hide(window);
    lobby->SetShown(false);
}

// Hide comes first because it still needs the window set to take it from the manager and to unbind
// the message box.
void Options::Reset() {
    Hide();
    previousWindows.clear();
    currentWindows.clear();
    windowSet.reset();
}

// The new set is only stored, not shown. The old one is hidden first, while the member still
// refers to it.
void Options::SetWindowSet(std::shared_ptr<IWindow> window) {
    Hide();
    previousWindows.clear();
    currentWindows.clear();
    windowSet = std::move(window);
}

bool Options::TakesPart(const IWindow* child) const {
    return child && child->GetProperty(kPropertyVisible) == 1 && child->GetName() != kAlwaysOnTop;
}

bool Options::IsPrevious(const IWindow* child) const {
    return std::any_of(previousWindows.begin(), previousWindows.end(),
                       [&](const IWindow* each) { return each->GetId() == child->GetId(); });
}

// Keeps an incoming panel hidden and fully transparent while the old ones go out; FadeIn makes it
// visible once FadeOut has nothing left to do.
void Options::PrepareFadeIn(IWindow& child) {
    child.SetProperty(kPropertyVisible, 0);
    child.SetProperty(kPropertyEnabled, 1);
    child.SetColor(WithAlpha(child.GetColor(), 0));
}

void Options::CaptureCurrentWindows() {
    currentWindows.clear();
    if (!windowSet)
        return;
    for (uint32_t i = 0; i < windowSet->GetChildCount(); ++i) {
        IWindow* child = windowSet->GetChild(i);
        // Outgoing panels are still visible at this point, so during a fade they have to be
        // skipped by id, or they would fade back in.
        if (!TakesPart(child) || (fadeActive && IsPrevious(child)))
            continue;
        currentWindows.push_back(child);
        if (fadeActive)
            PrepareFadeIn(*child);
    }
}

// The caller fills previousWindows and makes the incoming panels visible beforehand. The active
// flag must be set before the capture, which skips the outgoing panels and prepares the incoming
// ones only during a fade.
void Options::BeginFade() {
    for (IWindow* window : previousWindows)
        window->SetProperty(kPropertyEnabled, 0);
    fadeActive = true;
    fadeStart = Now();
    CaptureCurrentWindows();
}

void Options::StartFadeTransition(IWindow* panel) {
    // Only a panel other than the set itself and the one kept on top fades out alone; for those
    // two, or for null, all current panels go.
    const bool ownPanel =
        panel && panel->GetName() != kAlwaysOnTop && (!windowSet || panel->GetId() != windowSet->GetId());
    if (ownPanel) {
        previousWindows.clear();
        // If the set has no child with that id, the list stays empty and the fade goes straight to
        // bringing panels in.
        if (IWindow* child = windowSet ? windowSet->GetChildById(panel->GetId()) : nullptr)
            previousWindows.push_back(child);
    } else {
        previousWindows = currentWindows;
    }
    BeginFade();
}

// Swaps the two lists: with A previous and B current, A is made visible, B becomes previous, and
// the capture in BeginFade finds A as the new current. Another call returns to B.
int Options::GetBack(IWindow&, Message&) {
    for (IWindow* window : previousWindows)
        window->SetProperty(kPropertyVisible, 1);
    previousWindows = currentWindows;
    BeginFade();
    return 1;
}

bool Options::UpdateFade() {
    if (!fadeActive)
        return true;
    // Deliberately 255 per millisecond: a fade takes about two frames.
    const double elapsed = std::abs(static_cast<double>(fadeStart) + 1.0 - Now());
    // The cap is the largest uint32_t, which keeps the conversion from double defined however long
    // the fade has waited. An elapsed value of 2 gives a step of 510.
    const uint32_t step = static_cast<uint32_t>(std::min(kAlphaPerMs * elapsed, 4294967295.0));
    // One call does either the fade-out or the fade-in. FadeOut returns true even in the call that
    // hides the panels, so the new ones start to appear in the next call at the earliest.
    if (!FadeOut(step))
        FadeIn(step);
    return true;
}

bool Options::FadeOut(uint32_t step) {
    // The first panel stands for the whole group: its visibility tells whether the fade-out is
    // still running, and its colour is the one written to all of them.
    if (previousWindows.empty() || previousWindows.front()->GetProperty(kPropertyVisible) != 1)
        return false;
    const uint32_t first = previousWindows.front()->GetColor();
    uint32_t alpha = AlphaOf(first);
    for (IWindow* window : previousWindows) {
        if (step > alpha) {
            window->SetProperty(kPropertyVisible, 0);
            // The alpha goes back to opaque once the panel is hidden, so it is not left
            // transparent for the next time it is shown.
            window->SetColor(WithAlpha(first, kOpaque));
            alpha = 0;
        } else {
            window->SetColor(WithAlpha(first, step));
            alpha = step;
        }
    }
    return true;
}

void Options::FadeIn(uint32_t step) {
    bool finished = true;
    for (IWindow* window : currentWindows) {
        window->SetProperty(kPropertyVisible, 1);
        // A step of 510 is held at 255, which enables the panel and lets the fade finish; a step
        // of 100 leaves it partly transparent for another call. With no incoming panels the fade
        // ends at once.
        const uint32_t alpha = step > kOpaque ? kOpaque : step;
        if (alpha == kOpaque)
            window->SetProperty(kPropertyEnabled, 1);
        else
            finished = false;
        window->SetColor(WithAlpha(window->GetColor(), alpha));
    }
    if (!finished)
        return;
    fadeActive = false;
    // Undoes the disabling from BeginFade now that the panels are hidden. The list itself is kept,
    // because GetBack uses it to return to them.
    for (IWindow* window : previousWindows) {
        window->SetProperty(kPropertyVisible, 0);
        window->SetProperty(kPropertyEnabled, 1);
    }
}

int32_t Options::Now() const {
    return g_core->GetTimer()->GetTimeMs();
}

} // namespace WK_UI
