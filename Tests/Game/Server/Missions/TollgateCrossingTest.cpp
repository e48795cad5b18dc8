// The multiplayer map as the game ships it, played by two players from the lobby: with the heroes
// option each player's hero joins it at its own start as the game begins, and without it nobody's does.
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

#include <string>
#include <vector>

namespace Tests {
namespace {

constexpr uint32_t kWatchCaptain = 30;
constexpr uint32_t kHighJudge = 134;

struct Hero {
    uint8_t owner;
    uint32_t templateId;
    std::string name;
    NetPoint cell;
};

class TollgateCrossing : public ServerTest {
protected:
    TollgateCrossing() { options.map = "tollgate_crossing.xml"; }

    void Play(bool heroes) {
        good = &JoinAsHost("Good");
        evil = &Join("Evil");
        Server().SetHeroes(heroes);
        PlayFromLobby(*good);
        Tick(10);
    }

    // The heroes that the good player's program heard of, with the names that their stories give them.
    std::vector<Hero> Heroes() const {
        std::vector<Hero> found;
        for (const auto& received : good->Of(PackUnitCreate)) {
            kaNetPacket packet = received.Packet();
            const uint8_t owner = packet.ReadU8();
            const uint32_t id = packet.ReadU32();
            const uint32_t templateId = packet.ReadU32();
            const NetPoint cell = packet.ReadPoint();
            if (templateId != kWatchCaptain && templateId != kHighJudge)
                continue;
            const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(id));
            const std::string name =
                unit && unit->GetHistoryIndex() >= 0
                    ? kaHistories::Instance()
                          .GetHistory(0, static_cast<uint32_t>(unit->GetHistoryIndex()), false, true)
                          .name
                    : "";
            found.push_back({owner, templateId, name, cell});
        }
        return found;
    }

    LogCapture log;
    TestClient* good = nullptr;
    TestClient* evil = nullptr;
};

TEST_F(TollgateCrossing, WithHeroesEachPlayersHeroJoinsItAtItsOwnStart) {
    Play(true);
    const std::vector<Hero> heroes = Heroes();
    ASSERT_EQ(heroes.size(), 2u);
    for (const Hero& hero : heroes) {
        SCOPED_TRACE(hero.templateId);
        const bool isGood = hero.owner == good->GetId();
        EXPECT_EQ(hero.templateId, isGood ? kWatchCaptain : kHighJudge);
        EXPECT_EQ(hero.name, isGood ? "Captain Ilse Varro" : "Magister Corvin Ash");
        // The good side's northern start, and the evil side's southern one.
        EXPECT_GE(hero.cell.x, 58);
        EXPECT_LE(hero.cell.x, 70);
        EXPECT_GE(hero.cell.y, isGood ? 30 : 86);
        EXPECT_LE(hero.cell.y, isGood ? 42 : 98);
    }
    EXPECT_NE(heroes[0].owner, heroes[1].owner);
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

TEST_F(TollgateCrossing, WithoutHeroesNoHeroComes) {
    Play(false);
    EXPECT_TRUE(Heroes().empty());
    EXPECT_FALSE(good->Of(PackUnitCreate).empty()) << "the starts' own units still come";
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

} // namespace
} // namespace Tests
