/*
 * Opens, sends and closes the chat line of the main in-game window. Bind has to run once the
 * layout is loaded, since nothing opens without the window and its edit field. A second press of
 * the key, Enter in the field and a loss of focus all end in Send, which passes on the text if
 * there is any, then empties the field and hides the window, so a repeated call finds nothing to
 * send.
 */
#include "Game/Client/UI/Hud/ChatMessageInput.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"

namespace WK_UI {

namespace {

// The keys with which a text field sends its line.
constexpr int32_t kScanEnter = 28;
constexpr int32_t kScanKeypadEnter = 156;
constexpr int32_t kScanCodeMask = 0xFF;

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

} // namespace

ChatMessageInput::ChatMessageInput(MainIngameWnd* owner) : owner(owner) {
    g_core->GetReactionRegistry()->Register(new NoparamsHandlerDelegate<ChatMessageInput>(
        "InGameChatFocusLoss", this, &ChatMessageInput::OnFocusLoss));
}

void ChatMessageInput::Bind(IWindow* mainWindow) {
    chatWindow = mainWindow ? mainWindow->FindChild("ChatMessage") : nullptr;
    input = chatWindow ? dynamic_cast<ITextEdit*>(mainWindow->FindChild("Input")) : nullptr;
    // While the line has the keyboard the game's key bindings rest, so the line's own Enter sends it.
    if (input)
        input->SetEventCallback(
            [this](IWindow& window, Message& message) { return OnInputEvent(window, message); });
}

void ChatMessageInput::Show(bool all) {
    const bool multiplayer = g_main && g_main->IsMultiplayerGame();
    // The channel is set before the test for an open line, so the press that closes the line also
    // decides who gets it: opened with Shift and closed without, the text goes out as kChatAllies.
    mode = !multiplayer ? kChatNone : all ? kChatAll : kChatAllies;
    if (chatWindow && chatWindow->GetProperty(kPropertyVisible) == 1) {
        Send();
        return;
    }
    if (mode == kChatNone)
        return;
    Open();
    if (!chatWindow)
        return;
    SetVisible(chatWindow->FindChild("ChatToAll"), mode == kChatAll);
    SetVisible(chatWindow->FindChild("ChatToAllies"), mode == kChatAllies);
}

void ChatMessageInput::Open() {
    if (!owner || !owner->IsShown() || !input)
        return;
    SetVisible(chatWindow, true);
    input->SetText("");
    input->StartEffect();
}

void ChatMessageInput::Send() {
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    clClientNet* net = session ? session->GetRequestClient() : nullptr;
    // Without text, session or connection nothing is sent, but the line is still emptied and
    // closed below.
    if (input && !input->GetText().empty() && net)
        net->SendChat(session->GetLocalSlot(), mode, input->GetText());
    // The line is gone once sent: the focus that the closing takes away must not send it again.
    if (input)
        input->SetText("");
    SetVisible(chatWindow, false);
}

int ChatMessageInput::OnFocusLoss() {
    Send();
    SetVisible(chatWindow, false);
    return 1;
}

int ChatMessageInput::OnInputEvent(IWindow&, Message& message) {
    // The low eight bits alone are compared, so a param3 of 0x1001C still counts as 28, the main
    // Enter.
    const int32_t key = message.param3 & kScanCodeMask;
    if (message.type != kEventShown || (key != kScanEnter && key != kScanKeypadEnter))
        return 0;
    if (chatWindow && chatWindow->GetProperty(kPropertyVisible) == 1)
        Send();
    // Enter counts as handled even while the line is hidden.
    return 1;
}

} // namespace WK_UI
