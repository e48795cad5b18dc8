// One frame of the wire protocol between the program and the server, as a builder fills it and a
// connection sends it, or as a receiver cuts it out of its bytes and a handler reads it.
//
// Wire form: u16 total length (these four header bytes included), u16 PacketType, then the payload: the
// packet's fields one after another, little-endian, without gaps. A frame has 4 to 16384 bytes.
//
//     kaNetPacket packet;
//     packet.Begin(PackUnitStopRequest);
//     packet.WriteU32(unitId);
//     connection.SendPacket(packet);      // refused when a write did not fit
//
//     switch (kaNetPacket::Parse(bytes, count, packet)) { ... }
//     const uint32_t unitId = packet.ReadU32();    // throws past the payload
//
// A packet is a fixed-size value of about 16 KB, filled in place and copied whole; only the text that
// ReadString returns is allocated.
#pragma once

#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Net/PacketType.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "fields are copied as their memory images");

// A handler read past the end of a packet's payload. Receivers catch it at the packet boundary and drop
// the connection.
class kaNetPacket_ReadBeyondPacketException : public std::exception {
public:
    const char* what() const noexcept override { return "Read beyond packet buffer"; }
};

class kaNetPacket {
public:
    static constexpr uint32_t kHeaderBytes = 4;
    // The largest frame a reader accepts.
    static constexpr uint32_t kMaxFrameBytes = 0x4000;
    // The largest frame a writer produces: every field must end before the reader's limit.
    static constexpr uint32_t kMaxWrittenFrameBytes = kMaxFrameBytes - 1;

    enum class ParseResult {
        Incomplete, // fewer bytes than the header announces; wait for more
        Complete,   // a whole frame is at the front
        Malformed,  // the header announces a length that no frame can have; drop the connection
    };

    // An empty packet: no frame, nothing to read, not ok.
    kaNetPacket() { Clear(); }

    // Starts an outgoing frame of the type with an empty payload; ok until a write does not fit.
    void Begin(PacketType type);

    // Each write appends one field when the frame stays within kMaxWrittenFrameBytes. A field that does
    // not fit is not written at all and clears ok; the following fields are tried all the same.
    void WriteU8(uint8_t value) { Write(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    // x, then y; each fits or fails on its own.
    void WritePoint(NetPoint cell);
    // The text up to its first NUL, as an 8-bit NetString; written whole or not at all.
    void WriteString(std::string_view text);

    // Begins a frame of the type and writes the fields in order, each by its C++ type: uint8_t, uint16_t,
    // uint32_t and float as themselves, int32_t as its u32 bits, bool as a u8 of 1 or 0, NetPoint as a
    // point, text as a string. Any other type is refused at compile time, so a field's width is always
    // the one its caller spelled.
    //
    //     return packet.Compose(PackUnitAttackRequest, id, targetId, replace);
    template <typename... Fields>
    kaNetPacket& Compose(PacketType type, const Fields&... fields) {
        Begin(type);
        (WriteField(fields), ...);
        return *this;
    }

    // Cuts the frame at the front of a receiver's bytes into `out`, which is left empty unless the frame
    // is complete. Removes nothing: the receiver drops GetTotalLength() bytes once it has handled it.
    static ParseResult Parse(const uint8_t* bytes, uint32_t count, kaNetPacket& out);

    // Each read takes one field at the read position. Past the payload it clears ok, leaves the position
    // and throws kaNetPacket_ReadBeyondPacketException.
    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    float ReadFloat() { return Read<float>(); }
    NetPoint ReadPoint();
    // An 8-bit or UTF-16 NetString as Windows-1252 text, cut at its first NUL. When the header fits but
    // the text does not, the position stays past the header.
    std::string ReadString();

    // The frame's length in bytes, header included; while building, also the write position.
    uint16_t GetTotalLength() const { return HeaderField(0); }
    PacketType GetType() const { return static_cast<PacketType>(HeaderField(2)); }
    // Payload bytes; 0 for an empty packet.
    uint16_t GetSize() const;
    uint16_t GetReadPosition() const { return readPosition; }
    // False after a write that did not fit or a read past the payload, and for an empty packet.
    bool IsOk() const { return ok; }

    // GetTotalLength() bytes: what a connection sends and a replay records.
    const uint8_t* GetFrame() const { return frame; }
    const uint8_t* GetPayload() const { return frame + kHeaderBytes; }

private:
    void Clear();
    uint16_t HeaderField(uint32_t offset) const;
    void SetHeaderField(uint32_t offset, uint16_t value);
    bool Fits(uint32_t bytes) const { return GetTotalLength() + bytes <= kMaxWrittenFrameBytes; }
    void Append(const void* bytes, uint32_t count);
    [[noreturn]] void FailRead();

    template <typename T>
    void WriteField(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            WriteU8(value ? 1 : 0);
        else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
                           std::is_same_v<T, uint32_t> || std::is_same_v<T, float>)
            Write(value);
        else if constexpr (std::is_same_v<T, int32_t>)
            WriteU32(static_cast<uint32_t>(value));
        else if constexpr (std::is_same_v<T, NetPoint>)
            WritePoint(value);
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            WriteString(value);
        else
            static_assert(sizeof(T) == 0, "a field is one of the wire's types");
    }

    template <typename T>
    void Write(T value) {
        static_assert(std::is_arithmetic_v<T>);
        if (!Fits(sizeof value)) {
            ok = false;
            return;
        }
        Append(&value, sizeof value);
    }

    template <typename T>
    T Read() {
        static_assert(std::is_arithmetic_v<T>);
        if (readPosition + sizeof(T) > GetSize())
            FailRead();
        T value;
        std::memcpy(&value, GetPayload() + readPosition, sizeof value);
        readPosition += sizeof value;
        return value;
    }

    // Header and payload. Only the first GetTotalLength() bytes hold anything.
    uint8_t frame[kMaxFrameBytes];
    uint16_t readPosition;
    bool ok;
};
