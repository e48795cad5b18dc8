/*
 * Turns each request into a frame with a single Compose call: the packet type first, then the
 * fields in wire order. The builders hold no state and check no values. They return the caller's
 * own packet, so the next builder called on it replaces the frame. The argument order here is the
 * layout the receiver has to read, so a reordered or resized field must change at both ends.
 */
#include "clRequestBuilders.h"

// The version comes from the same constant as the tag of clNetGameQuery, so the game list and the
// greeting change together.
kaNetPacket& BuildPackHello(kaNetPacket& packet) {
    return packet.Compose(PackHello, kProtocolVersion);
}

// The caller reads the clock; 32 bits of milliseconds wrap to 0 after about 49.7 days.
kaNetPacket& BuildPackClockSync(kaNetPacket& packet, uint32_t nowMs) {
    return packet.Compose(PackClockSync, nowMs);
}

kaNetPacket& BuildPackLevelLoaded(kaNetPacket& packet) {
    return packet.Compose(PackLevelLoaded);
}

kaNetPacket& BuildPackStartGameRequest(kaNetPacket& packet) {
    return packet.Compose(PackStartGameRequest);
}

// replace and flag are neighbours of one type, so swapping them would still compile; cell stands
// between them and attackMove.
kaNetPacket& BuildPackUnitMoveRequest(kaNetPacket& packet, uint32_t id, uint8_t replace, uint8_t flag,
                                      NetPoint cell, uint8_t attackMove, uint16_t group) {
    return packet.Compose(PackUnitMoveRequest, id, replace, flag, cell, attackMove, group);
}

kaNetPacket& BuildPackUnitPatrolRequest(kaNetPacket& packet, uint32_t id, NetPoint cell, uint16_t group) {
    return packet.Compose(PackUnitPatrolRequest, id, cell, group);
}

kaNetPacket& BuildPackUnitStopRequest(kaNetPacket& packet, uint32_t id) {
    return packet.Compose(PackUnitStopRequest, id);
}

// Unlike in the move request, replace comes last here, after the two ids.
kaNetPacket& BuildPackUnitAttackRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId,
                                        uint8_t replace) {
    return packet.Compose(PackUnitAttackRequest, id, targetId, replace);
}

// playerId stands between the two ids, so the argument list of the attack request doesn't fit
// here.
kaNetPacket& BuildPackUnitEnterRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId, uint32_t targetId,
                                       uint8_t replace, uint8_t value) {
    return packet.Compose(PackUnitEnterRequest, id, playerId, targetId, replace, value);
}

kaNetPacket& BuildPackUnitLeaveRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId,
                                       uint32_t leaveValue) {
    return packet.Compose(PackUnitLeaveRequest, id, playerId, leaveValue);
}

kaNetPacket& BuildPackUseItemRequest(kaNetPacket& packet, uint32_t id, uint32_t target) {
    return packet.Compose(PackUseItemRequest, id, target);
}

// The player id closes the list here, while the enter and leave requests put it second.
kaNetPacket& BuildPackUnitChangeRequest(kaNetPacket& packet, uint32_t id, uint32_t code,
                                        uint8_t localPlayerId) {
    return packet.Compose(PackUnitChangeRequest, id, code, localPlayerId);
}

kaNetPacket& BuildPackUnitUpgradeRequest(kaNetPacket& packet, uint32_t id, uint32_t upgradeIndex,
                                         uint8_t localPlayerId) {
    return packet.Compose(PackUnitUpgradeRequest, id, upgradeIndex, localPlayerId);
}

// Same field types as the change and upgrade requests, but the last byte is a flag and not a
// player id.
kaNetPacket& BuildPackUnitCancelRequest(kaNetPacket& packet, uint32_t id, uint32_t entry, uint8_t flag) {
    return packet.Compose(PackUnitCancelRequest, id, entry, flag);
}

kaNetPacket& BuildPackAbandonRequest(kaNetPacket& packet, uint32_t buildingId, uint8_t localPlayerId) {
    return packet.Compose(PackAbandonRequest, buildingId, localPlayerId);
}

kaNetPacket& BuildPackRepairRequest(kaNetPacket& packet, uint32_t buildingId) {
    return packet.Compose(PackRepairRequest, buildingId);
}

// Same fields as the buy request; only the packet type tells the two apart.
kaNetPacket& BuildPackTrainUnitRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex) {
    return packet.Compose(PackTrainUnitRequest, buildingId, listIndex);
}

kaNetPacket& BuildPackBuyItemRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex) {
    return packet.Compose(PackBuyItemRequest, buildingId, listIndex);
}

// The text has no fixed length; the two single bytes go ahead of it.
kaNetPacket& BuildPackChat(kaNetPacket& packet, uint8_t senderId, uint8_t channel, const std::string& text) {
    return packet.Compose(PackChat, senderId, channel, text);
}

// Laid out like the attack request, with only the packet type differing.
kaNetPacket& BuildPackUnitFollowRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId,
                                        uint8_t replace) {
    return packet.Compose(PackUnitFollowRequest, id, targetId, replace);
}

kaNetPacket& BuildPackUseItemAtPointRequest(kaNetPacket& packet, uint32_t itemSlot, NetPoint cell) {
    return packet.Compose(PackUseItemAtPointRequest, itemSlot, cell);
}

kaNetPacket& BuildPackCheatResources(kaNetPacket& packet, uint32_t kind, uint8_t increase) {
    return packet.Compose(PackCheatResources, kind, increase);
}

// The speed goes to Compose as given, neither clamped nor rounded.
kaNetPacket& BuildPackGameSpeedRequest(kaNetPacket& packet, float speed) {
    return packet.Compose(PackGameSpeedRequest, speed);
}

kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, uint32_t id, uint8_t flag) {
    return packet.Compose(PackUnitAutoAbilities, id, flag);
}

// Target and cell are both sent in every case; the builder doesn't choose between them.
kaNetPacket& BuildPackUnitRallyRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t targetId,
                                       NetPoint cell) {
    return packet.Compose(PackUnitRallyRequest, buildingId, targetId, cell);
}

kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, uint32_t id, uint8_t flag) {
    return packet.Compose(PackUnitAggressive, id, flag);
}

// Name first, then password: both are strings, so a swap would still compile.
kaNetPacket& BuildPackJoinRequest(kaNetPacket& packet, const std::string& name, const std::string& password) {
    return packet.Compose(PackJoinRequest, name, password);
}

kaNetPacket& BuildPackPingReply(kaNetPacket& packet, uint32_t nowMs) {
    return packet.Compose(PackPingReply, nowMs);
}

kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint8_t playerId, uint8_t side, uint8_t flags,
                                  const std::string& name) {
    return packet.Compose(PackLobbyPlayer, playerId, side, flags, name);
}

kaNetPacket& BuildPackClientEvent(kaNetPacket& packet, uint8_t code, uint32_t value) {
    return packet.Compose(PackClientEvent, code, value);
}

kaNetPacket& BuildPackPauseRequest(kaNetPacket& packet, uint8_t flag) {
    return packet.Compose(PackPauseRequest, flag);
}
