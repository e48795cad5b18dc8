// The packets that a player builds about its units and itself; fields in wire order.
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Players/svrPlayer.h"

// The caller supplies the packet and gets a reference back, so the call can stand directly inside
// Send or SendToAll. The template id goes before the unit id here.
kaNetPacket& BuildPackUnitAttach(kaNetPacket& packet, uint8_t playerId, uint32_t templateId,
                                 uint32_t unitId) {
    return packet.Compose(PackUnitAttach, playerId, templateId, unitId);
}

// Here the unit id precedes the template id, the reverse of PackUnitAttach. Both are uint32_t, so
// swapped arguments would compile without complaint.
kaNetPacket& BuildPackUnitCreate(kaNetPacket& packet, uint8_t playerId, uint32_t unitId, uint32_t templateId,
                                 NetPoint cell, uint8_t direction, int32_t historyIndex, uint8_t createFlagA,
                                 uint8_t createFlagB) {
    return packet.Compose(PackUnitCreate, playerId, unitId, templateId, cell, direction, historyIndex,
                          createFlagA, createFlagB);
}

// The unit id leads and the player id follows, unlike the other unit packets.
kaNetPacket& BuildPackUnitReplace(kaNetPacket& packet, uint32_t unitId, uint8_t playerId, uint32_t templateId,
                                  NetPoint cell, float health, float spirit, float experience) {
    return packet.Compose(PackUnitReplace, unitId, playerId, templateId, cell, health, spirit, experience);
}

// Spirit stands between money and food. The floats go out with their fractions, although the
// setters compare whole parts.
kaNetPacket& BuildPackPlayerStats(kaNetPacket& packet, uint8_t playerId, float money, float spirit,
                                  float food, uint32_t maxCap, uint32_t cap) {
    return packet.Compose(PackPlayerStats, playerId, money, spirit, food, maxCap, cap);
}

// Keeps the template-then-unit order of PackUnitAttach and adds only health.
kaNetPacket& BuildPackUnitAttachReplace(kaNetPacket& packet, uint8_t playerId, uint32_t templateId,
                                        uint32_t unitId, float health) {
    return packet.Compose(PackUnitAttachReplace, playerId, templateId, unitId, health);
}

kaNetPacket& BuildPackPlayerColor(kaNetPacket& packet, uint8_t playerId, uint32_t colour) {
    return packet.Compose(PackPlayerColor, playerId, colour);
}

kaNetPacket& BuildPackSideScores(kaNetPacket& packet, uint32_t playerId, int32_t score, int32_t scoreAbs) {
    // The id is cut to one byte to match the other packets; slot ids below 33 pass unchanged.
    return packet.Compose(PackSideScores, static_cast<uint8_t>(playerId & 0xFF), score, scoreAbs);
}
