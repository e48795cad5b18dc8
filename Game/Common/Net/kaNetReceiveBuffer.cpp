/*
 * Appends received bytes at the back and consumes them from the front, where an index marks the
 * first unhandled byte until Append compacts the array.
 */
#include "Game/Common/Net/kaNetReceiveBuffer.h"

#include <algorithm>
#include <cstring>

bool kaNetReceiveBuffer::Append(const uint8_t* data, uint32_t count) {
    // Subtracting avoids the 32-bit wrap that GetSize() + count could have; the size held never
    // exceeds limit.
    if (count > limit - GetSize())
        return false;
    Compact();
    const uint32_t held = bytes.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        if (bytes.PushBack(data[i]) < 0) {
            // Takes back the bytes this call has already added, leaving only the held ones.
            bytes.Reallocate(bytes.GetCapacity(), held);
            return false;
        }
    }
    return true;
}

kaNetPacket::ParseResult kaNetReceiveBuffer::Cut(kaNetPacket& packet) const {
    return kaNetPacket::Parse(bytes.begin() + front, GetSize(), packet);
}

void kaNetReceiveBuffer::Consume(uint32_t count) {
    front += std::min(count, GetSize());
    if (front == bytes.GetCount())
        Clear();
}

// Empties the array for reuse; its buffer stays.
void kaNetReceiveBuffer::Clear() {
    bytes.Reallocate(bytes.GetCapacity(), 0);
    front = 0;
}

void kaNetReceiveBuffer::Compact() {
    if (front == 0)
        return;
    const uint32_t remaining = GetSize();
    std::memmove(bytes.begin(), bytes.begin() + front, remaining);
    bytes.Reallocate(bytes.GetCapacity(), remaining);
    front = 0;
}
