/*
 * Saves the settings as a Lua script of `cfg` assignments and runs that script again at start-up.
 * WriteConfig gathers the values of the registered variables, then those found only in the Lua
 * table `cfg`, formats each as one line and replaces the file in a single step. RunUserConfig runs
 * the user's file when there is one. Quoting must therefore give text that Lua reads back
 * unchanged.
 */
#include "Stockpile/CfgFile.h"

#include "Stockpile/CfgRegistry.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace Cfg {
namespace {

constexpr const char* kUserConfigName = "user.cfg";
// The file is run as Lua, so this line has to stay a Lua comment.
constexpr const char* kHeader = "-- Sablecrest settings, read at start-up. Each value is quoted text.\n";

constexpr std::array<std::string_view, 22> kLuaKeywords = {
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while",
};

// Tells whether Lua accepts the name after a dot. `end` has only letters but is a keyword, so
// `cfg.end` would not parse.
bool IsIdentifier(std::string_view name) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !isLetter(name.front()))
        return false;
    for (char c : name)
        if (!isLetter(c) && !isDigit(c))
            return false;
    for (std::string_view keyword : kLuaKeywords)
        if (name == keyword)
            return false;
    return true;
}

using Lines = std::map<std::string, std::string, std::less<>>;

// Has to run before AddUnclaimedValues: emplace keeps the first entry of a name, so a variable's
// current value wins over the one in the Lua table.
void AddRegisteredSettings(Lines& lines) {
    for (const auto& [name, var] : Private::GetGlobalVars())
        if (var->IsMirrored() && var->Type() != ValueType::Window)
            lines.emplace(name, var->ValueToString());
}

// The user's values that no variable of this process has claimed, such as those of a library not loaded.
void AddUnclaimedValues(Lines& lines) {
    lua_State* lua = Scripting::GetMainState().Lua();
    const int top = lua_gettop(lua);
    if (lua_getglobal(lua, "cfg") == LUA_TTABLE) {
        lua_pushnil(lua);
        while (lua_next(lua, -2) != 0) {
            std::string text;
            const int valueType = lua_type(lua, -1);
            const bool plain =
                valueType == LUA_TSTRING || valueType == LUA_TNUMBER || valueType == LUA_TBOOLEAN;
            // The key's type is tested before lua_tostring, which would turn a number key into a
            // string in place and confuse lua_next.
            if (lua_type(lua, -2) == LUA_TSTRING && plain &&
                ValueFromLua(Scripting::ReadValue(lua, -1), text))
                lines.emplace(lua_tostring(lua, -2), std::move(text));
            // Takes off the value only; lua_next needs the key to find the next pair.
            lua_pop(lua, 1);
        }
    }
    lua_settop(lua, top);
}

bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // write may take only a part: of 10 bytes with 4 written, 6 are left for the next round.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes a temporary file beside the target and renames it over the target, so that a reader sees the old
// file or the new one, never a part.
bool ReplaceFile(const std::filesystem::path& path, std::string_view text) {
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp fills in the X's within `temporary` itself, so the rename and the unlink below use
    // the real name.
    const int file = ::mkstemp(temporary.data());
    if (file < 0) {
        SC_LOG(app, Error) << "Cannot write '" << path.string() << "': " << std::strerror(errno);
        return false;
    }
    // The data is flushed to disk before the rename, so that the target's name does not come to
    // stand for contents still unwritten.
    bool written = WriteAll(file, text) && ::fsync(file) == 0;
    // close stands on the left so that it runs after a failed write too.
    written = ::close(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        SC_LOG(app, Error) << "Cannot write '" << path.string() << "': " << std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

Strings::ci_string GetUserConfigFileName() {
    const std::filesystem::path folder = Folders::UserFolder();
    return folder.empty() ? Strings::ci_string() : Strings::ToCi((folder / kUserConfigName).string());
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\n':
            quoted += "\\n";
            break;
        default:
            // Bytes from 0x80 up, such as those of UTF-8 text, go through unchanged.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                // Three digits, so that a digit after it cannot join the escape.
                std::array<char, 8> escape{};
                // A tab before the digit 1 gives \0091, which Lua reads as a tab and a 1; \91
                // would be a single character.
                std::snprintf(escape.data(), escape.size(), "\\%03u", static_cast<unsigned>(c));
                quoted += escape.data();
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

std::string ConfigLine(std::string_view name, std::string_view text) {
    // `width` with 800 gives cfg.width = "800", while `end` with 1 gives cfg["end"] = "1".
    const std::string target =
        IsIdentifier(name) ? "cfg." + std::string(name) : "cfg[" + QuoteText(name) + "]";
    return target + " = " + QuoteText(text);
}

bool WriteConfig(std::string_view path) {
    Lines lines;
    AddRegisteredSettings(lines);
    AddUnclaimedValues(lines);
    std::string text = kHeader;
    for (const auto& [name, value] : lines)
        text += ConfigLine(name, value) + "\n";
    return ReplaceFile(Folders::NativePath(path), text);
}

namespace Private {

void RunUserConfig(Scripting::State& state) {
    const Strings::ci_string name = GetUserConfigFileName();
    std::error_code error;
    // With an error code passed in, a check that fails counts as no file and does not throw.
    if (name.empty() || !std::filesystem::exists(Strings::FromCi(name), error))
        return;
    state.RunFile(Strings::FromCi(name));
}

} // namespace Private
} // namespace Cfg
