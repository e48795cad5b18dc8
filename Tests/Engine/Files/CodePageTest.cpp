/*
 * Checks the conversion between Windows-1252 and UTF-8 in both directions, what cannot be
 * converted, and the folding of capitals.
 */
#include "Engine/Files/wkCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, EveryByteGoesToUtf8AndBack) {
    std::string all;
    // Zero is left out; the bytes that Windows-1252 leaves undefined, such as 0x81, are in and
    // must survive the round trip too.
    for (int byte = 1; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = wkCodePage::Utf8From1252(all);
    EXPECT_EQ(wkCodePage::Utf8To1252(utf8), all);
    EXPECT_EQ(wkCodePage::Utf8From1252("\x80 \xE9 \x8A"), "\xE2\x82\xAC \xC3\xA9 \xC5\xA0");
}

TEST(CodePage, RefusesWhatWindows1252CannotSpell) {
    for (const char* text : {"\xE4\xB8\xAD",     // a CJK character
                             "\xC3",             // cut short
                             "\xC0\xAF",         // an overlong slash
                             "\xED\xA0\x80",     // a surrogate half
                             "\xF4\x90\x80\x80", // beyond Unicode
                             "\x80"})            // a lone continuation byte
        EXPECT_FALSE(wkCodePage::Utf8To1252(text)) << text;
}

TEST(CodePage, FoldsLettersWithAccentsToo) {
    // 0xD7 is the multiplication sign, which sits among the accented capitals but is no letter, so
    // it stays. 0x9F folds to 0xFF, far from the usual distance of 0x20.
    EXPECT_EQ(wkCodePage::Fold1252("MAPS\\Caf\xC9 \x8A\x8C\x8E\x9F \xD7"),
              "maps\\caf\xE9 \x9A\x9C\x9E\xFF \xD7");
}

} // namespace
