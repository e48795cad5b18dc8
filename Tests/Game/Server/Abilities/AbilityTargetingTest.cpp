/*
 * Pins down how abilities choose units and act on them, using a running server with units placed
 * by hand. The candidate predicates answer true to refuse a unit, and FindUnit uses them to pick a
 * target from the map. The remaining steps (area scan, damage, spirit, occupants, own influence,
 * an angel's end) run through a probe ability, which takes its side and player from its owner. The
 * fixture therefore starts the server, places the caster and sets the owner before a test begins.
 * Where a unit is to die, its id is saved first and looked up after a tick.
 */
#include "Game/Server/Abilities/svrAbilityTargeting.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Tests/Game/Server/Abilities/CarriedThings.h"

#include <algorithm>

namespace Tests {
namespace {

using namespace svrAbilityTargeting;

// A good caster at (50, 70) and the units around it.
class AbilityTargeting : public CarriedThingsTest {
protected:
    void SetUp() override {
        Start();
        caster = &Place("Soldier", 1, SideGood, {50, 70});
        ability.SetOwner(caster);
    }
    // The side is set after the unit is added, so a test can choose it apart from the owning
    // player, as with an owner 0 civilian that is neutral.
    kaServerUnit& Place(const char* templateName, uint8_t owner, uint8_t side, UnitCell cell) {
        kaServerUnit& unit = AddUnit(templateName, owner, cell);
        unit.SetSide(side);
        return unit;
    }
    // Measures along the ground, from x and z; a difference in height does not count.
    static float Distance(const kaServerUnit& a, const kaServerUnit& b) {
        const wkPoint3 p = a.GetWorldPosition(), q = b.GetWorldPosition();
        return std::hypot(p.x - q.x, p.z - q.z);
    }

    kaServerUnit* caster = nullptr;
    // The name does double duty: it is also the name of the influence that ApplyOwnInfluence looks
    // for.
    ProbeAbility ability{R"(<ability name="Bless" acttime="1"/>)"};
};

// One row of the table: a change made to a fresh evil Thug, and the tests that should then accept
// it. True here means accepted, the opposite of what the predicates return.
struct Candidate {
    const char* what;
    std::function<void(kaServerUnit&)> change;
    // Which tests let it through: hostile, enemy, friendly, wounded friend.
    bool hostile, enemy, friendly, wounded;
};

TEST_F(AbilityTargeting, EachTestTakesOnlyTheUnitsItNames) {
    const Candidate candidates[] = {
        {"an evil soldier", [](kaServerUnit&) {}, true, true, false, false},
        {"a camouflaged one", [](kaServerUnit& u) { u.SetCamouflaged(true); }, false, true, false, false},
        {"a neutral", [](kaServerUnit& u) { u.SetSide(SideNeutral); }, false, false, false, false},
        {"side 3", [](kaServerUnit& u) { u.SetSide(kExcludedSide); }, false, false, false, false},
        {"a friend", [](kaServerUnit& u) { u.SetSide(SideGood); }, false, false, true, false},
        {"a wounded friend",
         [](kaServerUnit& u) {
             u.SetSide(SideGood);
             u.SetHealth(10);
         },
         false, false, true, true},
        {"one being healed",
         [](kaServerUnit& u) {
             u.SetSide(SideGood);
             u.SetHealth(10);
             u.SetState(StateBeingHealed);
         },
         false, false, true, false},
        {"one inside", [](kaServerUnit& u) { u.SetContainerId(7); }, false, false, false, false},
        {"a building", [](kaServerUnit& u) { u.SetStatic(true); }, false, false, false, false},
    };
    // A new Thug for each row keeps one row's changes out of the next, and removing it at the end
    // frees the cell for its successor.
    for (const Candidate& candidate : candidates) {
        kaServerUnit& unit = Place("Thug", 2, SideEvil, {52, 70});
        candidate.change(unit);
        const float d = Distance(*caster, unit);
        // The predicates return true for a unit to be passed over, hence the negation before
        // comparing with the table.
        EXPECT_EQ(!HostileCandidate(*caster, unit, d), candidate.hostile) << candidate.what;
        EXPECT_EQ(!EnemyCandidate(*caster, unit, d), candidate.enemy) << candidate.what;
        EXPECT_EQ(!FriendlyCandidate(*caster, unit, d), candidate.friendly) << candidate.what;
        EXPECT_EQ(!WoundedFriendCandidate(*caster, unit, d), candidate.wounded) << candidate.what;
        server->RemoveUnit(static_cast<int32_t>(unit.GetId()), true);
    }
    // The car is evil and 20 is within the range, so it is refused for what it is and not for its
    // distance.
    kaServerUnit& car = Place("WatchCar", 2, SideEvil, {52, 70});
    EXPECT_TRUE(EnemyCandidate(*caster, car, 20));
}

TEST_F(AbilityTargeting, TheRangeIsStrictAndTheInfluenceTestsLookAtTheirNames) {
    kaServerUnit& enemy = Place("Thug", 2, SideEvil, {53, 70});
    // The predicate judges by the distance it is handed, not by the positions: the enemy stands 3
    // cells away, yet is accepted at 29.9 and refused at exactly kCandidateRange.
    EXPECT_FALSE(EnemyCandidate(*caster, enemy, 29.9f));
    EXPECT_TRUE(EnemyCandidate(*caster, enemy, kCandidateRange));
    kaServerUnit& friendly = Place("Soldier", 1, SideGood, {51, 70});
    // A friend without the disease is refused; once the influence is added below, the same call
    // accepts it.
    EXPECT_TRUE(DiseasedFriendCandidate(*caster, friendly, 10));
    const kaInfluenceTemplateManager& influences = *server->GetInfluenceTemplates();
    const std::pair<const char*, CandidateTest> tests[] = {{"Disease", DiseasedFriendCandidate},
                                                           {"Poison", PoisonedFriendCandidate},
                                                           {"BurningTouch", BurningFriendCandidate}};
    // The influences pile up on the same friend, so the later predicates also meet a unit that
    // carries the earlier ones.
    for (const auto& [name, test] : tests) {
        ASSERT_TRUE(friendly.AddInfluence(influences.CloneInfluence(name), false)) << name;
        EXPECT_FALSE(test(*caster, friendly, 10)) << name;
    }
    // This one works the other way round from the three above: it accepts an enemy that does not
    // burn yet and refuses one that already does.
    EXPECT_FALSE(BurningTouchCandidate(*caster, enemy, 10));
    ASSERT_TRUE(enemy.AddInfluence(influences.CloneInfluence("BurningTouch"), false));
    EXPECT_TRUE(BurningTouchCandidate(*caster, enemy, 10));
}

// The friend at distance 1 is closest but does not fit. Of the two Thugs, the near one is about
// 1.4 away and the far one about 2.2, so the near one wins until camouflage hides it from the
// hostile test.
TEST_F(AbilityTargeting, TheSearchesAskTheMapForTheNearestUnitThatFits) {
    Place("Soldier", 1, SideGood, {51, 70});
    kaServerUnit& far = Place("Thug", 2, SideEvil, {52, 71});
    kaServerUnit& near = Place("Thug", 2, SideEvil, {51, 71});
    kaServerUnit* target = nullptr;
    ASSERT_TRUE(FindUnit(*server->GetMap(), *caster, EnemyCandidate, target));
    EXPECT_EQ(target, &near);
    near.SetCamouflaged(true);
    ASSERT_TRUE(FindUnit(*server->GetMap(), *caster, HostileCandidate, target));
    EXPECT_EQ(target, &far);
    far.SetSide(SideGood);
    // Cleared because the last search left it pointing at the far Thug; a failed search must
    // return false and leave no target behind.
    target = nullptr;
    EXPECT_FALSE(FindUnit(*server->GetMap(), *caster, HostileCandidate, target));
    EXPECT_EQ(target, nullptr);
}

// The units stand 20, 19 and 180 cells from the caster. The scan hands over the one at 20 as well,
// although IsInArea with radius 20 refuses it, so a visitor that needs the exact circle has to
// check for itself.
TEST_F(AbilityTargeting, TheAreaScanVisitsEachUnitAroundTheCentreOnceAndTheEdgeIsOutside) {
    kaServerUnit& edge = Place("Thug", 2, SideEvil, {70, 70});
    kaServerUnit& inside = Place("Thug", 2, SideEvil, {69, 70});
    kaServerUnit& distant = Place("Thug", 2, SideEvil, {50, 250});
    std::vector<uint32_t> visited;
    ability.ScanArea(caster->GetCell(), [&](kaServerUnit& unit) { visited.push_back(unit.GetId()); });
    // Sorting a copy brings equal ids together, which std::unique needs to find them; if it
    // returns the end, no unit was visited twice.
    std::vector<uint32_t> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const kaServerUnit* unit : {caster, &edge, &inside})
        EXPECT_NE(std::find(visited.begin(), visited.end(), unit->GetId()), visited.end());
    EXPECT_EQ(std::find(visited.begin(), visited.end(), distant.GetId()), visited.end());
    const wkPoint3 centre = CellCentre(caster->GetCell());
    EXPECT_FALSE(IsInArea(edge, centre, 20));
    EXPECT_TRUE(IsInArea(inside, centre, 20));
}

TEST_F(AbilityTargeting, AreaDamageFallsFromTheCentreToTheEdgeAndKillsForTheOwner) {
    const wkPoint3 centre = CellCentre({50, 70});
    // The loss falls evenly from 80 at the centre to 40 at radius 20. At 10 cells it is 80 - 40 *
    // 10 / 20 = 60, and at 19 cells 80 - 40 * 19 / 20 = 42.
    const std::pair<UnitCell, float> hits[] = {{{50, 70}, 80}, {{60, 70}, 60}, {{50, 89}, 42}};
    for (const auto& [cell, loss] : hits) {
        kaServerUnit& unit = Place("Thug", 2, SideEvil, cell);
        const float before = unit.GetHealth();
        ability.DealAreaDamage(unit, centre, 20, 40, 80);
        EXPECT_NEAR(before - unit.GetHealth(), loss, 0.5f) << cell.x << "," << cell.y;
    }
    kaServerUnit& weak = Place("Thug", 2, SideEvil, {50, 70});
    weak.SetHealth(50);
    // Saved now because the unit is gone after the tick and the reference must not be used then.
    const int32_t weakId = static_cast<int32_t>(weak.GetId());
    ability.DealAreaDamage(weak, centre, 20, 40, 80);
    // A blow of 80 against 50 health kills, but the health figure is not lowered; the death shows
    // when the next tick removes the unit.
    EXPECT_FLOAT_EQ(weak.GetHealth(), 50);
    Tick();
    EXPECT_EQ(server->GetUnit(weakId), nullptr);
}

TEST_F(AbilityTargeting, SpiritIsDrainedToNoLowerThanNothingAndAnEvilCasterLowersIt) {
    kaServerUnit& civilian = Place("Soldier", 0, SideNeutral, {51, 70});
    civilian.SetSpirit(4);
    // Taking 10 from 4 stops at 0, and the civilian records the caster's player as its recruiter.
    ability.DrainSpirit(civilian, 10);
    EXPECT_FLOAT_EQ(civilian.GetSpirit(), 0);
    EXPECT_EQ(civilian.GetRecruiter(), 1);

    civilian.SetSpirit(50);
    EXPECT_FLOAT_EQ(ability.CasterAmount(10), 10);
    ability.ChangeSpiritBy(civilian, ability.CasterAmount(10));
    EXPECT_FLOAT_EQ(civilian.GetSpirit(), 60);
    kaServerUnit& dark = Place("Thug", 2, SideEvil, {52, 70});
    ability.SetOwner(&dark);
    EXPECT_FLOAT_EQ(ability.CasterAmount(10), -10);
    // An evil owner makes the amount negative whatever its sign was: 10 and -10 both give -10. It
    // is not a plain change of sign.
    EXPECT_FLOAT_EQ(ability.CasterAmount(-10), -10);
    ability.ChangeSpiritBy(civilian, ability.CasterAmount(10));
    EXPECT_FLOAT_EQ(civilian.GetSpirit(), 50);
}

TEST_F(AbilityTargeting, ABuildingPassesTheStepToTheUnitsStillInsideIt) {
    kaServerUnit& house = Place("NeutralBuilding", 0, SideNeutral, {60, 60});
    house.SetStatic(true);
    std::vector<uint32_t> inside;
    for (int i = 0; i < 3; ++i) {
        kaServerUnit& unit = Place("Soldier", 1, SideGood, {60, 60});
        house.AddInsideUnit(unit.GetId());
        inside.push_back(unit.GetId());
    }
    // The soldier in the middle leaves the game, so the walk must pass over it and still reach the
    // first and third in the order they entered.
    server->RemoveUnit(static_cast<int32_t>(inside[1]), true);
    std::vector<uint32_t> reached;
    ability.ForOccupants(house, [&](kaServerUnit& unit) { reached.push_back(unit.GetId()); });
    EXPECT_EQ(reached, (std::vector<uint32_t>{inside[0], inside[2]}));
    reached.clear();
    // A unit that is not a building receives the step itself.
    ability.ForOccupants(*caster, [&](kaServerUnit& unit) { reached.push_back(unit.GetId()); });
    EXPECT_EQ(reached, std::vector<uint32_t>{caster->GetId()});
}

TEST_F(AbilityTargeting, TheAbilitysOwnInfluenceAndTheEndOfAnAngel) {
    kaServerUnit& friendly = Place("Soldier", 1, SideGood, {51, 70});
    EXPECT_TRUE(ability.ApplyOwnInfluence(friendly));
    EXPECT_TRUE(friendly.HasInfluence("Bless"));
    // No influence bears this ability's name, so applying it reports false.
    ProbeAbility nameless(R"(<ability name="NoSuchInfluence" acttime="1"/>)");
    nameless.SetOwner(caster);
    EXPECT_FALSE(nameless.ApplyOwnInfluence(friendly));

    // Drops what the player has received so far, so that the count below covers EndAngel alone.
    good->Forget();
    const int32_t casterId = static_cast<int32_t>(caster->GetId());
    ability.EndAngel();
    ASSERT_EQ(good->Of(PackAbilityEffectStop).size(), 1u);
    // The fields must be read in the order they were written: user, effect name, target, point. An
    // angel's end has no target (-1) and no point.
    kaNetPacket stop = AsReceived(good->Of(PackAbilityEffectStop)[0]);
    EXPECT_EQ(stop.ReadU32(), caster->GetId());
    EXPECT_EQ(stop.ReadString(), "Bless");
    EXPECT_EQ(static_cast<int32_t>(stop.ReadU32()), -1);
    EXPECT_EQ(stop.ReadPoint(), NetPoint::None());
    Tick();
    EXPECT_EQ(server->GetUnit(casterId), nullptr);
}

} // namespace
} // namespace Tests
