#include "Game/Common/Net/WideToAnsi.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace {

constexpr char kNoFit = '?';

// The characters of the bytes 0x80 to 0x9F. The five bytes that the code page leaves undefined stand for
// the C1 controls of the same number, which is how the system converts them both ways.
constexpr char16_t kHighHalf[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct LetterRange {
    char16_t first;
    std::string_view letters; // the bare letter of each character from `first` on, '?' for none
};

constexpr LetterRange kLatinRanges[] = {
    {0x0100, "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKkkLlLlLlL"
             "lLlNnNnNnnNnOoOoOo??RrRrRrSsSsSs??TtTtTtUuUuUuUuUuUuWwYy?ZzZz??s"
             "b??????????????????????I??l?????Oo?????????????Uu????Zz?????????"
             "?????????????AaIiOoUuUuUuUuUu?AaAaAaGgGgKkOoOo??j???Gg??NnAaAaOo"
             "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh??????AaEeOoOoOoOoYy????????????"
             "????????????????"},
    {0x1E00, "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
             "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
             "WwWwWwWwWwXxXxYyZzZzZzhtwy?s????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
             "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????"},
};

struct Fit {
    char16_t from;
    char to;
};

// Punctuation and symbols outside the code page that have a plain look-alike inside it, by code point.
constexpr Fit kSymbolFits[] = {
    {0x02BC, '\''}, {0x02C8, '\''}, {0x02CB, '`'}, {0x02CD, '_'},  {0x2010, '-'}, {0x2011, '-'},
    {0x2012, '-'},  {0x2015, '-'},  {0x2017, '_'}, {0x201B, '\''}, {0x201F, '"'}, {0x2024, '.'},
    {0x2032, '\''}, {0x2033, '"'},  {0x2035, '`'}, {0x2044, '/'},  {0x2212, '-'}, {0x2215, '/'},
    {0x2216, '\\'}, {0x2217, '*'},  {0x2223, '|'}, {0x2236, ':'},  {0x223C, '~'}, {0x3000, ' '},
};
static_assert(std::is_sorted(std::begin(kSymbolFits), std::end(kSymbolFits),
                             [](const Fit& a, const Fit& b) { return a.from < b.from; }));

constexpr char16_t kFullwidthFirst = 0xFF01; // fullwidth '!'; the block runs in ASCII order to '~'
constexpr char16_t kFullwidthLast = 0xFF5E;
constexpr char16_t kFullwidthOffset = kFullwidthFirst - u'!';

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool IsSpace(char16_t unit) {
    return unit >= 0x2000 && unit <= 0x200A;
} // en quad to hair space

char BestFit(char16_t unit) {
    for (const LetterRange& range : kLatinRanges) {
        if (unit >= range.first && size_t{unit} - range.first < range.letters.size())
            return range.letters[unit - range.first];
    }
    if (unit >= kFullwidthFirst && unit <= kFullwidthLast)
        return static_cast<char>(unit - kFullwidthOffset);
    if (IsSpace(unit))
        return ' ';
    const auto fit = std::lower_bound(std::begin(kSymbolFits), std::end(kSymbolFits), unit,
                                      [](const Fit& entry, char16_t key) { return entry.from < key; });
    return fit != std::end(kSymbolFits) && fit->from == unit ? fit->to : kNoFit;
}

char ToAnsi(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    const auto high = std::find(std::begin(kHighHalf), std::end(kHighHalf), unit);
    if (high != std::end(kHighHalf))
        return static_cast<char>(0x80 + (high - std::begin(kHighHalf)));
    return BestFit(unit);
}

} // namespace

std::string WideToAnsi(std::u16string_view text) {
    std::string ansi;
    ansi.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ansi += kNoFit; // one character beyond the code page, whatever it is
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            return {};
        } else {
            ansi += ToAnsi(unit);
        }
    }
    return ansi;
}
