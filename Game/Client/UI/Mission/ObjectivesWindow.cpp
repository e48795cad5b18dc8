/*
 * Keeps the primary and secondary objectives in two lists and draws them into child windows that
 * are found by id arithmetic. Changes to the lists redraw at once only while the window is
 * visible, since Show refreshes it anyway. Show also remembers the game speed before it pauses,
 * and Hide uses that value to decide whether the game goes on. Clicks take the opposite way to
 * drawing: ShowDetails turns a window id back into a row.
 */
#include "Game/Client/UI/Mission/ObjectivesWindow.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Mission/MissionContext.h"

namespace WK_UI {

using namespace Mission;

namespace {

// The keys that close the window.
constexpr int32_t kEscKey = 1;
constexpr int32_t kEnterKey = 28;
constexpr int32_t kKeypadEnterKey = 156;
constexpr uint8_t kTogglePause = 0;

// The low byte of param3 holds the key and the upper half must not be zero. For example 0x0001001C
// is key 28 with the upper half set and closes the window, while 0x0000001C does not.
bool IsClosingKey(const Message& message) {
    const int32_t key = message.param3 & 0xFF;
    return (message.param3 >> 16) != 0 && (key == kEscKey || key == kEnterKey || key == kKeypadEnterKey);
}

} // namespace

void ObjectivesWindow::Register(IWindow* window) {
    if (!window)
        return;
    registeredWindow = window;
    currentWindow = window;
    SetKeyFocusableTree(*window);
    // The callback holds a plain pointer to this object, so the object must outlive the events of
    // the window.
    window->SetEventCallback(
        [this](IWindow& source, Message& message) { return OnWindowEvent(source, &message); });
    ShowDetails(window);
    ClearObjectives();
}

void ObjectivesWindow::ClearObjectives() {
    primary.clear();
    secondary.clear();
}

// A new entry starts open and goes to the end of its list. Ids are not checked for duplicates, and
// entries after the eighth are kept but get no row.
void ObjectivesWindow::AddObjective(int32_t id, bool isPrimary, const std::string& title,
                                    const std::string& detail) {
    (isPrimary ? primary : secondary).push_back({id, title, detail, Open});
    if (IsVisible(currentWindow))
        Refresh();
}

// An id that neither list holds changes nothing.
void ObjectivesWindow::SetObjectiveState(uint8_t state, int32_t id) {
    for (std::vector<ObjectiveRecord>* list : {&primary, &secondary})
        for (ObjectiveRecord& entry : *list)
            if (entry.id == id)
                entry.state = state;
    if (IsVisible(currentWindow))
        Refresh();
}

bool ObjectivesWindow::IsShown() const {
    return IsVisible(currentWindow);
}

// True only when g_main exists, which TogglePause relies on when it sets the speed of a replay.
bool ObjectivesWindow::MayPause() {
    return g_main && !g_main->IsMultiplayerGame();
}

// A replay takes the new speed directly. Otherwise the same toggle request goes out for pausing
// and for going on, and `speed` plays no part in it; without a network client nothing happens.
void ObjectivesWindow::TogglePause(double speed) {
    clClientNet* net = RequestNet();
    if (net && net->IsReplayMode()) {
        g_main->SetGameSpeed(speed);
        return;
    }
    if (net)
        net->SendPauseRequest(kTogglePause);
}

void ObjectivesWindow::Show() {
    if (!registeredWindow)
        return;
    currentWindow = registeredWindow;
    SetVisible(currentWindow, true);
    Windows()->ShowModal(currentWindow, 1, true);
    Refresh();
    // Read before the pause, because afterwards the running speed would be lost. A game already at
    // 0 is not toggled, and the saved 0 makes Hide leave it paused too.
    const double speed = g_main ? g_main->GetGameSpeed() : 0.0;
    if (MayPause() && speed > 0.0)
        TogglePause(0.0);
    savedSpeed = speed;
}

void ObjectivesWindow::Hide() {
    if (currentWindow) {
        // The modal state is released while the window is still visible, in the reverse order of
        // Show.
        Windows()->ShowModal(currentWindow, 0, true);
        SetVisible(currentWindow, false);
    }
    if (MayPause() && savedSpeed > 0.0)
        TogglePause(savedSpeed);
}

int32_t ObjectivesWindow::OnWindowEvent(IWindow& window, Message* message) {
    switch (message->type) {
    case kEventClick:
    case kEventSecondaryClick:
    case kEventDoubleClick:
    case kEventSecondaryDoubleClick:
        Windows()->ShowModal(&window, 1, true);
        break;
    case kEventKey:
        if (IsClosingKey(*message))
            Hide();
        break;
    default:
        break;
    }
    return 1;
}

void ObjectivesWindow::Refresh() {
    if (!currentWindow)
        return;
    // Copies: a window's setter may run code that changes the lists.
    const std::vector<ObjectiveRecord> primaryRows = primary;
    const std::vector<ObjectiveRecord> secondaryRows = secondary;
    RefreshGroup(primaryRows, 0);
    RefreshGroup(secondaryRows, kSecondaryBase);
}

// Draws one group. Row 2 of the secondary group has base 10, so its title is 152, its row 192 and
// its check box 212. A row that lacks one of the three, or whose check box is of another type, is
// passed over.
void ObjectivesWindow::RefreshGroup(const std::vector<ObjectiveRecord>& list, int32_t base) {
    for (int32_t i = 0; i < kRows; ++i) {
        IWindow* title = currentWindow->GetChildById(kTitleId + base + i);
        IWindow* row = currentWindow->GetChildById(kRowId + base + i);
        auto* check = dynamic_cast<ICheckBox*>(currentWindow->GetChildById(kCheckId + base + i));
        if (!title || !row || !check)
            continue;
        // Rows are reused between refreshes, so the look of an open objective is restored first;
        // otherwise a row could keep the grey text and check box of an earlier entry.
        title->SetTextColor(kOpenTextColour);
        SetVisible(check, false);
        if (static_cast<size_t>(i) >= list.size()) {
            title->SetText("");
            SetVisible(row, false);
            continue;
        }
        const ObjectiveRecord& entry = list[static_cast<size_t>(i)];
        title->SetText(entry.title);
        SetVisible(row, true);
        if (entry.state > Open) {
            title->SetTextColor(kFinishedTextColour);
            SetVisible(check, true);
            // Complete stays unchecked and Failed is checked.
            check->SetChecked(entry.state != Complete);
        }
    }
}

void ObjectivesWindow::ShowDetails(IWindow* clicked) {
    SetTextById(currentWindow, kDetailId, "");
    if (!clicked)
        return;
    // C++ keeps the dividend's sign, so a window below the first title gives a slot below 0.
    const int32_t slot = (clicked->GetId() - kTitleId) % kRoleStride;
    ShowGroupDetail(primary, 0, slot);
    ShowGroupDetail(secondary, kSecondaryBase, slot);
}

// Runs for both groups on every click, so a group without the chosen row switches its markers off.
// The detail text is written only on a match, which keeps the other group's text in place.
void ObjectivesWindow::ShowGroupDetail(const std::vector<ObjectiveRecord>& list, int32_t base, int32_t slot) {
    const int32_t index = slot - base;
    const bool shows = index >= 0 && static_cast<size_t>(index) < list.size();
    if (shows)
        SetTextById(currentWindow, kDetailId, list[static_cast<size_t>(index)].detail);
    for (int32_t i = 0; i < kRows; ++i)
        SetVisibleById(currentWindow, kMarkerId + base + i, shows && i == index);
}

// Goes on into the children after a match, so several windows with the same id all receive the
// text.
void ObjectivesWindow::SetTextById(IWindow* window, int32_t id, const std::string& text) {
    if (!window)
        return;
    if (window->GetId() == id)
        window->SetText(text);
    for (uint32_t i = 0; i < window->GetChildCount(); ++i)
        SetTextById(window->GetChild(i), id, text);
}

void ObjectivesWindow::SetVisibleById(IWindow* window, int32_t id, bool visible) {
    if (!window)
        return;
    if (window->GetId() == id)
        SetVisible(window, visible);
    for (uint32_t i = 0; i < window->GetChildCount(); ++i)
        SetVisibleById(window->GetChild(i), id, visible);
}

} // namespace WK_UI
