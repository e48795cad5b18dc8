/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points, and folds
 * Windows-1252 letters to lower case with byte arithmetic. Only 0x80..0x9F needs a table, as the
 * other bytes equal their code points. Conversion to UTF-8 cannot fail, and its result converts
 * back to the same bytes; the other direction gives up at the first sequence it cannot represent.
 */
#include "wkCodePage.h"

#include <array>
#include <cstdint>

namespace wkCodePage {
namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes that Windows-1252 leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// An undefined byte maps to its own number, so 0x81 becomes U+0081, and ByteOf turns it back.
char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : byte;
    return byte;
}

// The inverse of CodePointOf. U+20AC gives 0x80, while U+0080 gives null because that byte already
// means the euro sign.
std::optional<unsigned char> ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    // The undefined bytes travel as the C1 controls of the same number.
    if (codePoint >= 0x80 && codePoint < 0xA0 && kHighControls[codePoint - 0x80] == 0)
        return static_cast<unsigned char>(codePoint);
    return std::nullopt;
}

// Three bytes are enough here, since no code point from CodePointOf exceeds U+2122. U+00E9 becomes
// C3 A9 and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `at`, moving past it; null for a malformed one.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
    // The caller must make sure that `at` lies inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    // Continuation bytes after the lead; -1 marks a byte of 0x80..0xBF, which cannot begin a
    // sequence.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8 || at + extra > text.size())
        return std::nullopt;
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes.
    char32_t codePoint = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The shortest form only, and no surrogate halves.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the least value of 0x80 for two bytes, and is refused.
    if (codePoint < kLeast[extra] || (codePoint >= 0xD800 && codePoint < 0xE000) || codePoint > 0x10FFFF)
        return std::nullopt;
    return codePoint;
}

// Maps one byte to one byte, so 0xC9 becomes 0xE9 and folding keeps a text's length. 0xDF, the
// sharp s, is already lower case and falls outside the range.
unsigned char FoldByte(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z')
        return byte + ('a' - 'A');
    // Latin-1 capitals, apart from the multiplication sign.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return byte + 0x20;
    switch (byte) {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        return byte + 0x10;
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return byte;
    }
}

} // namespace

std::string Utf8From1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf8To1252(std::string_view text) {
    std::string out;
    // Enough for the whole result, as a sequence of one or more bytes yields a single byte.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto codePoint = NextCodePoint(text, at);
        const auto byte = codePoint ? ByteOf(*codePoint) : std::nullopt;
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string Fold1252(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
    return out;
}

} // namespace wkCodePage
