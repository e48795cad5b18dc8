/*
 * Answers each question afresh from its arguments or from g_main and keeps no state, so a result
 * holds only for the moment of the call. The lookups follow a chain of pointers and stop at the
 * first null. Without a core or a keyboard no modifier counts as held, so ReplaceFlag, which asks
 * IsShiftHeld, then gives 1 and orders replace instead of queueing.
 */
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Common/Util/kaFloatToInt.h"

namespace clOrders {

namespace {

bool EitherDown(wkICore* core, uint32_t left, uint32_t right) {
    wkIKeyboard* keyboard = core ? core->GetKeyboard() : nullptr;
    return keyboard && (keyboard->IsKeyDown(left) || keyboard->IsKeyDown(right));
}

} // namespace

clClientNet* Net() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    return connections ? connections->GetNetworkClient() : nullptr;
}

bool IsShiftHeld(wkICore* core) {
    return EitherDown(core, kLeftShift, kRightShift);
}

bool IsCtrlHeld(wkICore* core) {
    return EitherDown(core, kLeftCtrl, kRightCtrl);
}

uint8_t ReplaceFlag(wkICore* core) {
    return IsShiftHeld(core) ? 0 : 1;
}

// A world point (127, 64) lies in cell (12, 6). Points between -10 and 0 also land in cell 0.
NetPoint CellOf(float x, float z) {
    return {kaFloatToInt<int16_t>(x / kCellSize), kaFloatToInt<int16_t>(z / kCellSize)};
}

} // namespace clOrders
