/*
 * Lets map tests load a built map from memory and save or read objects through a byte string.
 * TestMap reads the four map files once, OpenFile serves copies of them, and MapTest loads its map
 * from there before each test. MemoryStream appends or reads depending on its reading flag.
 */
#include "MapFixture.h"

#include "Engine/Api/wkIFileData.h"
#include "Engine/World/wkMapLoader.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace Tests {
namespace {

class MemoryFileData final : public wkIFileData {
public:
    explicit MemoryFileData(std::string bytes) : bytes(std::move(bytes)) {}
    const char* GetText() const override { return bytes.c_str(); }
    uint32_t GetSize() const override { return static_cast<uint32_t>(bytes.size()); }
    // The object deletes itself, so it must live on the heap and must not be touched afterwards.
    void Release() override { delete this; }

private:
    std::string bytes;
};

std::string ReadBuiltFile(const std::string& path) {
    std::ifstream in("Data/" + path, std::ios::binary);
    // EXPECT does not stop here: a missing file is reported and then read as an empty string.
    EXPECT_TRUE(in) << "the build made no Data/" << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

MemoryFiles MemoryFiles::TestMap() {
    MemoryFiles test;
    for (const char* path : {"maps/test.xml", "maps/test.cm", "maps/test.gm", "maps/test.hm"})
        test.files[path] = ReadBuiltFile(path);
    return test;
}

wkOwned<wkIFileData> MemoryFiles::OpenFile(const std::string& path) const {
    const auto at = files.find(path);
    if (at == files.end())
        return nullptr;
    return wkOwned<wkIFileData>(std::make_unique<MemoryFileData>(at->second).release());
}

uint32_t MemoryFiles::Checksum(const std::vector<std::string>&) const {
    ADD_FAILURE() << "the map never asks for a checksum";
    return 0;
}

std::vector<std::string> MemoryFiles::ListFiles(const std::string&) const {
    ADD_FAILURE() << "the map never lists a folder";
    return {};
}

void MemoryStream::Transfer(void* address, uint32_t count) {
    if (!reading) {
        bytes.append(static_cast<const char*>(address), count);
        return;
    }
    // Checked before copying, so a failed read leaves the offset alone. With 10 bytes and offset
    // 8, reading 2 succeeds and reading 4 throws.
    if (offset + count > bytes.size())
        throw wkFileException_EOF();
    std::memcpy(address, bytes.data() + offset, count);
    offset += count;
}

void MapTest::SetUp() {
    files = MemoryFiles::TestMap();
    map = LoadMap(files, "test.xml");
    ASSERT_TRUE(map);
}

TestUnit& MapTest::Add(UnitCell cell, UnitCell footprint) {
    // Units are held by pointer, so returned references survive the vector's growth.
    units.push_back(std::make_unique<TestUnit>(map->NewUnitId(), cell, footprint));
    EXPECT_TRUE(map->AddUnit(*units.back()));
    return *units.back();
}

} // namespace Tests
