/*
 * Pins the byte layout of a packet and the limits of writing, reading and parsing it. Several
 * tests build a frame with Begin and the Write calls, pass it through Received, which parses its
 * bytes into a second packet, and read the fields back in the order written. A written frame stops
 * at 16383 bytes in total while Parse takes up to 16384, so the two limits are tested apart.
 */
#include "Game/Common/Net/kaNetPacket.h"

#include "NetFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Tests::Received;
using Tests::WireBytes;
using Bytes = std::vector<uint8_t>;

TEST(kaNetPacket, FieldsTravelLittleEndianInTheOrderWritten) {
    kaNetPacket stop;
    stop.Begin(PackUnitStopRequest);
    stop.WriteU32(7);
    // The first two bytes are the total length, header included, and the next two the type: 4 + 4
    // gives 08 00, and the value 7 ends the frame as 07 00 00 00.
    EXPECT_EQ(WireBytes(stop), (Bytes{0x08, 0x00, 0x16, 0x00, 0x07, 0x00, 0x00, 0x00}));

    kaNetPacket hello;
    hello.Begin(PackHello);
    hello.WriteU32(kProtocolVersion);
    EXPECT_EQ(WireBytes(hello), (Bytes{0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40}));

    kaNetPacket sent;
    sent.Begin(PackUseAbilityRequest);
    sent.WriteU8(200);
    sent.WriteU16(0xBEEF);
    sent.WriteU32(static_cast<uint32_t>(-1));
    sent.WriteFloat(-2.5f);
    sent.WriteString("Heal");
    sent.WritePoint({300, -2});
    EXPECT_TRUE(sent.IsOk());
    // The terms follow the writes: header 4, then 1, 2, 4 and 4, the text's two length bytes plus
    // four letters, and two bytes for each coordinate, 25 in all.
    EXPECT_EQ(sent.GetTotalLength(), 4 + 1 + 2 + 4 + 4 + 6 + 4);

    kaNetPacket got = Received(sent);
    EXPECT_EQ(got.GetType(), PackUseAbilityRequest);
    EXPECT_EQ(got.ReadU8(), 200);
    EXPECT_EQ(got.ReadU16(), 0xBEEF);
    EXPECT_EQ(static_cast<int32_t>(got.ReadU32()), -1);
    EXPECT_EQ(got.ReadFloat(), -2.5f);
    EXPECT_EQ(got.ReadString(), "Heal");
    EXPECT_EQ(got.ReadPoint(), (NetPoint{300, -2}));
    EXPECT_EQ(got.GetReadPosition(), got.GetSize());
    EXPECT_TRUE(got.IsOk());
    // The position already equals the payload size, so even a single byte more must throw.
    EXPECT_THROW(got.ReadU8(), kaNetPacket_ReadBeyondPacketException);
}

TEST(kaNetPacket, ComposeStartsAfreshAndWritesEachFieldAtTheWidthOfItsType) {
    // The reference frame, written field by field. The int32_t -2 given to Compose must equal
    // 0xFFFFFFFE here, and each bool must take one byte, 1 or 0.
    kaNetPacket written;
    written.Begin(PackUseAbilityRequest);
    written.WriteU8(200);
    written.WriteU16(0xBEEF);
    written.WriteU32(0xFFFFFFFE);
    written.WriteFloat(-2.5f);
    written.WriteU8(1);
    written.WriteU8(0);
    written.WriteString("Heal");
    written.WritePoint({300, -2});
    written.WriteString("ab");
    written.WriteU32(7);

    kaNetPacket composed;
    // A frame with a field already in it. If Compose appended instead of starting again, this type
    // and the 9 would show up in the bytes compared below.
    composed.Begin(PackTick);
    composed.WriteU32(9);
    kaNetPacket& result =
        composed.Compose(PackUseAbilityRequest, uint8_t{200}, uint16_t{0xBEEF}, int32_t{-2}, -2.5f, true,
                         false, "Heal", NetPoint{300, -2}, std::string("ab"), uint32_t{7});
    EXPECT_EQ(&result, &composed);
    EXPECT_TRUE(composed.IsOk());
    EXPECT_EQ(WireBytes(composed), WireBytes(written));
}

TEST(kaNetPacket, NoCellIsAllBitsSetAndReadsBackAsMinusOne) {
    kaNetPacket sent;
    sent.Begin(PackMessage);
    sent.WritePoint(NetPoint::None());
    // GetPayload starts behind the four header bytes, so just the two coordinates are compared,
    // each 0xFFFF, which is -1 as a signed 16-bit number.
    EXPECT_EQ(Bytes(sent.GetPayload(), sent.GetPayload() + sent.GetSize()), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(Received(sent).ReadPoint().IsNone());
}

TEST(kaNetPacket, AHeaderOnlyFrameIsAnEmptyPacketThatCannotBeRead) {
    kaNetPacket tick;
    tick.Begin(PackTick);
    kaNetPacket got = Received(tick);
    EXPECT_EQ(got.GetSize(), 0);
    EXPECT_EQ(got.GetType(), PackTick);
    EXPECT_THROW(got.ReadU8(), kaNetPacket_ReadBeyondPacketException);
    EXPECT_FALSE(got.IsOk());
}

TEST(kaNetPacket, AReadPastThePayloadThrowsAndClearsOk) {
    kaNetPacket sent;
    sent.Begin(PackChat);
    sent.WriteU8(1);
    sent.WriteU8(2);
    kaNetPacket got = Received(sent);
    got.ReadU8();
    EXPECT_THROW(got.ReadU16(), kaNetPacket_ReadBeyondPacketException);
    EXPECT_EQ(got.GetReadPosition(), 1) << "a failed read leaves the position";
    EXPECT_FALSE(got.IsOk());
    // The byte that was too little for the u16 can still be read on its own, although the packet
    // is already marked.
    EXPECT_EQ(got.ReadU8(), 2);

    // A text whose header fits and whose bytes do not: the position has moved past the header.
    kaNetPacket shortText;
    shortText.Begin(PackChat);
    // The length field claims 10 bytes but only 4 follow, so ReadString takes the two length bytes
    // and then fails.
    shortText.WriteU16(10);
    shortText.WriteU32(0);
    got = Received(shortText);
    EXPECT_THROW(got.ReadString(), kaNetPacket_ReadBeyondPacketException);
    EXPECT_EQ(got.GetReadPosition(), 2);
    EXPECT_FALSE(got.IsOk());
}

struct TextCase {
    const char* name;
    Bytes payload;
    std::string text;
    // Two length bytes plus the counted bytes, even where a NUL cuts the text short or it converts
    // to nothing.
    uint16_t endPosition;
};

TEST(kaNetPacket, ReadsBothFormsOfTextAndStopsAtTheFirstNul) {
    // The top bit of the length field selects UTF-16, and the lower bits count bytes, not
    // characters: 04 00 is four 8-bit characters, 04 80 two UTF-16 units. In the row of odd length
    // the last unit has no high byte, which counts as zero, so the "k" survives.
    const TextCase cases[] = {
        {"8-bit", {0x04, 0x00, 'R', 'o', 'o', 'f'}, "Roof", 6},
        {"8-bit with NUL", {0x04, 0x00, 'a', 'b', 0, 0}, "ab", 6},
        {"UTF-16", {0x04, 0x80, 'H', 0, 'i', 0}, "Hi", 6},
        {"UTF-16 beyond ASCII",
         {0x06, 0x80, 0xE9, 0x00, 0xAC, 0x20, 0x01, 0x01},
         "\xE9\x80"
         "a",
         8},
        {"UTF-16 with NUL", {0x06, 0x80, 'o', 0, 0, 0, 'k', 0}, "o", 8},
        {"UTF-16 odd length", {0x03, 0x80, 'o', 0, 'k'}, "ok", 5},
        {"UTF-16 unpaired surrogate", {0x04, 0x80, 'o', 0, 0x00, 0xD8}, "", 6},
        {"empty", {0x00, 0x00}, "", 2},
    };
    for (const TextCase& c : cases) {
        kaNetPacket sent;
        sent.Begin(PackChat);
        // Raw bytes rather than WriteString, so that each row sets the length field and its top
        // bit itself.
        for (uint8_t byte : c.payload)
            sent.WriteU8(byte);
        kaNetPacket got = Received(sent);
        EXPECT_EQ(got.ReadString(), c.text) << c.name;
        EXPECT_EQ(got.GetReadPosition(), c.endPosition) << c.name;
        EXPECT_TRUE(got.IsOk()) << c.name;
    }
}

TEST(kaNetPacket, WritesTextUpToItsNulInTheEightBitForm) {
    kaNetPacket sent;
    sent.Begin(PackChat);
    // The explicit size of 5 keeps the NUL inside the std::string; built from the literal alone it
    // would already end there. The empty text still costs its two length bytes.
    sent.WriteString(std::string("ab\0cd", 5));
    sent.WriteString("");
    EXPECT_EQ(Bytes(sent.GetPayload(), sent.GetPayload() + sent.GetSize()), (Bytes{2, 0, 'a', 'b', 0, 0}));
}

// Fills the frame with bytes until the next write starts at `position`.
kaNetPacket FrameAt(uint32_t position) {
    kaNetPacket packet;
    packet.Begin(PackActiveHints);
    // Begin has already placed the header, so the count starts behind it: position 16375 takes
    // 16371 zero bytes.
    for (uint32_t filled = kaNetPacket::kHeaderBytes; filled < position; ++filled)
        packet.WriteU8(0);
    return packet;
}

// A field and the edge at which it stops fitting. In each row lastPosition + width is 16383, the
// largest total that a written frame may have.
struct FitCase {
    const char* field;
    std::function<void(kaNetPacket&)> write;
    uint32_t width;
    uint32_t lastPosition;    // the last write position at which the field still fits
    uint32_t writtenOneLater; // a cell writes x alone when only x fits; the others nothing
};

TEST(kaNetPacket, AWriteThatDoesNotFitIsSkippedAndMarksTheFrame) {
    const std::string text(10, 'x');
    const FitCase cases[] = {
        {"byte", [](kaNetPacket& p) { p.WriteU8(1); }, 1, 16382, 0},
        {"u16", [](kaNetPacket& p) { p.WriteU16(1); }, 2, 16381, 0},
        {"u32", [](kaNetPacket& p) { p.WriteU32(1); }, 4, 16379, 0},
        {"f32", [](kaNetPacket& p) { p.WriteFloat(1); }, 4, 16379, 0},
        {"cell",
         [](kaNetPacket& p) {
             // The coordinates are written in turn. At position 16380 x ends at 16382 and stays,
             // while y would end at 16384 and is skipped.
             p.WritePoint({1, 1});
         },
         4, 16379, 2},
        {"text", [&](kaNetPacket& p) { p.WriteString(text); }, 12, 16371, 0},
    };
    for (const FitCase& c : cases) {
        kaNetPacket fits = FrameAt(c.lastPosition);
        c.write(fits);
        EXPECT_TRUE(fits.IsOk()) << c.field;
        EXPECT_EQ(fits.GetTotalLength(), c.lastPosition + c.width) << c.field;

        kaNetPacket full = FrameAt(c.lastPosition + 1);
        c.write(full);
        EXPECT_FALSE(full.IsOk()) << c.field;
        // The length shows whether a refused field left part of itself behind.
        EXPECT_EQ(full.GetTotalLength(), c.lastPosition + 1 + c.writtenOneLater) << c.field;
    }
}

TEST(kaNetPacket, AMarkedFrameTakesLaterFieldsThatFitButStaysMarked) {
    // The text needs 2 + 8 bytes and would end at 16385, so none of it is written, not even its
    // length.
    kaNetPacket packet = FrameAt(16375);
    packet.WriteString(std::string(8, 'x'));
    EXPECT_EQ(packet.GetTotalLength(), 16375);
    packet.WriteU8(9);
    EXPECT_EQ(packet.GetTotalLength(), 16376);
    EXPECT_EQ(packet.GetFrame()[16375], 9);
    // The mark outlasts the write that succeeded, because the frame still lacks its text.
    EXPECT_FALSE(packet.IsOk());

    packet.Begin(PackTick);
    EXPECT_TRUE(packet.IsOk()) << "a new frame starts clean";
    EXPECT_EQ(packet.GetTotalLength(), 4);
}

TEST(kaNetPacket, TheLongestTextFillsTheFrameToItsWritersLimit) {
    kaNetPacket packet;
    packet.Begin(PackChat);
    // The six bytes taken off are the header's four and the text's length field.
    packet.WriteString(std::string(kaNetPacket::kMaxWrittenFrameBytes - 6, 'x'));
    EXPECT_TRUE(packet.IsOk());
    EXPECT_EQ(packet.GetTotalLength(), kaNetPacket::kMaxWrittenFrameBytes);
    EXPECT_EQ(Received(packet).ReadString().size(), kaNetPacket::kMaxWrittenFrameBytes - 6);

    kaNetPacket tooLong;
    tooLong.Begin(PackChat);
    tooLong.WriteString(std::string(0x10000 + 10, 'x')); // as a u16 it would be 10
    EXPECT_FALSE(tooLong.IsOk());
    EXPECT_EQ(tooLong.GetTotalLength(), 4);
}

TEST(kaNetPacket, ParseAcceptsTotalsFromFourToTheReadersLimit) {
    struct Case {
        uint16_t total;
        kaNetPacket::ParseResult result;
    };
    using R = kaNetPacket::ParseResult;
    const Case cases[] = {{0, R::Malformed},     {1, R::Malformed},     {3, R::Malformed},
                          {4, R::Complete},      {5, R::Complete},      {16384, R::Complete},
                          {16385, R::Malformed}, {0xFFFF, R::Malformed}};
    for (const Case& c : cases) {
        // All 16384 bytes are present, so a Malformed result can come only from the total in the
        // first two. The filler also supplies the type, hence 0xABAB below.
        Bytes bytes(16384, 0xAB);
        bytes[0] = c.total & 0xFF;
        bytes[1] = c.total >> 8;
        kaNetPacket packet;
        // The packet starts with a good frame, so finding it empty afterwards proves that Parse
        // cleared it.
        packet.Begin(PackTick);
        packet.WriteU32(1);
        EXPECT_EQ(kaNetPacket::Parse(bytes.data(), 16384, packet), c.result) << c.total;
        if (c.result == R::Complete) {
            EXPECT_EQ(packet.GetSize(), c.total - 4) << c.total;
            EXPECT_EQ(packet.GetType(), 0xABAB) << c.total;
            EXPECT_TRUE(packet.IsOk()) << c.total;
        } else {
            EXPECT_EQ(packet.GetSize(), 0) << "a malformed header leaves the packet empty";
            EXPECT_FALSE(packet.IsOk());
        }
    }
}

TEST(kaNetPacket, ParseWaitsForTheWholeFrame) {
    Bytes bytes(16384, 0);
    bytes[1] = 0x40; // total 16384
    kaNetPacket packet;
    // Three bytes are less than a header, and 16383 are one short of the total; either way the
    // packet stays empty and not ok until the last byte is there.
    EXPECT_EQ(kaNetPacket::Parse(bytes.data(), 3, packet), kaNetPacket::ParseResult::Incomplete);
    EXPECT_EQ(kaNetPacket::Parse(bytes.data(), 16383, packet), kaNetPacket::ParseResult::Incomplete);
    EXPECT_EQ(packet.GetSize(), 0);
    EXPECT_FALSE(packet.IsOk());
    EXPECT_EQ(kaNetPacket::Parse(bytes.data(), 16384, packet), kaNetPacket::ParseResult::Complete);
    EXPECT_EQ(packet.GetSize(), 16380);
}

} // namespace
