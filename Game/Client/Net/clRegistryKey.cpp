/*
 * Stores string values in a text file that is read anew for each operation; an object holds only
 * its key path and whether it opened. Open finds or adds the key, then SetString reads the file,
 * changes one value and writes everything back, while GetString only reads. Since no values are
 * cached, an object sees what another one has written before.
 */
#include "Game/Client/Net/clRegistryKey.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"
#include "Stockpile/Strings.h"

#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Key {
    std::string path;
    std::vector<std::pair<std::string, std::string>> values;
};

using Keys = std::vector<Key>;

// Key paths and value names are compared without regard to case, as the registry compares them.
bool SameName(const std::string& a, const std::string& b) {
    return Strings::ToCi(a) == Strings::ToCi(b);
}

// A line break in a key, name or value would split its line, and ReadKeys would take the rest for
// a line of its own.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::optional<Keys> ReadKeys(const std::filesystem::path& file) {
    Keys keys;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return keys;
    std::ifstream in(file, std::ios::binary);
    // Nullopt differs from the empty list of a missing file: callers stop on it, because writing
    // back an empty list would lose the values already stored.
    if (!in)
        return std::nullopt;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line that isn't a key splits at its first '=', so "a=b=c" is name "a" with value
        // "b=c". Lines without '=' or ahead of the first key are skipped and don't survive the
        // next write.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            keys.push_back({line.substr(1, line.size() - 2), {}});
        else if (const size_t equals = line.find('='); equals != std::string::npos && !keys.empty())
            keys.back().values.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return keys;
}

// Writes beside the file and renames over it, so a failed write leaves the old values whole.
bool WriteKeys(const std::filesystem::path& file, const Keys& keys) {
    std::filesystem::path next = file;
    next += ".new";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        for (const Key& key : keys) {
            out << '[' << key.path << "]\n";
            for (const auto& [name, value] : key.values)
                out << name << '=' << value << '\n';
        }
        // Flushing first brings out write errors still held in the buffer. The block then closes
        // the stream before the rename, which Windows can refuse for an open file.
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(next, file, error);
    return !error;
}

// The pointer leads into the vector and holds only until keys are added or removed.
Key* FindKey(Keys& keys, const std::string& path) {
    for (Key& key : keys)
        if (SameName(key.path, path))
            return &key;
    return nullptr;
}

} // namespace

std::filesystem::path RegistryKey::FilePath() {
    const std::filesystem::path folder = Folders::UserFolder();
    return folder.empty() ? folder : folder / kFileName;
}

void RegistryKey::Open(const std::string& subKey, RegistryRoot /*root*/) {
    // Cleared first, so a failed reopening doesn't leave the object open.
    open = false;
    key = subKey;
    const std::filesystem::path file = FilePath();
    std::optional<Keys> keys;
    if (!file.empty() && !subKey.empty() && !HasLineBreak(subKey) && subKey.find(']') == std::string::npos)
        keys = ReadKeys(file);
    if (keys && FindKey(*keys, subKey)) {
        open = true;
        return;
    }
    if (keys) {
        keys->push_back({subKey, {}});
        open = WriteKeys(file, *keys);
    }
    if (!open) {
        SC_LOG(app, Error) << "Registry wrapper: Failed to open registry key " << subKey;
    }
}

bool RegistryKey::SetString(const std::string& name, const std::string& value) {
    if (!open || name.empty() || name.find('=') != std::string::npos || HasLineBreak(name) ||
        HasLineBreak(value))
        return false;
    const std::filesystem::path file = FilePath();
    std::optional<Keys> keys = ReadKeys(file);
    if (!keys)
        return false;
    Key* entry = FindKey(*keys, key);
    if (!entry)
        entry = &keys->emplace_back(Key{key, {}});
    bool replaced = false;
    // Only the first match changes, and GetString reads the first match too; the stored spelling
    // of the name stays.
    for (auto& [oldName, oldValue] : entry->values)
        if (!replaced && SameName(oldName, name)) {
            oldValue = value;
            replaced = true;
        }
    if (!replaced)
        entry->values.emplace_back(name, value);
    return WriteKeys(file, *keys);
}

bool RegistryKey::GetString(const std::string& name, std::string& value) const {
    if (!open)
        return false;
    std::optional<Keys> keys = ReadKeys(FilePath());
    if (!keys)
        return false;
    const Key* entry = FindKey(*keys, key);
    if (!entry)
        return false;
    for (const auto& [storedName, stored] : entry->values)
        if (SameName(storedName, name)) {
            // The length is tested before the cut at NUL: 511 bytes pass, 512 fail.
            if (stored.size() > kMaxValueLength)
                return false;
            // The text ends at its first NUL, as a stored string does.
            value = stored.substr(0, stored.find('\0'));
            return true;
        }
    return false;
}
