#include "Game/Server/Script/svrScriptOperatorPackets.h"

#include "Game/Server/Players/svrPlayer.h"

namespace {

// The flag that every sender of a camera position gives.
constexpr uint8_t kCameraPositionFlag = 1;

void WriteId(kaNetPacket& packet, int32_t id) {
    packet.WriteU32(static_cast<uint32_t>(id));
}

void WriteFlag(kaNetPacket& packet, bool flag) {
    packet.WriteU8(flag ? 1 : 0);
}

} // namespace

kaNetPacket& BuildPackGameStatistics(kaNetPacket& packet, const PlayerStatistics& s) {
    packet.Begin(PackGameStatistics);
    for (uint32_t count : {s.numRecruited,
                           s.numTrained,
                           s.numBattleTrained,
                           s.numUpgraded,
                           s.maxUnitsNum,
                           s.producedNum,
                           s.killed,
                           s.lostUnits,
                           s.scrollsPicked,
                           s.scrollsUsed,
                           s.buildingsAcquired,
                           s.buildingsRemodeled,
                           s.buildingsLost,
                           s.spiritAvg,
                           s.spiritMax,
                           s.foodAvg,
                           s.foodMax,
                           s.moneyAvg,
                           s.moneyMax,
                           s.capAvg,
                           s.capMax})
        packet.WriteU32(count);
    packet.WriteFloat(s.gameTime);
    for (uint32_t score :
         {s.gameUnits, s.gameScores, s.unitScores, s.economyScores, s.battleScores, s.apmAvg})
        packet.WriteU32(score);
    return packet;
}

kaNetPacket& BuildPackGameOverText(kaNetPacket& packet, std::string_view mission, uint8_t win) {
    packet.Begin(PackGameOverText);
    packet.WriteString(mission);
    packet.WriteU8(win);
    return packet;
}

kaNetPacket& BuildPackShowHelp(kaNetPacket& packet, uint32_t helpId) {
    packet.Begin(PackShowHelp);
    packet.WriteU32(helpId);
    return packet;
}

kaNetPacket& BuildPackHighlightPoint(kaNetPacket& packet, float x, float y, float z,
                                     std::string_view effect) {
    packet.Begin(PackHighlightPoint);
    packet.WriteFloat(x);
    packet.WriteFloat(y);
    packet.WriteFloat(z);
    packet.WriteString(effect);
    return packet;
}

kaNetPacket& BuildPackHighlightUnit(kaNetPacket& packet, int32_t unitId, std::string_view effect) {
    packet.Begin(PackHighlightUnit);
    WriteId(packet, unitId);
    packet.WriteString(effect);
    return packet;
}

kaNetPacket& BuildPackPingMap(kaNetPacket& packet, NetPoint cell, uint32_t pingId) {
    packet.Begin(PackPingMap);
    packet.WritePoint(cell);
    packet.WriteU32(pingId);
    return packet;
}

kaNetPacket& BuildPackCameraPosition(kaNetPacket& packet, float x, float y, float z, float pitch, float yaw) {
    packet.Begin(PackCameraPosition);
    for (float value : {x, y, z, pitch, yaw})
        packet.WriteFloat(value);
    packet.WriteU8(kCameraPositionFlag);
    return packet;
}

kaNetPacket& BuildPackCameraRpgMode(kaNetPacket& packet, int32_t unitId, bool enable) {
    packet.Begin(PackCameraRpgMode);
    WriteId(packet, unitId);
    WriteFlag(packet, enable);
    return packet;
}

kaNetPacket& BuildPackSelectUnit(kaNetPacket& packet, int32_t unitId, bool add) {
    packet.Begin(PackSelectUnit);
    WriteId(packet, unitId);
    WriteFlag(packet, add);
    return packet;
}
