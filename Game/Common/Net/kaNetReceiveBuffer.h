// The bytes a receiver has taken from its connection and not yet handled, and the cutting of frames
// from their front. Both ends of the protocol read the same way:
//
//     buffer.Append(bytes, received);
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

#include <cstdint>
#include <vector>

class kaNetReceiveBuffer {
public:
    void Append(const uint8_t* bytes, uint32_t count);

    // Parses the frame at the front into `packet` without removing it.
    kaNetPacket::ParseResult Cut(kaNetPacket& packet) const;

    // Drops `count` bytes from the front, or every byte held when there are fewer.
    void Consume(uint32_t count);
    void Clear();

    uint32_t GetSize() const { return static_cast<uint32_t>(bytes.size() - front); }
    bool IsEmpty() const { return GetSize() == 0; }

private:
    std::vector<uint8_t> bytes;
    // Bytes before this index are handled; they are moved out only when more arrive, so a burst of
    // small frames does not shift the remainder once per frame.
    uint32_t front = 0;
};
