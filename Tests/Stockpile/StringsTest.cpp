/*
 * Checks that ci_string compares, orders and searches by one case folding, which covers accented
 * letters as well as ASCII.
 */
#include "Stockpile/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, CaseFoldsByTheWindows1252CodePage) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Quick.SAV", "quick.sav", true},
        {"\xC9T\xC9", "\xE9t\xE9", true},               // E acute
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", true}, // S caron, OE, Z caron, Y diaeresis
        {"\xD7", "\xF7", false},                        // multiplication and division signs are no letters
        {"save1", "save2", false},
        {"save", "saves", false},
    };
    for (const auto& [a, b, equal] : cases)
        EXPECT_EQ(Strings::ci_string(a) == Strings::ci_string(b), equal) << a << " / " << b;
}

TEST(Strings, OrderAndSearchIgnoreCase) {
    EXPECT_LT(Strings::ci_string("apple"), Strings::ci_string("Banana"));
    // The accented letter is byte 0xE9, above 'z' at 0x7A, so it sorts last; compared as a signed
    // char it would be negative and come first.
    EXPECT_LT(Strings::ci_string("Zebra"), Strings::ci_string("\xE9t\xE9"));
    // "Replay" and the backslash take places 0 to 6 and "Temp" 7 to 10, so the dot is at 11.
    EXPECT_EQ(Strings::ci_string("Replay\\Temp.REP").find(".rep"), 11u);
    EXPECT_EQ(Strings::ci_string("Replay").find('P'), 2u);
}

} // namespace
