// The replay reader on files written by hand: the header, the recorded pace scaled by the game speed,
// the one-per-poll start, the bound on released bytes, pauses, and damaged files.
#include "Game/Client/Net/svrReplayClientConnection.h"
#include "Game/Common/Net/PacketType.h"
#include "Tests/Game/Client/Net/Replay/ReplayFixture.h"

namespace {

using Tests::ReplayBytes;

// The speed fills the first four of the six bytes; the other two stay zero.
std::vector<uint8_t> SpeedPayload(float speed) {
    std::vector<uint8_t> payload(6, 0);
    std::memcpy(payload.data(), &speed, sizeof speed);
    return payload;
}

class ReplayReader : public Tests::EngineFixture {
protected:
    // Opens the bytes as Replay/test.rep.
    bool Open(const ReplayBytes& bytes) {
        WriteUserFile("Replay/test.rep", bytes.Data());
        // The reader gets a function and not a number, so a test can change `speed` in the middle
        // of a playback and the next poll sees it.
        reader = std::make_unique<svrReplayClientConnection>(*core, [this] { return speed; });
        return reader->Open("Replay\\test.rep");
    }

    // The frames' types that a poll after `seconds` more hands out.
    std::vector<uint16_t> After(double seconds) {
        // Moves the clock first, then polls up to twice: HasData is one poll and Receive another.
        // With nothing to read, the second is left out.
        Advance(seconds);
        std::vector<uint16_t> types;
        if (!reader->HasData())
            return types;
        std::vector<uint8_t> bytes(0x4000);
        const int received = reader->Receive(bytes.data(), static_cast<int>(bytes.size()));
        for (int at = 0; at + 4 <= received;) {
            // The frames lie back to back, each with its length and then its type, low byte first.
            // The length includes these four bytes, so adding it to `at` lands on the next frame.
            const uint16_t length = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
            types.push_back(static_cast<uint16_t>(bytes[at + 2] | bytes[at + 3] << 8));
            at += length;
        }
        return types;
    }

    using Types = std::vector<uint16_t>;
    double speed = 1.0;
    std::unique_ptr<svrReplayClientConnection> reader;
};

TEST_F(ReplayReader, AFileOfOnlyTheHeaderOpensAndEndsAtOnce) {
    ASSERT_TRUE(Open(ReplayBytes()));
    // Opening succeeds, yet with no record to play the connection is closed from the start.
    EXPECT_FALSE(reader->IsConnected());
    EXPECT_EQ(After(1.0), Types{});
}

TEST_F(ReplayReader, AMissingFileOrAnotherHeaderIsNoReplay) {
    // No speed function is given, since this file never opens and so nothing is paced.
    reader = std::make_unique<svrReplayClientConnection>(*core, nullptr);
    EXPECT_FALSE(reader->Open("Replay\\none.rep"));
    EXPECT_FALSE(Open(ReplayBytes(1).Record(0.0f, PackTick)));
    WriteUserFile("Replay/test.rep", "\0\0");
    EXPECT_FALSE(reader->Open("Replay\\test.rep")) << "a header cut short";
}

TEST_F(ReplayReader, RecordsComeAtTheRecordedPaceScaledByTheGameSpeed) {
    ASSERT_TRUE(Open(ReplayBytes()
                         .Record(0.5f, PackTick, {1, 2})
                         .Record(0.5f, PackPing, {0, 0, 0, 0})
                         .Record(1.0f, PackChat)
                         .Record(1.0f, PackUnitStop)));
    // The four records are due at 0.5, 1, 2 and 3 seconds of recorded time. The polls reach 0.4,
    // 0.6 and 1.1; half a second at double speed adds 1.02 and reaches 2.12; the pause adds
    // nothing; the last second reaches 3.12.
    EXPECT_EQ(After(0.4), Types{});
    EXPECT_EQ(After(0.2), Types{PackTick});
    EXPECT_EQ(After(0.5), Types{PackPing});
    speed = 2.0;
    EXPECT_EQ(After(0.51), Types{PackChat}) << "a second of the recording in half a second";
    speed = 0.0;
    EXPECT_EQ(After(5.0), Types{}) << "the viewer's pause holds the playback";
    speed = 1.0;
    EXPECT_EQ(After(1.0), Types{PackUnitStop});
    EXPECT_FALSE(reader->IsConnected()) << "the last record was taken";
}

TEST_F(ReplayReader, WithoutPacingEveryPollReleasesOneRecordWhateverItsDelay) {
    ASSERT_TRUE(Open(ReplayBytes()
                         .Record(9.0f, PackJoinReply, {1})
                         .Record(9.0f, PackStartLevel)
                         .Record(9.0f, PackGameStart)));
    reader->SetNoPacing(true);
    // A test for data and the read are two polls, and each releases one record.
    EXPECT_EQ(After(0.0), (Types{PackJoinReply, PackStartLevel})) << "the second a frame of the type alone";
    // With pacing on again, the third record's delay of 9 seconds counts, and one second is too
    // short for it.
    reader->SetNoPacing(false);
    EXPECT_EQ(After(1.0), Types{});
}

TEST_F(ReplayReader, ReleasedBytesStayBelowTheBoundUntilTheReaderTakesThem) {
    // With its four bytes of length and type, each of these makes a frame of 8204 bytes.
    const std::vector<uint8_t> big(8200, 7);
    ASSERT_TRUE(Open(
        ReplayBytes().Record(0.1f, PackMessage, big).Record(0.1f, PackMessage, big).Record(0.1f, PackTick)));
    // All three records are due after this, so only the bound can hold one back.
    Advance(1.0);
    ASSERT_TRUE(reader->HasData());
    std::vector<uint8_t> bytes(0x4000);
    EXPECT_EQ(reader->Receive(bytes.data(), 4004), 4004) << "8204 + 8204 would reach 16384";
    // After the first read 4200 bytes are left. Adding 8204 gives 12404, below the bound, and the
    // tick's 4 bytes still fit: 12408 in all.
    EXPECT_EQ(reader->Receive(bytes.data(), 0x4000), 8204 - 4004 + 8204 + 4)
        << "room again: the rest comes with the next poll";
}

TEST_F(ReplayReader, ThePlayerRequestsVanish) {
    ASSERT_TRUE(Open(ReplayBytes().Record(0.0f, PackTick)));
    kaNetPacket request;
    request.Begin(PackUnitStopRequest);
    request.WriteU32(5);
    // Requests are reported as sent although nobody receives them, so the client's calls succeed
    // during a replay.
    EXPECT_TRUE(reader->SendPacket(request));
    EXPECT_EQ(reader->Send("abc", 3), 3);
    EXPECT_TRUE(reader->Connect("anywhere") && reader->Disconnect(true) && reader->SetPeer(nullptr));
    EXPECT_EQ(reader->GetAddress(), 0u);
}

// A pause in the recording is ended by a later record, so it cannot hold the playback; the recorded
// resume takes effect only at the tick after it, and the time runs until then.
TEST_F(ReplayReader, ARecordedPausePassesAtRealTimeWhileTheViewersOwnPauseHolds) {
    // The records are due at 0.1, 3.1, 3.2 and 4.2 seconds. The polls below reach 0.2, 2.2, 3.15
    // and 3.25, then after the viewer's pause 4.25. The surplus of one poll has to carry over to
    // the next: counted anew from 0.2, the resume would not be due at 3.15.
    ASSERT_TRUE(Open(ReplayBytes()
                         .Record(0.1f, PackGameSpeed, SpeedPayload(0.0f))
                         .Record(3.0f, PackGameSpeed, SpeedPayload(1.0f))
                         .Record(0.1f, PackTick)
                         .Record(1.0f, PackUnitStop)));
    EXPECT_EQ(After(0.2), Types{PackGameSpeed});
    speed = 0.0; // the client applied the recorded pause
    EXPECT_EQ(After(2.0), Types{});
    // Time has passed although `speed` is 0, because the pause came from the recording.
    EXPECT_EQ(After(0.95), Types{PackGameSpeed});
    EXPECT_EQ(After(0.1), Types{PackTick}) << "the resume is not applied yet";
    speed = 1.0; // the tick applied it
    EXPECT_EQ(After(0.0), Types{});
    speed = 0.0; // and the viewer pauses
    // The same speed of 0 now holds the playback, as the recorded pause is over.
    EXPECT_EQ(After(5.0), Types{});
    speed = 1.0;
    EXPECT_EQ(After(1.0), Types{PackUnitStop});
}

TEST_F(ReplayReader, ADamagedRecordEndsTheReplayAtOnce) {
    struct Case {
        const char* what;
        ReplayBytes bytes;
    };
    // Each case starts with a whole record, so the damage lies behind good data. Cut(2) leaves one
    // of the chat's three payload bytes; Cut(3) leaves five of the last record's eight bytes,
    // which is the delay and half of the length.
    const Case cases[] = {
        {"a length no frame can have",
         ReplayBytes().Record(0.0f, PackTick).RawRecord(0.0f, 0x4000, PackTick, {})},
        {"a record cut short", ReplayBytes().Record(0.0f, PackTick).Record(0.0f, PackChat, {1, 2, 3}).Cut(2)},
        {"a length cut short", ReplayBytes().Record(0.0f, PackTick).Record(0.0f, PackChat).Cut(3)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(c.bytes)) << c.what;
        Advance(1.0);
        reader->Pump();
        EXPECT_FALSE(reader->IsConnected()) << c.what;
        EXPECT_TRUE(reader->IsEndReached()) << c.what;
        uint8_t bytes[64];
        // Nothing is handed out, not even the whole record in front of the damage.
        EXPECT_EQ(reader->Receive(bytes, sizeof bytes), 0) << c.what;
    }
}

} // namespace
