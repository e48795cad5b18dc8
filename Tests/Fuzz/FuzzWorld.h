// What every fuzz target stands on, built once per process: a scratch data folder that mirrors the
// build's Data/ link by link, the real engine core on it and the program's user folder with a held
// clock, and the program's application object on that core. Two fuzzers that run at once need homes of
// their own.
//
//     Fuzz::World& world = Fuzz::World::Get();
//     const Fuzz::ReplacedDataFile script(world, "Scripts/test.crs", data, size);   // shipped file replaced
//     world.Core().LoadMap("maps/test.xml");
//
// A target may put its input in place of one shipped data file for as long as a ReplacedDataFile lives.
#pragma once

#include "Engine/Core/wkCore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class clMain;

namespace Fuzz {

class World {
public:
    static World& Get();

    wkCore& Core() { return *core; }
    // The program's application object with its catalogues and session, made on first use.
    clMain& Application();
    // A fresh game session on the application object, as the program makes one for every game.
    void NewSession();
    const std::filesystem::path& DataFolder() const { return data; }
    const std::filesystem::path& UserFolder() const { return user; }
    // A file below the documents folder's game folder; `relative` is a native path.
    void WriteUserFile(const std::string& relative, const uint8_t* bytes, size_t size) const;
    // Moves the held clock on.
    void Advance(double seconds);

    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

private:
    World();

    std::filesystem::path scratch;
    std::filesystem::path data;
    std::filesystem::path user;
    std::unique_ptr<wkCore> core;
    std::unique_ptr<clMain> application;
};

// The input in place of one data file while this lives; the shipped file comes back after. `relative`
// is the file's path below Data/ as it is spelt on disk.
class ReplacedDataFile {
public:
    ReplacedDataFile(World& world, const std::string& relative, const uint8_t* bytes, size_t size);
    ~ReplacedDataFile();
    ReplacedDataFile(const ReplacedDataFile&) = delete;
    ReplacedDataFile& operator=(const ReplacedDataFile&) = delete;

private:
    std::filesystem::path file;
    std::filesystem::path shipped;
};

} // namespace Fuzz
