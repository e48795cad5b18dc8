// The two packets that carry a server unit's movement to the clients.
#pragma once

#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>

class kaNetPacket;

// PackUnitMove: the steps path[from..] in nibbles, two to a byte, the first in the high half. A run of
// three to ten equal directions is one count nibble (8 + length - 3) and the direction; shorter runs are
// their directions one by one. Steps that do not fit leave the frame not ok.
kaNetPacket& BuildPackUnitMove(kaNetPacket& packet, uint32_t unitId, bool run, NetPoint cell, float speed,
                               const kaArray<uint32_t>& path, uint32_t from, bool slowMove);
// PackUnitStop: `flag` 1 for a stop that drops the path, 0 for a halt that keeps it.
kaNetPacket& BuildPackUnitStop(kaNetPacket& packet, uint32_t unitId, NetPoint cell, uint8_t flag);
