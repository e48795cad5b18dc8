// What the catalogue's reactions reach through the one clMain: the session, the interface, the in-game
// window and the unit it shows, the engine's registry and windows, and the interface's click sound.
// Each is null (or -1) where the object does not exist yet, so that a reaction fired before a game has
// started ends without an effect.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/UI/Message.h"

#include <cstdint>
#include <string>

class clClientHandler;
class clClientNet;
class kaRenderableUnit;
class wkIReactionRegistry;

namespace WK_UI {

class GameUI;
class MainIngameWnd;

namespace Reactions {

clClientHandler* Session();
clClientNet* Network();
GameUI* Interface();
MainIngameWnd* InGameWindow();
// The in-game window's inventory slot that the window of that id shows; -1 for none.
int32_t InventorySlotOf(int32_t windowId);
// The layout window of the in-game window; null before a map has loaded.
IWindow* InGameLayout();
wkIReactionRegistry& Registry();
// The window of that fixed id among the windows on screen.
IWindow* FindWindow(int32_t id);

// -1 when the in-game window shows no unit.
int32_t ShownUnitId();
// A known unit of the session; null for a negative id or one the session does not know.
kaRenderableUnit* FindUnit(int32_t id);
kaRenderableUnit* ShownUnit();

// Plays the named interface sound, or one of the seven clicks without a name.
void UISound(const std::string& name = {});

// The message's window, else the firing window.
IWindow& MessageOrFiringWindow(IWindow& window, const Message& message);

} // namespace Reactions
} // namespace WK_UI
