// The list of single-player and multiplayer maps from their description files.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Catalogues/kaMapDescriptions.h"
#include "Tests/Support/LoadedCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <memory>

namespace {

// Checks how map description files become rows of the map lists. Append collects the shipped files
// of one kind through the loaded engine, while Read turns a single XML text into a row, or into
// nothing if it does not belong to that kind. Most rules are therefore tested on short texts
// passed to Read. The engine is loaded before each test and released after it.
class MapDescriptions : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
    }

    void TearDown() override { engine.Release(); }

    // Adds the root element that Read expects around the map and asks for the multiplayer kind. An
    // empty result means that the map is not listed.
    static std::optional<kaMapInfo> Multiplayer(const std::string& map) {
        return kaMapDescriptions::Read("<root>" + map + "</root>", MapKindMultiplayer);
    }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
};

// The single-player list's one row is the story's first mission, which that list starts whatever row is
// picked; the test map is a map for two.
TEST_F(MapDescriptions, EachShippedMapIsListedOnceForItsKindAndAgainOnEveryCall) {
    std::vector<kaMapInfo> single;
    kaMapDescriptions::Append(*core, MapKindSinglePlayer, single);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].file, "lantern_gate.xml");
    EXPECT_EQ(single[0].kind, MapKindSinglePlayer);
    EXPECT_EQ(single[0].icon, 0);
    ASSERT_EQ(single[0].players.size(), 1u);
    EXPECT_EQ(single[0].players[0].zone, "GoodStart");

    std::vector<kaMapInfo> all;
    // Append adds to the vector without clearing it or looking for duplicates, so two calls give
    // the same map twice.
    kaMapDescriptions::Append(*core, MapKindMultiplayer, all);
    kaMapDescriptions::Append(*core, MapKindMultiplayer, all);
    std::vector<kaMapInfo> multi;
    // Picks out the rows of test.xml, so the count does not depend on other multiplayer maps.
    std::copy_if(all.begin(), all.end(), std::back_inserter(multi),
                 [](const kaMapInfo& map) { return map.file == "test.xml"; });
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi[1].name, multi[0].name);
    EXPECT_EQ(multi[0].players.size(), 2u);

    std::vector<kaMapInfo> none;
    // Tutorial and storyline are named kinds, yet they add no rows here, just like the numbers 0
    // and 5.
    for (const int32_t kind : {0, int32_t{MapKindTutorial}, int32_t{MapKindStoryline}, 5})
        kaMapDescriptions::Append(*core, kind, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(MapDescriptions, TheTypeIsComparedWithoutCaseAndAFileOfNoKnownTypeIsInNoList) {
    EXPECT_TRUE(Multiplayer(R"(<map file="a.xml" type="MultiPlayer"/>)"));
    EXPECT_FALSE(Multiplayer(R"(<map file="a.xml" type="singleplayer"/>)"));
    EXPECT_FALSE(Multiplayer(R"(<map file="a.xml" type="skirmish"/>)"));
    // An unknown type does not fall back to the single-player list either.
    EXPECT_FALSE(
        kaMapDescriptions::Read(R"(<root><map file="a.xml" type="skirmish"/></root>)", MapKindSinglePlayer));
    // Three more ways to get no row: a map without a file name, a map that is not inside a root
    // element, and a text whose map element is never closed.
    EXPECT_FALSE(Multiplayer(R"(<map type="multiplayer" name="no file"/>)"));
    EXPECT_FALSE(kaMapDescriptions::Read(R"(<map file="a.xml" type="multiplayer"/>)", MapKindMultiplayer));
    EXPECT_FALSE(Multiplayer(R"(<map file="a.xml" type="multiplayer">)"));
}

TEST_F(MapDescriptions, PlayerStartsNeedAnIdThatIsNotMinusOneAndTakeTheSideWordExactly) {
    // Of the six players three remain. The one without an id, the one with -1 and "x3", which does
    // not begin with a number, are left out, and the others keep their order.
    const auto map = Multiplayer(R"(<map file="a.xml" type="multiplayer">
        <player id="1" side="good" zone="north"/>
        <player id="2" side="Good"/>
        <player zone="only a zone"/>
        <player id="-1" side="evil"/>
        <player id="x3" side="evil"/>
        <player id="4" side="evil" zone="south"/>
    </map>)");
    ASSERT_TRUE(map);
    struct Start {
        int32_t id;
        int32_t side;
        const char* zone;
    };
    // "good" gives side 1 and "evil" side 2. "Good" with a capital matches neither and gives 3,
    // but the start is kept. A missing zone is an empty string.
    const Start expected[] = {{1, 1, "north"}, {2, 3, ""}, {4, 2, "south"}};
    ASSERT_EQ(map->players.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(map->players[i].id, expected[i].id);
        EXPECT_EQ(map->players[i].side, expected[i].side);
        EXPECT_EQ(map->players[i].zone, expected[i].zone);
    }
}

} // namespace
