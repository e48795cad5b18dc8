/*
 * Drives one client's session from raw bytes to game requests. Update receives into a buffer, cuts
 * packets from it and passes them to ProcessPacket, which picks a handler by the connection's
 * state. A handler that returns false, or reads past its packet, leads to Reject, which closes the
 * connection and empties the buffer. Outgoing packets pass through Send, which holds back
 * everything but handshake packets until joinAccepted is set. Only in the InGame state does the
 * tick also run the player itself.
 */
#include "Game/Server/Players/svrNetworkPlayer.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

namespace {

// The packets that a client takes before its join is accepted: the handshake's own, the tick and the
// ping. Anything else would end a connection that is still in its handshake.
bool IsHandshakePacket(PacketType type) {
    switch (type) {
    case PackHello:
    case PackDisconnect:
    case PackJoinReply:
    case PackTick:
    case PackClockSyncReply:
    case PackPing:
        return true;
    default:
        return false;
    }
}

// Each pair encloses the peer's address in the log line that Reject writes.
constexpr const char* kFailedToProcess = "Failed to process packet from client: ";
constexpr const char* kFailedReason = ". Disconnecting client.";
constexpr const char* kInvalidPacket = "Invalid packet received from client: ";
constexpr const char* kInvalidReason = ". Tried to read beyond packet's end. Disconnecting client.";

} // namespace

svrNetworkPlayer::svrNetworkPlayer(svrServer& owner, uint8_t id, wkOwned<svrIClientConnection> link,
                                   uint8_t side)
    : svrPlayer(owner, id, side), connection(std::move(link)),
      pingTimer(*owner.GetCore()->GetTimer(), kaScaledTimer::Reading::Time2, 1.0) {
    rules.Load(*owner.GetCore()->GetFileSystem());
}

svrNetworkPlayer::~svrNetworkPlayer() = default;

bool svrNetworkPlayer::IsConnected() const {
    return connection && connection->IsConnected();
}

bool svrNetworkPlayer::Send(const kaNetPacket& packet) {
    // Once the game is over nothing goes out, not even PackDisconnect, yet the caller sees
    // success, so a skipped packet does not look like a failed send.
    if (server.IsGameOver())
        return true;
    if (!joinAccepted && !IsHandshakePacket(packet.GetType()))
        return true;
    return connection && connection->SendPacket(packet);
}

void svrNetworkPlayer::SendDisconnect(DisconnectReason reason) {
    kaNetPacket packet;
    Send(BuildPackDisconnect(packet, reason));
}

void svrNetworkPlayer::Disconnect(DisconnectReason reason) {
    // The reason has to go out first, while the connection is still open.
    SendDisconnect(reason);
    if (IsConnected())
        connection->Disconnect(true);
}

void svrNetworkPlayer::Update(float dt) {
    // False skips the rest of the tick, including packets that already wait in the buffer.
    if (!ReceiveBytes())
        return;
    ProcessReceived();
    if (pingTimer.NowMs() > kPingIntervalMs) {
        server.SendPings();
        pingTimer.Reset();
    }
    if (GetNetworkState() == NetworkPlayerState::InGame)
        UpdateInGame(dt);
}

bool svrNetworkPlayer::ReceiveBytes() {
    // No new data still counts as success: packets left over from an earlier tick's time budget
    // must get their turn in ProcessReceived.
    if (!connection || !connection->HasData())
        return true;
    uint8_t bytes[kReceiveBytes];
    const int count = connection->Receive(bytes, sizeof bytes);
    if (count < 1)
        return false;
    // The buffer was built with kUnreadLimit, 16 * 16384 = 262144 bytes; a client that outruns the
    // handlers ends here.
    if (!received.Append(bytes, static_cast<uint32_t>(count))) {
        Reject(kFailedToProcess, kFailedReason);
        return false;
    }
    return true;
}

void svrNetworkPlayer::ProcessReceived() {
    // The budget is checked between packets only, so a slow handler can overrun the 20 ms, but a
    // packet once begun is not cut short.
    const kaScaledTimer stopwatch(*server.GetCore()->GetTimer(), kaScaledTimer::Reading::Time1, 1.0);
    kaNetPacket packet;
    // A handler may close the connection, after a wrong password for one: what is still buffered
    // then stays unread.
    while (stopwatch.NowMs() < kPacketBudgetMs && IsConnected()) {
        const auto cut = received.Cut(packet);
        // Only part of a packet has arrived; it stays buffered until later bytes complete it.
        if (cut == kaNetPacket::ParseResult::Incomplete)
            return;
        if (cut == kaNetPacket::ParseResult::Malformed)
            return Reject(kInvalidPacket, kInvalidReason);
        bool handled = false;
        // A payload shorter than its handler needs surfaces as this exception. Catching it here
        // makes one client's bad packet end only that client's connection.
        try {
            handled = ProcessPacket(packet);
        } catch (const kaNetPacket_ReadBeyondPacketException&) {
            return Reject(kInvalidPacket, kInvalidReason);
        }
        if (!handled)
            return Reject(kFailedToProcess, kFailedReason);
        // The bytes leave the buffer only after the handler succeeded. The rejecting paths return
        // before this, since Reject has already emptied the buffer.
        received.Consume(packet.GetTotalLength());
    }
}

void svrNetworkPlayer::Reject(const char* what, const char* why) {
    Disconnect(DisconnectReason::Rejected);
    // After a bad packet the start of the next one is unknown, so the remaining bytes are dropped.
    received.Clear();
    SC_LOG(srv, Error) << what << DescribePeer() << why;
}

// Without a connection the result is all zeros, so Reject needs no check of its own before
// logging.
std::string svrNetworkPlayer::DescribePeer() const {
    const uint32_t address = connection ? connection->GetAddress() : 0;
    // Port 8080 is 0x1F90 and reads here as 0x901F; the swap below gives (0x1F << 8) | 0x90 =
    // 0x1F90.
    const uint16_t port = connection ? connection->GetPort() : 0;
    // Both are in network byte order: the first octet lowest, the port's high byte first.
    const unsigned hostPort = static_cast<unsigned>(((port & 0xFF) << 8) | (port >> 8));
    return (boost::format("%1%.%2%.%3%.%4%:%5%") % (address & 0xFF) % ((address >> 8) & 0xFF) %
            ((address >> 16) & 0xFF) % (address >> 24) % hostPort)
        .str();
}

void svrNetworkPlayer::EnterGame() {
    SetNetworkState(NetworkPlayerState::InGame);
    // PackStartLevel goes out before the saved view, so the client hears of the level before the
    // camera and fog that belong to it.
    kaNetPacket packet;
    packet.Begin(PackStartLevel);
    packet.WriteU8(server.IsLoadedFromSave() ? 1 : 0);
    Send(packet);
    // A resumed game brings its memory with the saved record.
    if (server.IsLoadedFromSave())
        SendSavedView();
    else if (server.GetMap()) {
        // The memory takes the map's size before UpdateFogOfWar marks units in it; with no map it
        // stays as it was.
        const wkMapSize size = server.GetMap()->GetSize();
        visited.Resize(size.width, size.height);
    }
}

void svrNetworkPlayer::UpdateFogOfWar(kaServerUnit& unit) {
    visited.MarkUnit(unit);
}

// Until the game runs, the tick only sends PackLevelLoaded, once. After that the game clock, the
// client timers and the base player advance by dt.
void svrNetworkPlayer::UpdateInGame(float dt) {

    if (server.IsGameRunning()) {
        gameClockSeconds += dt;
        if (gameClockSeconds > kGameClockInterval) {
            SendGameClock();
            // The overshoot is dropped, not carried over: with steps of 2 seconds the clock goes
            // out at 6, and the next count starts from 0, not 1.
            gameClockSeconds = 0.0f;
        }
        UpdateClientTimers(dt);
        svrPlayer::Update(dt);
        return;
    }
    if (!levelLoadedProbeSent) {
        kaNetPacket probe;
        probe.Begin(PackLevelLoaded);
        // A failed send leaves the flag false, so the next tick tries again.
        levelLoadedProbeSent = Send(probe);
    }
}

// Takes any kind of player, so it compares the raw state number instead of calling
// GetNetworkState, which this class declares.
bool svrNetworkPlayer::IsInLobby(const svrPlayer& player) {
    return player.GetState() == static_cast<uint32_t>(NetworkPlayerState::Lobby);
}

void svrNetworkPlayer::SendGameClock() {
    kaNetPacket packet;
    packet.Begin(PackGameClock);
    packet.WriteU8(GetId());
    packet.WriteFloat(static_cast<float>(server.GetGameStatsTimer().GetTotal()));
    packet.WriteU32(1); // the client's key of the game clock
    Send(packet);
}

void svrNetworkPlayer::AddAlly(uint8_t id) {
    // The own id is filtered here and not in ShareVisionWith, which sets the player's own bit when
    // a map object names it.
    if (id != GetId())
        ShareVisionWith(id);
}

void svrNetworkPlayer::ShareVisionWith(uint8_t id) {
    constexpr uint8_t kAllyBits = 32;
    // Shifting a 32-bit value by 32 or more is undefined, so larger ids must stop here. Id 3 sets
    // the bit worth 8.
    if (id < kAllyBits)
        allies |= 1u << id;
}

void svrNetworkPlayer::SendAllies() {
    if (allies == 0)
        return;
    kaNetPacket packet;
    packet.Begin(PackObjectiveInfo);
    packet.WriteU8(GetId());
    packet.WriteU32(allies);
    Send(packet);
}

// A false return makes ProcessReceived call Reject, so a reason sent here by SendDisconnect goes
// out ahead of the Rejected one.
bool svrNetworkPlayer::ProcessPacket(kaNetPacket& packet) {
    const PacketType type = packet.GetType();
    switch (GetNetworkState()) {
    case NetworkPlayerState::Connected:
        if (type != PackHello) {
            SendDisconnect(DisconnectReason::WrongVersion);
            return false;
        }
        if (!OnPackHello(packet))
            return false;
        SetNetworkState(NetworkPlayerState::VersionChecked);
        return true;
    case NetworkPlayerState::VersionChecked:
        if (type != PackClockSync) {
            SendDisconnect(DisconnectReason::UnexpectedPacket);
            return false;
        }
        // False here means that the clock rounds are not finished, not that the packet failed: the
        // state stays and the packet still counts as handled.
        if (OnPackClockSync(packet))
            SetNetworkState(NetworkPlayerState::ClockSynchronised);
        return true;
    case NetworkPlayerState::ClockSynchronised:
        if (type != PackJoinRequest) {
            SendDisconnect(DisconnectReason::UnexpectedPacket);
            return false;
        }
        // No state is set here, unlike in the two steps before, because a join can lead to the
        // lobby or straight into the game.
        return OnPackJoinRequest(packet);
    case NetworkPlayerState::Lobby:
        switch (type) {
        case PackLobbyPlayer:
            return OnPackLobbyPlayer(packet);
        case PackStartGameRequest:
            return OnPackStartGameRequest(packet);
        case PackChat:
            return OnPackChat(packet);
        // Other types are dropped without ending the connection, unlike in the handshake states,
        // where the order is strict.
        default:
            return true;
        }
    case NetworkPlayerState::InGame:
        return ProcessGamePacket(packet);
    }
    // Reached only when the stored state number matches none of the enumerators, as every case
    // above returns.
    return false;
}

// Each handler's result goes back unchanged, so a request that the game merely refuses has to
// return true, or its client is disconnected.
bool svrNetworkPlayer::ProcessGamePacket(kaNetPacket& packet) {
    switch (packet.GetType()) {
    case PackUnitMoveRequest:
        return OnPackUnitMoveRequest(packet);
    case PackUnitPatrolRequest:
        return OnPackUnitPatrolRequest(packet);
    case PackUnitStopRequest:
        return OnPackUnitStopRequest(packet);
    case PackUnitFollowRequest:
        return OnPackUnitFollowRequest(packet);
    case PackUnitAttackRequest:
        return OnPackUnitAttackRequest(packet);
    case PackUnitEnterRequest:
        return UnitEnterRequest(packet);
    case PackUnitLeaveRequest:
        return UnitLeaveRequest(packet);
    case PackUnitUpgradeRequest:
        return UnitUpgradeRequest(packet);
    case PackAbandonRequest:
        return OnPackAbandonRequest(packet);
    case PackUnitCancelRequest:
        return OnPackUnitCancelRequest(packet);
    case PackTrainUnitRequest:
        return OnPackTrainUnitRequest(packet);
    case PackUnitRallyRequest:
        return OnPackUnitRallyRequest(packet);
    case PackRepairRequest:
        return OnPackRepairRequest(packet);
    case PackUseItemRequest:
        return OnPackUseItemRequest(packet);
    case PackBuyItemRequest:
        return OnPackBuyItemRequest(packet);
    case PackUseItemAtPointRequest:
        return OnPackUseItemAtPointRequest(packet);
    case PackUseAbilityRequest:
        return OnPackUseAbilityRequest(packet);
    case PackUnitAutoAbilities:
        return OnPackUnitAutoAbilities(packet);
    case PackUnitAggressive:
        return OnPackUnitAggressive(packet);
    case PackCheatResources:
        return OnPackCheatResources(packet);
    case PackUnitChangeRequest:
        return UnitChangeRequest(packet);
    case PackPingReply:
        return OnPackPingReply(packet);
    case PackLevelLoaded:
        return OnPackLevelLoaded(packet);
    case PackChat:
        return OnPackChat(packet);
    case PackClientEvent:
        return OnPackClientEvent(packet);
    case PackGameSpeedRequest:
        return OnPackGameSpeedRequest(packet);
    case PackPauseRequest:
        return OnPackPauseRequest(packet);
    case PackSaveGameRequest:
        return OnPackSaveGameRequest(packet);
    case PackLoadGameRequest:
        return OnPackLoadGameRequest(packet);
    case PackActiveHints:
        return OnPackActiveHints(packet);
    // A late PackLobbyPlayer, for one, ends up here: true lets its bytes be consumed and the next
    // packet be read.
    default:
        return true;
    }
}
