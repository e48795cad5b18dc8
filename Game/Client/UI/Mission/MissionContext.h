// What the mission windows reach of the running program through the one clMain: the session, the
// network client its requests go through, the missions flow, the mission being played, the clock and
// the window manager. Each is null (or false, or empty) where the object does not exist yet, so a
// window used before or between games ends its step without an effect.
#pragma once

#include <cstdint>
#include <string>

class clClientHandler;
class clClientNet;
class kaMissionsFlowManager;
class wkIWindowManager;

namespace WK_UI {

class IWindow;

namespace Mission {

clClientHandler* Session();
// The network client that the session's requests go out through; null without one.
clClientNet* RequestNet();
kaMissionsFlowManager* Flow();
// The map file of the session, which names the mission; empty without a session.
std::string CurrentMap();
bool IsTutorialMap();
// A hosted or joined game.
bool IsMultiplayerGame();
// Core clock milliseconds, compared unsigned.
uint32_t NowMs();
wkIWindowManager* Windows();

// Property 3 of a window that may be missing.
bool IsVisible(const IWindow* window);
void SetVisible(IWindow* window, bool visible);
void SetEnabled(IWindow* window, bool enabled);

} // namespace Mission
} // namespace WK_UI
