/*
 * Reads integers out of parameter texts and completes a call's list of values before it is used.
 * Resolve works in place: it first fills the list up to the declared length, then replaces defines
 * and default marks.
 */
#include "Game/Server/Script/svrScriptParam.h"

#include "Game/Server/Script/svrScriptManager.h"

#include <cctype>
#include <limits>

namespace ScriptValues {

namespace {

constexpr const char* kDefaultWord = "#def";
constexpr char kDefineMark = '$';

} // namespace

// On false, value is left as it was, which lets a caller tell "0" from a text without a number.
bool ParseLeadingInteger(const std::string& text, int32_t& value) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    int64_t magnitude = 0;
    // The limit is 2147483648, one above the largest int32_t, so that the magnitude of the
    // smallest one still fits. Capping at each digit keeps any length of digits within 64 bits;
    // the clamp below then turns an unsigned "2147483648" into 2147483647.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        magnitude = std::min(kLimit, magnitude * 10 + (text[at] - '0'));
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    return true;
}

int32_t LeadingInteger(const std::string& text) {
    int32_t value = 0;
    return ParseLeadingInteger(text, value) ? value : 0;
}

void Resolve(const std::vector<svrScriptParam>& params, svrScriptValues& values) {
    for (size_t i = values.size(); i < params.size(); ++i)
        values.push_back(params[i].defaultValue);
    for (size_t i = 0; i < values.size(); ++i) {
        std::string& value = values[i];
        // The define is replaced before the "#def" test, so a define whose text is "#def" also
        // yields the default. Values beyond the declared parameters have no default and keep
        // "#def" as text.
        if (!value.empty() && value[0] == kDefineMark)
            value = g_scriptManager.GetDefine(value.substr(1));
        if (value == kDefaultWord && i < params.size())
            value = params[i].defaultValue;
    }
}

} // namespace ScriptValues
