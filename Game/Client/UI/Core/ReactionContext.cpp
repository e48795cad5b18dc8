/*
 * Gives reactions short, null-tolerant ways to the client's objects. The lookups form chains that
 * start at g_main: Interface leads to InGameWindow, and that to the layout, the inventory slots
 * and the shown unit's id, which FindUnit resolves in the session. A missing link travels down the
 * chain as null or -1. The engine lookups start at g_core instead, which must already exist.
 */
#include "Game/Client/UI/Core/ReactionContext.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"

#include <boost/format.hpp>

namespace WK_UI::Reactions {

namespace {

// The names run from click_0 to click_6.
constexpr int32_t kClickCount = 7;
const char* const kClickPattern = "click_%1%";

} // namespace

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

clClientNet* Network() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    return connections ? connections->GetNetworkClient() : nullptr;
}

GameUI* Interface() {
    return g_main ? g_main->GetGameUI() : nullptr;
}

MainIngameWnd* InGameWindow() {
    GameUI* ui = Interface();
    return ui ? ui->GetMainWindow() : nullptr;
}

// With slots showing windows 40, 41 and 42, id 41 gives 1. Ids of 0 and below are turned away
// before the cast to unsigned; if two slots hold the same id, the first wins.
int32_t InventorySlotOf(int32_t windowId) {
    const MainIngameWnd* hud = InGameWindow();
    if (!hud || windowId <= 0)
        return -1;
    const auto& slots = hud->GetInventorySlots();
    for (uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].windowId == static_cast<uint32_t>(windowId))
            return static_cast<int32_t>(i);
    return -1;
}

IWindow* InGameLayout() {
    MainIngameWnd* window = InGameWindow();
    return window ? window->GetWindow() : nullptr;
}

// Returns a reference, so a missing registry cannot be reported: call it only once the engine has
// one.
wkIReactionRegistry& Registry() {
    return *g_core->GetReactionRegistry();
}

IWindow* FindWindow(int32_t id) {
    wkIWindowManager* windows = g_core->GetWindowManager();
    return windows ? windows->FindWindow(id) : nullptr;
}

int32_t ShownUnitId() {
    const MainIngameWnd* window = InGameWindow();
    return window ? window->shownUnitId : -1;
}

kaRenderableUnit* FindUnit(int32_t id) {
    clClientHandler* session = Session();
    // The sign test guards the cast: -1, the id for no shown unit, would otherwise be looked up as
    // 4294967295.
    return session && id >= 0 ? session->FindUnit(static_cast<uint32_t>(id)) : nullptr;
}

kaRenderableUnit* ShownUnit() {
    return FindUnit(ShownUnitId());
}

void UISound(const std::string& name) {
    wkOwned<wkISoundSystem> sounds;
    // Without a sound system the call ends silently.
    if (g_core->GetSoundSystem(sounds) < 0 || !sounds)
        return;
    if (!name.empty()) {
        sounds->PlaySound(name, SoundGroupInterface);
        return;
    }
    // A random value of 17 leaves 3 and plays click_3.
    const int32_t click = clRandom::Next() % kClickCount;
    sounds->PlaySound((boost::format(kClickPattern) % click).str(), SoundGroupInterface);
}

IWindow& MessageOrFiringWindow(IWindow& window, const Message& message) {
    return message.GetWindow() ? *message.GetWindow() : window;
}

} // namespace WK_UI::Reactions
