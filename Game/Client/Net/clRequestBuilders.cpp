#include "clRequestBuilders.h"

kaNetPacket& BuildPackHello(kaNetPacket& packet) {
    packet.Begin(PackHello);
    packet.WriteU32(kProtocolVersion);
    return packet;
}

kaNetPacket& BuildPackClockSync(kaNetPacket& packet, uint32_t nowMs) {
    packet.Begin(PackClockSync);
    packet.WriteU32(nowMs);
    return packet;
}

kaNetPacket& BuildPackLevelLoaded(kaNetPacket& packet) {
    packet.Begin(PackLevelLoaded);
    return packet;
}

kaNetPacket& BuildPackStartGameRequest(kaNetPacket& packet) {
    packet.Begin(PackStartGameRequest);
    return packet;
}

kaNetPacket& BuildPackUnitMoveRequest(kaNetPacket& packet, uint32_t id, uint8_t replace, uint8_t flag,
                                      NetPoint cell, uint8_t attackMove, uint16_t group) {
    packet.Begin(PackUnitMoveRequest);
    packet.WriteU32(id);
    packet.WriteU8(replace);
    packet.WriteU8(flag);
    packet.WritePoint(cell);
    packet.WriteU8(attackMove);
    packet.WriteU16(group);
    return packet;
}

kaNetPacket& BuildPackUnitPatrolRequest(kaNetPacket& packet, uint32_t id, NetPoint cell, uint16_t group) {
    packet.Begin(PackUnitPatrolRequest);
    packet.WriteU32(id);
    packet.WritePoint(cell);
    packet.WriteU16(group);
    return packet;
}

kaNetPacket& BuildPackUnitStopRequest(kaNetPacket& packet, uint32_t id) {
    packet.Begin(PackUnitStopRequest);
    packet.WriteU32(id);
    return packet;
}

kaNetPacket& BuildPackUnitAttackRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId,
                                        uint8_t replace) {
    packet.Begin(PackUnitAttackRequest);
    packet.WriteU32(id);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    return packet;
}

kaNetPacket& BuildPackUnitEnterRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId, uint32_t targetId,
                                       uint8_t replace, uint8_t value) {
    packet.Begin(PackUnitEnterRequest);
    packet.WriteU32(id);
    packet.WriteU8(playerId);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    packet.WriteU8(value);
    return packet;
}

kaNetPacket& BuildPackUnitLeaveRequest(kaNetPacket& packet, uint32_t id, uint8_t playerId,
                                       uint32_t leaveValue) {
    packet.Begin(PackUnitLeaveRequest);
    packet.WriteU32(id);
    packet.WriteU8(playerId);
    packet.WriteU32(leaveValue);
    return packet;
}

kaNetPacket& BuildPackUseItemRequest(kaNetPacket& packet, uint32_t id, uint32_t target) {
    packet.Begin(PackUseItemRequest);
    packet.WriteU32(id);
    packet.WriteU32(target);
    return packet;
}

kaNetPacket& BuildPackUnitChangeRequest(kaNetPacket& packet, uint32_t id, uint32_t code,
                                        uint8_t localPlayerId) {
    packet.Begin(PackUnitChangeRequest);
    packet.WriteU32(id);
    packet.WriteU32(code);
    packet.WriteU8(localPlayerId);
    return packet;
}

kaNetPacket& BuildPackUnitUpgradeRequest(kaNetPacket& packet, uint32_t id, uint32_t upgradeIndex,
                                         uint8_t localPlayerId) {
    packet.Begin(PackUnitUpgradeRequest);
    packet.WriteU32(id);
    packet.WriteU32(upgradeIndex);
    packet.WriteU8(localPlayerId);
    return packet;
}

kaNetPacket& BuildPackUnitCancelRequest(kaNetPacket& packet, uint32_t id, uint32_t entry, uint8_t flag) {
    packet.Begin(PackUnitCancelRequest);
    packet.WriteU32(id);
    packet.WriteU32(entry);
    packet.WriteU8(flag);
    return packet;
}

kaNetPacket& BuildPackAbandonRequest(kaNetPacket& packet, uint32_t buildingId, uint8_t localPlayerId) {
    packet.Begin(PackAbandonRequest);
    packet.WriteU32(buildingId);
    packet.WriteU8(localPlayerId);
    return packet;
}

kaNetPacket& BuildPackRepairRequest(kaNetPacket& packet, uint32_t buildingId) {
    packet.Begin(PackRepairRequest);
    packet.WriteU32(buildingId);
    return packet;
}

kaNetPacket& BuildPackTrainUnitRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex) {
    packet.Begin(PackTrainUnitRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(listIndex);
    return packet;
}

kaNetPacket& BuildPackBuyItemRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t listIndex) {
    packet.Begin(PackBuyItemRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(listIndex);
    return packet;
}

kaNetPacket& BuildPackChat(kaNetPacket& packet, uint8_t senderId, uint8_t channel, const std::string& text) {
    packet.Begin(PackChat);
    packet.WriteU8(senderId);
    packet.WriteU8(channel);
    packet.WriteString(text);
    return packet;
}

kaNetPacket& BuildPackUnitFollowRequest(kaNetPacket& packet, uint32_t id, uint32_t targetId,
                                        uint8_t replace) {
    packet.Begin(PackUnitFollowRequest);
    packet.WriteU32(id);
    packet.WriteU32(targetId);
    packet.WriteU8(replace);
    return packet;
}

kaNetPacket& BuildPackUseItemAtPointRequest(kaNetPacket& packet, uint32_t itemSlot, NetPoint cell) {
    packet.Begin(PackUseItemAtPointRequest);
    packet.WriteU32(itemSlot);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket& BuildPackCheatResources(kaNetPacket& packet, uint32_t kind, uint8_t increase) {
    packet.Begin(PackCheatResources);
    packet.WriteU32(kind);
    packet.WriteU8(increase);
    return packet;
}

kaNetPacket& BuildPackGameSpeedRequest(kaNetPacket& packet, float speed) {
    packet.Begin(PackGameSpeedRequest);
    packet.WriteFloat(speed);
    return packet;
}

kaNetPacket& BuildPackUnitAutoAbilities(kaNetPacket& packet, uint32_t id, uint8_t flag) {
    packet.Begin(PackUnitAutoAbilities);
    packet.WriteU32(id);
    packet.WriteU8(flag);
    return packet;
}

kaNetPacket& BuildPackUnitRallyRequest(kaNetPacket& packet, uint32_t buildingId, uint32_t targetId,
                                       NetPoint cell) {
    packet.Begin(PackUnitRallyRequest);
    packet.WriteU32(buildingId);
    packet.WriteU32(targetId);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket& BuildPackUnitAggressive(kaNetPacket& packet, uint32_t id, uint8_t flag) {
    packet.Begin(PackUnitAggressive);
    packet.WriteU32(id);
    packet.WriteU8(flag);
    return packet;
}

kaNetPacket& BuildPackJoinRequest(kaNetPacket& packet, const std::string& name, const std::string& password) {
    packet.Begin(PackJoinRequest);
    packet.WriteString(name);
    packet.WriteString(password);
    return packet;
}

kaNetPacket& BuildPackPingReply(kaNetPacket& packet, uint32_t nowMs) {
    packet.Begin(PackPingReply);
    packet.WriteU32(nowMs);
    return packet;
}

kaNetPacket& BuildPackLobbyPlayer(kaNetPacket& packet, uint8_t playerId, uint8_t side, uint8_t flags,
                                  const std::string& name) {
    packet.Begin(PackLobbyPlayer);
    packet.WriteU8(playerId);
    packet.WriteU8(side);
    packet.WriteU8(flags);
    packet.WriteString(name);
    return packet;
}

kaNetPacket& BuildPackClientEvent(kaNetPacket& packet, uint8_t code, uint32_t value) {
    packet.Begin(PackClientEvent);
    packet.WriteU8(code);
    packet.WriteU32(value);
    return packet;
}

kaNetPacket& BuildPackPauseRequest(kaNetPacket& packet, uint8_t flag) {
    packet.Begin(PackPauseRequest);
    packet.WriteU8(flag);
    return packet;
}
