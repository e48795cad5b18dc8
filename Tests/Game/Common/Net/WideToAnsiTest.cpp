/*
 * Checks WideToAnsi against a table of UTF-16 inputs and the exact bytes expected for each.
 * Characters of the code page keep their own byte, near relatives become a plain letter or sign,
 * and the rest turn into a question mark, one for a whole surrogate pair.
 */
#include "Game/Common/Net/WideToAnsi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::u16string wide;
    std::string ansi;
};

TEST(WideToAnsi, MapsTheCodePageExactlyAndTheRestToItsBestFit) {
    // An unpaired surrogate empties the whole result: the "ab" before a lone high one is lost with
    // it.
    const Case cases[] = {
        {"ASCII", u"Bank 7", "Bank 7"},
        {"Latin-1", u"Caf\u00e9 \u00a3\u00ff", "Caf\xe9 \xa3\xff"},
        {"the code page's own upper half", u"\u20ac\u201e\u2026\u0160\u0153\u017e\u0178\u2122",
         "\x80\x84\x85\x8a\x9c\x9e\x9f\x99"},
        {"bytes the code page leaves undefined", u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8d\x8f\x90\x9d"},
        {"other C1 controls", u"\u0080\u0085", "??"},
        {"Latin letters with marks", u"\u0141\u00f3d\u017a \u0158\u00edga \u1ec7",
         "L\xf3"
         "dz R\xeDga e"},
        {"fullwidth forms", u"\uff21\uff42\uff01\uff5e", "Ab!~"},
        {"typographic punctuation", u"\u2010\u2212\u2032\u2033\u2003\u3000", "--'\"  "},
        {"no fit", u"\u4e2d\u0416", "??"},
        {"a character beyond the basic plane", u"a\U0001F600b", "a?b"},
        {"an unpaired high surrogate", u"ab\xd83d", ""},
        {"an unpaired low surrogate", u"\xde00z", ""},
        {"empty", u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideToAnsi(c.wide), c.ansi) << c.name;
}

} // namespace
