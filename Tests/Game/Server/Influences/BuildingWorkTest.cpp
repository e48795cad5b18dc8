/*
 * Runs buildings' long-lasting influences against a simulated clock and checks what they pay,
 * heal, teach or repair. A test places a building, puts units inside where the work needs them,
 * starts the influence with Put and lets time pass with Run. The effects then show in the players'
 * money and food, in the units' health and spirit, and in the messages recorded for the good
 * player. Run lengths lie slightly past a round's end, so that the round is surely included.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tests {
namespace {

class BuildingWork : public InfluencesTest {
protected:
    // As the enter command leaves a unit: off the map, inside the building.
    kaServerUnit& PlaceInside(const char* templateName, kaServerUnit& building) {
        // The link is set on both sides: the unit names its container and the building lists the
        // unit. The starting cell is of no account once the unit is off the map.
        kaServerUnit& unit = Place(templateName, *good, {60, 70});
        unit.SetOnMap(false);
        unit.SetContainerId(building.GetId());
        building.AddInsideUnit(unit.GetId());
        return unit;
    }
    // Ticks until `seconds` more of game time have passed.
    void Run(double seconds) {
        // The margin absorbs the rounding error of summed ticks, which could otherwise cost one
        // tick too many.
        const double end = Now() + seconds;
        while (Now() < end - 1e-6)
            Tick();
    }
};

struct IncomeCase {
    const char* building;
    float perRound; // the shipped bank's money per 20 s, by the building's degree
};

// Lets the test framework print a case by its building instead of as raw bytes.
void PrintTo(const IncomeCase& c, std::ostream* out) {
    *out << c.building;
}

class BankIncome : public BuildingWork, public testing::WithParamInterface<IncomeCase> {};

TEST_P(BankIncome, PaysTheOwnerEveryPeriodByTheBuildingsDegree) {
    kaServerUnit& bank = Place(GetParam().building, *good, {100, 40});
    ASSERT_TRUE(Put(bank, "bank"));
    const float money = good->GetMoney();
    // One tenth of a second before the first round is due nothing has been paid; 0.2 s later the
    // whole sum arrives at once.
    Run(19.9);
    EXPECT_FLOAT_EQ(good->GetMoney(), money);
    Run(0.2);
    EXPECT_FLOAT_EQ(good->GetMoney(), money + GetParam().perRound);
    // While the building trains, the round due at 40 s passes without pay.
    bank.SetTraining(true);
    Run(20);
    EXPECT_FLOAT_EQ(good->GetMoney(), money + GetParam().perRound);
}

// The building's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Degrees, BankIncome,
                         testing::Values(IncomeCase{"Office", 0}, IncomeCase{"Bank", 100},
                                         IncomeCase{"Exchange", 200}, IncomeCase{"Treasury", 350}),
                         [](const auto& info) { return std::string(info.param.building); });

// The owner is looked up at each round: a building that changed hands feeds its new owner, also after the
// old one has left the game.
TEST_F(BuildingWork, ABuildingThatChangesHandsWorksForItsNewOwner) {
    kaServerUnit& bakery = Place("Bakery", *good, {100, 40});
    ASSERT_TRUE(Put(bakery, "cook"));
    const float goodFood = good->GetFood(), evilFood = evil->GetFood();
    server->ScheduleChangeUnit(static_cast<int32_t>(bakery.GetId()), evil->GetId());
    // The change takes effect before the round at 20 s, so the whole 10 food goes to the new owner
    // and none to the old.
    Run(20.1);
    ASSERT_EQ(bakery.GetOwner(), evil->GetId());
    EXPECT_FLOAT_EQ(good->GetFood(), goodFood);
    EXPECT_FLOAT_EQ(evil->GetFood(), evilFood + 10);

    ASSERT_TRUE(server->RemovePlayer(good));
    // The player is gone from the game, so the fixture's pointer must not be used again.
    good = nullptr;
    Run(20.1);
    EXPECT_FLOAT_EQ(evil->GetFood(), evilFood + 20);
}

TEST_F(BuildingWork, AHospitalsStaffHealTheWoundedInsideUpToTheirMaximum) {
    kaServerUnit& clinic = Place("Clinic", *good, {100, 40});
    PlaceInside("Nurse", clinic);
    kaServerUnit& hurt = PlaceInside("Soldier", clinic);
    kaServerUnit& scratched = PlaceInside("Soldier", clinic);
    const float maximum = hurt.GetTemplate()->hitPoints;
    hurt.SetHealth(50.5f);
    // Only 2 points short while a round gives 3, which tests the cap.
    scratched.SetHealth(maximum - 2);
    ASSERT_TRUE(Put(clinic, "heal"));
    Run(5.1); // the shipped nurse gives 3 a period in a clinic of degree 2
    EXPECT_FLOAT_EQ(hurt.GetHealth(), 53.5f);
    EXPECT_FLOAT_EQ(scratched.GetHealth(), maximum);
    Run(5.1);
    EXPECT_FLOAT_EQ(hurt.GetHealth(), 56.5f);
    // Both rounds are reported with their fractions, not rounded to whole points.
    EXPECT_EQ(Told(hurt, UnitAttribute::HitPoints), (std::vector<float>{53.5f, 56.5f}));
}

TEST_F(BuildingWork, AHospitalWithoutStaffHealsNobody) {
    kaServerUnit& clinic = Place("Clinic", *good, {100, 40});
    kaServerUnit& hurt = PlaceInside("Soldier", clinic);
    hurt.SetHealth(50);
    ASSERT_TRUE(Put(clinic, "heal"));
    Run(30);
    EXPECT_FLOAT_EQ(hurt.GetHealth(), 50);
}

TEST_F(BuildingWork, ATrainingCentreRaisesTheSpiritOfIdleUnitsAtTheirPrice) {
    kaServerUnit& academy = Place("Academy", *good, {100, 40});
    kaServerUnit& student = PlaceInside("Soldier", academy);
    kaServerUnit& whole = PlaceInside("Soldier", academy);
    // Spirit 60.2 goes to 60.7 and then 61.2, so the whole part first changes in the second round.
    // That round is charged its own share, 6 / 6 = 1, and nothing is added for the free round
    // before it.
    student.ChangeSpirit(60.2f, 0);
    whole.ChangeSpirit(100, 0);
    ASSERT_TRUE(Put(academy, "UniversalTC"));
    const float money = good->GetMoney();
    // The soldier learns 3 spirit a minute for 6 money a minute: 0.5 every 10 s, paid when its whole part
    // changes.
    Run(10.1);
    EXPECT_FLOAT_EQ(student.GetSpirit(), 60.7f);
    EXPECT_FLOAT_EQ(good->GetMoney(), money);
    Run(10);
    EXPECT_FLOAT_EQ(student.GetSpirit(), 61.2f);
    EXPECT_FLOAT_EQ(good->GetMoney(), money - 1);
    EXPECT_FLOAT_EQ(whole.GetSpirit(), 100);
    // A unit already at 100 is skipped altogether, without even a message.
    EXPECT_TRUE(Told(whole, UnitAttribute::Spirit).empty());
}

class Repair : public BuildingWork {
protected:
    // Runs after the members below are initialised, but before a test starts the influence. Each
    // round lasts 2 s and restores up to 20 points at 2 money a point.
    Repair() { Define(R"(<influence name="repair" type="repair" duration="2" amount1="20" money="2"/>)"); }

    // The declaration order counts: the builder is placed inside the house, and the maximum is
    // read from it.
    kaServerUnit& house = Place("House", *good, {100, 40});
    kaServerUnit& builder = PlaceInside("Builder", house);
    const float maximum = house.GetTemplate()->hitPoints;
};

TEST_F(Repair, RestoresWhatIsMissingForItsPriceAndEndsWhenTheBuildingIsWhole) {
    house.SetHealth(maximum - 30);
    good->SetMoney(1000);
    ASSERT_TRUE(Put(house, "repair"));
    Run(2.1);
    EXPECT_FLOAT_EQ(house.GetHealth(), maximum - 10);
    // The first round restores 20 of the 30 missing points for 40 money; the second restores the
    // last 10 for 20.
    EXPECT_FLOAT_EQ(good->GetMoney(), 960);
    EXPECT_EQ(builder.GetState(), StateRepairing);
    Run(2);
    EXPECT_FLOAT_EQ(house.GetHealth(), maximum);
    EXPECT_FLOAT_EQ(good->GetMoney(), 940);
    // A whole building does not end the work by itself; that takes one more round, which is free.
    EXPECT_TRUE(house.HasInfluence("repair"));
    Run(2); // finds nothing missing
    EXPECT_FALSE(house.HasInfluence("repair"));
    EXPECT_EQ(builder.GetState(), StateIdle);
    EXPECT_FLOAT_EQ(good->GetMoney(), 940);
    // The closing round reports the health once more, hence the maximum twice.
    EXPECT_EQ(Told(house, UnitAttribute::HitPoints), (std::vector<float>{maximum - 10, maximum, maximum}));
    EXPECT_EQ(good->Of(PackUnitCancel).size(), 1u);
}

TEST_F(Repair, EndsAtOnceWhenTheOwnerCannotPayTheRound) {
    house.SetHealth(maximum - 30);
    // One short of the 40 that the first round costs; the round is not done in part, and nothing
    // is charged.
    good->SetMoney(39);
    ASSERT_TRUE(Put(house, "repair"));
    Run(2.1);
    EXPECT_FLOAT_EQ(house.GetHealth(), maximum - 30);
    EXPECT_FLOAT_EQ(good->GetMoney(), 39);
    EXPECT_FALSE(house.HasInfluence("repair"));
    EXPECT_EQ(builder.GetState(), StateIdle);
}

} // namespace
} // namespace Tests
