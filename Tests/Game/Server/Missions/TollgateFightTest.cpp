// Both sides of the multiplayer map turn aggressive and are sent to the crossing, as the players of the
// two-program game do, and fight until the streets fall quiet: at no time may an aggressive ranged unit
// stand idle with an enemy in its view. Melee units use only their abilities on their own, and their
// stance does not make them attack.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace Tests {
namespace {

// The middle of the minimap: the crossing of the two streets.
constexpr NetPoint kCrossing{64, 64};
constexpr int kTicksPerMinute = 600;
constexpr int kLongestLook = 15;

class TollgateFight : public ServerTest {
protected:
    TollgateFight() { options.map = "tollgate_crossing.xml"; }

    std::vector<kaServerUnit*> Movable(const TestClient& client) const {
        std::vector<kaServerUnit*> found;
        for (const auto& [id, unit] : Server().GetUnits())
            if (unit->GetOwner() == client.GetId() && unit->CanMove())
                found.push_back(unit);
        return found;
    }

    // What the right click on the minimap sends after Ctrl+A and G: the stance, then the move.
    void Charge(TestClient& client) {
        for (kaServerUnit* unit : Movable(client)) {
            kaNetPacket stance;
            stance.Begin(PackUnitAggressive);
            stance.WriteU32(unit->GetId());
            stance.WriteU8(1);
            client.Send(stance);
        }
        // The program keeps each group of units that stand near each other in its formation around the
        // cell: a unit joins the first group whose running centre lies less than five cells away.
        struct Group {
            float x, y;
            std::vector<kaServerUnit*> units;
        };
        std::vector<Group> groups;
        for (kaServerUnit* unit : Movable(client)) {
            const float x = unit->GetCell().x, y = unit->GetCell().y;
            auto near = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
                return std::hypot(x - group.x, y - group.y) < 5.0f;
            });
            if (near == groups.end()) {
                groups.push_back({x, y, {unit}});
                continue;
            }
            near->units.push_back(unit);
            near->x = (near->x + x) / 2;
            near->y = (near->y + y) / 2;
        }
        for (const Group& group : groups)
            for (kaServerUnit* unit : group.units) {
                kaNetPacket move;
                move.Begin(PackUnitMoveRequest);
                move.WriteU32(unit->GetId());
                move.WriteU8(1);
                move.WriteU8(1);
                move.WritePoint(
                    {static_cast<int16_t>(unit->GetCell().x + kCrossing.x - static_cast<int>(group.x)),
                     static_cast<int16_t>(unit->GetCell().y + kCrossing.y - static_cast<int>(group.y))});
                move.WriteU8(0);
                move.WriteU16(1);
                client.Send(move);
            }
    }

    // Aggressive ranged units standing idle with an enemy in their view, which they should be shooting
    // at. Melee units only use their abilities on their own, so they are not counted.
    std::vector<std::string> Stalled() const {
        std::vector<std::string> found;
        for (const auto& [watcher, enemy] : {std::pair{good, evil}, std::pair{evil, good}})
            for (kaServerUnit* a : Movable(*watcher))
                for (kaServerUnit* b : Movable(*enemy)) {
                    const kaUnitTemplate& own = *a->GetTemplate();
                    const float dx = static_cast<float>(a->GetCell().x - b->GetCell().x);
                    const float dy = static_cast<float>(a->GetCell().y - b->GetCell().y);
                    if (own.melee || own.isDemon || !a->IsAggressive() || a->IsCamouflaged() ||
                        b->IsCamouflaged() || a->GetState() != 0 || a->IsCommandRunning() ||
                        a->GetHealth() <= 0 || b->GetHealth() <= 0 ||
                        dx * dx + dy * dy >= own.viewRange * own.viewRange)
                        continue;
                    found.push_back(
                        (boost::format("%s %d at %d,%d idle by %s %d at %d,%d (state %d, %d commands)") %
                         own.name % a->GetId() % a->GetCell().x % a->GetCell().y % b->GetTemplate()->name %
                         b->GetId() % b->GetCell().x % b->GetCell().y % b->GetState() % a->GetCommandCount())
                            .str());
                }
        return found;
    }

    LogCapture log;
    TestClient* good = nullptr;
    TestClient* evil = nullptr;
};

// The two players' programs send their orders at ticks of their own; each lag of the second player
// behind the first is a fight of its own.
class TollgateFightLag : public TollgateFight, public ::testing::WithParamInterface<std::tuple<int, double>> {
protected:
    // A slow machine turns longer ticks.
    void Turn() {
        Core().GetTimer()->Advance(std::get<1>(GetParam()));
        Tick();
    }
};

TEST_P(TollgateFightLag, AggressiveSidesSentToTheCrossingFightItOut) {
    good = &JoinAsHost("Good");
    evil = &Join("Evil");
    Server().SetHeroes(true);
    PlayFromLobby(*good);
    Tick(10);
    ASSERT_FALSE(Movable(*good).empty());
    ASSERT_FALSE(Movable(*evil).empty());
    Charge(*good);
    for (int i = 0; i < std::get<0>(GetParam()); ++i)
        Turn();
    Charge(*evil);
    int quiet = 0, idleBy = 0;
    std::string last;
    for (int tick = 0; tick < 20 * kTicksPerMinute && quiet < kTicksPerMinute; ++tick) {
        Turn();
        std::string now;
        for (const TestClient* client : {good, evil})
            for (kaServerUnit* unit : Movable(*client))
                now += (boost::format("%s %d at %d,%d state %d hp %.0f; ") % unit->GetTemplate()->name %
                        unit->GetId() % unit->GetCell().x % unit->GetCell().y % unit->GetState() %
                        unit->GetHealth())
                           .str();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
        // A unit looks around only twice a second, so one that stays idle by an enemy for longer has
        // missed it.
        const std::vector<std::string> stalled = Stalled();
        idleBy = stalled.empty() ? 0 : idleBy + 1;
        ASSERT_LT(idleBy, kLongestLook) << "tick " << tick << ": " << stalled.front();
    }
    EXPECT_EQ(quiet, kTicksPerMinute) << "still fighting after 20 minutes: " << last;
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Lags, TollgateFightLag,
                         ::testing::Combine(::testing::Values(0, 7, 20), ::testing::Values(0.0, 0.9)));

} // namespace
} // namespace Tests
