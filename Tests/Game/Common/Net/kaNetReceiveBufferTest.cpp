/*
 * Exercises the buffer that turns a stream of bytes into packets. Append adds what was read, Cut
 * gives the frame at the front, and Consume drops it so that the next Cut finds the one behind.
 * Receiver wraps that loop and keeps a copy of the bytes of each frame, which the tests compare
 * with what they sent in pieces of various sizes, behind bad headers or as random bytes.
 */
#include "Game/Common/Net/kaNetReceiveBuffer.h"

#include "NetFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Tests::WireBytes;
using Bytes = std::vector<uint8_t>;
using Result = kaNetPacket::ParseResult;

// A number, a text, a negative number and a cell, 26 bytes in all, so that a split can fall inside
// different kinds of field.
Bytes AbilityEffect() {
    kaNetPacket packet;
    packet.Begin(PackAbilityEffectStart);
    packet.WriteU32(42);
    packet.WriteString("Blessing");
    packet.WriteU32(static_cast<uint32_t>(-1));
    packet.WritePoint({12, 34});
    return WireBytes(packet);
}

// The smallest frame there is: four header bytes and no payload.
Bytes Tick() {
    kaNetPacket packet;
    packet.Begin(PackTick);
    return WireBytes(packet);
}

// Eight bytes plus the text: header 4, the two single bytes and the text's length field, so "hi"
// gives 10.
Bytes Chat(const std::string& text) {
    kaNetPacket packet;
    packet.Begin(PackChat);
    packet.WriteU8(3);
    packet.WriteU8(2);
    packet.WriteString(text);
    return WireBytes(packet);
}

// The receive loop of both ends, reduced to collecting what it cuts.
struct Receiver {
    kaNetReceiveBuffer buffer;
    std::vector<Bytes> frames;
    bool malformed = false;

    // Returns void because ASSERT_TRUE leaves the function with a plain return. A refused Append
    // therefore ends this call, while the calling test goes on.
    void Take(const uint8_t* bytes, uint32_t count) {
        ASSERT_TRUE(buffer.Append(bytes, count));
        kaNetPacket packet;
        // One read may complete several frames, so cutting goes on until nothing is left or the
        // front frame is not whole.
        while (!buffer.IsEmpty()) {
            const Result result = buffer.Cut(packet);
            if (result == Result::Malformed)
                malformed = true;
            // Neither remaining result consumes anything: a partial frame waits for the next Take,
            // and a malformed header gives no length to skip by.
            if (result != Result::Complete)
                return;
            frames.push_back(WireBytes(packet));
            // Without this step the next Cut would find the same frame again and the loop would
            // not end.
            buffer.Consume(packet.GetTotalLength());
        }
    }
};

TEST(kaNetReceiveBuffer, AFrameSplitAtAnyByteParsesAsTheSamePacket) {
    const Bytes frame = AbilityEffect();
    // Both ends are included, so an empty first read and an empty second one are covered too.
    for (uint32_t split = 0; split <= frame.size(); ++split) {
        Receiver receiver;
        receiver.Take(frame.data(), split);
        EXPECT_EQ(receiver.frames.size(), split == frame.size() ? 1u : 0u) << split;
        receiver.Take(frame.data() + split, static_cast<uint32_t>(frame.size() - split));
        // Fatal on failure, since the next line indexes the first frame.
        ASSERT_EQ(receiver.frames.size(), 1u) << split;
        EXPECT_EQ(receiver.frames[0], frame) << split;
        EXPECT_TRUE(receiver.buffer.IsEmpty()) << split;

        kaNetPacket got = Tests::Received(receiver.frames[0]);
        EXPECT_EQ(got.GetType(), PackAbilityEffectStart);
        EXPECT_EQ(got.ReadU32(), 42u);
        EXPECT_EQ(got.ReadString(), "Blessing");
        EXPECT_EQ(got.ReadU32(), 0xFFFFFFFFu);
        EXPECT_EQ(got.ReadPoint(), (NetPoint{12, 34}));
    }
}

TEST(kaNetReceiveBuffer, FramesComeOutWholeAndInOrderWhateverTheReads) {
    // The long text makes a frame of 3008 bytes, which must gather over several reads of up to
    // 1000, while a read of 64 brings the first three frames (10 + 4 + 26 bytes) at once.
    const std::vector<Bytes> sent = {Chat("hi"), Tick(), AbilityEffect(), Chat(std::string(3000, 'x')),
                                     Tick()};
    Bytes stream;
    for (const Bytes& frame : sent)
        stream.insert(stream.end(), frame.begin(), frame.end());

    for (uint32_t read : {1u, 2u, 3u, 5u, 7u, 64u, 1000u, 4096u, static_cast<uint32_t>(stream.size())}) {
        Receiver receiver;
        for (uint32_t at = 0; at < stream.size(); at += read)
            receiver.Take(stream.data() + at,
                          std::min<uint32_t>(read, static_cast<uint32_t>(stream.size() - at)));
        EXPECT_EQ(receiver.frames, sent) << "reads of " << read;
        EXPECT_TRUE(receiver.buffer.IsEmpty());
        EXPECT_FALSE(receiver.malformed);
    }
}

TEST(kaNetReceiveBuffer, AMalformedHeaderIsReportedAtOnceAfterTheFramesBeforeIt) {
    for (uint16_t total : {0, 3, 16385, 0xFFFF}) {
        Bytes stream = Tick();
        stream.push_back(total & 0xFF);
        stream.push_back(total >> 8);
        stream.push_back(0);
        stream.push_back(0);
        Receiver receiver;
        receiver.Take(stream.data(), static_cast<uint32_t>(stream.size()));
        EXPECT_EQ(receiver.frames.size(), 1u) << total;
        // The header alone decides: for 0xFFFF only four of the claimed bytes are there, yet the
        // result is Malformed, not Incomplete.
        EXPECT_TRUE(receiver.malformed) << total;
        EXPECT_EQ(receiver.buffer.GetSize(), 4u) << "the bad header stays for the receiver to drop";
    }
}

TEST(kaNetReceiveBuffer, ConsumeDropsNoMoreThanItHolds) {
    const Bytes tick = Tick();
    kaNetReceiveBuffer buffer;
    ASSERT_TRUE(buffer.Append(tick.data(), 3));
    buffer.Consume(1);
    EXPECT_EQ(buffer.GetSize(), 2u);
    // Far more than the two bytes held, so the size must stop at zero and not wrap around.
    buffer.Consume(kaNetPacket::kMaxFrameBytes);
    EXPECT_TRUE(buffer.IsEmpty());

    ASSERT_TRUE(buffer.Append(tick.data(), static_cast<uint32_t>(tick.size())));
    kaNetPacket packet;
    EXPECT_EQ(buffer.Cut(packet), Result::Complete) << "an emptied buffer starts at the next frame";
    buffer.Clear();
    // Nothing consumed the frame that the last Cut found, so Incomplete here is the work of Clear
    // alone.
    EXPECT_EQ(buffer.Cut(packet), Result::Incomplete);
}

// A buffer with a limit refuses the read that would pass it, keeps what it held, and takes more once
// frames have been handled.
TEST(kaNetReceiveBuffer, AReadThatWouldPassTheLimitIsRefusedWhole) {
    const Bytes chat = Chat("hold the bridge");
    const auto size = static_cast<uint32_t>(chat.size());
    // Room for exactly two of these frames, 23 bytes each and 46 together.
    kaNetReceiveBuffer buffer(2 * size);
    ASSERT_TRUE(buffer.Append(chat.data(), size));
    // One byte short of the second frame: 45 of the 46 bytes are taken, so one more fits and two
    // do not.
    ASSERT_TRUE(buffer.Append(chat.data(), size - 1));
    EXPECT_FALSE(buffer.Append(chat.data() + size - 1, 2));
    EXPECT_EQ(buffer.GetSize(), 2 * size - 1);

    EXPECT_TRUE(buffer.Append(chat.data() + size - 1, 1)) << "up to the limit itself";
    kaNetPacket packet;
    ASSERT_EQ(buffer.Cut(packet), Result::Complete);
    EXPECT_EQ(WireBytes(packet), chat);
    buffer.Consume(packet.GetTotalLength());
    // Dropping the first frame freed 23 bytes, which this one fills exactly; the single byte after
    // it is over the limit again.
    EXPECT_TRUE(buffer.Append(chat.data(), size));
    EXPECT_FALSE(buffer.Append(chat.data(), 1));
}

// Frames of random bytes behind valid headers, now and then followed by garbage, cut and read field by
// field at random: every read stays inside its frame, and under the sanitizers a stray access fails.
TEST(kaNetReceiveBuffer, ArbitraryBytesAreReadOnlyWithinTheirFrames) {
    void (*const kReads[])(kaNetPacket&) = {
        [](kaNetPacket& p) { p.ReadU8(); },    [](kaNetPacket& p) { p.ReadU16(); },
        [](kaNetPacket& p) { p.ReadU32(); },   [](kaNetPacket& p) { p.ReadFloat(); },
        [](kaNetPacket& p) { p.ReadPoint(); }, [](kaNetPacket& p) { p.ReadString(); },
    };
    // The fixed seed repeats the same streams and reads on each run, so a failure can be
    // reproduced.
    std::mt19937 random(20261229);
    auto byte = [&] { return static_cast<uint8_t>(random()); };
    uint32_t framesRead = 0;
    for (int stream = 0; stream < 300; ++stream) {
        Bytes bytes;
        for (int frame = random() % 10; frame > 0; --frame) {
            // Totals run from 4 to 303, so each header is valid and a frame may have no payload.
            const uint16_t total = static_cast<uint16_t>(4 + random() % 300);
            bytes.insert(bytes.end(), {static_cast<uint8_t>(total & 0xFF), static_cast<uint8_t>(total >> 8)});
            for (uint16_t at = 2; at < total; ++at)
                bytes.push_back(byte());
        }
        // About one stream in four ends with up to 19 loose bytes, which may look like a partial
        // frame, a bad header or, by chance, a whole frame.
        if (random() % 4 == 0)
            for (int at = random() % 20; at > 0; --at)
                bytes.push_back(byte());
        Receiver receiver;
        receiver.Take(bytes.data(), static_cast<uint32_t>(bytes.size()));
        for (const Bytes& frame : receiver.frames) {
            ++framesRead;
            kaNetPacket packet = Tests::Received(frame);
            try {
                // A successful read moves the position on and the payload is finite, so the
                // exception is the normal way out.
                for (;;) {
                    kReads[random() % std::size(kReads)](packet);
                    ASSERT_LE(packet.GetReadPosition(), packet.GetSize());
                }
            } catch (const kaNetPacket_ReadBeyondPacketException&) {
                EXPECT_FALSE(packet.IsOk());
            }
            EXPECT_LE(packet.GetReadPosition(), packet.GetSize());
        }
    }
    // A stream holds 4.5 frames on average, about 1350 over 300 streams, so the loop above cannot
    // pass by testing next to nothing.
    EXPECT_GT(framesRead, 1000u) << "the streams must hold frames to read";
}

} // namespace
