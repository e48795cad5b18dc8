// The part of wkIStream that every file stream keeps alike: the record version and the reported error.
#pragma once

#include <cstdint>
#include <string>

template <typename Interface>
class wkStreamState : public Interface {
public:
    void SetVersion(uint32_t value) override { version = value; }
    uint32_t GetVersion() const override { return version; }
    void ReportError(const std::string& text) override { errorText = text; }
    std::string GetErrorText() const override { return errorText; }

private:
    uint32_t version = 0;
    std::string errorText;
};
