// A busy game saved through the wire at many ticks: every file loads, writes itself again byte for byte,
// and resumes for its client with the view, groups, fog, timers, objectives and hints it was saved with.
#include "Game/Server/Script/svrScriptManager.h"
#include "SavedGameFixture.h"

#include <algorithm>
#include <cstring>

namespace Tests {
namespace {

// Adds a choice of three unit ids to the fixture; both tests below build their client's view from
// it.
class BusyGame : public SavedGameTest {
protected:
    // Two of the host's units and its last one.
    std::vector<uint32_t> Selected() const {
        // Iterators are taken straight from the container, so the host must own units by now: call
        // this after MakeBusy. With fewer than three units an id would repeat.
        const auto& units = Host().GetUnits();
        std::vector<uint32_t> ids;
        for (auto at : {units.begin(), std::next(units.begin()), std::prev(units.end())})
            ids.push_back(static_cast<uint32_t>(at->first));
        return ids;
    }
};

// WalkTo to Land.
constexpr uint32_t kCommandTypes = 23;

// Every cell of a side's seen areas, in index order.
std::vector<uint8_t> Fog(const FOWVisitedAreas& areas) {
    // The size_t operand makes the multiplication run in size_t, so row length times row count is
    // not cut to a narrower type.
    std::vector<uint8_t> cells(size_t{areas.GetRowLength()} * areas.GetRowCount());
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = areas.GetByIndex(static_cast<uint32_t>(i));
    return cells;
}

// The cells that a PackFogOfWar carries: its runs unpacked.
std::vector<uint8_t> FogCells(kaNetPacket packet) {
    // Reading moves a cursor, so the three leading fields have to be read past before the run
    // length can be reached. The packet came by value, which leaves the caller's copy unread.
    packet.ReadU8();
    packet.ReadU32();
    packet.ReadU32();
    std::vector<uint8_t> cells;
    // The u32 counts bytes, two to a run: value, then repeat count. Four bytes 0, 3, 1, 2 unpack
    // to 0 0 0 1 1. Stopping below 2 keeps the unsigned counter from wrapping on an odd length.
    for (uint32_t left = packet.ReadU32(); left >= 2; left -= 2) {
        // The value gets its own statement because C++ does not fix the order in which call
        // arguments are evaluated, and it precedes the count in the packet.
        const uint8_t value = packet.ReadU8();
        cells.insert(cells.end(), packet.ReadU8(), value);
    }
    return cells;
}

// The saved view's camera and groups as the client sent them.
SavedView ViewOf(const std::vector<uint32_t>& selected) {
    SavedView view;
    view.selection = selected;
    // Needs at least two ids. For ids 3, 5 and 9, group 1 holds 3 and 5, and group 4 holds 9.
    view.groups = {{1, {selected.begin(), selected.begin() + 2}}, {4, {selected.back()}}};
    return view;
}

// Makes all eight saves in one running game first, then loads them one after another and compares
// what each writes with its file.
TEST_F(BusyGame, EverySavedTickLoadsAndWritesTheSameBytesAgain) {
    TestClient& anna = Play();
    MakeBusy(anna, AddEnemy());
    const std::vector<uint32_t> selected = Selected();
    std::vector<std::string> names;
    for (int tick : {1, 4, 9, 17, 30, 55, 90, 140}) {
        // The list gives gaps between saves, not absolute ticks. After the first round one tick is
        // taken off for the one in which the previous save was made: 1, then 3, 8, 16 and so on.
        Tick(tick - static_cast<int>(names.empty() ? 0 : 1));
        const kaServerUnit* keeper = Server().GetUnit(queueKeeper);
        ASSERT_NE(keeper, nullptr);
        // A full count shows that no order has finished or been dropped: the patrol still runs and
        // the other 22 wait behind it.
        EXPECT_EQ(keeper->GetCommandCount(), kCommandTypes) << "an order of every type at tick " << Ticks();
        EXPECT_EQ(keeper->GetCurrentCommandType(), UnitCommandType::Patrol);
        names.push_back("tick" + std::to_string(Ticks()) + ".sav");
        RequestSave(anna, names.back(), ViewOf(selected));
        ASSERT_EQ(anna.Last(PackSaveFinished).ReadU8(), 0) << names.back();
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = ReadFile(SavePath(name));
        // Guards the header comparison, which reads eight bytes of the file, and the unsigned
        // subtraction of sizes further down.
        ASSERT_GT(file.size(), kSavedGameHeader.size());
        EXPECT_TRUE(std::equal(kSavedGameHeader.begin(), kSavedGameHeader.end(), file.begin()));
        Resume(name);
        // Loaded directly, with no client joining and no tick before Body, so nothing can change
        // the state between reading and writing.
        ASSERT_TRUE(Server().LoadGame(name));
        const std::vector<uint8_t> again = Body();
        ASSERT_EQ(again.size(), file.size() - kSavedGameHeader.size());
        // The 8 skips the header. This form of mismatch is bounded by the first range alone, so
        // the sizes have to be equal before it runs.
        const auto differs = std::mismatch(again.begin(), again.end(), file.begin() + 8);
        EXPECT_EQ(differs.first, again.end())
            << "first differing byte at " << (differs.first - again.begin());
    }
}

TEST_F(BusyGame, AResumedGameGivesItsClientBackWhatItHadAndPlaysOn) {
    TestClient& anna = Play();
    MakeBusy(anna, AddEnemy());
    Tick(20);
    const std::vector<uint32_t> selected = Selected();
    const SavedView view = ViewOf(selected);
    const size_t units = Server().GetUnits().size();
    RequestSave(anna, "resume.sav", view);
    ASSERT_EQ(anna.Last(PackSaveFinished).ReadU8(), 0);

    Resume("resume.sav");
    TestClient& back = Join("Anna");
    ASSERT_EQ(back.Count(PackStartLevel), 1u);
    EXPECT_EQ(back.Last(PackStartLevel).ReadU8(), 1);
    // The floats are read in the order they were sent and compared exactly, so even 0.9f must
    // return as the same float.
    kaNetPacket camera = back.Last(PackCameraPosition);
    for (float value : view.camera)
        EXPECT_EQ(camera.ReadFloat(), value);
    // The loaded areas are the saved ones: EverySavedTickLoadsAndWritesTheSameBytesAgain.
    const std::vector<uint8_t> fog = Fog(Host().GetVisitedAreas());
    // An all-zero map would let the comparison below pass without proving anything.
    EXPECT_NE(std::count(fog.begin(), fog.end(), 0), static_cast<long>(fog.size())) << "the host had seen";
    ASSERT_EQ(back.Count(PackFogOfWar), 1u);
    EXPECT_EQ(FogCells(back.Last(PackFogOfWar)), fog);
    // The packet starts with the selection, as a count and its ids; the number of groups follows.
    kaNetPacket groups = back.Last(PackControlGroups);
    ASSERT_EQ(groups.ReadU32(), selected.size());
    for (uint32_t id : selected)
        EXPECT_EQ(groups.ReadU32(), id);
    EXPECT_EQ(groups.ReadU32(), 2u);
    // The two timers, the two objectives (the first in its changed state), the six item slots.
    EXPECT_EQ(back.Count(PackPlayerTimer), 2u);
    ASSERT_EQ(back.Count(PackObjectiveAdd), 2u);
    // The second byte is the objective's state: 2 here, where a fresh objective in the drill test
    // below has 0.
    kaNetPacket first = back.Of(PackObjectiveAdd)[0].Packet();
    EXPECT_EQ(first.ReadU8(), 1);
    EXPECT_EQ(first.ReadU8(), 2);
    EXPECT_EQ(first.ReadU32(), 101u);
    EXPECT_EQ(back.Count(PackItemSlotFilled), 6u);
    EXPECT_EQ(Server().GetUnits().size(), units);
    EXPECT_EQ(Server().GetUnit(queueKeeper)->GetCommandCount(), kCommandTypes);
    // The game came back busy: orders under way, influences on units, a building at work, civilians.
    uint32_t ordered = 0, influenced = 0, producing = 0, civilians = 0;
    for (const auto& [id, unit] : Server().GetUnits()) {
        ordered += unit->GetCommandCount() > 0;
        influenced += unit->GetInfluenceCount() > 0;
        producing += unit->GetProduction().GetCount() > 0;
        civilians += unit->GetUnitClass() == ServerUnitClass::Civilian;
    }
    EXPECT_GT(ordered, 5u);
    EXPECT_GT(influenced, 5u);
    EXPECT_EQ(producing, 1u);
    EXPECT_GT(civilians, 0u);
    // Registering a name that already exists yields its index, so the check does not depend on the
    // order of variables.
    EXPECT_EQ(g_scriptManager.VariableGet(g_scriptManager.VariableRegister("saved_var")), "seven");

    // Drops what the join delivered, so the hints and ticks counted below arrived after it.
    back.Forget();
    StartGame();
    ASSERT_TRUE(Server().IsGameRunning());
    std::vector<uint32_t> hints;
    for (const ReceivedPacket& message : back.Of(PackMessage))
        hints.push_back(message.Packet().ReadU32());
    EXPECT_EQ(hints, (std::vector<uint32_t>{301, 302}));
    const double before = Server().GetGameTimer().GetTotal();
    Tick(50);
    EXPECT_GT(Server().GetGameTimer().GetTotal(), before + 4.0);
    EXPECT_GT(back.Count(PackTick), 40u);
    EXPECT_TRUE(back.IsConnected());
}

// The test map's drill on Shift and keypad 5: an objective, a ten-minute clock and a hint that stays
// open, given once. A game saved with them gives all three back.
using TestMapDrill = SavedGameTest;

TEST_F(TestMapDrill, ItsObjectiveClockAndOpenHintComeBackWithASavedGame) {
    TestClient& anna = Play();
    Tick(3);
    ASSERT_EQ(anna.Last(PackRequestClientEvents).ReadU8(), 1) << "the script asks for the keys";
    constexpr uint8_t kKeypad5 = 11;
    // The second press must add nothing: the counts of one objective and one message below depend
    // on it.
    for (int press = 0; press < 2; ++press) {
        kaNetPacket event;
        event.Begin(PackClientEvent);
        event.WriteU8(kKeypad5);
        event.WriteU32(0xFFFFFFFFu);
        anna.Send(event);
        Tick();
    }
    // Collects the seconds left from timer packets whose last field is 0 and skips the others.
    // Each field must be read in turn to get there.
    const auto scriptTimers = [](TestClient& client) {
        std::vector<uint32_t> seconds;
        for (const ReceivedPacket& received : client.Of(PackPlayerTimer)) {
            kaNetPacket timer = received.Packet();
            timer.ReadU8();
            const uint32_t left = timer.ReadU32();
            timer.ReadU32();
            if (timer.ReadU32() == 0)
                seconds.push_back(left);
        }
        return seconds;
    };
    ASSERT_EQ(anna.Count(PackObjectiveAdd), 1u);
    kaNetPacket objective = anna.Last(PackObjectiveAdd);
    EXPECT_EQ(objective.ReadU8(), 1) << "primary";
    EXPECT_EQ(objective.ReadU8(), 0) << "not done";
    EXPECT_EQ(objective.ReadU32(), 60901u);
    EXPECT_EQ(scriptTimers(anna), std::vector<uint32_t>{600});
    ASSERT_EQ(anna.Count(PackMessage), 1u);
    EXPECT_EQ(anna.Last(PackMessage).ReadU32(), 60903u);

    // The client reports the hint as still open before the save, so that the saved game can bring
    // it back.
    SendActiveHints(anna, {60903});
    Tick(30);
    RequestSave(anna, "drill.sav");
    ASSERT_EQ(anna.Last(PackSaveFinished).ReadU8(), 0);
    Resume("drill.sav");
    TestClient& back = Join("Anna");
    ASSERT_EQ(back.Count(PackObjectiveAdd), 1u);
    kaNetPacket resumed = back.Last(PackObjectiveAdd);
    resumed.ReadU8();
    resumed.ReadU8();
    EXPECT_EQ(resumed.ReadU32(), 60901u);
    const std::vector<uint32_t> left = scriptTimers(back);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LT(left[0], 600u) << "the clock ran before the save";
    // With the check above this accepts 595 to 599: 600 would mean a restarted clock, 594 one that
    // lost more than the short run explains.
    EXPECT_GE(left[0], 595u);
    // Forgetting first shows that the hint arrives once the game starts, not with the join.
    back.Forget();
    StartGame();
    ASSERT_EQ(back.Count(PackMessage), 1u) << "the open hint";
    EXPECT_EQ(back.Last(PackMessage).ReadU32(), 60903u);
}

} // namespace
} // namespace Tests
