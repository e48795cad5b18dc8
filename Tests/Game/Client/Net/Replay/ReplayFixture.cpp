/*
 * Gives the replay and file list tests a documents folder of their own, builds replay bytes for
 * them, and loads the engine core around each test. The folder is chosen by a namespace-scope
 * object, while SetUp() clears the subfolders the tests write to, so one process can run many
 * tests in turn.
 */
#include "ReplayFixture.h"

#include <cstdlib>
#include <unistd.h>

namespace Tests {

OwnDocumentsFolder::OwnDocumentsFolder() {
    const char* home = std::getenv("HOME");
    folder = std::filesystem::path(home ? home : ".") / ("documents-" + std::to_string(getpid()));
    setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
}

OwnDocumentsFolder::~OwnDocumentsFolder() {
    // The error is collected and ignored, since an exception must not leave a destructor.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

// Before any test, and before the engine resolves the user folder.
const OwnDocumentsFolder kOwnDocumentsFolder;

ReplayBytes& ReplayBytes::Record(float delay, uint16_t type, const std::vector<uint8_t>& payload) {
    // The length field counts itself and the type, two bytes each: a payload of 3 bytes gives 7.
    return RawRecord(delay, static_cast<uint16_t>(payload.size() + 4), type, payload);
}

ReplayBytes& ReplayBytes::RawRecord(float delay, uint16_t length, uint16_t type,
                                    const std::vector<uint8_t>& payload) {
    Put(delay);
    Put(length);
    Put(type);
    data.append(payload.begin(), payload.end());
    return *this;
}

void EngineFixture::SetUp() {
    // What an earlier test of this process left.
    std::error_code error;
    for (const char* folder : {"Replay", "SaveGames"})
        std::filesystem::remove_all(Folders::UserFolder() / folder, error);
    ASSERT_NO_FATAL_FAILURE(engine.Load());
    core = engine.Get();
    // With the clock held, time moves for a test only when it calls Advance().
    core->GetTimer()->Hold();
}

void EngineFixture::TearDown() {
    engine.Release();
    core = nullptr;
}

std::filesystem::path EngineFixture::WriteUserFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = UserPath(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

} // namespace Tests
