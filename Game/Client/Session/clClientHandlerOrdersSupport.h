// What the session's selection and order operations share: the network client that sends their
// requests, the modifier keys, and the map cell of a world point.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Net/NetPoint.h"

#include <cstdint>

class clClientNet;
class wkICore;

namespace clOrders {

// DirectInput scan codes of the modifier keys, left and right.
enum ModifierKey : uint32_t {
    kLeftShift = 42,
    kRightShift = 54,
    kLeftCtrl = 29,
    kRightCtrl = 157,
    kLeftAlt = 56,
    kRightAlt = 184,
};

// The voice kinds of a selection: units were selected, or got an order.
constexpr int kSelectVoice = 3;
constexpr int kOrderVoice = 6;

// World units per map cell.
constexpr float kCellSize = 10.0f;

// The game's network client; null while there is none.
clClientNet* Net();

bool IsShiftHeld(wkICore* core);
bool IsCtrlHeld(wkICore* core);

// 1 replaces the unit's commands, 0 (Shift held) queues the order after them.
uint8_t ReplaceFlag(wkICore* core);

// Each coordinate divided by the cell size and truncated toward zero.
NetPoint CellOf(float x, float z);

} // namespace clOrders
