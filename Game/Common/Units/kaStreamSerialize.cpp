/*
 * Carries texts through the stream one byte at a time, and ends a failed read by reporting before
 * it throws.
 */
#include "Game/Common/Units/kaStreamSerialize.h"

namespace kaStream {

// "abc" takes seven bytes, 3 0 0 0 and the letters; an empty text takes four.
wkIStream& Serialize(wkIStream& stream, std::string& text) {
    if (stream.IsWriting()) {
        uint32_t length = static_cast<uint32_t>(text.size());
        Serialize(stream, length);
        for (char& byte : text)
            stream.Transfer(&byte, 1);
    } else if (stream.IsReading()) {
        uint32_t length = 0;
        Serialize(stream, length);
        // The loop only appends, so the old content must go first.
        text.clear();
        for (uint32_t i = 0; i < length; ++i) {
            char byte = 0;
            stream.Transfer(&byte, 1);
            text.push_back(byte);
        }
    }
    return stream;
}

// SerializeArray empties its list before calling this, so no half-read list outlives the throw.
void FailMalloc(wkIStream& stream) {
    stream.ReportError(kMallocErrorText);
    throw wkStreamExceptionMallocError();
}

void FailInvalidData(wkIStream& stream) {
    stream.ReportError(kInvalidDataText);
    throw wkStreamExceptionReadInvalidData();
}

} // namespace kaStream
