/*
 * Builds the bracketed text blocks of script reports and writes them to the server log. The Format
 * functions only compose text around a shared header, while Error and Warning pass that text to
 * Write. They test the log level first, so a report that would be dropped costs no string
 * building.
 */
#include "Game/Server/Script/svrScriptLog.h"

#include "Stockpile/Log.h"

namespace ScriptLog {

namespace {

// "[SCRIPT]['source', line N, func 'function" without the closing quote and bracket.
std::string Header(const Where& where) {
    std::string text = "[SCRIPT]['";
    text += where.source;
    text += "', line ";
    text += std::to_string(where.line);
    text += ", func '";
    text += where.function;
    return text;
}

void Write(const std::string& text) {
    if (Log::srv().is_enabled(Log::Error))
        Log::srv().write_msg(Log::Error, text);
}

} // namespace

std::string FormatError(const Where& where) {
    return Header(where) + "']\n";
}

std::string FormatError(const Where& where, std::string_view detail) {
    std::string text = Header(where) + "']\n[ERROR]\n";
    text += detail;
    text += "\n[/ERROR]\n";
    return text;
}

std::string FormatWarning(const Where& where, std::string_view message, std::string_view value) {
    std::string text = Header(where) + "']\n[WARNING '";
    text += message;
    text += "']\n";
    text += value;
    text += "\n[/WARNING]\n";
    return text;
}

void Error(const Where& where) {
    if (Log::srv().is_enabled(Log::Error))
        Write(FormatError(where));
}

void Error(const Where& where, std::string_view detail) {
    if (Log::srv().is_enabled(Log::Error))
        Write(FormatError(where, detail));
}

// Warnings are written at the error level too, so they appear and vanish together with the errors;
// only the block's text tells them apart.
void Warning(const Where& where, std::string_view message, std::string_view value) {
    if (Log::srv().is_enabled(Log::Error))
        Write(FormatWarning(where, message, value));
}

} // namespace ScriptLog
