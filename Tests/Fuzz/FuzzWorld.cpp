/*
 * Builds one core and one application for the whole process over a scratch folder of links, and
 * publishes them as g_core and g_main. Replacing a data file first turns each linked folder on its
 * path into a real one, so the write lands in the scratch tree and the shipped data stays
 * untouched.
 */
#include "FuzzWorld.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Stockpile/Folders.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace Fuzz {
namespace {

// A folder that is a link into the shipped data becomes a folder of links, one per entry, so that one
// entry of it can be replaced.
void Unfold(const fs::path& folder) {
    if (!fs::is_symlink(folder))
        return;
    const fs::path target = fs::read_symlink(folder);
    // Removes the link only, not the folder it points to; its target had to be read before this.
    fs::remove(folder);
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(target))
        fs::create_symlink(entry.path(), folder / entry.path().filename());
}

void WriteFile(const fs::path& file, const uint8_t* bytes, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

} // namespace

World& World::Get() {
    static World world;
    return world;
}

World::World() {
    scratch = fs::temp_directory_path() / ("sablecrest-fuzz-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left.
    fs::remove_all(scratch);
    data = scratch / "Data";
    fs::create_directories(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(Folders::DataFolder()))
        fs::create_symlink(entry.path(), data / entry.path().filename());
    user = Folders::UserFolder();
    core = std::make_unique<wkCore>(wkCore::Folders{data, user});
    core->GetTimer()->Hold();
    g_core = core.get();
}

World::~World() {
    // The application goes first, since it was set up on the core's graphics device.
    application.reset();
    g_main = nullptr;
    core.reset();
    g_core = nullptr;
    std::error_code error;
    fs::remove_all(scratch, error);
}

clMain& World::Application() {
    if (!application) {
        application = std::make_unique<clMain>("");
        g_main = application.get();
        application->CreateClientObjects(*core->GetGraphicsDevice(), false);
        application->PreloadResources();
        // Before the program's own statics that it made go, which they would do before the world.
        std::atexit([] {
            // Registered after the world was constructed, so it runs before the world's destructor
            // and Get() still returns a live object.
            World::Get().application.reset();
            g_main = nullptr;
        });
    }
    return *application;
}

void World::NewSession() {
    // On first use Application() has already created the objects once with false; this call then
    // creates them again with true.
    Application().CreateClientObjects(*core->GetGraphicsDevice(), true);
}

void World::WriteUserFile(const std::string& relative, const uint8_t* bytes, size_t size) const {
    WriteFile(user / relative, bytes, size);
}

void World::Advance(double seconds) {
    core->GetTimer()->Advance(seconds);
}

ReplacedDataFile::ReplacedDataFile(World& world, const std::string& relative, const uint8_t* bytes,
                                   size_t size) {
    const fs::path path(relative);
    fs::path folder = world.DataFolder();
    // For "Scripts/test.crs" this unfolds Scripts alone; a folder unfolded earlier is left as it
    // is.
    for (const fs::path& part : path.parent_path()) {
        folder /= part;
        Unfold(folder);
    }
    file = folder / path.filename();
    // Stays empty when no link was there, and the destructor then only deletes the input.
    if (fs::is_symlink(file))
        shipped = fs::read_symlink(file);
    // The link must go before the write, because opening it would follow it and truncate the
    // shipped file.
    fs::remove(file);
    WriteFile(file, bytes, size);
}

ReplacedDataFile::~ReplacedDataFile() {
    // Errors are collected here so that nothing throws out of the destructor.
    std::error_code error;
    fs::remove(file, error);
    if (!shipped.empty())
        fs::create_symlink(shipped, file, error);
}

} // namespace Fuzz
