/*
 * Fills and reads a frame in place, with the length in its first two bytes serving also as the
 * write position. Begin sets that length to the bare header, and the writes then append and raise
 * it. Parse fills a packet from received bytes instead, and the reads advance a separate position
 * through its payload. A failed write only clears ok, while a failed read also throws.
 */
#include "Game/Common/Net/kaNetPacket.h"

#include "Game/Common/Net/NetString.h"
#include "Game/Common/Net/WideToAnsi.h"

#include <algorithm>

void kaNetPacket::Clear() {
    SetHeaderField(0, 0);
    SetHeaderField(2, 0);
    readPosition = 0;
    ok = false;
}

void kaNetPacket::Begin(PacketType type) {
    SetHeaderField(0, kHeaderBytes);
    SetHeaderField(2, type);
    readPosition = 0;
    ok = true;
}

uint16_t kaNetPacket::GetSize() const {
    const uint16_t total = GetTotalLength();
    // An empty packet has total 0, and 0 - 4 would become 65532 in a u16, letting reads run past
    // what the packet holds.
    return total > kHeaderBytes ? total - kHeaderBytes : 0;
}

uint16_t kaNetPacket::HeaderField(uint32_t offset) const {
    uint16_t value;
    std::memcpy(&value, frame + offset, sizeof value);
    return value;
}

void kaNetPacket::SetHeaderField(uint32_t offset, uint16_t value) {
    std::memcpy(frame + offset, &value, sizeof value);
}

// Callers have checked the fit, so the new total stays within the frame and within a u16.
void kaNetPacket::Append(const void* bytes, uint32_t count) {
    const uint16_t position = GetTotalLength();
    std::memcpy(frame + position, bytes, count);
    SetHeaderField(0, static_cast<uint16_t>(position + count));
}

void kaNetPacket::WritePoint(NetPoint cell) {
    WriteU16(static_cast<uint16_t>(cell.x));
    WriteU16(static_cast<uint16_t>(cell.y));
}

void kaNetPacket::WriteString(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // Clamped before it narrows, so that no length wraps into one that fits. A text that fits is far
    // shorter than the header's 15 bits can count.
    const auto length = static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxFrameBytes));
    // Header and text are checked as one, so a length never goes out without its bytes. After
    // Begin the frame holds 4 bytes, so the longest text that fits is 16383 - 4 - 2 = 16377 bytes.
    if (!Fits(NetString::kHeaderBytes + length)) {
        ok = false;
        return;
    }
    Append(&length, sizeof length);
    Append(text.data(), length);
}

kaNetPacket::ParseResult kaNetPacket::Parse(const uint8_t* bytes, uint32_t count, kaNetPacket& out) {
    out.Clear();
    if (count < kHeaderBytes)
        return ParseResult::Incomplete;
    uint16_t total;
    std::memcpy(&total, bytes, sizeof total);
    // Checked before waiting for the rest: a total of 3 or 20000 can never become a frame, however
    // many bytes arrive.
    if (total < kHeaderBytes || total > kMaxFrameBytes)
        return ParseResult::Malformed;
    if (count < total)
        return ParseResult::Incomplete;
    std::memcpy(out.frame, bytes, total);
    out.ok = true;
    return ParseResult::Complete;
}

void kaNetPacket::FailRead() {
    ok = false;
    throw kaNetPacket_ReadBeyondPacketException();
}

NetPoint kaNetPacket::ReadPoint() {
    const auto x = static_cast<int16_t>(ReadU16());
    const auto y = static_cast<int16_t>(ReadU16());
    return {x, y};
}

namespace {

std::u16string DecodeUtf16(const uint8_t* bytes, uint32_t count) {
    // An odd count leaves half a code unit: its low byte, as a zero-filled buffer would hold it.
    std::u16string units((count + 1) / 2, u'\0');
    // Low byte first: the bytes AC 20 give 0x20AC.
    for (uint32_t i = 0; i < count; ++i)
        units[i / 2] |= static_cast<char16_t>(bytes[i] << (i % 2 * 8));
    units.resize(std::find(units.begin(), units.end(), u'\0') - units.begin());
    return units;
}

} // namespace

std::string kaNetPacket::ReadString() {
    const uint16_t header = ReadU16();
    const uint32_t count = header & NetString::kLengthMask;
    if (readPosition + count > GetSize())
        FailRead();
    const uint8_t* text = GetPayload() + readPosition;
    // Skips every announced byte, even those after a NUL, so that the next read starts at the next
    // field.
    readPosition += count;
    if (header & NetString::kWideFlag)
        return WideToAnsi(DecodeUtf16(text, count));
    const auto* begin = reinterpret_cast<const char*>(text);
    return std::string(begin, std::find(begin, begin + count, '\0'));
}
