/*
 * Checks the shipped influence file from two sides: as XML parsed from the fixture's text, and as
 * the templates the server has loaded, reached through Shipped() and Clone(). The first test looks
 * names up in the loaded catalogue, and the second walks the parsed elements for their kinds and
 * "single" values. The third joins both: it takes names from the XML, puts a clone of each on one
 * soldier and compares the record written there with what a second clone writes after reading it.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Xml.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace Tests {
namespace {

// Every "influence" element of the shipped file, nested ones included, in file order.
std::vector<Xml::Element> AllTemplates(const Xml::Document& document) {
    std::vector<Xml::Element> all;
    std::vector<Xml::Element> open = {document.Root()};
    while (!open.empty()) {
        // Copied out before the pop, since the loop below pushes onto the same vector and would
        // leave a reference into it dangling.
        const Xml::Element element = open.back();
        open.pop_back();
        for (Xml::Element child : element.Children("influence")) {
            all.push_back(child);
            open.push_back(child);
        }
    }
    return all;
}

class Catalogue : public InfluencesTest {
protected:
    Catalogue() {
        std::ifstream file(Folders::DataFolder() / "game" / "influence.xml", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    std::string text;
};

// The names that the server asks the catalogue for, with the kind each must be.
TEST_F(Catalogue, HoldsEveryInfluenceTheGameAsksForByName) {
    const std::pair<const char*, const char*> wanted[] = {
        {"Disease", "disease"}, {"Poison", "poison"},       {"BurningTouch", "burningtouch"},
        {"Listen", "listen"},   {"Riot", "riot"},           {"cook", "cook"},
        {"bank", "bank"},       {"heal", "heal"},           {"UniversalTC", "UniversalTC"},
        {"repair", "repair"},   {"Bless", nullptr},         {"CrowdWorship", nullptr},
        {"Draft", nullptr},     {"Perform", nullptr},       {"Sanctuary", nullptr},
        {"WarCry", nullptr},    {"AngelGuardian", nullptr},
    };
    for (const auto& [name, type] : wanted) {
        // A null kind in the table means that only the presence of the name is checked.
        const kaInfluenceItem* found = Shipped().FindTemplate(name);
        ASSERT_TRUE(found) << name;
        if (type) {
            EXPECT_EQ(found->GetType(), type) << name;
        }
    }
}

TEST_F(Catalogue, UsesEveryKindAndMarksNoChangeThatStaysWhenRemovedSingle) {
    const Xml::Document document = Xml::Document::Parse(text, "game/influence.xml");
    ASSERT_TRUE(document) << document.Error();
    const std::set<std::string> lasting = {"armor", "strength", "speed", "speedup"};
    std::set<std::string> kinds;
    for (const Xml::Element& element : AllTemplates(document)) {
        const std::string type = element.Attr<std::string>("type");
        kinds.insert(type);
        if (lasting.count(type)) {
            EXPECT_EQ(element.Attr<int>("single"), 0)
                << element.Attr<std::string>("name") << " line " << element.Line();
        }
    }
    const std::set<std::string> all = {
        "dummy", "strength", "hp",   "speed", "spirit", "listen", "burningtouch", "poison", "disease",
        "armor", "speedup",  "riot", "cook",  "bank",   "heal",   "UniversalTC",  "repair"};
    // Comparing whole sets fails both ways: when a listed kind has no template left, and when the
    // file gains a kind that is not listed.
    EXPECT_EQ(kinds, all);
}

// Each template's record, written from an influence that has been at work on a unit, reads back whole into
// a fresh clone, which writes the same bytes.
TEST_F(Catalogue, EveryRecordReadsBackAsItWasWritten) {
    const Xml::Document document = Xml::Document::Parse(text, "game/influence.xml");
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    soldier.SetHealth(50);
    for (Xml::Element element : document.Root().Children("influence")) {
        const std::string name = element.Attr<std::string>("name");
        std::unique_ptr<kaInfluenceItem> influence = Clone(name);
        ASSERT_TRUE(influence) << name;
        // Taken before the move below, which leaves the unique_ptr empty; after a refusal the
        // pointer is cleared and not used again.
        kaInfluenceItem* atWork = influence.get();
        if (!soldier.AddInfluence(std::move(influence), false))
            atWork = nullptr;
        Tick(7);
        std::unique_ptr<kaInfluenceItem> unapplied = Clone(name);
        // An influence may have ended during the seven ticks, so HasInfluence is asked before
        // atWork is dereferenced. A refused or ended one is replaced by an unapplied clone, so
        // each template still has a record to compare.
        kaInfluenceItem& written = atWork && soldier.HasInfluence(name) ? *atWork : *unapplied;
        const std::vector<uint8_t> record = Record(written);

        std::unique_ptr<kaInfluenceItem> read = Clone(name);
        MemoryStream stream(record);
        read->Serialize(stream);
        EXPECT_EQ(stream.Left(), 0u) << name;
        EXPECT_EQ(Record(*read), record) << name;
        // The removal and the reset health keep one template's effect from reaching the next pass.
        soldier.RemoveInfluence(name);
        soldier.SetHealth(50);
    }
}

} // namespace
} // namespace Tests
