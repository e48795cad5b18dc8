// The interface's one modal question box. A request is a text and two action lists: the reaction to run
// when the player confirms (OK, Enter) and the one to run when the player cancels (Cancel, Esc):
//
//     gameUI.ShowMessageBox("Are You Sure You Want to Delete Selected File?", "DeleteSave", "Cancel");
//
// The box has no layout of its own: the screen on display (the main menu, the in-game window) gives it its
// child "MessageBox" as home, holding "MessageBoxText", "MessageBoxOK" and "MessageBoxCancel". One request
// shows at a time; those that come meanwhile wait, first in, first out. An action list is handed whole to
// the reaction registry, which gives back the one reaction it names, or none: then the button only closes
// the box. GameUI owns the one instance.
#pragma once

#include "Engine/Api/UI/IStateChanger.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Common/Util/kaArray.h"

#include <memory>
#include <string>
#include <vector>

namespace WK_UI {

class wkMessageBox {
public:
    // The reaction that the two buttons and the keys fire: runs its target, then closes the box and
    // shows the next request.
    class MessageBoxAction : public clUIStateChanger {
    public:
        MessageBoxAction(std::string name, wkMessageBox* owner, wkIReactionRegistry* registry);
        int Execute(IWindow& window, Message& message) override;

    private:
        wkMessageBox* owner;
    };

    struct Request {
        std::string text;
        std::string confirmList;
        std::string cancelList;
    };

    // Registers "MessageBox.Dummy", the action for a notice that needs none. Needs g_core.
    wkMessageBox();
    ~wkMessageBox();
    wkMessageBox(const wkMessageBox&) = delete;
    wkMessageBox& operator=(const wkMessageBox&) = delete;

    // An empty text shows nothing. While a request is on screen the new one waits.
    void Show(const std::string& text, std::string confirmList, std::string cancelList);
    // The screen on display gives its "MessageBox" child (or null), then binds it for the keys.
    void SetHomeWindow(IWindow* window);
    void Bind(IWindow& window);
    // The screen whose top window this is goes away: a box shown in it is hidden; waiting requests stay.
    void Unbind(IWindow* screenTop);
    // A request is on screen or waiting.
    bool IsBusy() const;
    // Closes the box and shows the next waiting request.
    void ShowNext();
    // The home window's event callback: Enter confirms, Esc cancels; 1 for every event.
    int OnKey(IWindow& window, Message& message);

    IWindow* GetHomeWindow() const { return homeWindow; }
    IWindow* GetCurrentWindow() const { return currentWindow; }
    uint32_t GetPendingCount() const { return pending.GetCount(); }

    // What the queue holds for an empty action list.
    static constexpr const char* kNoAction = "<NoAction>";

private:
    int Dummy() { return 1; }
    void ShowRequest(const std::string& text, const std::string& confirmList, const std::string& cancelList);
    std::unique_ptr<MessageBoxAction> MakeAction(const char* name, const std::string& list);

    IWindow* homeWindow = nullptr;    // not owned
    IWindow* currentWindow = nullptr; // not owned
    std::unique_ptr<MessageBoxAction> confirmAction;
    std::unique_ptr<MessageBoxAction> cancelAction;
    // Actions that a newer request replaced; the buttons or a running Execute may still use them, so they
    // are freed only when a request is shown while no action runs.
    std::vector<std::unique_ptr<MessageBoxAction>> retired;
    int runningActions = 0;
    std::string noActionName = kNoAction;
    kaArray<Request> pending;
};

// Makes the window and all of its descendants key-focusable.
void SetKeyFocusableTree(IWindow& window);

} // namespace WK_UI
