/*
 * Runs modal questions one after another in a window borrowed from the screen on display. Show
 * hands a request to ShowRequest, or queues it while the box is visible; ShowRequest builds fresh
 * confirm and cancel actions and attaches them to the buttons. A button or key runs one of them,
 * and its Execute runs the target, then calls ShowNext to close the box and take up the next
 * request. A home window has to be set before a request can appear.
 */
#include "Game/Client/UI/Dialogs/wkMessageBox.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"

namespace WK_UI {

namespace {

constexpr const char* kConfirmedActionName = "ConfirmedAction";
constexpr const char* kCancelActionName = "CancelAction";
constexpr const char* kDummyName = "MessageBox.Dummy";
constexpr const char* kTextName = "MessageBoxText";
constexpr const char* kOkName = "MessageBoxOK";
constexpr const char* kCancelName = "MessageBoxCancel";

// Scan codes that answer the box.
constexpr int32_t kScanEsc = 0x01;
constexpr int32_t kScanEnter = 0x1C;
constexpr int32_t kScanKeypadEnter = 0x9C;
// A key event's third parameter: the scan code in the low byte, the key's state in the upper half.
constexpr int32_t kScanCodeBits = 0xFF;
constexpr int32_t kKeyStateBits = static_cast<int32_t>(0xFFFF0000u);

bool IsVisible(const IWindow* window) {
    return window && window->GetProperty(kPropertyVisible) == 1;
}

} // namespace

wkMessageBox::MessageBoxAction::MessageBoxAction(std::string name, wkMessageBox* owner,
                                                 wkIReactionRegistry* registry)
    : clUIStateChanger(std::move(name)), owner(owner) {
    // The action is never registered, but finds its targets in the registry.
    this->registry = registry;
}

int wkMessageBox::MessageBoxAction::Execute(IWindow& window, Message& message) {
    // While the count is above zero ShowRequest frees no retired action, so this one outlives its
    // own replacement. The target runs with the box still visible: a question it asks is queued,
    // and appears once the requests before it have had their turn.
    ++owner->runningActions;
    ExecuteTarget(window, message);
    owner->ShowNext();
    --owner->runningActions;
    return 1;
}

wkMessageBox::wkMessageBox() {
    // Both start without a target, so that OnKey, which does not test for null, has an action to
    // run before the first request.
    confirmAction = MakeAction(kConfirmedActionName, "");
    cancelAction = MakeAction(kCancelActionName, "");
    g_core->GetReactionRegistry()->Register(
        new NoparamsHandlerDelegate<wkMessageBox>(kDummyName, this, &wkMessageBox::Dummy));
}

wkMessageBox::~wkMessageBox() = default;

std::unique_ptr<wkMessageBox::MessageBoxAction> wkMessageBox::MakeAction(const char* name,
                                                                         const std::string& list) {
    auto action = std::make_unique<MessageBoxAction>(name, this, g_core->GetReactionRegistry());
    if (!list.empty())
        action->SetTargetByName(list);
    return action;
}

void wkMessageBox::Show(const std::string& text, std::string confirmList, std::string cancelList) {
    if (text.empty())
        return;
    if (IsVisible(currentWindow)) {
        // The queue stores kNoAction for an empty list, while a request shown at once keeps the
        // empty string; ShowRequest takes both as no cancel action.
        pending.PushBack({text, confirmList.empty() ? noActionName : confirmList,
                          cancelList.empty() ? noActionName : cancelList});
        return;
    }
    ShowRequest(text, confirmList, cancelList);
}

void wkMessageBox::ShowRequest(const std::string& text, const std::string& confirmList,
                               const std::string& cancelList) {
    // The current window is kept from one request to the next, so a new home is taken up only
    // while this is null: at first, or after Unbind. Without either window nothing is shown.
    if (!currentWindow)
        currentWindow = homeWindow;
    if (!currentWindow)
        return;
    currentWindow->SetProperty(kPropertyVisible, 1);

    // The buttons may still hold the replaced actions, and one of them may be running this very call.
    if (runningActions == 0)
        retired.clear();
    retired.push_back(std::move(confirmAction));
    retired.push_back(std::move(cancelAction));
    confirmAction = MakeAction(kConfirmedActionName, confirmList);
    cancelAction = MakeAction(kCancelActionName, cancelList);

    g_core->GetWindowManager()->ShowModal(currentWindow, 1, true);
    if (IWindow* textWindow = currentWindow->FindChild(kTextName))
        textWindow->SetText(text);
    if (IWindow* ok = currentWindow->FindChild(kOkName)) {
        ok->SetProperty(kPropertyEnabled, 1);
        // The button gets a bare pointer; the box keeps ownership of the action.
        ok->AttachReaction(kEventActivated, confirmAction.get());
    }
    if (IWindow* cancel = currentWindow->FindChild(kCancelName)) {
        const bool cancellable = !cancelList.empty() && cancelList != noActionName;
        // Only the button is disabled for a request without a cancel action: Esc still runs
        // cancelAction, which closes the box.
        cancel->SetProperty(kPropertyEnabled, cancellable ? 1 : 0);
        cancel->AttachReaction(kEventActivated, cancelAction.get());
    }
}

void wkMessageBox::SetHomeWindow(IWindow* window) {
    homeWindow = window;
}

void wkMessageBox::Bind(IWindow& window) {
    SetKeyFocusableTree(window);
    window.SetEventCallback([this](IWindow& source, Message& message) { return OnKey(source, message); });
}

void wkMessageBox::Unbind(IWindow* screenTop) {
    if (!screenTop) {
        homeWindow = nullptr;
        currentWindow = nullptr;
        return;
    }
    if (currentWindow && screenTop->GetChildById(currentWindow->GetId())) {
        currentWindow->SetProperty(kPropertyVisible, 0);
        // With the pointer cleared, the next request moves to the home window of the new screen.
        currentWindow = nullptr;
    }
    if (homeWindow && screenTop->GetChildById(homeWindow->GetId()))
        homeWindow = nullptr;
}

bool wkMessageBox::IsBusy() const {
    return IsVisible(currentWindow) || !pending.IsEmpty();
}

void wkMessageBox::ShowNext() {
    if (!IsBusy())
        return;
    if (currentWindow) {
        g_core->GetWindowManager()->ShowModal(currentWindow, 0, true);
        currentWindow->SetProperty(kPropertyVisible, 0);
    }
    if (pending.IsEmpty())
        return;
    // A copy, because the entry leaves the array before ShowRequest reads the texts through
    // references.
    const Request next = pending[0];
    pending.RemoveAt(0);
    ShowRequest(next.text, next.confirmList, next.cancelList);
}

int wkMessageBox::OnKey(IWindow& window, Message& message) {
    switch (message.type) {
    case kEventClick:
    case kEventSecondaryClick:
    case kEventDoubleClick:
    case kEventSecondaryDoubleClick:
        // Clicks beside the buttons must not end the box's hold on the input.
        g_core->GetWindowManager()->ShowModal(&window, 1, true);
        break;
    case kEventKey: {
        // Only a press answers the box: its flag lies above the scan code.
        if ((message.param3 & kKeyStateBits) == 0)
            break;
        // For example, 0x0001001C has a bit in its upper half and 0x1C in its low byte, so it is a
        // press of Enter and confirms; 0x0000001C has already been passed over above.
        const int32_t scanCode = message.param3 & kScanCodeBits;
        if (scanCode == kScanEnter || scanCode == kScanKeypadEnter)
            confirmAction->Execute(window, message);
        else if (scanCode == kScanEsc)
            cancelAction->Execute(window, message);
        break;
    }
    default:
        break;
    }
    return 1;
}

void SetKeyFocusableTree(IWindow& window) {
    // The window itself comes first, then the subtree of each child; a null child is skipped.
    window.SetKeyFocusable(true);
    for (uint32_t i = 0; i < window.GetChildCount(); ++i)
        if (IWindow* child = window.GetChild(i))
            SetKeyFocusableTree(*child);
}

} // namespace WK_UI
