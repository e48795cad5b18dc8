// The shipped game data with the benchmark cities beside its maps and scripts, in a folder of the run's
// own below the system's temporary folder, removed with the object: links to the shipped files, and the
// cities' files from BenchmarkCity/ beside the program copied in.
#pragma once

#include <filesystem>
#include <string>

class CityData {
public:
    // `purpose` names the folder, with the process id.
    explicit CityData(const std::string& purpose);
    ~CityData();
    CityData(const CityData&) = delete;
    CityData& operator=(const CityData&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
