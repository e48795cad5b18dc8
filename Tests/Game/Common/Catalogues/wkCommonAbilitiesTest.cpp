/*
 * Checks the common part of unit abilities: reading one from XML, its binary record, the lookup of
 * type words and the loading of the abilities file. The loading tests derive a small catalogue
 * whose ReadAbilities collects what it is given, so they can see when the base class calls it.
 * Single abilities are built directly from short XML texts.
 */
#include "TextFiles.h"

#include "../Units/MemoryStream.h"
#include "Game/Common/Catalogues/wkCommonAbilitiesManager.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"
#include "Stockpile/Xml.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A deliverable's half: it keeps the common part of every "ability" of the root.
class Abilities : public wkCommonAbilitiesManager {
public:
    using wkCommonAbilitiesManager::wkCommonAbilitiesManager;
    std::vector<std::unique_ptr<wkCommonUnitAbility>> read;
    // Counts the calls of ReadAbilities, which tells a load that reached the reader from one that
    // failed earlier or was not repeated.
    int reads = 0;

protected:
    bool ReadAbilities(const Xml::Document& document, const std::string&) override {
        ++reads;
        for (Xml::Element ability : document.Root().Children("ability"))
            read.push_back(std::make_unique<wkCommonUnitAbility>(ability));
        // The verdict comes after the loop, and the base class takes false as a failed load.
        return document.Root().Name() == "root";
    }
};

// The document is destroyed on return, so the ability must hold its own values and not refer back
// to the XML.
wkCommonUnitAbility Parse(const std::string& xml) {
    const auto document = Xml::Document::Parse(xml, "ability");
    return wkCommonUnitAbility(document.Root());
}

TEST(CommonAbility, TakesItsTimesFlagsAndTarget) {
    const wkCommonUnitAbility heal = Parse(
        R"(<ability name="Heal" acttime="2.5" cooltime="30" canbequeued="1" continuous="2" target="UnIt"/>)");
    EXPECT_EQ(heal.name, "Heal");
    EXPECT_EQ(heal.acttime, 2.5f);
    EXPECT_EQ(heal.cooltime, 30);
    EXPECT_EQ(heal.canBeQueued, 1u);
    // The file says 2, and any value but zero would do for this flag's purpose here.
    EXPECT_TRUE(heal.continuous);
    // Case does not matter for the target word: UnIt and POINT are both recognised.
    EXPECT_EQ(heal.targetKind, static_cast<uint32_t>(AbilityTarget::Unit));
    EXPECT_TRUE(heal.IsReady());
    const wkCommonUnitAbility copy(heal);
    EXPECT_EQ(copy.name, "Heal");
    EXPECT_EQ(copy.cooltime, 30);

    EXPECT_EQ(Parse(R"(<ability target="POINT"/>)").targetKind, static_cast<uint32_t>(AbilityTarget::Point));
    EXPECT_EQ(Parse(R"(<ability target="self"/>)").targetKind, static_cast<uint32_t>(AbilityTarget::None));
}

TEST(CommonAbility, AnUnknownTargetIsAWarningAndMeansNone) {
    Tests::LogCapture log;
    EXPECT_EQ(Parse(R"(<ability target="Ground"/>)").targetKind, 0u);
    const auto warnings = log.Matching(Log::Warning, {"wkClientUnitAbility: "});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].channel, "app");
    // The word appears in lower case, although the XML says Ground, because it is folded before it
    // is compared and logged. The prefix is part of the expected text and differs from the class
    // name.
    EXPECT_EQ(
        warnings[0].text,
        "wkClientUnitAbility: Unknown ability target type specified: 'ground', ignoring (using 'none').");
}

TEST(CommonAbility, ItsRecordIsSixteenBytesFromActiveLeftToState) {
    wkCommonUnitAbility ability = Parse(R"(<ability name="Sing"/>)");
    ability.activeLeft = 1;
    ability.cooldownLeft = 2;
    ability.SetValue(7);
    ability.state = static_cast<uint32_t>(AbilityState::ActiveTimeOver);
    Tests::MemoryStream writing;
    ability.Serialize(writing);
    // Four little-endian fields of four bytes: 1.0f is 00 00 80 3F, 2.0f is 00 00 00 40, then come
    // the value 7 and the state 3. Changing their order or size breaks this layout.
    EXPECT_EQ(writing.Bytes(),
              (std::vector<uint8_t>{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 7, 0, 0, 0, 3, 0, 0, 0}));
    // The name is not in the record, so the loading side must first be built from the same XML.
    // Serialize then reads or writes depending on the stream.
    wkCommonUnitAbility loaded = Parse(R"(<ability name="Sing"/>)");
    Tests::MemoryStream reading(writing.Bytes());
    loaded.Serialize(reading);
    EXPECT_EQ(loaded.cooldownLeft, 2);
    EXPECT_EQ(loaded.value, 7u);
    EXPECT_FALSE(loaded.IsReady());
}

TEST(AbilityTypes, AreFoundByTheirExactWord) {
    struct Case {
        const char* word;
        bool found;
        uint32_t id;
    };
    // The table holds the spelling Possesion, so data must use exactly that. A word that is not
    // found leaves the id at 0.
    const Case cases[] = {
        {"Dummy", true, 1},       {"Recruit", true, 2}, {"Possesion", true, 27}, {"Build", true, 47},
        {"Possession", false, 0}, {"heal", false, 0},   {"", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        EXPECT_EQ(wkCommonAbilitiesManager::FindAbilityType(c.word, id), c.found) << c.word;
        EXPECT_EQ(id, c.id) << c.word;
    }
}

TEST(AbilitiesFile, IsReadOnceAndAFailedLoadIsTriedAgain) {
    Tests::FileCore core;
    Abilities abilities(&core);
    Tests::LogCapture log;
    EXPECT_FALSE(abilities.Load());
    // Counted before the next load, which fails too and could add records of its own.
    EXPECT_EQ(log.Matching(Log::Error, {"wkCommonAbilitiesManager: ", "'game/unit_abilities.xml'."}).size(),
              1u);

    // The root is not closed, so parsing fails before ReadAbilities is reached.
    core.files.Add("game/unit_abilities.xml", "<root><ability name=\"Heal\"/>");
    EXPECT_FALSE(abilities.Load());
    core.files.Add("game/unit_abilities.xml", "<root><ability name=\"Heal\"/></root>");
    EXPECT_TRUE(abilities.Load());
    EXPECT_TRUE(abilities.Load());
    // Missing, broken and good file make three openings, as even a failed one is counted. The
    // fourth Load returns true without touching the file, so the reader ran only once.
    EXPECT_EQ(core.files.Opened("game/unit_abilities.xml"), 3);
    EXPECT_EQ(abilities.reads, 1);
    EXPECT_EQ(abilities.read.size(), 1u);

    // A reader that refuses the document leaves the catalogue unloaded.
    Abilities refused(&core);
    EXPECT_FALSE(refused.LoadFromText("<other/>", "other.xml"));
    EXPECT_FALSE(refused.IsLoaded());
}

} // namespace
