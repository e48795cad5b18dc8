// The engine core with a held clock, and a documents folder of this test process's own, for the tests of
// the replay reader and the file lists. Test processes of one program run side by side and would share
// the program's home, so each takes a folder named after its process before anything looks for one.
#pragma once

#include "Engine/Api/wkICore.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LoadedCore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

// Points the documents folder at "<home>/documents-<process>" and removes that folder at exit.
class OwnDocumentsFolder {
public:
    OwnDocumentsFolder();
    ~OwnDocumentsFolder();

private:
    std::filesystem::path folder;
};

// Replay file bytes: the header, then records.
class ReplayBytes {
public:
    explicit ReplayBytes(uint32_t header = 0) { Put(header); }
    // One record: its delay in seconds, then the frame (total length = payload + 4).
    ReplayBytes& Record(float delay, uint16_t type, const std::vector<uint8_t>& payload = {});
    // A record whose length field says `length`, followed by `payload` whatever its size.
    ReplayBytes& RawRecord(float delay, uint16_t length, uint16_t type, const std::vector<uint8_t>& payload);
    ReplayBytes& Cut(size_t bytes) {
        data.resize(data.size() - bytes);
        return *this;
    }
    const std::string& Data() const { return data; }

    template <typename T>
    void Put(T value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        data.append(raw, sizeof value);
    }

private:
    std::string data;
};

class EngineFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the held engine clock on.
    void Advance(double seconds) { core->GetTimer()->Advance(seconds); }
    // A file below the user folder (a path with forward slashes); its folders are created.
    static std::filesystem::path WriteUserFile(const std::string& path, const std::string& bytes);
    static std::filesystem::path UserPath(const std::string& path) { return Folders::UserFolder() / path; }

    LoadedCore engine;
    wkICore* core = nullptr;
};

} // namespace Tests
