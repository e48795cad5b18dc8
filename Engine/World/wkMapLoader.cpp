/*
 * Loads one map into a fresh wkMapData in a fixed order: the plan, the ground, the heights, then
 * the graph file. The plan supplies the sides that size the cell arrays and the header that the
 * later files are compared with, so it has to be read first. The helpers report a fault by
 * throwing wkMapFileError; LoadMapData catches it, logs it with the path of the file in hand and
 * returns null, so a partly filled map never reaches the caller.
 */
#include "Engine/World/wkMapLoader.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/World/wkByteReader.h"
#include "Engine/World/wkMapFormat.h"
#include "Stockpile/Log.h"

#include <cmath>

namespace {

wkOwned<wkIFileData> OpenMapFile(const wkIFileSystem& files, const std::string& path) {
    wkOwned<wkIFileData> data = files.OpenFile(path);
    if (!data)
        throw wkMapFileError("missing or unreadable");
    return data;
}

// Called after the last read of a file, so that data beyond what the plan's sides or the file's
// own counts account for is refused.
void CheckEnd(const wkByteReader& reader) {
    if (reader.Remaining() != 0)
        throw wkMapFileError(std::to_string(reader.Remaining()) +
                             (reader.Remaining() == 1 ? " byte" : " bytes") + " too many at byte " +
                             std::to_string(reader.Offset()));
}

void ReadGround(const wkIFileData& file, const wkMapHeader& plan, wkMapData& map) {
    wkByteReader reader(file.GetText(), file.GetSize());
    ReadMapHeader(reader, kCellFileMagic, plan);
    // The product cannot overflow: ReadMapPlan limits each side to 32768, which makes at most 2^30
    // cells.
    const uint32_t cells = map.width * map.height;
    const char* bytes = reader.Take(cells);
    map.ground.resize(cells);
    for (uint32_t i = 0; i < cells; ++i) {
        const uint8_t kind = static_cast<uint8_t>(bytes[i]);
        // Checked before the cast, so map.ground holds only kinds below kGroundKindCount.
        if (kind >= kGroundKindCount)
            throw wkMapFileError("unknown ground kind " + std::to_string(kind) + " at cell " +
                                 std::to_string(i));
        map.ground[i] = static_cast<wkGround>(kind);
    }
    CheckEnd(reader);
}

void ReadHeights(const wkIFileData& file, const wkMapHeader& plan, wkMapData& map) {
    wkByteReader reader(file.GetText(), file.GetSize());
    ReadMapHeader(reader, kHeightFileMagic, plan);
    const uint32_t cells = map.width * map.height;
    reader.NeedItems(cells, sizeof(float));
    map.heights.resize(cells);
    for (float& height : map.heights) {
        height = reader.Read<float>();
        // Refuses infinities as well as NaN.
        if (!std::isfinite(height))
            throw wkMapFileError("a height that is not a number");
    }
    CheckEnd(reader);
}

void ReadGraph(const wkIFileData& file, const wkMapHeader& plan, wkMapData& map) {
    wkByteReader reader(file.GetText(), file.GetSize());
    ReadMapHeader(reader, kGraphFileMagic, plan);
    ReadRoadNetworks(reader, map);
    ReadPlacedEntities(reader, map);
    CheckEnd(reader);
}

} // namespace

std::string MapBaseName(const std::string& mapFile) {
    // The four characters are cut without a look at what they are: "city.xml" gives "city", while
    // ".xml" stays whole.
    return mapFile.size() > 4 ? mapFile.substr(0, mapFile.size() - 4) : mapFile;
}

std::unique_ptr<wkMapData> LoadMapData(const wkIFileSystem& files, const std::string& mapFile) {
    const std::string base = "maps/" + MapBaseName(mapFile);
    // Declared outside the try block and changed before each file is opened, so that the handlers
    // can name the file that failed.
    std::string path = base + ".xml";
    try {
        auto map = std::make_unique<wkMapData>();
        // The temporary that owns the opened file lives until the end of the statement, so its
        // bytes are valid during the read but not after it.
        const wkMapHeader plan = ReadMapPlan(*OpenMapFile(files, path), path, *map);
        path = base + ".cm";
        ReadGround(*OpenMapFile(files, path), plan, *map);
        path = base + ".hm";
        ReadHeights(*OpenMapFile(files, path), plan, *map);
        path = base + ".gm";
        ReadGraph(*OpenMapFile(files, path), plan, *map);
        // The spawn check needs both the plan's entries and the graph file's networks, so it comes
        // last; the path returns to the plan because that is where a wrong entry stands.
        path = base + ".xml";
        CheckSpawnNetworks(*map);
        return map;
    } catch (const wkMapFileError& error) {
        SC_LOG(app, Error) << "Map file '" << path << "': " << error.what();
    } catch (const std::bad_alloc&) {
        SC_LOG(app, Error) << "Map file '" << path << "': out of memory";
    }
    return nullptr;
}
