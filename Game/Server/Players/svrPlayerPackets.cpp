// The packets that a player builds about its units and itself; fields in wire order.
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Players/svrPlayer.h"

kaNetPacket& BuildPackUnitAttach(kaNetPacket& packet, uint8_t playerId, uint32_t templateId,
                                 uint32_t unitId) {
    packet.Begin(PackUnitAttach);
    packet.WriteU8(playerId);
    packet.WriteU32(templateId);
    packet.WriteU32(unitId);
    return packet;
}

kaNetPacket& BuildPackUnitCreate(kaNetPacket& packet, uint8_t playerId, uint32_t unitId, uint32_t templateId,
                                 NetPoint cell, uint8_t direction, int32_t historyIndex, uint8_t createFlagA,
                                 uint8_t createFlagB) {
    packet.Begin(PackUnitCreate);
    packet.WriteU8(playerId);
    packet.WriteU32(unitId);
    packet.WriteU32(templateId);
    packet.WritePoint(cell);
    packet.WriteU8(direction);
    packet.WriteU32(static_cast<uint32_t>(historyIndex));
    packet.WriteU8(createFlagA);
    packet.WriteU8(createFlagB);
    return packet;
}

kaNetPacket& BuildPackUnitReplace(kaNetPacket& packet, uint32_t unitId, uint8_t playerId, uint32_t templateId,
                                  NetPoint cell, float health, float spirit, float experience) {
    packet.Begin(PackUnitReplace);
    packet.WriteU32(unitId);
    packet.WriteU8(playerId);
    packet.WriteU32(templateId);
    packet.WritePoint(cell);
    packet.WriteFloat(health);
    packet.WriteFloat(spirit);
    packet.WriteFloat(experience);
    return packet;
}

kaNetPacket& BuildPackPlayerStats(kaNetPacket& packet, uint8_t playerId, float money, float spirit,
                                  float food, uint32_t maxCap, uint32_t cap) {
    packet.Begin(PackPlayerStats);
    packet.WriteU8(playerId);
    packet.WriteFloat(money);
    packet.WriteFloat(spirit);
    packet.WriteFloat(food);
    packet.WriteU32(maxCap);
    packet.WriteU32(cap);
    return packet;
}

kaNetPacket& BuildPackUnitAttachReplace(kaNetPacket& packet, uint8_t playerId, uint32_t templateId,
                                        uint32_t unitId, float health) {
    packet.Begin(PackUnitAttachReplace);
    packet.WriteU8(playerId);
    packet.WriteU32(templateId);
    packet.WriteU32(unitId);
    packet.WriteFloat(health);
    return packet;
}

kaNetPacket& BuildPackPlayerColor(kaNetPacket& packet, uint8_t playerId, uint32_t colour) {
    packet.Begin(PackPlayerColor);
    packet.WriteU8(playerId);
    packet.WriteU32(colour);
    return packet;
}

kaNetPacket& BuildPackSideScores(kaNetPacket& packet, uint32_t playerId, int32_t score, int32_t scoreAbs) {
    packet.Begin(PackSideScores);
    packet.WriteU8(static_cast<uint8_t>(playerId & 0xFF));
    packet.WriteU32(static_cast<uint32_t>(score));
    packet.WriteU32(static_cast<uint32_t>(scoreAbs));
    return packet;
}
