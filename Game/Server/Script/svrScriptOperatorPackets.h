// The server-to-client packets that only the mission script sends: the end of a mission, help pages,
// highlights, pings, the camera and the selection. Each builder starts the caller's frame with its type,
// appends the fields in wire order and returns the frame, as the shared builders of the server core do.
#pragma once

#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Net/kaNetPacket.h"

#include <cstdint>
#include <string_view>

struct PlayerStatistics;

// The record in its own order; 116 bytes.
kaNetPacket& BuildPackGameStatistics(kaNetPacket& packet, const PlayerStatistics& statistics);
// `mission`: the map file name that the client takes as the finished mission's id; `win` 0 is a loss.
kaNetPacket& BuildPackGameOverText(kaNetPacket& packet, std::string_view mission, uint8_t win);
kaNetPacket& BuildPackShowHelp(kaNetPacket& packet, uint32_t helpId);
// `x`, `y`, `z` in world units.
kaNetPacket& BuildPackHighlightPoint(kaNetPacket& packet, float x, float y, float z, std::string_view effect);
kaNetPacket& BuildPackHighlightUnit(kaNetPacket& packet, int32_t unitId, std::string_view effect);
kaNetPacket& BuildPackPingMap(kaNetPacket& packet, NetPoint cell, uint32_t pingId);
// Position in world units, angles as the camera keeps them.
kaNetPacket& BuildPackCameraPosition(kaNetPacket& packet, float x, float y, float z, float pitch, float yaw);
kaNetPacket& BuildPackCameraRpgMode(kaNetPacket& packet, int32_t unitId, bool enable);
// `unitId` -1 clears the selection unless `add` is set.
kaNetPacket& BuildPackSelectUnit(kaNetPacket& packet, int32_t unitId, bool add);
