// A core whose file system serves data files from texts held in memory (blind to case and slash), counting
// how often each one is opened. Everything else of the core is a mock that a catalogue must not call.
#pragma once

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Tests/Support/MockCore.h"

#include <gmock/gmock.h>

#include <cctype>
#include <map>
#include <string>

namespace Tests {

class TextFiles : public wkIFileSystem {
public:
    void Add(const std::string& path, std::string text) { files[Key(path)] = std::move(text); }
    int Opened(const std::string& path) const {
        const auto found = opened.find(Key(path));
        return found == opened.end() ? 0 : found->second;
    }

    wkOwned<wkIFileData> OpenFile(const std::string& path) const override {
        ++opened[Key(path)];
        const auto found = files.find(Key(path));
        if (found == files.end())
            return nullptr;
        return wkOwned<wkIFileData>(new Data(found->second));
    }
    uint32_t Checksum(const std::vector<std::string>&) const override { return 0; }
    std::vector<std::string> ListFiles(const std::string&) const override { return {}; }

private:
    // Data paths are blind to case and to the kind of slash, as in the engine.
    static std::string Key(std::string path) {
        for (char& c : path)
            c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return path;
    }

    class Data : public wkIFileData {
    public:
        explicit Data(std::string text) : text(std::move(text)) {}
        const char* GetText() const override { return text.c_str(); }
        uint32_t GetSize() const override { return static_cast<uint32_t>(text.size()); }
        void Release() override { delete this; }

    private:
        std::string text;
    };

    std::map<std::string, std::string> files;
    mutable std::map<std::string, int> opened;
};

// A core that has only a file system: the given one, or the texts of `files`.
class FileCore : public MockCore {
public:
    FileCore() = default;
    explicit FileCore(wkIFileSystem& system) : system(&system) {}

    TextFiles files;

    wkIFileSystem* GetFileSystem() override { return system ? system : &files; }
    ~FileCore() override = default;

private:
    wkIFileSystem* system = nullptr;
};

} // namespace Tests
