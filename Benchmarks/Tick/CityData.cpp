/*
 * Builds a temporary data folder and deletes it on destruction. The links come first, because the
 * city files are copied into the maps and Scripts folders that the first loop creates.
 */
#include "CityData.h"

#include "Stockpile/Folders.h"

#include <unistd.h>

namespace fs = std::filesystem;

CityData::CityData(const std::string& purpose)
    : path(fs::temp_directory_path() / ("sablecrest-" + purpose + "-" + std::to_string(getpid()))) {
    const fs::path shipped = Folders::DataFolder();
    const fs::path cities = fs::canonical("/proc/self/exe").parent_path() / "BenchmarkCity";
    // A folder left by an earlier process with the same id would make the links below fail on
    // existing names.
    fs::remove_all(path);
    fs::create_directories(path);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        // These two become real folders, since through a link to the folder the copies would land
        // in the shipped data.
        if (name == "maps" || name == "Scripts") {
            fs::create_directory(path / name);
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
                fs::create_symlink(file.path(), path / name / file.path().filename());
        } else {
            fs::create_symlink(entry.path(), path / name);
        }
    }
    for (const fs::directory_entry& file : fs::directory_iterator(cities)) {
        const bool script = file.path().extension() == ".crs";
        fs::copy_file(file.path(), path / (script ? "Scripts" : "maps") / file.path().filename());
    }
}

CityData::~CityData() {
    // remove_all deletes links without following them, so the shipped files stay.
    std::error_code error;
    fs::remove_all(path, error);
}
