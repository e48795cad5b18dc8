/*
 * Checks a catalogue of unit life stories against a small XML text. The fixture loads the text
 * into a new catalogue for each test, which then looks up records, index pools and status lines.
 * The last test uses the static source instead, which a catalogue reads while it is constructed.
 */
#include "TextFiles.h"

#include "Game/Common/Catalogues/kaHistoriesManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The hist without a name takes no index, so Cy follows Bo as number 2. Zed, Nobody and Lost, with
// an unknown side, no side or no sex, turn up in none of the lists checked. The status without str
// does keep its place, so s3 stays number 3.
constexpr const char* kHistories = R"(<root>
    <sex type="M">
        <side name="neutral"><hist name="Abel" age="40" ms="Baker" story="Bakes."/><hist name="Bo"/>
            <hist age="3"/><hist name="Cy"/></side>
        <side name="good"><hist name="Dan"/></side>
        <side name="martian"><hist name="Zed"/></side>
        <side><hist name="Nobody"/></side>
        <side name="hero"><hist name="Ada" story="Leads."/></side>
    </sex>
    <sex type="F"><side name="evil"><hist name="Eve"/><hist name="Fay"/></side></sex>
    <sex type="f"><side name="evil"><hist name="Gil"/></side></sex>
    <sex><side name="good"><hist name="Lost"/></side></sex>
    <status str="s0"/><status str="s1"/><status/><status str="s3"/><status str="s4"/>
    <status str="s5"/><status str="s6"/><status str="s7"/><status str="s8"/><status str="tenth"/>
</root>)";

// Copies the pool so that it can be compared with a braced list of indices.
std::vector<int32_t> PoolOf(const kaHistoriesManager& histories, kaHistoriesManager::Pool pool) {
    const auto& list = histories.GetPool(pool);
    return {list.begin(), list.end()};
}

class Histories : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(histories.LoadFromText(kHistories, "Game\\histories.xml")); }
    kaHistoriesManager histories;
};

TEST_F(Histories, StoriesAreListedBySexAndSide) {
    EXPECT_EQ(histories.GetHistory(0, 0, false, false),
              (UnitHistoryRecord{"Abel", "40", "M", "Baker", "Bakes."}));
    EXPECT_EQ(histories.GetHistory(0, 1, false, false), (UnitHistoryRecord{"Bo", "-", "M", "-", "-"}));
    EXPECT_EQ(histories.GetHistory(0, 2, false, false).name, "Cy");
    EXPECT_EQ(histories.GetHistory(1, 0, false, false).name, "Dan");
    EXPECT_EQ(histories.GetHistory(2, 1, true, false).name, "Fay");
    // A lower-case "f" is no female type.
    EXPECT_EQ(histories.GetHistory(2, 0, false, false), (UnitHistoryRecord{"Gil", "-", "f", "-", "-"}));
    // With the last flag set the hero list is read, and neither side 9 nor the female flag stands
    // in the way.
    EXPECT_EQ(histories.GetHistory(9, 0, true, true).story, "Leads.");
}

TEST_F(Histories, OutOfRangeGivesTheEmptyRecord) {
    const UnitHistoryRecord empty;
    // Male good holds only Dan, so index 1 is just past the end.
    EXPECT_EQ(histories.GetHistory(1, 1, false, false), empty);
    EXPECT_EQ(histories.GetHistory(3, 0, false, false), empty);
    EXPECT_EQ(histories.GetHistory(0, 1, false, true), empty);
    EXPECT_EQ(empty.name, "-");
}

TEST_F(Histories, EachListHasAPoolOfItsIndices) {
    using Pool = kaHistoriesManager::Pool;
    EXPECT_EQ(PoolOf(histories, Pool::MaleNeutral), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(PoolOf(histories, Pool::MaleGood), (std::vector<int32_t>{0}));
    EXPECT_EQ(PoolOf(histories, Pool::MaleEvil), (std::vector<int32_t>{0}));
    EXPECT_EQ(PoolOf(histories, Pool::FemaleEvil), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(PoolOf(histories, Pool::FemaleGood).empty());
}

TEST_F(Histories, TheStatusLineDependsOnBothSides) {
    struct Case {
        uint8_t a, b;
        std::string text;
    };
    // The order of the sides matters: 0 against 1 reads status 3, but 1 against 0 reads status 5.
    // The pair 2 and 3 reads status 2, which has no str and so gives empty text, while equal sides
    // and the unknown side 5 give a dash.
    const Case cases[] = {
        {0, 0, "-"},  {0, 1, "s3"}, {0, 2, "s4"}, {0, 3, "s0"}, {1, 0, "s5"}, {1, 2, "s7"},
        {1, 3, "s1"}, {2, 0, "s6"}, {2, 1, "s8"}, {2, 3, ""},   {2, 2, "-"},  {5, 1, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(histories.GetStatusIndex(c.a, c.b), c.text) << int(c.a) << "," << int(c.b);
}

TEST(HistoriesFile, TheCatalogueReadsItsSourceAndStaysEmptyWithoutIt) {
    Tests::FileCore core;
    core.files.Add("Game\\histories.xml", kHistories);
    kaHistoriesManager::SetSource(&core, "Game\\histories.xml");
    const kaHistoriesManager loaded;
    EXPECT_EQ(loaded.GetHistory(0, 0, false, false).name, "Abel");

    kaHistoriesManager::SetSource(&core, "Game\\missing.xml");
    kaHistoriesManager empty;
    EXPECT_EQ(empty.GetHistory(0, 0, false, false).name, "-");
    EXPECT_EQ(empty.GetStatusIndex(0, 3), "");
    EXPECT_FALSE(empty.LoadFromText("<histories/>", "other.xml"));
    // The source is static but core ends with this test, so it is cleared here; a catalogue
    // constructed later would otherwise be left with a dangling pointer.
    kaHistoriesManager::SetSource(nullptr, "");
}

} // namespace
