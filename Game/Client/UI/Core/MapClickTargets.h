// The map-click targets of the command bar: an order button arms one in clMain, the game view hands it
// each mouse event (code, client pixels) and clears it when it answers true, or on a secondary click
// after a false answer. Each acts on the primary button's release alone and answers false for every
// other event, so it waits for a click on the map:
//
//     g_main->SetMapClickTarget(OnMapClickMove);
#pragma once

#include <cstdint>

namespace WK_UI {

// Enters an own building that takes units, else walks to the ground point.
bool OnMapClickMove(int32_t code, int32_t x, int32_t y);
// Attacks the unit under the cursor, else attack-moves to the ground point.
bool OnMapClickAttack(int32_t code, int32_t x, int32_t y);
bool OnMapClickPatrol(int32_t code, int32_t x, int32_t y);
// Uses the ability of GameUI::pendingAbilitySlot on the unit or the point clicked.
bool OnMapClickAbility(int32_t code, int32_t x, int32_t y);
bool OnMapClickFollow(int32_t code, int32_t x, int32_t y);
// Reads the scroll of GameUI::pendingItemSlot on a visible cell.
bool OnMapClickUseScroll(int32_t code, int32_t x, int32_t y);
bool OnMapClickSetRally(int32_t code, int32_t x, int32_t y);

} // namespace WK_UI
