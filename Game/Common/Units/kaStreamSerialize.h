// The stream forms that every saved-game record shares: a scalar is its little-endian memory image, a
// bool one byte, a cell its x and y, a text a u32 byte count and the bytes, a list a u32 count and the
// elements. Each function serves reading and writing and returns the stream, so that calls chain.
//
// Counts come from the file, so nothing is reserved on them: a damaged count runs into the end of the
// file instead of into the allocator.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace kaStream {

constexpr const char* kMallocErrorText = "Cannot allocate enough memory";
constexpr const char* kInvalidDataText = "Invalid data was read from stream";

template <typename T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) wkIStream& Serialize(wkIStream& stream,
                                                                                   T& value) {
    stream.Transfer(&value, sizeof value);
    return stream;
}

// Written as 1 or 0; any byte other than 0 reads as true.
inline wkIStream& Serialize(wkIStream& stream, bool& value) {
    uint8_t byte = value ? 1 : 0;
    stream.Transfer(&byte, 1);
    value = byte != 0;
    return stream;
}

wkIStream& Serialize(wkIStream& stream, std::string& text);

// x, then y.
inline wkIStream& Serialize(wkIStream& stream, UnitCell& cell) {
    Serialize(stream, cell.x);
    return Serialize(stream, cell.y);
}

// Each value in the order given, in its own form.
template <typename... Values>
wkIStream& SerializeEach(wkIStream& stream, Values&... values) {
    (Serialize(stream, values), ...);
    return stream;
}

// Reports the reason and throws the matching exception; the saved-game reader catches it.
[[noreturn]] void FailMalloc(wkIStream& stream);
[[noreturn]] void FailInvalidData(wkIStream& stream);

template <typename T>
wkIStream& SerializeArray(wkIStream& stream, kaArray<T>& list) {
    if (stream.IsWriting()) {
        uint32_t count = list.GetCount();
        Serialize(stream, count);
        for (uint32_t i = 0; i < count; ++i)
            Serialize(stream, list[i]);
    } else if (stream.IsReading()) {
        uint32_t count = 0;
        Serialize(stream, count);
        list.Clear();
        for (uint32_t i = 0; i < count; ++i) {
            T element{};
            Serialize(stream, element);
            if (list.PushBack(element) < 0) {
                list.Clear();
                FailMalloc(stream);
            }
        }
    }
    return stream;
}

} // namespace kaStream

inline wkIStream& SerializeU32Array(wkIStream& stream, kaArray<uint32_t>& list) {
    return kaStream::SerializeArray(stream, list);
}
inline wkIStream& SerializeFloatArray(wkIStream& stream, kaArray<float>& list) {
    return kaStream::SerializeArray(stream, list);
}
inline wkIStream& SerializeTextArray(wkIStream& stream, kaArray<std::string>& list) {
    return kaStream::SerializeArray(stream, list);
}
inline wkIStream& SerializeText(wkIStream& stream, std::string& text) {
    return kaStream::Serialize(stream, text);
}
