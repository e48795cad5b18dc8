// What the map tests share: the shipped test map's files held in memory, where a test may cut or
// change them; units as the map sees them; and a stream in memory for the map's saved record.
#pragma once

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIMapUnit.h"
#include "Engine/Api/wkIStream.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

class MemoryFiles final : public wkIFileSystem {
public:
    // The four files of the map "test.xml", as the build made them.
    static MemoryFiles TestMap();

    std::map<std::string, std::string> files;

    wkOwned<wkIFileData> OpenFile(const std::string& path) const override;
    uint32_t Checksum(const std::vector<std::string>&) const override;
    std::vector<std::string> ListFiles(const std::string&) const override;
};

struct TestUnit final : wkIMapUnit {
    TestUnit(uint32_t id, UnitCell cell, UnitCell footprint = {0, 0})
        : id(id), cell(cell), footprint(footprint) {}

    uint32_t GetId() const override { return id; }
    UnitCell GetCell() const override { return cell; }
    UnitCell GetFootprint() override { return footprint; }
    bool IsAirborne() const override { return airborne; }
    bool IsOnMap() const override { return onMap; }
    bool IsStatic() const override { return isStatic; }

    // Moves the unit as the base unit does: sets the cell and tells the map.
    void MoveTo(wkIMap& map, UnitCell to) {
        const UnitCell old = cell;
        cell = to;
        map.UnitMoved(*this, old);
    }

    uint32_t id;
    UnitCell cell;
    UnitCell footprint;
    bool airborne = false;
    bool onMap = true;
    bool isStatic = false;
};

class MemoryStream final : public wkIStream {
public:
    void Transfer(void* address, uint32_t bytes) override;
    bool IsReading() const override { return reading; }
    bool IsWriting() const override { return !reading; }
    void SetVersion(uint32_t value) override { version = value; }
    uint32_t GetVersion() const override { return version; }
    void ReportError(const std::string& text) override { error = text; }
    std::string GetErrorText() const override { return error; }

    // Reads back from the start what was written.
    void Rewind() {
        reading = true;
        offset = 0;
    }

    std::string bytes;

private:
    bool reading = false;
    size_t offset = 0;
    uint32_t version = 0;
    std::string error;
};

// A map loaded from the files, with units that the test adds.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override;
    TestUnit& Add(UnitCell cell, UnitCell footprint = {0, 0});

    MemoryFiles files;
    wkOwned<wkIMap> map;
    std::vector<std::unique_ptr<TestUnit>> units;
};

// A free cell of the test map's street grid: on the carriageway of the avenue along x at y = 96.
inline constexpr UnitCell kOnStreet = {70, 96};

} // namespace Tests
