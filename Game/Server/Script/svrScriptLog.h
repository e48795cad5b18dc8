// The blocks in which the script engine reports errors and warnings: one srv record each, headed by the
// reporting source, its line and function, so that a mission author can tell which report fired.
//
//     [SCRIPT]['Game\Server\svrScriptTrigger', line 72, func 'svrScriptTrigger::Initialize']
//     [ERROR]
//     Intro_Action
//     [/ERROR]
#pragma once

#include <string>
#include <string_view>

namespace ScriptLog {

// The reporting place: the source path, a fixed line number and the qualified function name.
struct Where {
    std::string_view source;
    int line;
    std::string_view function;
};

void Error(const Where& where);
void Error(const Where& where, std::string_view detail);
void Warning(const Where& where, std::string_view message, std::string_view value);

// The texts of the three shapes, without writing them.
std::string FormatError(const Where& where);
std::string FormatError(const Where& where, std::string_view detail);
std::string FormatWarning(const Where& where, std::string_view message, std::string_view value);

} // namespace ScriptLog
