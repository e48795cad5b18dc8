/*
 * Opens a TCP or in-process connection, drains it once per frame and routes each whole frame to a
 * handler picked by connection state and packet type. Bytes go from the connection into
 * ReceiveBuffer, are cut into packets and pass through ProcessPacket; in a running game most of
 * them then wait in GameQueue for the next tick. Failures while reading, cutting or handling end
 * in Disconnect, which keeps the first reason, and GetDisconnectMessage later turns that reason
 * into text.
 */
#include "clClientNet.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Net/clReplayList.h"
#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Stockpile/Log.h"

#include <iterator>

// One packet type of a state's table and the operation that handles it.
struct clClientNet::Route {
    PacketType type;
    PacketHandler handler;
};

namespace {

using Net = clClientNet;

// A packet read past its end, and a length field that no frame can have.
constexpr const char* kInvalidPacketText =
    "Invalid network packet received: tried to read beyond packet's bounds.";

} // namespace

// LastReadMs is initialised from ThrottleTimer, so ThrottleTimer has to stay declared before it in
// the class: members are built in declaration order.
clClientNet::clClientNet(clIGameSession& session, wkICore& core)
    : session(session), core(core), ThrottleTimer(*core.GetTimer(), kaScaledTimer::Reading::Time2, 1.0),
      LastReadMs(ThrottleTimer.NowMs()), RecordTimer(*core.GetTimer(), kaScaledTimer::Reading::Time1, 1.0) {}

clClientNet::~clClientNet() {
    OpenReplayRecord(nullptr);
}

uint32_t clClientNet::NowMs() const {
    return static_cast<uint32_t>(core.GetTimer()->GetTimeMs());
}

// Takes ownership of an opened connection. Replay points into the connection that the reset
// replaces, so it is cleared with it, and the old reason goes too so that the new connection can
// record its own.
void clClientNet::UseConnection(svrIClientConnection* opened) {
    Connection.reset(opened);
    Replay = nullptr;
    ReplayMode = false;
    DisconnectReason = clDisconnectReason::None;
    SendHello();
    OpenReplayRecord(GetLastReplayPath().c_str());
}

// The previous connection is dropped before the attempt, so a failed connect leaves the client
// with none. The local owner deletes the new object on failure and gives it up only to
// UseConnection.
bool clClientNet::Connect(const char* host) {
    Connection.reset();
    wkOwned<svrIClientConnection> tcp(new svrTcpClientConnection());
    if (!tcp->Connect(host))
        return false;
    UseConnection(tcp.release());
    return true;
}

bool clClientNet::ConnectLocal(svrIServerConnection& server) {
    Connection.reset();
    wkOwned<svrIClientConnection> pipe(new svrLocalClientConnection());
    if (!server.Connect(pipe.get()))
        return false;
    UseConnection(pipe.release());
    return true;
}

// Unlike Disconnect, this leaves DisconnectReason untouched.
void clClientNet::CloseTransport() {
    if (Connection)
        Connection->Disconnect(false);
}

void clClientNet::Disconnect(clDisconnectReason reason) {
    if (!Connection || !Connection->IsConnected())
        return;
    DisconnectReason = reason;
    Connection->Disconnect(false);
}

// The text is stored even if the connection is already closed, but it is shown only when the
// recorded reason is ServerMessage.
void clClientNet::DisconnectWithMessage(clDisconnectReason reason, std::string message) {
    ServerMessage = std::move(message);
    Disconnect(reason);
}

void clClientNet::GetDisconnectMessage(const kaMessagesManager* messages, std::string& out) const {
    if (!messages)
        return;
    int colour = 0;
    // A replay shows its own text whatever the reason is.
    if (ReplayMode) {
        messages->GetMessage(kReplayEndedText, out, colour);
        return;
    }
    if (DisconnectReason > clDisconnectReason::LastKnown)
        return;
    if (DisconnectReason == clDisconnectReason::ServerMessage) {
        out = ServerMessage;
        return;
    }
    // For example, WrongPassword (8) looks up text 60008.
    messages->GetMessage(kDisconnectTexts + static_cast<int>(DisconnectReason), out, colour);
}

bool clClientNet::ReadDue() {
    if (State != ClientNetState::InGame && State != ClientNetState::Saving)
        return true;
    const uint32_t now = ThrottleTimer.NowMs();
    // Unsigned subtraction stays right when the millisecond counter wraps: with LastReadMs
    // 0xFFFFFFFE and now 3 the difference is 5, so a read is due.
    if (now - LastReadMs < kReadIntervalMs)
        return false;
    LastReadMs = now;
    return true;
}

// Makes at most one Receive per call; what exceeds kReadBytes waits for a later call. A throttled
// call returns true before the connection is even looked at.
bool clClientNet::Update() {
    if (!ReadDue())
        return true;
    if (!Connection)
        return false;
    if (!Connection->HasData())
        return true;
    std::vector<uint8_t> bytes(kReadBytes);
    const int received = Connection->Receive(bytes.data(), kReadBytes);
    // HasData has just reported data, so zero bytes counts as a failure as well as a negative
    // result.
    if (received < 1) {
        SC_LOG(app, Error) << "Failed to receive network packet.";
        Disconnect(clDisconnectReason::ReceiveFailed);
        return false;
    }
    if (!ReceiveBuffer.Append(bytes.data(), static_cast<uint32_t>(received))) {
        DropConnection("Failed to receive network packet.");
        return false;
    }
    try {
        ProcessReceived();
    } catch (const kaNetPacket_ReadBeyondPacketException&) {
        SC_LOG(app, Error) << kInvalidPacketText;
        Disconnect(clDisconnectReason::ReceiveFailed);
        return false;
    }
    return true;
}

// Handles every whole frame at the front of the buffer. A frame that can never become whole (its length
// field is below the header or above the largest frame) is reported like a packet read past its end and
// ends the connection, so the buffer cannot grow without bound.
void clClientNet::ProcessReceived() {
    kaNetPacket packet;
    while (!ReceiveBuffer.IsEmpty()) {
        const auto result = ReceiveBuffer.Cut(packet);
        // The partial frame stays in the buffer until a later Update appends the rest.
        if (result == kaNetPacket::ParseResult::Incomplete)
            return;
        if (result == kaNetPacket::ParseResult::Malformed) {
            DropConnection(kInvalidPacketText);
            return;
        }
        // Taken before the handler gets the packet by non-const reference, so nothing it does
        // there changes how much is consumed. A tick that runs a game-over packet clears
        // ReceiveBuffer, so Consume below can meet an empty buffer.
        const uint16_t length = packet.GetTotalLength();
        if (!ProcessPacket(packet)) {
            DropConnection("Failed to process packet of type: " + std::to_string(packet.GetType()) + ".");
            return;
        }
        ReceiveBuffer.Consume(length);
    }
}

void clClientNet::DropConnection(std::string_view why) {
    SC_LOG(app, Error) << why;
    Disconnect(clDisconnectReason::ReceiveFailed);
    // After a bad frame the next frame's start is unknown, so the remaining bytes are discarded.
    ReceiveBuffer.Clear();
}

bool clClientNet::Queue(kaNetPacket& packet) {
    return GameQueue.PushBack(packet) >= 0;
}

// A handler's false is returned as it is and has the same effect as a refused type:
// ProcessReceived drops the connection.
bool clClientNet::Dispatch(const Route* routes, size_t count, kaNetPacket& packet, Others others) {
    for (size_t i = 0; i < count; ++i)
        if (routes[i].type == packet.GetType())
            return (this->*routes[i].handler)(packet);
    switch (others) {
    case Others::Ignore:
        return true;
    case Others::Queue:
        return Queue(packet);
    case Others::Refuse:
        break;
    }
    return false;
}

bool clClientNet::ProcessPacket(kaNetPacket& packet) {
    // Recording comes before dispatch, so RecordPacket also sees packets that the state ignores or
    // refuses. Queued packets later run through ProcessGamePacket, not through here, and so are
    // not recorded twice.
    if (RecordStream)
        RecordPacket(packet);
    // Types missing from this table and the next two are refused, which ends the connection; ticks
    // and pings therefore need their Ignore entries.
    static constexpr Route kAwaitingVersion[] = {
        {PackHello, &Net::ProcessPackHello},
        {PackDisconnect, &Net::ProcessPackDisconnect},
        {PackTick, &Net::Ignore},
        {PackPing, &Net::Ignore},
    };
    static constexpr Route kSyncingClock[] = {
        {PackDisconnect, &Net::ProcessPackDisconnect},
        {PackTick, &Net::Ignore},
        {PackPing, &Net::Ignore},
        {PackClockSyncReply, &Net::ProcessPackClockSyncReply},
    };
    static constexpr Route kLoggingIn[] = {
        {PackDisconnect, &Net::ProcessPackDisconnect},
        {PackJoinReply, &Net::ProcessPackJoinReply},
        {PackTick, &Net::Ignore},
        {PackPing, &Net::Ignore},
        {PackGameSpeed, &Net::ProcessPackGameSpeed},
    };
    // Unlisted types are ignored here. A game over also switches to this state, so late world
    // packets do no harm.
    static constexpr Route kInLobby[] = {
        {PackDisconnect, &Net::ProcessPackDisconnect},
        {PackLobbyPlayer, &Net::ProcessPackLobbyPlayer},
        {PackStartLevel, &Net::ProcessPackStartLevel},
        {PackGameSpeed, &Net::ProcessPackGameSpeed},
        {PackChat, &Net::ProcessPackChat},
        {PackPlayerLeft, &Net::ProcessPackPlayerLeft},
    };
    // Sounds and fog of war are applied on arrival, ahead of world packets already queued. Types
    // not listed, such as PackGameSpeed, wait in the queue and are handled by ProcessGamePacket on
    // the tick.
    static constexpr Route kInGame[] = {
        {PackDisconnect, &Net::ProcessPackDisconnect},
        {PackPlaySound, &Net::ApplyWorldPacket},
        {PackTick, &Net::ProcessPackTick},
        {PackPing, &Net::ProcessPackPing},
        {PackGameStart, &Net::ProcessPackGameStart},
        {PackSaveStarted, &Net::ProcessPackSaveStarted},
        {PackChat, &Net::ProcessPackChat},
        {PackFogOfWar, &Net::ApplyWorldPacket},
    };
    // Ticks are ignored while saving, so packets queued before and during the save stay in order
    // until a tick arrives in the InGame state.
    static constexpr Route kSaving[] = {
        {PackTick, &Net::Ignore},
        {PackPing, &Net::ProcessPackPing},
        {PackSaveFinished, &Net::ProcessPackSaveFinished},
    };
    switch (State) {
    case ClientNetState::AwaitingVersion:
        return Dispatch(kAwaitingVersion, std::size(kAwaitingVersion), packet, Others::Refuse);
    case ClientNetState::SyncingClock:
        return Dispatch(kSyncingClock, std::size(kSyncingClock), packet, Others::Refuse);
    case ClientNetState::LoggingIn:
        return Dispatch(kLoggingIn, std::size(kLoggingIn), packet, Others::Refuse);
    case ClientNetState::InLobby:
        return Dispatch(kInLobby, std::size(kInLobby), packet, Others::Ignore);
    case ClientNetState::InGame:
        return Dispatch(kInGame, std::size(kInGame), packet, Others::Queue);
    case ClientNetState::Saving:
        return Dispatch(kSaving, std::size(kSaving), packet, Others::Queue);
    }
    // Reached only for a state value outside the enumerators; the packet is then refused.
    return false;
}
