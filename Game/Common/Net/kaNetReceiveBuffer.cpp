#include "Game/Common/Net/kaNetReceiveBuffer.h"

#include <algorithm>

void kaNetReceiveBuffer::Append(const uint8_t* data, uint32_t count) {
    if (front > 0) {
        bytes.erase(bytes.begin(), bytes.begin() + front);
        front = 0;
    }
    bytes.insert(bytes.end(), data, data + count);
}

kaNetPacket::ParseResult kaNetReceiveBuffer::Cut(kaNetPacket& packet) const {
    return kaNetPacket::Parse(bytes.data() + front, GetSize(), packet);
}

void kaNetReceiveBuffer::Consume(uint32_t count) {
    front += std::min(count, GetSize());
    if (front == bytes.size())
        Clear();
}

void kaNetReceiveBuffer::Clear() {
    bytes.clear();
    front = 0;
}
