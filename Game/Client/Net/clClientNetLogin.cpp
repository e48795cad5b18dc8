// The way from the connect into the lobby and the level: hello, clock rounds, login, lobby records,
// the level start, and the packets a running game handles at once.
#include "clClientNet.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/Net/clSafeName.h"
#include "Game/Client/Net/svrReplayClientConnection.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Platform/MessageBox.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <numeric>

Cfg::Var<std::string> cl_player_nickname("cl_player_nickname", "Player");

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

// Millisecond clocks wrap around 32 bits, and so do their differences, whatever a server sends.
int32_t Wrapped(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF));
}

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
    State = ClientNetState::SyncingClock;
    const uint32_t now = NowMs();
    SyncNowMs = static_cast<int32_t>(now);
    SendClockSync(now);
    SyncSentMs = static_cast<int32_t>(now);
    return true;
}

bool clClientNet::ProcessPackClockSyncReply(kaNetPacket& packet) {
    if (ClockSyncReply(packet))
        State = ClientNetState::LoggingIn;
    return true;
}

// One clock round; true after the tenth, once the login request is out.
bool clClientNet::ClockSyncReply(kaNetPacket& packet) {
    if (!Connection)
        return false;
    const uint32_t now = NowMs();
    SyncNowMs = static_cast<int32_t>(now);
    if (SyncRound < kClockRounds) {
        ClockOffsetMs = static_cast<int32_t>(packet.ReadU32());
        const auto tickMs = static_cast<int32_t>(packet.ReadU32());
        SyncSamples[SyncRound] = Wrapped(int64_t{SyncNowMs} - SyncSentMs - tickMs) / 2;
        ++SyncRound;
        SyncSentMs = SyncNowMs;
        if (SyncRound < kClockRounds) {
            SendClockSync(now);
            return false;
        }
    }
    const int64_t sum = std::accumulate(SyncSamples.begin(), SyncSamples.end(), int64_t{0});
    SyncRound = -1;
    LagMs = static_cast<int32_t>(std::max<int64_t>(sum / kClockRounds, 0));
    ClockOffsetMs = Wrapped(int64_t{SyncNowMs} - LagMs - ClockOffsetMs);
    SC_LOG(app, Debug) << "Client lag: " << ClockOffsetMs;
    SendJoinRequest();
    return true;
}

bool clClientNet::ProcessPackJoinReply(kaNetPacket& packet) {
    const uint8_t result = packet.ReadU8();
    if (result != JoinAccepted)
        return result == JoinRefused;
    LocalPlayerId = packet.ReadU8();
    LocalSide = packet.ReadU8();
    packet.ReadU32();
    MapFileName = packet.ReadString();
    ScriptFileName = packet.ReadString();
    MapChecksum = packet.ReadU32();
    // The names become data paths, and the slot indexes the session's player records.
    if (LocalPlayerId > kHighestSlot || !IsSafeDataName(MapFileName) || !IsSafeDataName(ScriptFileName))
        return false;
    if (!MapMatches()) {
        Disconnect(clDisconnectReason::MapMismatch);
        return true;
    }
    session.SetLocalSlot(LocalPlayerId);
    // A lobby left before keeps its players otherwise, and they would count in this one.
    session.ClearPlayers();
    session.AddPlayer(LocalPlayerId, LocalSide, cl_player_nickname.Value(), 0);
    session.SetMapFileName(MapFileName);
    session.ShowLobbyMap(MapFileName);
    if (overTcp)
        session.StartVoiceClient();
    State = ClientNetState::InLobby;
    return true;
}

bool clClientNet::MapMatches() const {
    const std::string base = MapFileName.size() > kExtensionLength
                                 ? MapFileName.substr(0, MapFileName.size() - kExtensionLength)
                                 : MapFileName;
    std::vector<std::string> files;
    for (const char* form : kMapFileForms)
        files.push_back((boost::format(form) % base).str());
    files.push_back((boost::format(kScriptFileForm) % ScriptFileName).str());
    return core.GetFileSystem()->Checksum(files) == MapChecksum;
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
    // The end of the last game paused the effects, and only a host's lobby start would resume them.
    if (wkIGraphicsDevice* device = core.GetGraphicsDevice())
        if (wkIEffectManager* effects = device->GetEffectManager())
            effects->SetPaused(false);
    if (!session.StartLevel(fromSave)) {
        SC_LOG(app, Error) << "Level failed to load!";
        // The player learns why the game goes no further before the connection ends.
        Platform::ShowMessageBox("Critical error!", "Level failed to load!");
        return false;
    }
    State = ClientNetState::InGame;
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
    if (State == ClientNetState::InGame)
        session.AddScreenMessage(session.GetPlayerName(senderId) + ": " + text, ChatColour(senderId));
    else if (State == ClientNetState::InLobby)
        session.AddLobbyChatLine(session.GetPlayerName(senderId), text);
    return true;
}

bool clClientNet::ProcessPackPlayerLeft(kaNetPacket& packet) {
    const uint8_t id = packet.ReadU8();
    // The local record stays whatever the server says: the level start reads it.
    if (id != LocalPlayerId)
        session.RemovePlayer(id);
    return true;
}

bool clClientNet::ProcessPackGameStart(kaNetPacket&) {
    // From the game's start a replay keeps the recorded pace.
    if (ReplayMode && Replay)
        Replay->SetNoPacing(false);
    return session.EnterGame();
}

bool clClientNet::ProcessPackPing(kaNetPacket& packet) {
    packet.ReadU32();
    return SendPingReply();
}

bool clClientNet::ProcessPackSaveStarted(kaNetPacket& packet) {
    const std::string name = packet.ReadString();
    State = ClientNetState::Saving;
    session.OnSaveGameStarted(name);
    return true;
}

bool clClientNet::ProcessPackSaveFinished(kaNetPacket& packet) {
    const uint8_t code = packet.ReadU8();
    const std::string message = packet.ReadString();
    State = ClientNetState::InGame;
    session.OnSaveGameFinished(code, message);
    return true;
}
