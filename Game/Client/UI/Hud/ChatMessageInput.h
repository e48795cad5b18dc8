// The chat line of a multiplayer game. The key bound to "uiShowChatMessageInput" opens it for the
// allies, or with Shift for everybody; the same key, Enter in the line or a click elsewhere sends what
// was typed and closes it. The line goes to the server with the local player's slot and the channel.
// The main in-game window owns it and binds it to its layout's "ChatMessage":
//
//     <window name="ChatMessage" visible="false">
//       <label name="ChatToAllies" text="To allies:"/> <label name="ChatToAll" text="To all:"/>
//       <edit name="Input" onFocusLost="InGameChatFocusLoss"/>
//     </window>
#pragma once

#include "Engine/Api/UI/Message.h"

#include <cstdint>

namespace WK_UI {

class IWindow;
class ITextEdit;
class MainIngameWnd;

class ChatMessageInput {
public:
    // The channel of the next line.
    enum ChatMode : uint8_t {
        kChatNone = 0,
        kChatAllies = 1,
        kChatAll = 2,
    };

    // Registers "InGameChatFocusLoss". The chat line opens only while the owner is on screen.
    explicit ChatMessageInput(MainIngameWnd* owner);
    ChatMessageInput(const ChatMessageInput&) = delete;
    ChatMessageInput& operator=(const ChatMessageInput&) = delete;

    // Finds "ChatMessage" and its "Input" below the display's window; null leaves the line closed.
    void Bind(IWindow* mainWindow);
    // The key: opens the line, or sends and closes the open one. `all` is the modifier.
    void Show(bool all);

    ChatMode GetMode() const { return mode; }
    IWindow* GetWindow() const { return chatWindow; }

private:
    void Open();
    void Send();
    int OnFocusLoss();
    int OnInputEvent(IWindow& window, Message& message);

    IWindow* chatWindow = nullptr;
    ITextEdit* input = nullptr;
    ChatMode mode = kChatNone;
    MainIngameWnd* owner;
};

} // namespace WK_UI
