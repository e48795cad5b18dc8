/*
 * Turns a replay file into the byte stream that a server connection would deliver. Open leads to
 * ReadHeader, which starts the clock and has ReadAhead fetch the first record's delay and length.
 * From then on HasData and Receive drive the playback: both call Pump, which adds the scaled
 * elapsed time to a balance and has ReleaseOne move due records into the buffer. Each release
 * reads ahead again, so the next delay is known before its record is due.
 */
#include "svrReplayClientConnection.h"

#include "Engine/Api/wkICore.h"
#include "Game/Common/Net/PacketType.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFrameHeaderBytes = kaNetPacket::kHeaderBytes;

} // namespace

svrReplayClientConnection::svrReplayClientConnection(wkICore& core, SpeedSource gameSpeed)
    : core(core), gameSpeed(std::move(gameSpeed)),
      clock(*core.GetTimer(), kaScaledTimer::Reading::Time1, 1.0) {}

int svrReplayClientConnection::Release() {
    delete this;
    return 0;
}

bool svrReplayClientConnection::Open(const std::string& file) {
    stream = core.CreateReadFileStream();
    if (!stream)
        return false;
    if (!stream->Open(file)) {
        stream.reset();
        return false;
    }
    return ReadHeader();
}

void svrReplayClientConnection::Read(void* address, uint32_t bytes) {
    stream->Transfer(address, bytes);
}

bool svrReplayClientConnection::ReadHeader() {
    if (!stream)
        return false;
    uint32_t header = 1;
    try {
        Read(&header, sizeof header);
    } catch (const wkStreamException&) {
        // The failed read may have written part of the value, and 0 is the valid header, so a
        // mismatch is forced.
        header = 1;
    }
    if (header != kHeader) {
        stream.reset();
        return false;
    }
    clock.Reset();
    accumulated = 0.0f;
    ReadAhead();
    Pump();
    return true;
}

// The file's end where a record would begin ends the replay after what was released; a length that no
// frame can have ends it at once, as a failed read within a record does.
void svrReplayClientConnection::ReadAhead() {
    try {
        Read(&nextDelay, sizeof nextDelay);
    } catch (const wkStreamException&) {
        fileEnded = true;
        return;
    }
    try {
        Read(&nextLength, sizeof nextLength);
    } catch (const wkStreamException&) {
        endReached = true;
        return;
    }
    // ReleaseOne would refuse such a record even with an empty buffer, and the playback would wait
    // forever.
    if (nextLength >= kBufferLimit) {
        SC_LOG(app, Error) << "Replay record of " << nextLength << " bytes is damaged; the replay ends.";
        endReached = true;
    }
}

double svrReplayClientConnection::PlaybackSpeed() {
    const double speed = gameSpeed ? gameSpeed() : 1.0;
    // A recorded pause ends only when both the recording and the game speed are above 0. Until
    // then a game speed of 0 counts as 1.0, so the record that resumes the game can come due.
    if (speed > 0.0 && recordedSpeed > 0.0f)
        recordedPause = false;
    return speed <= 0.0 && recordedPause ? 1.0 : speed;
}

void svrReplayClientConnection::NoteRecordedSpeed(uint16_t type, const std::vector<uint8_t>& payload) {
    if (type != PackGameSpeed || payload.size() < sizeof(float))
        return;
    std::memcpy(&recordedSpeed, payload.data(), sizeof recordedSpeed);
    // The negated test also takes a NaN speed as a pause.
    if (!(recordedSpeed > 0.0f))
        recordedPause = true;
}

bool svrReplayClientConnection::ReleaseOne() {
    // Refused before anything is read, so the same record can be tried again later. With 16000
    // bytes buffered, a record of 383 bytes fits and one of 384 waits.
    if (buffer.size() + nextLength >= kBufferLimit)
        return false;
    // Subtracting keeps the surplus for the next record: a balance of 0.25 s less a delay of 0.1 s
    // leaves 0.15 s.
    if (!noPacing)
        accumulated -= nextDelay;
    uint16_t type = 0;
    std::vector<uint8_t> payload(nextLength > kFrameHeaderBytes ? nextLength - kFrameHeaderBytes : 0);
    try {
        Read(&type, sizeof type);
        if (!payload.empty())
            Read(payload.data(), static_cast<uint32_t>(payload.size()));
    } catch (const wkStreamException&) {
        endReached = true;
        return false;
    }
    // The frame header is rebuilt low byte first: a length of 0x0123 becomes 23 01.
    const uint8_t header[kFrameHeaderBytes] = {static_cast<uint8_t>(nextLength),
                                               static_cast<uint8_t>(nextLength >> 8),
                                               static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8)};
    buffer.insert(buffer.end(), header, header + kFrameHeaderBytes);
    buffer.insert(buffer.end(), payload.begin(), payload.end());
    NoteRecordedSpeed(type, payload);
    // Overwrites nextLength and nextDelay, so it must follow their last use for this record.
    ReadAhead();
    return true;
}

void svrReplayClientConnection::Pump() {
    if (endReached || fileEnded || !stream)
        return;
    // Ticked without pacing too, so that time spent in that mode is not charged when pacing
    // begins.
    clock.Tick();
    if (noPacing) {
        ReleaseOne();
        return;
    }
    accumulated += static_cast<float>(clock.GetDelta()) * static_cast<float>(PlaybackSpeed());
    // The strict comparison holds even a record of delay 0 while the balance is 0, as in a pause
    // from the start.
    while (!endReached && !fileEnded && nextDelay < accumulated && ReleaseOne()) {
    }
}

bool svrReplayClientConnection::HasData() {
    Pump();
    return !buffer.empty();
}

int svrReplayClientConnection::Receive(void* out, int size) {
    Pump();
    if (endReached || buffer.empty() || size <= 0)
        return 0;
    const size_t count = std::min(buffer.size(), static_cast<size_t>(size));
    std::memcpy(out, buffer.data(), count);
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}
