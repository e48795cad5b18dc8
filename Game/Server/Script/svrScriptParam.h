// One declared parameter of a script condition or operator: the attribute name of the XML form and the
// value used when the attribute is absent or given as "#def".
#pragma once

#include <string>
#include <vector>

struct svrScriptParam {
    std::string name;
    std::string defaultValue;
};

// One text per declared parameter, in declaration order; the text form may give more.
using svrScriptValues = std::vector<std::string>;

namespace ScriptValues {

// The leading decimal integer of a text: blanks and a sign allowed before the digits, reading stops at the
// first other character, and a text without digits gives 0. Saturates instead of overflowing.
int32_t LeadingInteger(const std::string& text);
// The same, but nothing when no digit follows the blanks and the sign.
bool ParseLeadingInteger(const std::string& text, int32_t& value);

// Fills missing values with their defaults, replaces "$name" by the define's text and "#def" by the
// declared default of its position.
void Resolve(const std::vector<svrScriptParam>& params, svrScriptValues& values);

} // namespace ScriptValues
