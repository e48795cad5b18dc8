/*
 * Checks how players driven by the map's objects are seated, given units, and written and read
 * back. The fixture builds a server on one map, fills slots 0 and 1 by hand and lets the level
 * start seat the rest. Tests then fire spawn and side-change events directly at a side, or turn
 * the clock and the server together with Tick. Results are read through unit positions, since the
 * map's zones do not overlap where units are counted, and through the home area that a side keeps
 * for each unit id.
 */
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Support/Simulation/SimulationTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Tests {
namespace {

// The level of the small map whose zones hold three scripted sides: bot 2 (good), 3 (neutral) and 4
// (evil), after the population in slot 0 and a plain good player in slot 1.
class ScriptedSide : public SimulationTest {
protected:
    // Game seconds per step, so ten ticks make a second and the five-second idle limit falls at
    // about 50 ticks.
    static constexpr double kTickSeconds = 0.1;

    // The order matters: the random seed comes before anything can draw from it, and both
    // hand-made players are seated before StartLevel adds the scripted ones. A failed assertion
    // here keeps the test body from running, so tests may use guards without a null check.
    void SetUp() override {
        svrRandom::Seed(1);
        ASSERT_TRUE(MakeServer("sides.xml"));
        ASSERT_TRUE(server->PutPlayer(std::make_unique<svrAIPlayer>(*server, 0, true)));
        ASSERT_TRUE(server->PutPlayer(std::make_unique<svrPlayer>(*server, 1, SideGood)));
        ASSERT_TRUE(server->StartLevel());
        ASSERT_TRUE(server->StartGame());
        guards = Side(2);
        ASSERT_NE(guards, nullptr);
    }
    // Null for an empty slot and also for a player of another class, because the cast is checked
    // at run time.
    svrDummyPlayer* Side(uint32_t slot) const { return dynamic_cast<svrDummyPlayer*>(server->GetSlot(slot)); }
    void Tick(uint32_t ticks) {
        // The clock moves first, so that each server tick sees 0.1 s of new time.
        for (uint32_t i = 0; i < ticks; ++i) {
            Advance(kTickSeconds);
            server->Tick();
        }
    }
    // The side's units inside the rectangle.
    std::vector<kaServerUnit*> UnitsIn(const svrPlayer& player, UnitCell a, UnitCell b) const {
        // Both corners belong to the rectangle, so passing the same cell twice asks for that one
        // cell. The pointers are borrowed from the player and the order is that of its unit table.
        std::vector<kaServerUnit*> found;
        for (const auto& [id, unit] : player.GetUnits()) {
            const UnitCell c = unit->GetCell();
            if (c.x >= a.x && c.x <= b.x && c.y >= a.y && c.y <= b.y)
                found.push_back(unit);
        }
        return found;
    }

    // Borrowed from the server, which took ownership of its players; set once the level has
    // started.
    svrDummyPlayer* guards = nullptr;
};

TEST_F(ScriptedSide, TheLevelStartSeatsOneSidePerBotValueOnTheSideOfItsFirstObject) {
    struct Seat {
        uint32_t slot;
        int32_t bot;
        uint8_t side;
    };
    // In this map slot and bot value agree, so one number serves both, while the side differs in
    // each row.
    for (const Seat seat : {Seat{2, 2, SideGood}, Seat{3, 3, SideNeutral}, Seat{4, 4, SideEvil}}) {
        const svrDummyPlayer* side = Side(seat.slot);
        ASSERT_NE(side, nullptr) << "slot " << seat.slot;
        EXPECT_EQ(side->GetBotId(), seat.bot);
        EXPECT_EQ(side->GetSide(), seat.side);
        EXPECT_EQ(side->GetPlayerType(), static_cast<uint32_t>(PlayerType::Scripted));
    }
    // No further side was seated after the three, although one object spells its bot value
    // differently.
    EXPECT_EQ(server->GetSlot(5), nullptr);
}

// "Stray" says bot " 2", which seats the side but is not the side's own reading; "Late" puts its
// widow zone after its colour, where it is read as a unit entry of a template that does not exist.
TEST_F(ScriptedSide, ItsObjectsGiveItUnitsWithAHomeAndSetItsWidowZoneAndColour) {
    EXPECT_EQ(UnitsIn(*guards, {4, 4}, {14, 14}).size(), 2u);
    // This soldier stands on (12, 30), away from the others of its side.
    ASSERT_EQ(UnitsIn(*guards, {12, 30}, {12, 30}).size(), 1u) << "the exact soldier";
    EXPECT_EQ(UnitsIn(*guards, {4, 44}, {14, 54}).size(), 1u);
    // The zones above account for 2 + 1 + 1 = 4 units, so any extra unit made elsewhere shows up
    // here.
    EXPECT_EQ(guards->GetUnits().size(), 4u) << "nothing from Reserve, Stray or Late";
    for (const auto& [id, unit] : guards->GetUnits()) {
        ASSERT_NE(guards->FindHomeArea(id), nullptr);
        EXPECT_TRUE(unit->IsAggressive());
    }
    // The home is a rectangle apart from the place of creation: y = 30 lies beyond the home's last
    // row, 14. The idle test below relies on this unit starting outside its home.
    const HomeArea& exact =
        *guards->FindHomeArea(static_cast<int32_t>(UnitsIn(*guards, {12, 30}, {12, 30})[0]->GetId()));
    EXPECT_EQ(exact.a, (UnitCell{4, 4}));
    EXPECT_EQ(exact.b, (UnitCell{14, 14}));
    UnitCell a, b;
    guards->GetWidowZone(a, b);
    EXPECT_EQ(a, (UnitCell{4, 4}));
    EXPECT_EQ(b, (UnitCell{14, 14}));
    EXPECT_EQ(guards->GetColor(), 0x112233u);
}

TEST_F(ScriptedSide, AWalkGroupsCiviliansBelongToThePopulationAndRoamItsRoad) {
    const svrPlayer& population = *server->GetSlot(0);
    // Looked up under slot 0, although the walk group is set up through the neutral side's
    // objects.
    const auto crowd = UnitsIn(population, {40, 44}, {50, 54});
    ASSERT_EQ(crowd.size(), 2u);
    uint32_t walk = 0;
    ASSERT_TRUE(server->GetMap()->FindRoadNetwork("walk", walk));
    for (kaServerUnit* unit : crowd) {
        auto* walker = dynamic_cast<kaServerCivilianUnit*>(unit);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->GetRoadNetwork(), walk);
        EXPECT_EQ(Side(3)->FindHomeArea(static_cast<int32_t>(unit->GetId())), nullptr);
    }
    // The neutral side stays seated without owning a unit or keeping a home for the civilians.
    EXPECT_TRUE(Side(3)->GetUnits().empty());
}

TEST_F(ScriptedSide, AnEventMakesItsObjectsUnitsEachTimeItFires) {
    EXPECT_TRUE(UnitsIn(*guards, {40, 4}, {50, 14}).empty());
    // With the second argument false the empty rectangle is not used as a home.
    guards->OnSpawnEvent("reinforce", false, {}, {}, false, false);
    EXPECT_EQ(UnitsIn(*guards, {40, 4}, {50, 14}).size(), 2u);
    // The given rectangle becomes the home of the new units, and the last argument sends them
    // there attacking. They are still created in the object's own zone, so the same search finds
    // old and new together.
    guards->OnSpawnEvent("reinforce", true, {40, 20}, {50, 22}, false, true);
    const auto reserve = UnitsIn(*guards, {40, 4}, {50, 14});
    ASSERT_EQ(reserve.size(), 4u);
    // Both counts must be 2 of 4: the first pair keeps its home and its orders when the event
    // fires again.
    uint32_t rehomed = 0, sent = 0;
    for (kaServerUnit* unit : reserve) {
        const HomeArea& home = *guards->FindHomeArea(static_cast<int32_t>(unit->GetId()));
        rehomed += home.a == UnitCell{40, 20} && home.b == UnitCell{50, 22} ? 1 : 0;
        sent += unit->GetCurrentCommandType() == UnitCommandType::WalkAttack ? 1 : 0;
    }
    EXPECT_EQ(rehomed, 2u);
    EXPECT_EQ(sent, 2u) << "the new units attack-move into the area";
    guards->OnSpawnEvent("nothing waits for this", false, {}, {}, false, false);
    // An unknown event name adds nothing: 4 units from the start and 2 from each firing make 8.
    EXPECT_EQ(guards->GetUnits().size(), 8u);
}

TEST_F(ScriptedSide, AnEventObjectOneCellWideMakesNothing) {
    svrDummyPlayer& gang = *Side(4);
    // Compared with the count before the event, as this side already has a unit of its own.
    const size_t before = gang.GetUnits().size();
    gang.OnSpawnEvent("squeeze", false, {}, {}, false, false);
    EXPECT_EQ(gang.GetUnits().size(), before);
}

TEST_F(ScriptedSide, AChangeSideEventHandsOnlyItsObjectsUnitsToThePlayer) {
    // The id is kept because the unit leaves the guards' table, after which it can be found
    // through the server alone.
    const int32_t deserter = static_cast<int32_t>(UnitsIn(*guards, {4, 44}, {14, 54})[0]->GetId());
    guards->OnChangeSideEvent("defect", 1);
    // The new owner is checked after two ticks rather than straight after the event.
    Tick(2);
    EXPECT_EQ(server->GetUnit(deserter)->GetOwner(), 1u);
    EXPECT_EQ(guards->GetUnits().size(), 3u);
    // The home goes with the unit, so the old side can no longer send it back.
    EXPECT_EQ(guards->FindHomeArea(deserter), nullptr);
}

TEST_F(ScriptedSide, AUnitIdleOutsideItsHomeForFiveSecondsIsSentBackOnce) {
    kaServerUnit& guard = *UnitsIn(*guards, {12, 30}, {12, 30})[0];
    // 49 ticks are 4.9 s, just short of the limit, and the timer must have counted nearly all of
    // it.
    Tick(49);
    EXPECT_EQ(guard.GetCell(), (UnitCell{12, 30})) << "not yet";
    ASSERT_TRUE(guards->FindHomeArea(static_cast<int32_t>(guard.GetId()))->idleTimer > 4.8f);
    // Another 30 s cover the last tenth of the wait and the walk home.
    Tick(300);
    const UnitCell home = guard.GetCell();
    EXPECT_TRUE(home.x >= 4 && home.x <= 14 && home.y >= 4 && home.y <= 14);
}

TEST_F(ScriptedSide, ItsRecordReadsBackWithItsTablesAndHomes) {
    // Adds two units made by an event, so the record holds more than the level start gave.
    guards->OnSpawnEvent("reinforce", false, {}, {}, false, false);
    MemoryStream out;
    guards->Serialize(out);
    // The loading tag builds a player without the usual slot and side; Serialize fills it. The
    // same method writes or reads depending on the stream it gets.
    svrDummyPlayer read(*server, svrPlayer::ForLoading{});
    MemoryStream in(out.Bytes());
    read.Serialize(in);
    EXPECT_EQ(in.Left(), 0u);
    EXPECT_EQ(read.GetBotId(), 2);
    ASSERT_EQ(read.GetUnits().size(), guards->GetUnits().size());
    for (const auto& [id, unit] : guards->GetUnits()) {
        const HomeArea* home = read.FindHomeArea(id);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->a, guards->FindHomeArea(id)->a);
        EXPECT_EQ(home->changeSideEvent, guards->FindHomeArea(id)->changeSideEvent);
    }
    MemoryStream again;
    read.Serialize(again);
    // Writing the copy again compares the fields that have no getter here, including their order.
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

// The gang's record ends with its one home: i32 unit id, f32, bool, four i16 and an empty text.
TEST_F(ScriptedSide, AHomeOfAUnitThatIsNotTheSidesFailsTheRead) {
    svrDummyPlayer& gang = *Side(4);
    // With a single unit there is a single home, so the offset from the end lands on its id.
    ASSERT_EQ(gang.GetUnits().size(), 1u);
    MemoryStream out;
    gang.Serialize(out);
    std::vector<uint8_t> bytes = out.Bytes();
    // These add up to 21 bytes, and an event name in the text would make the home longer.
    constexpr size_t kHomeBytes = 4 + 4 + 1 + 8 + 4;
    // A real unit of the same server, but in slot 2, so the failure is about ownership and not
    // about an unknown id.
    const uint32_t guard = guards->GetUnits().begin()->second->GetId();
    std::memcpy(bytes.data() + bytes.size() - kHomeBytes, &guard, sizeof guard);
    svrDummyPlayer read(*server, svrPlayer::ForLoading{});
    MemoryStream in(bytes);
    EXPECT_THROW(read.Serialize(in), wkStreamExceptionReport);
    EXPECT_EQ(in.GetErrorText(), "Cannot find unit, maybe savegame file or other game data is invalid");
}

} // namespace
} // namespace Tests
