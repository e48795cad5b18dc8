// An item that a unit carries in one of its slots.
#pragma once

#include <cstdint>

class wkIStream;

class wkIBaseItem {
public:
    virtual ~wkIBaseItem() = default;
    // Starts the effect of one use; answers the uses left.
    virtual uint32_t Use(float duration) = 0;
    virtual void Serialize(wkIStream& stream) = 0;
};
