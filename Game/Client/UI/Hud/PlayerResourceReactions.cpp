/*
 * Looks up the local player through the running session at each call and rewrites a label only
 * when the number differs from the one last written. The single-value read-outs share one Execute
 * and differ in the getter they pass, while housing compares two numbers and also sets the colour.
 * Without a session or player the label keeps its text.
 */
#include "Game/Client/UI/Hud/PlayerResourceReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

const clPlayerInfo* LocalPlayer() {
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!session || session->GetLocalSlot() >= clClientHandler::kPlayerSlots)
        return nullptr;
    return session->FindPlayer(session->GetLocalSlot());
}

} // namespace

int clShowPlayerValue::Execute(IWindow& window, Message&) {
    const clPlayerInfo* player = LocalPlayer();
    if (!player)
        return 1;
    // The comparison is made on the converted whole number, so a change too small to alter it
    // causes no rewrite.
    const auto value = kaFloatToInt<int32_t>(getter(*player));
    if (value != lastValue) {
        lastValue = value;
        window.SetText((boost::format("%i") % value).str());
    }
    return 1;
}

// A lambda passed here must capture nothing, since Getter is a plain function pointer.
clShowPlayerSpirit::clShowPlayerSpirit()
    : clShowPlayerValue("PlayerSpirit", [](const clPlayerInfo& player) { return player.spirit; }) {}

clShowPlayerMoney::clShowPlayerMoney()
    : clShowPlayerValue("PlayerMoney", [](const clPlayerInfo& player) { return player.money; }) {}

clShowPlayerFood::clShowPlayerFood()
    : clShowPlayerValue("PlayerFood", [](const clPlayerInfo& player) { return player.food; }) {}

int clShowPlayerHousing::Execute(IWindow& window, Message&) {
    const clPlayerInfo* player = LocalPlayer();
    if (!player)
        return 1;
    const auto population = static_cast<int32_t>(player->unitCount);
    const uint32_t capacity = player->unitCap;
    // lastCapacity is 64 bits wide and starts at -1, which no 32-bit capacity equals, so the first
    // call gets past this test.
    if (population == lastPopulation && capacity == lastCapacity)
        return 1;
    lastPopulation = population;
    lastCapacity = capacity;
    // A full house is still within capacity: 50/50 keeps the normal colour and 51/50 turns red.
    window.SetTextColor(static_cast<uint32_t>(population) > capacity ? kOverCapacity : kWithinCapacity);
    window.SetText((boost::format("%i/%i") % population % capacity).str());
    return 1;
}

} // namespace WK_UI
