// What PackUnitMove and PackUnitStop say of one unit, after the unit id: its cell, speed and the steps
// of its path as the server stepped them. The session applies them at the tick; the unit's tests apply
// the server's own packets the same way.
#pragma once

#include <cstdint>

class kaNetPacket;
class kaRenderableUnit;

// False when a step names no direction of the eight, which makes the packet unprocessable.
bool ApplyUnitMovePacket(kaRenderableUnit& unit, uint32_t id, kaNetPacket& packet);
void ApplyUnitStopPacket(kaRenderableUnit& unit, kaNetPacket& packet);
