// UTF-16 to the 8-bit text of the wire and the saved games, Windows-1252.
#pragma once

#include <string>
#include <string_view>

// Characters of the code page map to their byte. Others take their best fit: a Latin letter with marks
// its bare letter, a fullwidth form its ASCII one, a typographic dash, space or quote the plain one;
// without a fit a character becomes '?'. Text that is not well-formed UTF-16 (an unpaired surrogate)
// cannot be converted and gives the empty text.
std::string WideToAnsi(std::u16string_view text);
