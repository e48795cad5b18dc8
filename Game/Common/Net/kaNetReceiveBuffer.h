// The bytes a receiver has taken from its connection and not yet handled, and the cutting of frames
// from their front. Both ends of the protocol read the same way:
//
//     if (!buffer.Append(bytes, received))
//         ...                                         // out of memory: drop the connection
//     kaNetPacket packet;
//     while (!buffer.IsEmpty()) {
//         const auto result = buffer.Cut(packet);
//         if (result == kaNetPacket::ParseResult::Incomplete)
//             break;                                  // the rest of the frame comes with a later read
//         if (result == kaNetPacket::ParseResult::Malformed)
//             ...                                     // no frame can follow: drop the connection
//         Handle(packet);
//         buffer.Consume(packet.GetTotalLength());
//     }
//
// Bytes leave only from the front and in order; a partial frame waits at the front for its rest.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>

class kaNetReceiveBuffer {
public:
    static constexpr uint32_t kNoLimit = UINT32_MAX;

    // A buffer that never holds more than `limit` bytes not yet handled.
    explicit kaNetReceiveBuffer(uint32_t limit = kNoLimit) : limit(limit) {}

    // False when memory ran out or the bytes would pass the limit; the buffer then holds what it held
    // before.
    bool Append(const uint8_t* bytes, uint32_t count);

    // Parses the frame at the front into `packet` without removing it.
    kaNetPacket::ParseResult Cut(kaNetPacket& packet) const;

    // Drops `count` bytes from the front, or every byte held when there are fewer.
    void Consume(uint32_t count);
    void Clear();

    uint32_t GetSize() const { return bytes.GetCount() - front; }
    bool IsEmpty() const { return GetSize() == 0; }

private:
    // Moves the bytes not yet handled to the start of the array.
    void Compact();

    uint32_t limit;
    kaArray<uint8_t> bytes;
    // Bytes before this index are handled; they are moved out only when more arrive, so a burst of
    // small frames does not shift the remainder once per frame.
    uint32_t front = 0;
};
