// Every frame that the server's builders write, byte for byte: each field at its width and in its place.
// The arguments differ from one another, so that a field written twice, left out or swapped shows; ids
// of -1, flags and player ids past a byte show how each is narrowed.
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptOperatorPackets.h"

#include "Tests/Game/Common/Net/NetFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using P = kaNetPacket&;

// Two ids for the occupants row, where the frame carries their count, 02000000, before the ids
// themselves, each four bytes wide.
const uint32_t kInside[] = {0x11, 0x22};

// A frame opens with two 16-bit numbers, its whole length and its message type, low byte first,
// and the fields follow without padding. LobbyPlayer shows the parts: length 0b00 is 11, made of 4
// header bytes, three one-byte fields, a 16-bit text length and the two letters of "Al", with no
// closing zero. Its 0x103, 0x202 and 0x308 are cut to 03, 02 and 08. Fractions go out as 32-bit
// floats, so 2.5 becomes 00002040. After changing a field, correct the length as well as the
// bytes.
const Tests::ExpectedFrame kMessages[] = {
    {"Disconnect", [](P p) -> P { return BuildPackDisconnect(p, DisconnectReason::Refused); },
     "0500 0100 02"},
    {"DisconnectWithText",
     [](P p) -> P { return BuildPackDisconnect(p, DisconnectReason::OnlineService, "no"); },
     "0900 0100 0a02006e6f"},
    {"LobbyPlayer", [](P p) -> P { return BuildPackLobbyPlayer(p, 0x103, 0x202, 0x308, "Al"); },
     "0b00 0400 0302080200416c"},
    {"UnitAttack",
     [](P p) -> P {
         // Both ids take four bytes, so -1 stays whole as ffffffff, and the cell follows as two
         // 16-bit numbers: 4 + 4 + 4 + 4 = 16, or 0x10.
         return BuildPackUnitAttack(p, 5, -1, {7, 8});
     },
     "1000 1700 05000000ffffffff07000800"},
    {"UnitBurst", [](P p) -> P { return BuildPackUnitBurst(p, -2); }, "0800 1900 feffffff"},
    {"UnitAttribute", [](P p) -> P { return BuildPackUnitAttribute(p, 9, UnitAttribute::Speed, 2.5); },
     "0d00 1c00 090000000600002040"},
    {"UnitRemove", [](P p) -> P { return BuildPackUnitRemove(p, true, 10, false, 0x1FE); },
     "0b00 1d00 010a00000000fe"},
    {"PlaySound", [](P p) -> P { return BuildPackPlaySound(p, 11, 1, 2, 3, "ding", -1, 12); },
     "2200 1e00 0b0000000000803f0000004000004040040064696e67ffffffff0c000000"},
    {"UnitEnterBuilding", [](P p) -> P { return BuildPackUnitEnterBuilding(p, 13, 14); },
     "0c00 2500 0d0000000e000000"},
    {"UnitExit",
     [](P p) -> P {
         // The cell sits between the two ids, and its 16 and 17 appear as 1000 and 1100, half the
         // width of the ids around it.
         return BuildPackUnitExit(p, 15, {16, 17}, 18);
     },
     "1000 2800 0f0000001000110012000000"},
    {"UnitItemTimer", [](P p) -> P { return BuildPackUnitItemTimer(p, 19, 20, 1.5); },
     "1000 2a00 13000000140000000000c03f"},
    {"UnitUpgrade",
     [](P p) -> P {
         // The third value alone is narrowed, 0x117 to 17, while the 24 after it keeps four bytes.
         // The position is sent twice over in different forms, a cell of 16-bit numbers and then
         // three floats, and an id closes the 37 bytes.
         return BuildPackUnitUpgrade(p, 21, 22, 0x117, 24, {25, 26}, 1, 2, 3, 27);
     },
     "2500 2e00 1500000016000000171800000019001a000000803f00000040000040401b000000"},
    {"UnitCancel", [](P p) -> P { return BuildPackUnitCancel(p, 28, 29, true); },
     "0d00 3500 1c0000001d00000001"},
    {"AbilityEffectStart",
     [](P p) -> P {
         // The name comes second, so everything after it shifts with its length: two letters give
         // 20 bytes, three would give 21. The -1 keeps its four bytes.
         return BuildPackAbilityEffectStart(p, 30, "Fx", -1, {31, 32});
     },
     "1400 3a00 1e00000002004678ffffffff1f002000"},
    {"AbilityEffectStop",
     [](P p) -> P {
         // Laid out like the start message, so the type, 3b against 3a, is what tells the two
         // apart; the different letters and numbers keep the rows from passing for each other.
         return BuildPackAbilityEffectStop(p, 33, "Fy", 34, {35, 36});
     },
     "1400 3b00 21000000020046792200000023002400"},
    {"AbilityState",
     [](P p) -> P {
         // The 4 and the 41 look alike as arguments but not in the frame: 4 is written as a float,
         // 00008040, and 41 as an integer, 29000000. The closing flag takes one byte, which brings
         // the length to the odd number 33.
         return BuildPackAbilityState(p, 37, "Ab", 38, {39, 40}, 0.5f, 4, 41, true);
     },
     "2100 5e00 250000000200416226000000270028000000003f000080402900000001"},
    {"SaveFinished", [](P p) -> P { return BuildPackSaveFinished(p, 0x104, "ok"); }, "0900 3e00 0402006f6b"},
    {"GameSpeed", [](P p) -> P { return BuildPackGameSpeed(p, 2.0, 0x105, false); },
     "0a00 3f00 000000400500"},
    {"ProductionQueue", [](P p) -> P { return BuildPackProductionQueue(p, 42, 43, 44, 45, -1, 30); },
     "1c00 4300 2a0000002b0000002c0000002d000000ffffffff0000f041"},
    {"UnitItemAdd", [](P p) -> P { return BuildPackUnitItemAdd(p, 46, 47, 48, 49); },
     "1400 4500 2e0000002f0000003000000031000000"},
    {"InfluenceState", [](P p) -> P { return BuildPackInfluenceState(p, 50, 0x110, true); },
     "0a00 4700 320000001001"},
    {"Message",
     [](P p) -> P {
         // The flag takes a single byte, so the cell after it starts at an odd offset, 9, and is
         // not moved to an even one.
         return BuildPackMessage(p, 51, true, {52, 53});
     },
     "0d00 4800 330000000134003500"},
    {"UnitChanged", [](P p) -> P { return BuildPackUnitChanged(p, 54, 0x106); }, "0900 4900 3600000006"},
    {"UnitOccupants", [](P p) -> P { return BuildPackUnitOccupants(p, 55, kInside); },
     "1400 4f00 37000000020000001100000022000000"},
    {"ItemSlotFilled", [](P p) -> P { return BuildPackItemSlotFilled(p, 56); }, "0800 5400 38000000"},
    {"UnitItemRemove", [](P p) -> P { return BuildPackUnitItemRemove(p, 57, 58); },
     "0c00 5f00 390000003a000000"},
    {"UnitLand", [](P p) -> P { return BuildPackUnitLand(p, 59, true, false, true); },
     "0b00 6400 3b000000010001"},
    {"UnitAutoAbilities", [](P p) -> P { return BuildPackUnitAutoAbilities(p, 60, true); },
     "0900 6500 3c00000001"},
    {"UnitRecruit", [](P p) -> P { return BuildPackUnitRecruit(p, 61, "Rc", 62); },
     "1000 6d00 3d000000020052633e000000"},
    {"UnitAggressive", [](P p) -> P { return BuildPackUnitAggressive(p, 63, false); },
     "0900 7000 3f00000000"},
    {"Tick", [](P p) -> P { return BuildPackTick(p); }, "0400 1f00"},
    {"GameStart", [](P p) -> P { return BuildPackGameStart(p); }, "0400 3000"},
    {"PlayerLeft", [](P p) -> P { return BuildPackPlayerLeft(p, 0x107); }, "0500 5300 07"},
    {"Ping", [](P p) -> P { return BuildPackPing(p, 64); }, "0800 2200 40000000"},
    {"RequestClientEvents", [](P p) -> P { return BuildPackRequestClientEvents(p, 0x1FF); }, "0500 5900 ff"},
    {"UnitRepair", [](P p) -> P { return BuildPackUnitRepair(p, 65); }, "0800 4100 41000000"},
    {"RallyPoint",
     [](P p) -> P {
         // Shares its 12-byte length with the rally target below, where the last four bytes hold
         // one id instead of a cell's two halves.
         return BuildPackRallyPoint(p, 66, {67, 68});
     },
     "0c00 5700 4200000043004400"},
    {"RallyTarget", [](P p) -> P { return BuildPackRallyTarget(p, 69, -1); }, "0c00 5800 45000000ffffffff"},
    {"ItemSlotCleared", [](P p) -> P { return BuildPackItemSlotCleared(p, 70); }, "0800 5600 46000000"},
    {"GameOverText", [](P p) -> P { return BuildPackGameOverText(p, "m1", 1); }, "0900 4b00 02006d3101"},
    {"ShowHelp", [](P p) -> P { return BuildPackShowHelp(p, 71); }, "0800 5b00 47000000"},
    {"HighlightPoint", [](P p) -> P { return BuildPackHighlightPoint(p, 1, 2, 3, "Hp"); },
     "1400 1300 0000803f000000400000404002004870"},
    {"HighlightUnit", [](P p) -> P { return BuildPackHighlightUnit(p, -1, "Hu"); },
     "0c00 1400 ffffffff02004875"},
    {"PingMap",
     [](P p) -> P {
         // The cell comes first here, before the 74, unlike in the rally point message, where the
         // id leads.
         return BuildPackPingMap(p, {72, 73}, 74);
     },
     "0c00 4e00 480049004a000000"},
    {"CameraPosition", [](P p) -> P { return BuildPackCameraPosition(p, 1, 2, 3, 4, 5); },
     "1900 3c00 0000803f0000004000004040000080400000a04001"},
    {"CameraRpgMode", [](P p) -> P { return BuildPackCameraRpgMode(p, 75, true); }, "0900 5200 4b00000001"},
    {"SelectUnit", [](P p) -> P { return BuildPackSelectUnit(p, -1, false); }, "0900 6600 ffffffff00"},
    {"UnitAttach", [](P p) -> P { return BuildPackUnitAttach(p, 2, 76, 77); },
     "0d00 0b00 024c0000004d000000"},
    {"UnitCreate",
     [](P p) -> P {
         // Mixes both widths: 3, 82, 83 and 84 take one byte each, the two ids and the -1 take
         // four, and the cell takes two for each coordinate. With the header that is 4 + 4 + 12 +
         // 4 = 24, or 0x18.
         return BuildPackUnitCreate(p, 3, 78, 79, {80, 81}, 82, -1, 83, 84);
     },
     "1800 0c00 034e0000004f0000005000510052ffffffff5354"},
    {"UnitReplace",
     [](P p) -> P {
         // The one-byte 4 stands between two four-byte ids, so swapping it with either would shift
         // the bytes and not just the values. The cell and three floats end the frame at 29 bytes.
         return BuildPackUnitReplace(p, 85, 4, 86, {87, 88}, 1, 2, 3);
     },
     "1d00 2c00 550000000456000000570058000000803f0000004000004040"},
    {"PlayerStats", [](P p) -> P { return BuildPackPlayerStats(p, 5, 1, 2, 3, 89, 90); },
     "1900 3600 050000803f0000004000004040590000005a000000"},
    {"UnitAttachReplace", [](P p) -> P { return BuildPackUnitAttachReplace(p, 6, 91, 92, 0.5f); },
     "1100 3700 065b0000005c0000000000003f"},
    {"PlayerColor", [](P p) -> P { return BuildPackPlayerColor(p, 7, 0xAABBCCDD); }, "0900 5d00 07ddccbbaa"},
    {"SideScores", [](P p) -> P { return BuildPackSideScores(p, 0x108, -1, 93); },
     "0d00 7200 08ffffffff5d000000"},
};

// Runs the whole table, so a new message needs a row there and no test of its own. Each row's name
// labels its builder, and its function returns the packet that the builder hands back.
TEST(ServerFrames, EachMessageWritesItsFieldsInWireOrder) {
    Tests::ExpectFrames(kMessages);
}

} // namespace
