// The frames of the program's requests to the server, one builder per packet type. Each starts the
// packet afresh, writes the fields in wire order and hands the packet back for sending:
//
//     kaNetPacket packet;
//     connection.SendPacket(BuildPackUnitStopRequest(packet, unitId));
//
// A field that does not fit clears the packet's ok flag, and the connection then refuses to send it.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <cstdint>
#include <string>

// Like the other builders, it takes a packet that the caller owns. A temporary won't bind to the
// reference, and the result refers to that same packet, so it must not be used after the packet is
// gone.
kaNetPacket& BuildPackHello(kaNetPacket& packet);
kaNetPacket& BuildPackClockSync(kaNetPacket& packet, uint32_t nowMs);
// No parameter besides the packet: the type alone carries the message, as with
// BuildPackStartGameRequest.
kaNetPacket& BuildPackLevelLoaded(kaNetPacket& packet);
kaNetPacket& BuildPackStartGameRequest(kaNetPacket& packet);
// Integer arguments convert implicitly to the parameter's width: a group of 65537 would go out as
// 1, and a replace of 256 as 0.
kaNetPacket& BuildPackUnitMoveRequest(kaNetPacket& packet, uint32_t id, uint8_t replace, uint8_t flag,
                                      NetPoint cell, uint8_t attackMove, uint16_t group);
kaNetPacket& BuildPackUnitPatrolRequest(kaNetPacket& packet, uint32_t id, NetPoint cell, uint16_t group);
kaNetPacket& BuildPackUnitStopRequest(kaNetPacket& packet, uint32_t id);
// id comes before targetId, and the compiler can't notice a swap since both are uint32_t.
kaNetPacket& BuildPackUnitAttackRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId, uint8_t replace);
kaNetPacket& BuildPackUnitEnterRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId, uint32_t targetId,
                                       uint8_t replace, uint8_t value);
kaNetPacket& BuildPackUnitLeaveRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId,
                                       uint32_t leaveValue);
kaNetPacket& BuildPackUseItemRequest(kaNetPacket& packet, uint32_t id, uint32_t target);
kaNetPacket& BuildPackUnitChangeRequest(kaNetPacket& packet, uint32_t id, uint32_t code,
                                        uint8_t localPlayerId);
kaNetPacket& BuildPackUnitUpgradeRequest(kaNetPacket& packet, uint32_t id, uint32_t upgradeIndex,
                                         uint8_t localPlayerId);
kaNetPacket& BuildPackUnitCancelRequest(kaNetPacket& packet, uint32_t id, uint32_t entry, uint8_t flag);
kaNetPacket& BuildPackAbandonRequest(kaNetPacket& packet, uint32_t buildingId, uint8_t localPlayerId);
kaNetPacket& BuildPackRepairRequest(kaNetPacket& packet, uint32_t buildingId);
kaNetPacket& BuildPackTrainUnitRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex);
kaNetPacket& BuildPackBuyItemRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex);
kaNetPacket& BuildPackChat(kaNetPacket& packet, uint8_t senderId, uint8_t channel, const std::string& text);
kaNetPacket& BuildPackUnitFollowRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId, uint8_t replace);
// Takes an item slot and a cell but no unit id, unlike BuildPackUseItemRequest, whose first field
// is id.
kaNetPacket& BuildPackUseItemAtPointRequest(kaNetPacket& packet, uint32_t itemSlot, NetPoint cell);
// increase is an unsigned byte, so a negative number doesn't survive: -1 becomes 255.
kaNetPacket& BuildPackCheatResources(kaNetPacket& packet, uint32_t kind, uint8_t increase);
kaNetPacket& BuildPackGameSpeedRequest(kaNetPacket& packet, float speed);
kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, uint32_t id, uint8_t flag);
// Both targetId and cell must be given in each call, since neither has a default.
kaNetPacket& BuildPackUnitRallyRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t targetId,
                                       NetPoint cell);
kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, uint32_t id, uint8_t flag);
kaNetPacket& BuildPackJoinRequest(kaNetPacket& packet, const std::string& name, const std::string& password);
// Same signature as BuildPackClockSync, so mixing up the two compiles and sends the wrong packet
// type.
kaNetPacket& BuildPackPingReply(kaNetPacket& packet, uint32_t nowMs);
// playerId, side and flags are three bytes in a row; mixing up their order still compiles.
kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint8_t playerId, uint8_t side, uint8_t flags,
                                  const std::string& name);
// code holds 0 to 255 and value the full 32 bits; a larger code wraps, 256 to 0.
kaNetPacket& BuildPackClientEvent(kaNetPacket& packet, uint8_t code, uint32_t value);
kaNetPacket& BuildPackPauseRequest(kaNetPacket& packet, uint8_t flag);
