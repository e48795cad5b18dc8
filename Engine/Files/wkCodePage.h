// Game text is 8-bit Windows-1252; the file system speaks UTF-8. File names are converted here, at the
// edge, so a saved game typed as "Café" is "Café" on disk too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wkCodePage {

std::string Utf8From1252(std::string_view text);

// Null when the text is not valid UTF-8 or holds a character that Windows-1252 lacks.
std::optional<std::string> Utf8To1252(std::string_view text);

// The lower-case form of Windows-1252 text, letters with accents included, for names compared blind to
// case.
std::string Fold1252(std::string_view text);

} // namespace wkCodePage
