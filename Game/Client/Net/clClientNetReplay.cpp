// The replay recorder, and the network client fed by a replay file instead of a connection.
#include "clClientNet.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/svrReplayClientConnection.h"
#include "Game/Client/Session/clIGameSession.h"
#include "Stockpile/Log.h"

namespace {

constexpr uint32_t kRecordHeader = svrReplayClientConnection::kHeader;

} // namespace

void WritePacketRecord(wkIStream& stream, const kaNetPacket& packet) {
    uint16_t length = packet.GetTotalLength();
    uint16_t type = static_cast<uint16_t>(packet.GetType());
    stream.Transfer(&length, sizeof length);
    stream.Transfer(&type, sizeof type);
    if (length > kaNetPacket::kHeaderBytes)
        stream.Transfer(const_cast<uint8_t*>(packet.GetPayload()), length - kaNetPacket::kHeaderBytes);
}

bool clClientNet::OpenReplay(const char* file) {
    Connection.reset();
    Replay = nullptr;
    auto replay =
        std::make_unique<svrReplayClientConnection>(core, [this] { return session.GetGameSpeed(); });
    if (!file || !replay->Open(file))
        return false;
    replay->SetNoPacing(true);
    Replay = replay.get();
    Connection.reset(replay.release());
    ReplayMode = true;
    State = ClientNetState::LoggingIn;
    DisconnectReason = clDisconnectReason::None;
    return true;
}

// The stream is finished when it goes: a recording is complete from then on.
void clClientNet::OpenReplayRecord(const char* path) {
    if (RecordStream)
        RecordStream->Close(true);
    RecordStream.reset();
    if (!path)
        return;
    RecordPath = path;
    wkOwned<wkIWriteFileStream> stream = core.CreateWriteFileStream();
    if (!stream || !stream->Open(RecordPath, wkIWriteFileStream::Direct))
        return;
    try {
        uint32_t header = kRecordHeader;
        stream->Transfer(&header, sizeof header);
    } catch (const wkStreamException&) {
        SC_LOG(app, Error) << "Failed to start the replay recording '" << RecordPath << "'.";
        return;
    }
    RecordStream = std::move(stream);
}

// The handshake only restarts the clock, so the first record's delay counts from its last answer. A
// write that fails ends the recording; the game goes on.
void clClientNet::RecordPacket(const kaNetPacket& packet) {
    if (State == ClientNetState::AwaitingVersion || State == ClientNetState::SyncingClock) {
        RecordTimer.Reset();
        return;
    }
    RecordTimer.Tick();
    try {
        float delay = static_cast<float>(RecordTimer.GetDelta());
        RecordStream->Transfer(&delay, sizeof delay);
        WritePacketRecord(*RecordStream, packet);
    } catch (const wkStreamException&) {
        SC_LOG(app, Error) << "Failed to write the replay recording '" << RecordPath << "'; recording stops.";
        OpenReplayRecord(nullptr);
    }
}
