// Handshake, clock synchronisation, join, lobby and chat.
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"

// The walks over the players go by id through every slot: ids are slot indices, and the player count
// (which the protocol's walks stop at) never falls below the highest id in use plus one.

namespace {

// A host always connects to its own server over the loopback address; an in-process client has none.
constexpr uint32_t kLoopbackAddress = 0x0100007f; // 127.0.0.1, first octet lowest
constexpr uint32_t kNoAddress = 0;

enum ChatChannel : uint8_t { ChatSenderOnly = 0, ChatSide = 1, ChatEverybody = 2 };

enum JoinAnswer : uint8_t { JoinAccepted = 0, JoinRefused = 1 };

} // namespace

bool svrNetworkPlayer::OnPackHello(kaNetPacket& packet) {
    if (packet.ReadU32() != kProtocolVersion) {
        SendDisconnect(DisconnectReason::WrongVersion);
        return false;
    }
    clock.Start(static_cast<int32_t>(server.GetGameTimeMs()));
    kaNetPacket echo;
    echo.Begin(PackHello);
    echo.WriteU32(kProtocolVersion);
    Send(echo);
    return true;
}

bool svrNetworkPlayer::OnPackClockSync(kaNetPacket& packet) {
    const auto receiveMs = static_cast<int32_t>(server.GetGameTimeMs());
    const int32_t lastTickMs = server.GetLastLoopTime();
    const bool done = clock.AddRound(receiveMs, lastTickMs, packet.ReadU32());
    kaNetPacket reply;
    reply.Begin(PackClockSyncReply);
    reply.WriteU32(static_cast<uint32_t>(receiveMs));
    reply.WriteU32(static_cast<uint32_t>(lastTickMs));
    Send(reply);
    return done;
}

bool svrNetworkPlayer::OnPackPingReply(kaNetPacket& packet) {
    clock.OnPingReply(static_cast<int32_t>(server.GetGameTimeMs()), server.GetLastLoopTime(),
                      packet.ReadU32());
    return true;
}

bool svrNetworkPlayer::OnPackJoinRequest(kaNetPacket& packet) {
    name = packet.ReadString();
    const std::string password = server.GetPassword();
    if (!password.empty() && packet.ReadString() != password) {
        kaNetPacket refusal;
        refusal.Begin(PackJoinReply);
        refusal.WriteU8(JoinRefused);
        Send(refusal);
        Disconnect(DisconnectReason::WrongPassword);
        return true;
    }
    return AcceptJoin();
}

bool svrNetworkPlayer::AcceptJoin() {

    kaNetPacket reply;
    reply.Begin(PackJoinReply);
    reply.WriteU8(JoinAccepted);
    reply.WriteU8(GetId());
    reply.WriteU8(GetSide());
    reply.WriteU32(static_cast<uint32_t>(GetRandomValue()));
    reply.WriteString(server.GetMapFileName());
    reply.WriteString(server.GetScriptName());
    reply.WriteU32(static_cast<uint32_t>(server.GetMapChecksum()));
    Send(reply);
    joinAccepted = true;
    ExchangeLobbyEntries();
    server.GetOnlineStats().PlayerJoined(*this);
    if (server.IsLocalGame() || server.IsLoadedFromSave())
        server.StartLevel();
    else
        SetNetworkState(NetworkPlayerState::Lobby);
    return true;
}

void svrNetworkPlayer::ExchangeLobbyEntries() {
    for (uint32_t id = 0; id < svrServer::kPlayerSlots; ++id) {
        svrPlayer* other = server.FindPlayer(static_cast<uint8_t>(id));
        if (!other || other == this || !IsInLobby(*other))
            continue;
        kaNetPacket entry;
        Send(BuildPackLobbyPlayer(entry, other->GetId(), other->GetSide(), other->GetLobbyFlags(),
                                  other->GetName()));
        other->Send(BuildPackLobbyPlayer(entry, GetId(), GetSide(), GetLobbyFlags(), GetName()));
    }
}

bool svrNetworkPlayer::OnPackLobbyPlayer(kaNetPacket& packet) {
    if (GetNetworkState() != NetworkPlayerState::Lobby)
        return true;
    packet.ReadU8(); // the client's idea of its id; the slot decides
    const uint8_t newSide = packet.ReadU8();
    const uint8_t newFlags = packet.ReadU8();
    std::string newName = packet.ReadString();
    // A player plays good or evil. Any other byte would seat it with the population (side 0), whom
    // enemies leave alone, or on a side no rule knows; the request keeps the side it had.
    if (newSide == SideGood || newSide == SideEvil)
        side = newSide;
    lobbyFlags = newFlags;
    name = std::move(newName);
    AnnounceLobbyEntry();
    return true;
}

void svrNetworkPlayer::AnnounceLobbyEntry() {
    kaNetPacket entry;
    BuildPackLobbyPlayer(entry, GetId(), GetSide(), GetLobbyFlags(), GetName());
    for (uint32_t id = 0; id < svrServer::kPlayerSlots; ++id) {
        svrPlayer* other = server.FindPlayer(static_cast<uint8_t>(id));
        if (other && IsInLobby(*other))
            other->Send(entry);
    }
}

bool svrNetworkPlayer::OnPackStartGameRequest(kaNetPacket&) {
    // Starting the level is the host's right, and the host reaches its own server on the loopback
    // address or in process.
    const uint32_t address = connection ? connection->GetAddress() : kNoAddress;
    if (address != kLoopbackAddress && address != kNoAddress)
        return true;
    startRequested = true;
    server.StartLevel();
    return true;
}

bool svrNetworkPlayer::OnPackChat(kaNetPacket& packet) {
    const uint8_t senderId = packet.ReadU8();
    const uint8_t channel = packet.ReadU8();
    const std::string text = packet.ReadString();
    if (senderId != GetId())
        return true;
    SendChatTo(senderId, senderId, text);
    if (channel == ChatSenderOnly)
        return true;
    for (uint32_t id = 0; id < svrServer::kPlayerSlots; ++id) {
        const svrPlayer* other = server.FindPlayer(static_cast<uint8_t>(id));
        if (id != senderId && other && (channel == ChatEverybody || other->GetSide() == GetSide()))
            SendChatTo(static_cast<uint8_t>(id), senderId, text);
    }
    return true;
}

bool svrNetworkPlayer::SendChatTo(uint8_t playerId, uint8_t senderId, const std::string& text) {
    svrPlayer* player = server.FindPlayer(playerId);
    if (!player)
        return false;
    kaNetPacket relay;
    relay.Begin(PackChat);
    relay.WriteU8(senderId);
    relay.WriteString(text);
    return player->Send(relay);
}

bool svrNetworkPlayer::OnPackLevelLoaded(kaNetPacket&) {
    levelLoaded = true;
    server.CheckAllLoaded();
    return true;
}
