/*
 * Checks the operators that show or play something at the clients, by comparing whole packets byte
 * for byte. The main test is a table: it loads each call once as XML and once in the text form,
 * runs it with the chosen local and target units, and expects the same frame from both. Since good
 * and evil each record what they receive, the tests also prove who must not hear a packet. The
 * other tests cover bad input, values kept between runs, and effects that are not packets.
 */
#include "Game/Server/Units/kaServerUnit.h"
#include "Platform/Beep.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

#include <functional>

namespace Tests {
namespace {

// A good soldier and an evil thug in the open; each side hears only what is meant for it.
class Presentation : public OperatorTest {
protected:
    // The two cells differ so that a packet built from a unit's position shows which unit was
    // used. Forgetting last clears whatever the placing sent.
    void SetUp() override {
        soldier = &Place("Soldier", *good, {50, 70});
        thug = &Place("Thug", *evil, {60, 70});
        good->Forget();
        evil->Forget();
    }
    uint32_t Id(const kaServerUnit* unit) const { return unit->GetId(); }

    kaServerUnit* soldier = nullptr;
    kaServerUnit* thug = nullptr;
};

// Picks the unit that a case passes to the run as local or target; Nobody passes a null pointer.
enum class Who { Nobody, Soldier, Thug };
// The listeners that must receive the packet; the others must receive none of its type.
enum class Heard { Everyone, Good, Evil, Nobody };

// One call in both script forms, the units it runs with, and the packet it must cause. The fields
// are a function of the two ids, so a case can put either unit in its packet without capturing
// anything.
struct WireCase {
    const char* ops;
    const char* text; // the same call in the text form
    Who local;
    Who target;
    PacketType type;
    // The fields after the header, from the soldier's and the thug's ids.
    std::function<FrameBytes(uint32_t soldier, uint32_t thug)> fields;
    Heard heard;
};

// The text form passes arguments by position, so trailing ones can be left out, and "#def" holds
// the place of one that keeps its default, like the coords of hint 8. With toall="0" a hint, help
// or highlight goes to the local unit's player, and with toall="2" a hint goes to the player
// named. The RPG camera goes to the owner of the unit it follows, here the thug's, although the
// soldier is the local unit.
TEST_F(Presentation, EachOperatorSendsItsPacketToThePlayersItNames) {
    const WireCase cases[] = {
        {R"(<op type="hint" msgid="7" coords="10; 20"/>)", R"(hint("7","1","1","10; 20");)", Who::Nobody,
         Who::Nobody, PackMessage,
         [](uint32_t, uint32_t) { return FrameBytes().U32(7).U8(1).I16(10).I16(20); }, Heard::Everyone},
        {R"(<op type="hint" msgid="8" toall="2" msgbox="0" player_id="2"/>)",
         R"(hint("8","2","0","#def","2");)", Who::Nobody, Who::Nobody, PackMessage,
         [](uint32_t, uint32_t) { return FrameBytes().U32(8).U8(0).I16(-1).I16(-1); }, Heard::Evil},
        {R"(<op type="hint" msgid="9" toall="0" coords="3;4"/>)", R"(hint("9","0","1","3;4");)", Who::Soldier,
         Who::Nobody, PackMessage, [](uint32_t, uint32_t) { return FrameBytes().U32(9).U8(1).I16(3).I16(4); },
         Heard::Good},
        {R"(<op type="help" helpid="5"/>)", R"(help("5");)", Who::Nobody, Who::Nobody, PackShowHelp,
         [](uint32_t, uint32_t) { return FrameBytes().U32(5); }, Heard::Everyone},
        {R"(<op type="help" helpid="6" toall="0"/>)", R"(help("6","0");)", Who::Thug, Who::Nobody,
         PackShowHelp, [](uint32_t, uint32_t) { return FrameBytes().U32(6); }, Heard::Evil},
        {R"(<op type="highlight" effect="Glow" at_point="1" x="1.5" y="2" z="-3"/>)",
         R"(highlight("Glow","1","1.5","2","-3");)", Who::Nobody, Who::Nobody, PackHighlightPoint,
         [](uint32_t, uint32_t) { return FrameBytes().F32(1.5f).F32(2).F32(-3).Text("Glow"); },
         Heard::Everyone},
        {R"(<op type="highlight" effect="Glow" toall="0"/>)", R"(highlight("Glow","0","0","0","0","0","0");)",
         Who::Soldier, Who::Nobody, PackHighlightUnit,
         [](uint32_t s, uint32_t) { return FrameBytes().U32(s).Text("Glow"); }, Heard::Good},
        {R"(<op type="ping_map" x="10" y="20" pingid="3" player_id="0"/>)",
         R"(ping_map("","10","20","3","0");)", Who::Nobody, Who::Nobody, PackPingMap,
         [](uint32_t, uint32_t) { return FrameBytes().I16(10).I16(20).U32(3); }, Heard::Everyone},
        {R"(<op type="ping_map" unit="2"/>)", R"(ping_map("2");)", Who::Nobody, Who::Thug, PackPingMap,
         [](uint32_t, uint32_t) { return FrameBytes().I16(60).I16(70).U32(1); }, Heard::Good},
        {R"(<op type="play_sound" sound="Horn"/>)", R"(play_sound("Horn");)", Who::Soldier, Who::Nobody,
         PackPlaySound,
         [](uint32_t, uint32_t) {
             // Without a slotid the field after the name is all ones, even though the soldier is
             // the local unit.
             return FrameBytes().U32(0).F32(0).F32(0).F32(0).Text("Horn").U32(~0u).U32(0);
         },
         Heard::Everyone},
        {R"(<op type="play_sound" sound="Bell" slotid="0" skip_unit="-1" x="5"/>)",
         R"(play_sound("Bell","0","-1","5");)", Who::Soldier, Who::Nobody, PackPlaySound,
         [](uint32_t s, uint32_t) {
             // With a slotid that field holds the local unit's id. The skip_unit of -1 becomes all
             // ones in the unsigned last field.
             return FrameBytes().U32(0).F32(5).F32(0).F32(0).Text("Bell").U32(s).U32(~0u);
         },
         Heard::Everyone},
        {R"(<op type="set_camera_position" player_id="2" x="100" y="50" z="200" pitch="0.5" yaw="-1"/>)",
         R"(set_camera_position("2","100","50","200","0.5","-1");)", Who::Nobody, Who::Nobody,
         PackCameraPosition,
         [](uint32_t, uint32_t) { return FrameBytes().F32(100).F32(50).F32(200).F32(0.5f).F32(-1).U8(1); },
         Heard::Evil},
        {R"(<op type="rpg_camera" unit="2" enable="1"/>)", R"(rpg_camera("2","1");)", Who::Soldier, Who::Thug,
         PackCameraRpgMode, [](uint32_t, uint32_t t) { return FrameBytes().U32(t).U8(1); }, Heard::Evil},
        {R"(<op type="set_rally_point" x="30" z="40"/>)", R"(set_rally_point("30","40");)", Who::Soldier,
         Who::Nobody, PackRallyPoint,
         [](uint32_t s, uint32_t) { return FrameBytes().U32(s).I16(30).I16(40); }, Heard::Good},
        {R"(<op type="select_unit" which="0"/>)", R"(select_unit("0");)", Who::Nobody, Who::Nobody,
         PackSelectUnit, [](uint32_t, uint32_t) { return FrameBytes().U32(~0u).U8(1); }, Heard::Everyone},
        {R"(<op type="select_unit" which="2" add="-1"/>)", R"(select_unit("2","-1");)", Who::Soldier,
         Who::Thug, PackSelectUnit, [](uint32_t, uint32_t t) { return FrameBytes().U32(t).U8(0); },
         Heard::Everyone},
        {R"(<op type="request_client_events"/>)", R"(request_client_events();)", Who::Nobody, Who::Nobody,
         PackRequestClientEvents, [](uint32_t, uint32_t) { return FrameBytes().U8(1); }, Heard::Everyone},
    };
    // Turns the table's choice into this fixture's unit, since the table itself holds no pointers.
    const auto unit = [&](Who who) -> const kaServerUnit* {
        return who == Who::Soldier ? soldier : who == Who::Thug ? thug : nullptr;
    };
    // Both forms go through the same checks, so a default that differs between the two readers
    // fails in one of them.
    for (const WireCase& c : cases)
        for (const bool textForm : {false, true}) {
            SCOPED_TRACE(textForm ? c.text : c.ops);
            // The text form needs its action written out around the call, while LoadOps adds the
            // XML element itself.
            if (textForm)
                LoadText(std::string("action<\"Run\">{") + c.text + "}");
            else
                LoadOps(c.ops);
            // Done after loading and before the run, so the previous case's packets cannot satisfy
            // this one.
            good->Forget();
            evil->Forget();
            EXPECT_TRUE(Run(unit(c.local), unit(c.target)));
            const std::vector<uint8_t> frame = c.fields(Id(soldier), Id(thug)).Frame(c.type);
            // An empty list for those who must not hear it makes a stray copy fail as well as a
            // missing one.
            const auto expected = [&](bool hears) {
                return hears ? std::vector<std::vector<uint8_t>>{frame} : std::vector<std::vector<uint8_t>>{};
            };
            EXPECT_EQ(Frames(*good, c.type), expected(c.heard == Heard::Everyone || c.heard == Heard::Good));
            EXPECT_EQ(Frames(*evil, c.type), expected(c.heard == Heard::Everyone || c.heard == Heard::Evil));
            // The two totals match only if no packet of another type was sent to either side.
            EXPECT_EQ(good->received.size() + evil->received.size(),
                      Frames(*good, c.type).size() + Frames(*evil, c.type).size())
                << "nothing else goes out";
        }
}

TEST_F(Presentation, AHintCellIsTwoIntegersAroundASemicolonOrNone) {
    struct CellCase {
        const char* coords;
        int16_t x, y;
    };
    // A number that fits 32 bits but not 16 wraps: 70000 - 65536 = 4464. One too large for 32
    // bits, a second sign, a comma or trailing text spoils the whole cell, which is then sent as
    // -1, -1. Spaces around either number are allowed.
    for (const CellCase c :
         {CellCase{"10; 20", 10, 20}, CellCase{" 10;20 ", 10, 20}, CellCase{"+3 ; -4", 3, -4},
          CellCase{"70000; 1", 4464, 1}, CellCase{"10, 20", -1, -1}, CellCase{"10", -1, -1},
          CellCase{"10; 20x", -1, -1}, CellCase{"99999999999; 1", -1, -1}, CellCase{"+-3; 4", -1, -1},
          CellCase{"3; +-4", -1, -1}}) {
        SCOPED_TRACE(c.coords);
        LoadOps(std::string(R"(<op type="hint" msgid="1" coords=")") + c.coords + "\"/>");
        good->Forget();
        EXPECT_TRUE(Run());
        // Stops the test if the frame is missing, as the next check reads element 0. A bad cell
        // must not hold back the hint itself.
        ASSERT_EQ(Frames(*good, PackMessage).size(), 1u);
        EXPECT_EQ(Frames(*good, PackMessage)[0],
                  FrameBytes().U32(1).U8(1).I16(c.x).I16(c.y).Frame(PackMessage));
    }
}

TEST_F(Presentation, AMissingUnitOrPlayerIsReportedWhereItsOperatorSaysAndSendsNothing) {
    struct MissingCase {
        const char* ops;
        bool result;
        const char* className; // the report, or null for none
        int line;
    };
    // The result and the report are independent: a hint without an id is reported yet succeeds,
    // while select_unit without a unit fails silently. A highlight at a point still needs a unit
    // when toall="0", because the local unit decides who hears it.
    const MissingCase cases[] = {
        {R"(<op type="hint"/>)", true, "svrScriptOperatorHint", 60},
        {R"(<op type="hint" msgid="4" toall="3"/>)", true, "svrScriptOperatorHint", 78},
        {R"(<op type="hint" msgid="4" toall="2" player_id="9"/>)", true, nullptr, 0},
        {R"(<op type="help" helpid="2" toall="0"/>)", true, "svrScriptOperatorHelp", 35},
        {R"(<op type="highlight" effect="Glow"/>)", false, "svrScriptOperatorHighlight", 72},
        {R"(<op type="highlight" at_point="1" toall="0" effect="Glow"/>)", false,
         "svrScriptOperatorHighlight", 72},
        {R"(<op type="highlight"/>)", false, "svrScriptOperatorHighlight", 72},
        {R"(<op type="ping_map" player_id="0"/>)", true, nullptr, 0},
        {R"(<op type="ping_map" x="192" y="20" player_id="0"/>)", true, nullptr, 0},
        {R"(<op type="set_camera_position" player_id="9" x="1" y="1" z="1" pitch="1" yaw="1"/>)", false,
         nullptr, 0},
        {R"(<op type="rpg_camera"/>)", true, "svrScriptOperatorCameraRPGMode", 34},
        {R"(<op type="set_rally_point"/>)", false, "svrScriptOperatorSetRallyPoint", 27},
        {R"(<op type="select_unit"/>)", false, nullptr, 0},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(c.ops);
        // Cleared after loading, so only reports made by the run are counted.
        log.Clear();
        good->Forget();
        evil->Forget();
        EXPECT_EQ(Run(), c.result);
        EXPECT_TRUE(good->received.empty());
        EXPECT_TRUE(evil->received.empty());
        // A case without a class name demands silence: no script error of any class may be logged.
        if (c.className)
            EXPECT_EQ(Reports(c.className, c.line), 1u);
        else
            EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
    }
}

TEST_F(Presentation, AHighlightAtAPointForEveryoneNeedsNoUnit) {
    // The default audience is everyone, so no local unit is needed to find a listener; compare the
    // failing toall="0" case above.
    LoadOps(R"(<op type="highlight" effect="Flare" at_point="1"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Frames(*evil, PackHighlightPoint).size(), 1u);
}

TEST_F(Presentation, APingKeepsTheCellOfTheLastUnitItPinged) {
    // The action must not be loaded again between the runs, for the operator itself keeps the
    // cell. The first run takes 50, 70 from the soldier; the second has no unit and sends the same
    // cell again.
    LoadOps(R"(<op type="ping_map" unit="1" player_id="0"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Frames(*good, PackPingMap),
              (std::vector<std::vector<uint8_t>>(2, FrameBytes().I16(50).I16(70).U32(1).Frame(PackPingMap))));
}

TEST_F(Presentation, ACameraValueThatIsNoNumberStopsTheReadingThere) {
    // The values are read in the order x, y, z, pitch, yaw. The leading space spoils y, so the
    // valid z of 7 is not read either, and all after x stay 0. The report comes at loading, before
    // the run, which still sends the packet.
    LoadOps(R"(<op type="set_camera_position" player_id="1" x="12.5" y=" 3" z="7"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorSetCameraPosition", 36), 1u);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Frames(*good, PackCameraPosition),
              (std::vector<std::vector<uint8_t>>{
                  FrameBytes().F32(12.5f).F32(0).F32(0).F32(0).F32(0).U8(1).Frame(PackCameraPosition)}));
}

TEST_F(Presentation, ACameraValueTakesOneSignAtMost) {
    // A single plus or minus is accepted, so x and y are read. "+-4" ends the reading, which
    // leaves the valid pitch at 0 too.
    LoadOps(R"(<op type="set_camera_position" player_id="1" x="+2" y="-3" z="+-4" pitch="1"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorSetCameraPosition", 36), 1u);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Frames(*good, PackCameraPosition),
              (std::vector<std::vector<uint8_t>>{
                  FrameBytes().F32(2).F32(-3).F32(0).F32(0).F32(0).U8(1).Frame(PackCameraPosition)}));
}

TEST_F(Presentation, ARallyPointBecomesTheUnitsOwn) {
    // The table checks the packet for this call; here the server's own unit must hold the cell as
    // well.
    LoadOps(R"(<op type="set_rally_point" x="30" z="40"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_EQ(soldier->GetRallyCell(), (UnitCell{30, 40}));
}

TEST_F(Presentation, ABeepSoundsAtTheMachineThatRunsTheServer) {
    LoadOps(R"(<op type="beep"/><op type="beep"/>)");
    // The counter is not reset for a test, so only its growth is compared: two operators, two
    // beeps. Nothing goes to the players.
    const uint32_t before = Platform::GetBeepCount();
    EXPECT_TRUE(Run());
    EXPECT_EQ(Platform::GetBeepCount(), before + 2);
    EXPECT_TRUE(good->received.empty());
}

} // namespace
} // namespace Tests
