// The user configuration file "user.cfg" in the user folder: Lua that assigns each setting a quoted text,
//
//     cfg.cl_player_nickname = "Mara \"Quick\" Vell"
//     cfg.cl_volume_music = "40"
//
// It runs into the table "cfg" when the main Lua state is built, before the first setting registers.
#pragma once

#include "Platform/Export.h"
#include "Stockpile/Scripting.h"
#include "Stockpile/Strings.h"

#include <string>
#include <string_view>

namespace Cfg {

// The full path of user.cfg; empty when there is no user folder.
SC_EXPORT Strings::ci_string GetUserConfigFileName();

// The text as a Lua string literal that reads back as the same bytes.
SC_EXPORT std::string QuoteText(std::string_view text);

// `cfg.name = "text"`, or `cfg["name"] = "text"` for a name that is no Lua identifier; no line break.
SC_EXPORT std::string ConfigLine(std::string_view name, std::string_view text);

// Writes every mirrored setting, and the user's values for settings not registered in this process, to the
// file, sorted by name. The file is replaced whole or not at all. Either slash separates folders.
SC_EXPORT bool WriteConfig(std::string_view path);

namespace Private {

// Runs user.cfg, when there is one, into "cfg"; a failure is one log record naming the file and line.
void RunUserConfig(Scripting::State& state);

} // namespace Private
} // namespace Cfg
