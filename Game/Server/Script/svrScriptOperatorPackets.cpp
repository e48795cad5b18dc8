/*
 * Writes script packets into a frame that the caller owns and hands the same frame back, so that a
 * call can be passed straight to a send. Most builders give the type and fields to Compose in one
 * call; the statistics are written field by field after Begin. The order of the fields is the
 * format the client reads, so a change here needs the same change in the reader.
 */
#include "Game/Server/Script/svrScriptOperatorPackets.h"

#include "Game/Server/Players/svrPlayer.h"

namespace {

// The flag that every sender of a camera position gives.
constexpr uint8_t kCameraPositionFlag = 1;

} // namespace

// 21 counters, the game time and 6 scores make 28 fields of four bytes, 112 bytes after what Begin
// writes.
kaNetPacket& BuildPackGameStatistics(kaNetPacket& packet, const PlayerStatistics& s) {
    packet.Begin(PackGameStatistics);
    // The elements of a braced list in a range-for must share one type, so the float gameTime
    // cannot join it. It is written between the two loops to keep its place in the record.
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
    return packet.Compose(PackGameOverText, mission, win);
}

kaNetPacket& BuildPackShowHelp(kaNetPacket& packet, uint32_t helpId) {
    return packet.Compose(PackShowHelp, helpId);
}

kaNetPacket& BuildPackHighlightPoint(kaNetPacket& packet, float x, float y, float z,
                                     std::string_view effect) {
    return packet.Compose(PackHighlightPoint, x, y, z, effect);
}

kaNetPacket& BuildPackHighlightUnit(kaNetPacket& packet, int32_t unitId, std::string_view effect) {
    return packet.Compose(PackHighlightUnit, unitId, effect);
}

kaNetPacket& BuildPackPingMap(kaNetPacket& packet, NetPoint cell, uint32_t pingId) {
    return packet.Compose(PackPingMap, cell, pingId);
}

kaNetPacket& BuildPackCameraPosition(kaNetPacket& packet, float x, float y, float z, float pitch, float yaw) {
    // The flag goes last, after the angles, and is fixed here so that callers cannot leave it out.
    return packet.Compose(PackCameraPosition, x, y, z, pitch, yaw, kCameraPositionFlag);
}

kaNetPacket& BuildPackCameraRpgMode(kaNetPacket& packet, int32_t unitId, bool enable) {
    return packet.Compose(PackCameraRpgMode, unitId, enable);
}

kaNetPacket& BuildPackSelectUnit(kaNetPacket& packet, int32_t unitId, bool add) {
    return packet.Compose(PackSelectUnit, unitId, add);
}
