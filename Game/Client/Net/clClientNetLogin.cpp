// The way from the connect into the lobby and the level: hello, clock rounds, login, lobby records,
// the level start, and the packets a running game handles at once.
#include "clClientNet.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/clSafeName.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <numeric>

Cfg::Var<std::string> cl_player_nickname("cl_player_nickname", "Player", "The player's name in games");

namespace {

enum JoinResult : uint8_t { JoinAccepted = 0, JoinRefused = 1 };

// The map's files as the server counts them into its checksum: the map with its extension cut.
constexpr const char* kMapFileForms[] = {"maps/%1%.xml", "maps/%1%.cm", "maps/%1%.gm", "maps/%1%.hm"};
constexpr const char* kScriptFileForm = "scripts/%1%";
constexpr size_t kExtensionLength = 4;

// Chat colours of the first eight slots while a player keeps the default; others are white.
constexpr uint32_t kSlotColours[] = {0xFFFF7F00, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF,
                                     0xFF0000FF, 0xFFFF00FF, 0xFFFF0000, 0xFF7F007F};
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kDefaultColour = 0xFFFFFFFF;

} // namespace

bool clClientNet::ProcessPackDisconnect(kaNetPacket& packet) {
    SC_LOG(app, Error) << "Client was requested to disconnect.";
    const auto reason = static_cast<clDisconnectReason>(packet.ReadU8());
    std::string text;
    if (reason == clDisconnectReason::ServerMessage)
        text = packet.ReadString();
    DisconnectWithMessage(reason, std::move(text));
    return true;
}

bool clClientNet::ProcessPackHello(kaNetPacket&) {
    state = ClientNetState::SyncingClock;
    const uint32_t now = NowMs();
    syncNowMs = static_cast<int32_t>(now);
    SendClockSync(now);
    syncSentMs = static_cast<int32_t>(now);
    return true;
}

bool clClientNet::ProcessPackClockSyncReply(kaNetPacket& packet) {
    if (ClockSyncReply(packet))
        state = ClientNetState::LoggingIn;
    return true;
}

// One clock round; true after the tenth, once the login request is out.
bool clClientNet::ClockSyncReply(kaNetPacket& packet) {
    if (!connection)
        return false;
    const uint32_t now = NowMs();
    syncNowMs = static_cast<int32_t>(now);
    if (syncRound < kClockRounds) {
        clockOffsetMs = static_cast<int32_t>(packet.ReadU32());
        const auto tickMs = static_cast<int32_t>(packet.ReadU32());
        syncSamples[syncRound] = (syncNowMs - syncSentMs - tickMs) / 2;
        ++syncRound;
        syncSentMs = syncNowMs;
        if (syncRound < kClockRounds) {
            SendClockSync(now);
            return false;
        }
    }
    const int32_t sum = std::accumulate(syncSamples.begin(), syncSamples.end(), 0);
    syncRound = -1;
    lagMs = std::max(sum / kClockRounds, 0);
    clockOffsetMs = syncNowMs - lagMs - clockOffsetMs;
    SC_LOG(app, Debug) << "Client lag: " << clockOffsetMs;
    SendJoinRequest();
    return true;
}

bool clClientNet::ProcessPackJoinReply(kaNetPacket& packet) {
    const uint8_t result = packet.ReadU8();
    if (result != JoinAccepted)
        return result == JoinRefused;
    localPlayerId = packet.ReadU8();
    localSide = packet.ReadU8();
    packet.ReadU32();
    mapFileName = packet.ReadString();
    scriptFileName = packet.ReadString();
    mapChecksum = packet.ReadU32();
    // The names become data paths, and the slot indexes the session's player records.
    if (localPlayerId > kHighestSlot || !IsSafeDataName(mapFileName) || !IsSafeDataName(scriptFileName))
        return false;
    if (!MapMatches()) {
        Disconnect(clDisconnectReason::MapMismatch);
        return true;
    }
    session.SetLocalSlot(localPlayerId);
    // A lobby left before keeps its players otherwise, and they would count in this one.
    session.ClearPlayers();
    session.AddPlayer(localPlayerId, localSide, cl_player_nickname.Value(), 0);
    session.SetMapFileName(mapFileName);
    state = ClientNetState::InLobby;
    return true;
}

bool clClientNet::MapMatches() const {
    const std::string base = mapFileName.size() > kExtensionLength
                                 ? mapFileName.substr(0, mapFileName.size() - kExtensionLength)
                                 : mapFileName;
    std::vector<std::string> files;
    for (const char* form : kMapFileForms)
        files.push_back((boost::format(form) % base).str());
    files.push_back((boost::format(kScriptFileForm) % scriptFileName).str());
    return core.GetFileSystem()->Checksum(files) == mapChecksum;
}

bool clClientNet::ProcessPackLobbyPlayer(kaNetPacket& packet) {
    const uint8_t id = packet.ReadU8();
    const uint8_t side = packet.ReadU8();
    const uint8_t flags = packet.ReadU8();
    session.AddPlayer(id, side, packet.ReadString(), flags);
    return true;
}

bool clClientNet::ProcessPackStartLevel(kaNetPacket& packet) {
    const bool fromSave = packet.ReadU8() != 0;
    if (!session.StartLevel(fromSave)) {
        SC_LOG(app, Error) << "Level failed to load!";
        return false;
    }
    state = ClientNetState::InGame;
    return true;
}

uint32_t clClientNet::ChatColour(uint8_t senderId) const {
    const auto colour = session.GetPlayerColour(senderId);
    if (!colour)
        return kWhite;
    if (*colour != kDefaultColour)
        return *colour;
    if (senderId >= 1 && senderId <= std::size(kSlotColours))
        return kSlotColours[senderId - 1];
    return kWhite;
}

bool clClientNet::ProcessPackChat(kaNetPacket& packet) {
    const uint8_t senderId = packet.ReadU8();
    const std::string text = packet.ReadString();
    if (state == ClientNetState::InGame)
        session.AddScreenMessage(session.GetPlayerName(senderId) + ": " + text, ChatColour(senderId));
    return true;
}

bool clClientNet::ProcessPackPlayerLeft(kaNetPacket& packet) {
    const uint8_t id = packet.ReadU8();
    // The local record stays whatever the server says: the level start reads it.
    if (id != localPlayerId)
        session.RemovePlayer(id);
    return true;
}

bool clClientNet::ProcessPackGameStart(kaNetPacket&) {
    return session.EnterGame();
}

bool clClientNet::ProcessPackPing(kaNetPacket& packet) {
    packet.ReadU32();
    return SendPingReply();
}

bool clClientNet::ProcessPackSaveStarted(kaNetPacket& packet) {
    const std::string name = packet.ReadString();
    state = ClientNetState::Saving;
    session.OnSaveGameStarted(name);
    return true;
}

bool clClientNet::ProcessPackSaveFinished(kaNetPacket& packet) {
    const uint8_t code = packet.ReadU8();
    const std::string message = packet.ReadString();
    state = ClientNetState::InGame;
    session.OnSaveGameFinished(code, message);
    return true;
}
