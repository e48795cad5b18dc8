// The message catalogue: the shipped file through the real engine, and the rules of its entries.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Tests/Support/LoadedCore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads message catalogues, the shipped one with Load and small XML texts with LoadText, and reads
// the entries back by id. A lookup gives a text, a colour and, by a call of its own, a sound. The
// tests pin down which entries are accepted, how ids and colours are read, and how substitutions
// change the text. Each test gets a new manager built on the loaded core, and it is destroyed
// before the engine is released.
class Messages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
        messages = std::make_unique<kaMessagesManager>(*core);
    }

    void TearDown() override {
        messages.reset();
        engine.Release();
    }

    // The text and colour of a message of the catalogue loaded from `file`.
    std::pair<std::string, int> From(const std::string& file, int id) {
        // A new catalogue for each call keeps messages and substitutions of earlier texts out of
        // the result; a second load into the same one would add to them. The parameter holds the
        // XML text itself, not a file name.
        kaMessagesManager catalogue(*core);
        EXPECT_TRUE(catalogue.LoadText(file));
        std::pair<std::string, int> message;
        catalogue.GetMessage(id, message.first, message.second);
        return message;
    }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
    std::unique_ptr<kaMessagesManager> messages;
};

TEST_F(Messages, TheShippedFileHasATextForEveryDisconnectReason) {
    ASSERT_TRUE(messages->Load());
    // Reasons 0 to 11 have the ids 60000 to 60011.
    for (int reason = 0; reason <= 11; ++reason) {
        std::string text;
        int colour = 0;
        EXPECT_TRUE(messages->GetMessage(60000 + reason, text, colour)) << reason;
        EXPECT_FALSE(text.empty()) << reason;
    }
}

TEST_F(Messages, AnUnknownIdGivesNothing) {
    ASSERT_TRUE(messages->LoadText(R"(<root><msg id="7" text="seven"/></root>)"));
    // Preset so that the check below shows that a failed lookup empties the text and sets the
    // colour to -1, and does not leave the old values.
    std::string text = "before";
    int colour = 0;
    EXPECT_FALSE(messages->GetMessage(8, text, colour));
    EXPECT_EQ(text, "");
    EXPECT_EQ(colour, -1);
    EXPECT_EQ(messages->GetMessageSound(8), "");
}

TEST_F(Messages, TheFirstOfTwoEntriesWithOneIdStaysAndBadEntriesAreSkipped) {
    ASSERT_TRUE(messages->LoadText(R"(<root>
        <msg id="7" text="first" sound="bell"/>
        <msg id="7" text="second"/>
        <msg id="0" text="zero"/>
        <msg id="9"/>
        <msg text="no id"/>
    </root>)"));
    std::string text;
    int colour = 0;
    EXPECT_TRUE(messages->GetMessage(7, text, colour));
    EXPECT_EQ(text, "first");
    EXPECT_EQ(messages->GetMessageSound(7), "bell");
    // The id 0 is not usable: the entry that names it is skipped. An entry with an id but no text,
    // like 9, is skipped too.
    EXPECT_FALSE(messages->GetMessage(0, text, colour));
    EXPECT_FALSE(messages->GetMessage(9, text, colour));
}

// An id is read as the XML library reads a number: its leading digits, whatever follows them.
TEST_F(Messages, AnIdIsTheNumberItBeginsWith) {
    struct Case {
        const char* id;
        int found;
    };
    // Reading stops at the first character that does not fit: "16.9" gives 16 and "0x18" gives 0,
    // at the x. Since 0 is no valid id, such an entry cannot be found.
    const Case cases[] = {{"12", 12},   {" 13", 13}, {"+14", 14}, {"15abc", 15}, {"16.9", 16},
                          {"-17", -17}, {"abc", 0},  {"0x18", 0}, {"", 0}};
    for (const Case& test : cases) {
        kaMessagesManager catalogue(*core);
        ASSERT_TRUE(
            catalogue.LoadText(std::string(R"(<root><msg id=")") + test.id + R"(" text="t"/></root>)"));
        std::string text;
        int colour = 0;
        // Asking for all these ids shows that the message sits under the expected number and under
        // none of the others.
        for (const int id : {12, 13, 14, 15, 16, -17, 18, 0})
            EXPECT_EQ(catalogue.GetMessage(id, text, colour), id == test.found && id != 0)
                << '"' << test.id << "\" as " << id;
    }
}

TEST_F(Messages, AColourIsHexadecimalWithAnOptionalPrefix) {
    struct Case {
        const char* col;
        uint32_t colour;
    };
    // Upper and lower case are the same. A bare prefix, a trailing blank, a "#", nine digits or an
    // empty value all give 0xFFFFFFFF. A short number is taken as it stands: "12" is 0x00000012.
    const Case cases[] = {
        {"0xFF00FF00", 0xFF00FF00},  {"ff00ff00", 0xFF00FF00},  {"0x", 0xFFFFFFFF},
        {"0xFF00FF00 ", 0xFFFFFFFF}, {"#FF00FF00", 0xFFFFFFFF}, {"1FF00FF00", 0xFFFFFFFF},
        {"12", 0x00000012},          {"", 0xFFFFFFFF},
    };
    for (const Case& test : cases)
        EXPECT_EQ(static_cast<uint32_t>(
                      From(std::string(R"(<root><msg id="1" text="t" col=")") + test.col + R"("/></root>)", 1)
                          .second),
                  test.colour)
            << '"' << test.col << '"';
    // A missing colour is not the same as an empty one: it gives 0xFFFFFF00.
    EXPECT_EQ(static_cast<uint32_t>(From(R"(<root><msg id="1" text="t"/></root>)", 1).second), 0xFFFFFF00);
}

TEST_F(Messages, SubstitutionsApplyInFileOrderEachOverTheLastOnesResult) {
    // "%A% and %A%" first becomes "x%B% and x%B%", and the second substitution then turns that
    // into "xy and xy".
    EXPECT_EQ(From(R"(<root><subst id="%A%" text="x%B%"/><subst id="%B%" text="y"/>
                      <msg id="1" text="%A% and %A%"/></root>)",
                   1)
                  .first,
              "xy and xy");
    // In the other order %B% is looked for before the text contains it. Then %A% brings it in, and
    // no further pass replaces it.
    EXPECT_EQ(From(R"(<root><subst id="%B%" text="y"/><subst id="%A%" text="x%B%"/>
                      <msg id="1" text="%A%"/></root>)",
                   1)
                  .first,
              "x%B%");
    // A substitution with an empty text is ignored, so it cannot be used to delete a word.
    EXPECT_EQ(From(R"(<root><subst id="%C%" text=""/><msg id="1" text="keep %C%"/></root>)", 1).first,
              "keep %C%");
}

TEST_F(Messages, AFileThatIsNoCatalogueChangesNothing) {
    ASSERT_TRUE(messages->LoadText(R"(<root><msg id="1" text="kept"/></root>)"));
    // The first text is broken XML, the second is well formed but has the wrong root element. Both
    // are refused, and message 1 from the earlier load survives.
    EXPECT_FALSE(messages->LoadText(R"(<root><msg id="2" text="broken")"));
    EXPECT_FALSE(messages->LoadText(R"(<messages><msg id="2" text="elsewhere"/></messages>)"));
    std::string text;
    int colour = 0;
    EXPECT_TRUE(messages->GetMessage(1, text, colour));
    EXPECT_FALSE(messages->GetMessage(2, text, colour));
}

TEST_F(Messages, ASecondLoadAddsTheSubstitutionsAgainAndKeepsTheMessages) {
    // After two loads the substitution is listed twice: "a" becomes "aa" and then "aaaa". One pass
    // does not replace again what it has just put in, or it would never end.
    const char* file = R"(<root><subst id="a" text="aa"/><msg id="1" text="a"/></root>)";
    ASSERT_TRUE(messages->LoadText(file));
    ASSERT_TRUE(messages->LoadText(file));
    std::string text;
    int colour = 0;
    messages->GetMessage(1, text, colour);
    EXPECT_EQ(text, "aaaa");
}

} // namespace
