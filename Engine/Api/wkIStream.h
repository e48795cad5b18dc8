// The engine's stream, through which every saved-game record is both written and read: one serializer
// per class, one code path for both directions.
#pragma once

#include "Platform/Export.h"

#include <cstdint>
#include <exception>
#include <string>

// Thrown by the readers of records when the stream cannot go on. They cross library boundaries.
class SC_EXPORT wkStreamException : public std::exception {
public:
    const char* what() const noexcept override { return "stream error"; }
};

// The reader found something it cannot accept and said why through wkIStream::ReportError.
class SC_EXPORT wkStreamExceptionReport : public wkStreamException {
public:
    const char* what() const noexcept override { return "stream error reported"; }
};

// Both follow a ReportError that said why, so a reader that catches wkStreamExceptionReport sees them too.
class SC_EXPORT wkStreamExceptionMallocError : public wkStreamExceptionReport {
public:
    const char* what() const noexcept override { return "stream allocation failed"; }
};

class SC_EXPORT wkStreamExceptionReadInvalidData : public wkStreamExceptionReport {
public:
    const char* what() const noexcept override { return "invalid data in stream"; }
};

// File failures below a stream.
class SC_EXPORT wkFileException_EOF : public wkStreamException {
public:
    const char* what() const noexcept override { return "unexpected end of file"; }
};

class SC_EXPORT wkFileException_ReadFailed : public wkStreamException {
public:
    const char* what() const noexcept override { return "file read failed"; }
};

class SC_EXPORT wkFileException_WriteFailed : public wkStreamException {
public:
    const char* what() const noexcept override { return "file write failed"; }
};

class wkIStream {
public:
    // Reads `bytes` bytes into `address`, or writes them from there. Throws wkFileException_EOF when a
    // read runs past the end, and the other file exceptions when the file fails.
    virtual void Transfer(void* address, uint32_t bytes) = 0;
    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;

    // The version of the record format, read from the file's header; readers of older records ask it.
    virtual void SetVersion(uint32_t version) = 0;
    virtual uint32_t GetVersion() const = 0;

    // Keeps the reason for a wkStreamExceptionReport that the caller throws next.
    virtual void ReportError(const std::string& text) = 0;
    virtual std::string GetErrorText() const = 0;

protected:
    virtual ~wkIStream() = default;
};
