// Small string values that the program keeps between runs, under a key path such as
// "SOFTWARE\\Quillmoor\\Sablecrest\\". All keys live in one file, "registry.cfg" in the user folder:
// a line "[path]" opens a key, and each "name=value" line below it is one value.
//
//     RegistryKey key;
//     key.Open("SOFTWARE\\Quillmoor\\Sablecrest\\", RegistryRoot::CurrentUser);
//     key.SetString("MultiplayerGameName", name);
#pragma once

#include <filesystem>
#include <string>

enum class RegistryRoot { CurrentUser };

class RegistryKey {
public:
    // The file's name in the user folder.
    static constexpr const char* kFileName = "registry.cfg";
    // Values longer than this do not read back.
    static constexpr size_t kMaxValueLength = 511;

    // Opens the key, creating it when missing; logs and stays closed when the file cannot be written.
    void Open(const std::string& subKey, RegistryRoot root);
    bool IsOpen() const { return open; }

    // False when the key is not open, the name is empty or holds '=', the name or value holds a line
    // break, or the file could not be written.
    bool SetString(const std::string& name, const std::string& value);
    // False, and `value` unchanged, when not open, missing or longer than kMaxValueLength.
    bool GetString(const std::string& name, std::string& value) const;

    // The file in the user folder; empty when there is no user folder.
    static std::filesystem::path FilePath();

private:
    std::string key;
    bool open = false;
};
