// Plays a recorded game: reads a replay file and releases the recorded server packets into its receive
// side at the recorded pace, scaled by the game speed, so that the network client handles them exactly
// as if a server had sent them. Whatever the program sends vanishes.
//
//     auto replay = std::make_unique<svrReplayClientConnection>(core, [&] { return speed; });
//     if (!replay->Open("Replay\\evening.rep")) ...     // missing, unreadable, or not a replay
//     replay->SetNoPacing(true);                         // one record per poll until the game starts
//     while (replay->IsConnected())
//         received = replay->Receive(bytes, sizeof bytes);
//
// A replay file is a u32 header of 0 and then records of {f32 delay in seconds since the previous record,
// u16 total length, u16 type, total length - 4 payload bytes}: each record is a received frame behind its
// delay. The end of the file closes the connection once the last record has been taken; a damaged
// record closes it at once. Main thread only.
#pragma once

#include "Engine/Api/wkIReadFileStream.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Game/Common/Util/kaScaledTimer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wkICore;

class svrReplayClientConnection : public svrIClientConnection {
public:
    // The game speed that scales the recorded delays; 0 pauses the playback.
    using SpeedSource = std::function<double()>;

    // The first header value of a replay file.
    static constexpr uint32_t kHeader = 0;
    // Released bytes never reach this many: a record that would make them do waits for the reader.
    static constexpr uint32_t kBufferLimit = 0x4000;

    // `core` outlives the connection.
    svrReplayClientConnection(wkICore& core, SpeedSource gameSpeed);
    ~svrReplayClientConnection() override = default;
    svrReplayClientConnection(const svrReplayClientConnection&) = delete;
    svrReplayClientConnection& operator=(const svrReplayClientConnection&) = delete;

    // Opens the file and reads its header; false when it is missing, unreadable or not a replay.
    bool Open(const std::string& file);
    // Checks the header, starts the playback clock and reads the first record ahead.
    bool ReadHeader();
    // Releases the records that are due.
    void Pump();
    // While set, every poll releases exactly one record, whatever its delay: the login, the lobby and the
    // level load come one per frame, and the game's start clears it.
    void SetNoPacing(bool on) { noPacing = on; }
    bool IsNoPacing() const { return noPacing; }
    // A record was damaged or could not be read: what was released and not yet taken is lost.
    bool IsEndReached() const { return endReached; }

    uint32_t GetAddress() const override { return 0; }
    uint16_t GetPort() const override { return 0; }
    int Release() override;
    bool Connect(const char*) override { return true; }
    bool Disconnect(bool) override { return true; }
    // True until a damaged record, or until the reader has taken the last record of the file.
    bool IsConnected() const override { return !endReached && !(fileEnded && buffer.empty()); }
    bool HasData() override;
    bool SendPacket(const kaNetPacket&) override { return true; }
    int Send(const void*, int length) override { return length; }
    // 0 once the end is reached, also for bytes still released.
    int Receive(void* buffer, int size) override;
    bool SetPeer(svrIClientConnection*) override { return true; }
    bool Deliver(const void*, unsigned) override { return true; }

private:
    // The game speed that this poll's time passes at: a pause that the recording itself holds passes
    // at real time, since its end is a later record; the viewer's own pause holds the playback.
    double PlaybackSpeed();
    // False when the record must wait for the reader to take bytes first.
    bool ReleaseOne();
    void ReadAhead();
    void Read(void* address, uint32_t bytes);
    void NoteRecordedSpeed(uint16_t type, const std::vector<uint8_t>& payload);

    wkICore& core;
    SpeedSource gameSpeed;
    std::vector<uint8_t> buffer; // released bytes, oldest first
    kaScaledTimer clock;
    float accumulated = 0.0f; // seconds of playback not yet used by released records
    float nextDelay = 0.0f;
    uint16_t nextLength = 0;
    bool endReached = false;
    // The file ended where the next record would begin: the records released are still delivered.
    bool fileEnded = false;
    bool noPacing = false;
    // The speed of the last recorded speed change released, and whether a recorded pause holds the game
    // until the game speed is seen above 0 again after a recorded resume.
    float recordedSpeed = 1.0f;
    bool recordedPause = false;
    wkOwned<wkIReadFileStream> stream;
};
