// The client unit's own rules, on the real engine and the test map: its model, how the model follows
// the cell, its turning, its animation speed, its flags and its production queue.
#include "ClientUnitFixture.h"
#include "Engine/Api/wkIEntity.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFrame = 0.05f; // seconds
constexpr UnitCell kOpenGround = {60, 60};

// Templates that the shipped catalogue has no need of: a slow turner with the fast half-turn, a walker
// on a building's model, a rider whose turret model is missing, a unit without a model, an aircraft, a car
// with a turret.
constexpr const char* kOddTemplates = R"(<root>
    <unit name="SlowTurner" id="900"><model name="soldier"/><rotateangle value="1"/>
        <speed><walk value="12"/><run value="28"/><rotation value="30"/></speed></unit>
    <unit name="WalkingHouse" id="901"><model name="cottage"/>
        <speed><walk value="12"/><run value="28"/></speed></unit>
    <unit name="LostRider" id="902"><model name="watch_car"/><turret name="no_such_turret" speed="1"/>
        <base type="Vehicle" cat="Car"/></unit>
    <unit name="Nobody" id="903"><model name="no_such_model"/></unit>
    <unit name="Turreted" id="905"><model name="watch_car"/><turret name="soldier" y="5" speed="60"/>
        <base type="Vehicle" cat="Car"/></unit>
    <unit name="Kite" id="904"><model name="watch_car"/><height_fix value="30"/>
        <base type="Vehicle" cat="Airborne"/></unit>
</root>)";

class ClientUnit : public Tests::ClientUnitFixture {
protected:
    void SetUp() override {
        ClientUnitFixture::SetUp();
        ASSERT_TRUE(odd.LoadFromText(kOddTemplates, "odd units"));
    }

    std::unique_ptr<kaRenderableUnit> MakeOdd(const std::string& name, UnitCell cell) {
        auto unit = std::make_unique<kaRenderableUnit>(odd.FindByName(name, false), core.get(), nullptr);
        unit->SetCellPoint(cell);
        unit->SetMap(world->GetMap());
        return unit;
    }

    // Frames until the unit rests, at most `seconds`.
    static void RunUntilIdle(kaRenderableUnit& unit, float seconds) {
        for (float t = 0; t < seconds && unit.GetState() != StateIdle; t += kFrame)
            unit.Update(kFrame);
    }

    static float Yaw(const kaRenderableUnit& unit) { return unit.GetModel()->GetYaw(); }

    kaUnitTemplateManager odd{nullptr};
};

TEST_F(ClientUnit, AMissingModelFailsTheConstructionWithOneLogLineAndAMissingTurretLeavesNoRider) {
    Tests::LogCapture log;
    EXPECT_THROW(MakeOdd("Nobody", kOpenGround), kaMissingModelError);
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to load model for unit type 'no_such_model'"}).size(), 1u);

    auto car = MakeOdd("LostRider", kOpenGround);
    EXPECT_EQ(car->GetRider(), nullptr);
    EXPECT_NE(car->GetModel(), nullptr);
}

TEST_F(ClientUnit, AWalkingModelGoesOnWalkingToANearCellAndJumpsToAFarOne) {
    auto unit = Make("Soldier", kOpenGround);
    unit->StartPath(2, false);
    EXPECT_EQ(ModelOf(*unit).clips.back(), "walk");
    const wkPoint3 before = unit->GetEntityPosition();
    unit->SetCellPoint({111, 60}); // 50 cells away
    EXPECT_FLOAT_EQ(unit->GetEntityPosition().x, before.x);
    unit->SetCellPoint({162, 60}); // 51 cells on
    EXPECT_FLOAT_EQ(unit->GetEntityPosition().x, 162 * kWorldUnitsPerCell + std::fmod(before.x, 10.0f));
}

// A unit that backs away, slowly, faces away from its way.
TEST_F(ClientUnit, AWalkerFacesAlongItsWayAndASlowMoverFacesBack) {
    for (const bool slow : {false, true}) {
        auto unit = Make("Soldier", kOpenGround);
        unit->SetSlowMove(slow);
        for (int step = 0; step < 3; ++step)
            unit->StartPath(2, false); // towards +x
        for (int frame = 0; frame < 10; ++frame)
            unit->Update(kFrame);
        ASSERT_EQ(unit->GetState(), StateWalking) << slow;
        EXPECT_FLOAT_EQ(unit->GetAngle(), slow ? kPi / 2 : 3 * kPi / 2) << slow;
    }
}

TEST_F(ClientUnit, AHaltStandsTheUnitStillAndKeepsItsSpeed) {
    auto unit = Make("Soldier", kOpenGround);
    unit->StartPath(2, false);
    unit->StartPath(2, false);
    unit->Update(kFrame);
    const float speed = unit->GetSpeed();
    ASSERT_GT(speed, 0.0f);
    unit->Halt();
    EXPECT_EQ(unit->GetState(), StateIdle);
    EXPECT_FLOAT_EQ(unit->GetSpeed(), speed);
}

TEST_F(ClientUnit, TheAnimationSpeedFollowsTheWalkSpeedAndTheSpeedFactor) {
    struct Case {
        void (kaRenderableUnit::*set)(float);
        float value;
        float speed;
    };
    const Case cases[] = {
        {&kaRenderableUnit::SetSpeedFactor, 1.0f, 1.0f},
        {&kaRenderableUnit::SetSpeedFactor, 2.0f, 1.04f},
        {&kaRenderableUnit::SetWalkSpeed, 15.0f, 1.0f},
        {&kaRenderableUnit::SetWalkSpeed, 20.0f, 1.1f},
    };
    for (const Case& c : cases) {
        auto unit = Make("Soldier", kOpenGround);
        unit->GetModel()->SetAnimationSpeed(0.5f);
        (unit.get()->*c.set)(c.value);
        EXPECT_FLOAT_EQ(unit->GetModel()->GetAnimationSpeed(), c.speed) << c.value;
    }
    auto unit = Make("Soldier", kOpenGround);
    unit->GetModel()->SetAnimationSpeed(0.5f);
    unit->SetWalkSpeed(0);
    EXPECT_FLOAT_EQ(unit->GetModel()->GetAnimationSpeed(), 0.5f);
}

TEST_F(ClientUnit, ANewUnitPlaysItsRandomIdleOnItsFirstFrame) {
    auto unit = Make("Soldier", kOpenGround);
    unit->Update(kFrame);
    const auto& clips = ModelOf(*unit).clips;
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0], "idle");
    EXPECT_EQ(clips[1], "once:random");
    unit->Update(kFrame);
    EXPECT_EQ(clips.size(), 2u);
}

// A walker on a building's model used to skip the stop at the end of its path: a walk then never
// ended, and a run stepped on for ever inside one update. The walk comes first, so that the fault
// shows as a failure before the run could hang.
TEST_F(ClientUnit, AUnitOnABuildingsModelStopsAtTheEndOfAWalkAndOfARun) {
    for (const bool running : {false, true}) {
        auto unit = MakeOdd("WalkingHouse", kOpenGround);
        unit->StartPath(6, running);
        unit->StartPath(6, running);
        RunUntilIdle(*unit, 5.0f);
        ASSERT_EQ(unit->GetState(), StateIdle) << (running ? "run" : "walk");
        EXPECT_EQ(unit->GetCell(), (UnitCell{58, 60}));
        EXPECT_FLOAT_EQ(unit->GetSpeed(), 0.0f);
    }
}

// The fast half-turn outruns the template's own rate; snapping at the slower rate would step over the
// target yaw and spin on.
TEST_F(ClientUnit, ASlowTurnerTurnsFastAboutAndComesToRestOnItsTargetYaw) {
    auto unit = MakeOdd("SlowTurner", kOpenGround);
    unit->SetAngle(2 * kPi / 3);
    unit->Update(0.1f);
    EXPECT_NEAR(Yaw(*unit), 0.5811947f, 1e-5f);
    for (int i = 0; i < 10; ++i)
        unit->Update(0.1f);
    EXPECT_FLOAT_EQ(Yaw(*unit), 2 * kPi / 3);

    unit->SetAngle(2 * kPi / 3 + kPi / 3); // 60 degrees: the template's own 30 degrees a second
    unit->Update(0.1f);
    EXPECT_NEAR(Yaw(*unit), 2 * kPi / 3 + 0.1f * kPi / 6, 1e-5f);
}

// The turret turns at its own speed the shorter way, slows to a third within 0.2 rad of its aim and
// rides on the body at the turret offset.
TEST_F(ClientUnit, ATurretTurnsTowardsItsAimAndSlowsDownNearIt) {
    auto car = MakeOdd("Turreted", kOpenGround);
    wkIEntity* turret = car->GetRider();
    ASSERT_NE(turret, nullptr);
    const wkPoint3 body = car->GetEntityPosition();
    EXPECT_FLOAT_EQ(turret->GetPosition().y, body.y + 5.0f);
    const float speed = kPi / 3; // 60 degrees a second
    const wkPoint3 west = {body.x - 100, 0, body.z};
    ASSERT_TRUE(car->TurnTurretTowards(west, false));
    car->Update(0.5f);
    EXPECT_NEAR(turret->GetYaw(), 0.5f * speed, 1e-5f);
    EXPECT_FLOAT_EQ(Yaw(*car), 0.0f); // the body stays

    turret->SetYaw(kPi / 2 - 0.1f);
    ASSERT_TRUE(car->TurnTurretTowards(west, false));
    car->Update(0.1f);
    EXPECT_NEAR(turret->GetYaw(), kPi / 2 - 0.1f + 0.1f * speed / 3, 1e-5f);
    for (int i = 0; i < 20; ++i)
        car->Update(0.1f);
    EXPECT_FLOAT_EQ(turret->GetYaw(), kPi / 2);
    EXPECT_FALSE(car->TurnTurretTowards(west, false));
}

TEST_F(ClientUnit, AnAircraftClimbsToItsFlyingHeightAndLandsOnTheGround) {
    auto kite = MakeOdd("Kite", kOpenGround);
    EXPECT_FLOAT_EQ(kite->GetEntityPosition().y, 30.0f);
    kite->SetLanded(true);
    kite->Update(1.5f);
    EXPECT_FLOAT_EQ(kite->GetEntityPosition().y, 15.0f);
    kite->Update(3.0f);
    EXPECT_FLOAT_EQ(kite->GetEntityPosition().y, 0.0f);
    kite->SetLanded(false);
    kite->Update(1.0f);
    EXPECT_FLOAT_EQ(kite->GetEntityPosition().y, 10.0f);
}

TEST_F(ClientUnit, ProductionProgressRunsToItsEndAndThenDropsToNothing) {
    auto unit = Make("Soldier", kOpenGround);
    unit->progressDuration = 1.0f;
    unit->Update(0.75f);
    EXPECT_FLOAT_EQ(unit->progressFraction, 0.75f);
    unit->Update(0.5f);
    EXPECT_FLOAT_EQ(unit->progressFraction, 0.0f);
    EXPECT_FLOAT_EQ(unit->progressDuration, 0.0f);
}

TEST_F(ClientUnit, DisplayFlagsHoldSixteenBitsAndRefuseTheSeventeenth) {
    auto unit = Make("Soldier", kOpenGround);
    unit->SetVisualFlag(2, true);
    unit->SetVisualFlag(15, true);
    try {
        unit->SetVisualFlag(16, true);
        ADD_FAILURE() << "bit 16 was taken";
    } catch (const std::out_of_range& refused) {
        EXPECT_STREQ(refused.what(), "invalid bitset<N> position");
    }
    EXPECT_THROW(unit->HasVisualFlag(16), std::out_of_range);
    EXPECT_TRUE(unit->HasVisualFlag(2));
    EXPECT_TRUE(unit->HasVisualFlag(15));
    EXPECT_FALSE(unit->HasVisualFlag(0));
}

TEST_F(ClientUnit, AQueueEntryIsRemovedByItsIdAndTheOthersMoveUp) {
    auto unit = Make("Soldier", kOpenGround);
    for (uint32_t id : {7u, 8u, 9u})
        unit->productionQueue.PushBack({id, 1});
    EXPECT_EQ(unit->RemoveQueueEntry(4), -1);
    EXPECT_EQ(unit->RemoveQueueEntry(8), 1);
    ASSERT_EQ(unit->productionQueue.GetCount(), 2u);
    EXPECT_EQ(unit->productionQueue[1].id, 9u);
}

} // namespace
