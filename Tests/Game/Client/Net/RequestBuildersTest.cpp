// Every request's frame, byte for byte: each field at its width and in its place. The arguments differ
// from one another, so that a field written twice, left out or swapped shows.
#include "Game/Client/Net/clRequestBuilders.h"

#include "Tests/Game/Common/Net/NetFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using P = kaNetPacket&;

// Each row is a name, a call of the builder and the frame as hex digits. A frame starts with its
// total length and its type, two bytes each, low byte first; the length counts these four bytes
// too. Hello's "0800 0000 01000040" is 8 bytes of type 0 with one 32-bit value, 0x40000001. A text
// is a 16-bit length and then its characters with no terminator: "hi" becomes 0200 6869. The float
// -2.5 is written as its four bytes, 000020c0.
const Tests::ExpectedFrame kRequests[] = {
    {"Hello", [](P p) -> P { return BuildPackHello(p); }, "0800 0000 01000040"},
    {"ClockSync", [](P p) -> P { return BuildPackClockSync(p, 0x01020304); }, "0800 2100 04030201"},
    {"LevelLoaded", [](P p) -> P { return BuildPackLevelLoaded(p); }, "0400 2400"},
    {"StartGameRequest", [](P p) -> P { return BuildPackStartGameRequest(p); }, "0400 0a00"},
    {"UnitMoveRequest",
     [](P p) -> P {
         // The length adds up as 4 + 4 + 1 + 1 + 2 + 2 + 1 + 2 = 17, or 0x11. The negative
         // coordinate shows that cells are signed 16-bit values: -2 goes out as feff. 0x090A has
         // two different bytes, so a wrong byte order would show.
         return BuildPackUnitMoveRequest(p, 0x01020304, 5, 6, {7, -2}, 8, 0x090A);
     },
     "1100 1000 0403020105060700feff080a09"},
    {"UnitPatrolRequest",
     [](P p) -> P {
         // Unlike the move, a patrol has no single-byte fields: 4 bytes of header, 4 for the unit,
         // 2 for each coordinate and 2 for the last value make 14, or 0x0e.
         return BuildPackUnitPatrolRequest(p, 11, {12, 13}, 0x0E0F);
     },
     "0e00 1500 0b0000000c000d000f0e"},
    {"UnitStopRequest", [](P p) -> P { return BuildPackUnitStopRequest(p, 0xA1B2C3D4); },
     "0800 1600 d4c3b2a1"},
    {"UnitAttackRequest", [](P p) -> P { return BuildPackUnitAttackRequest(p, 21, 22, 23); },
     "0d00 1a00 150000001600000017"},
    {"UnitEnterRequest", [](P p) -> P { return BuildPackUnitEnterRequest(p, 31, 32, 33, 34, 35); },
     "0f00 2600 1f00000020210000002223"},
    {"UnitLeaveRequest", [](P p) -> P { return BuildPackUnitLeaveRequest(p, 41, 42, 43); },
     "0d00 2700 290000002a2b000000"},
    {"UseItemRequest", [](P p) -> P { return BuildPackUseItemRequest(p, 51, 52); },
     "0c00 2900 3300000034000000"},
    {"UnitChangeRequest", [](P p) -> P { return BuildPackUnitChangeRequest(p, 61, 62, 63); },
     "0d00 2b00 3d0000003e0000003f"},
    {"UnitUpgradeRequest", [](P p) -> P { return BuildPackUnitUpgradeRequest(p, 71, 72, 73); },
     "0d00 2d00 470000004800000049"},
    {"UnitCancelRequest", [](P p) -> P { return BuildPackUnitCancelRequest(p, 81, 82, 83); },
     "0d00 3400 510000005200000053"},
    {"AbandonRequest", [](P p) -> P { return BuildPackAbandonRequest(p, 91, 92); }, "0900 3800 5b0000005c"},
    {"RepairRequest", [](P p) -> P { return BuildPackRepairRequest(p, 101); }, "0800 4000 65000000"},
    {"TrainUnitRequest", [](P p) -> P { return BuildPackTrainUnitRequest(p, 111, 112); },
     "0c00 4200 6f00000070000000"},
    {"BuyItemRequest", [](P p) -> P { return BuildPackBuyItemRequest(p, 121, 122); },
     "0c00 4400 790000007a000000"},
    {"Chat", [](P p) -> P { return BuildPackChat(p, 1, 2, "hi"); }, "0a00 4600 010202006869"},
    {"UnitFollowRequest", [](P p) -> P { return BuildPackUnitFollowRequest(p, 131, 132, 133); },
     "0d00 4a00 830000008400000085"},
    {"UseItemAtPointRequest",
     [](P p) -> P {
         // The point closes the frame here, with x before y: 142 is 8e00 and 143 is 8f00. That
         // gives 4 + 4 + 4 = 12 bytes.
         return BuildPackUseItemAtPointRequest(p, 141, {142, 143});
     },
     "0c00 5500 8d0000008e008f00"},
    {"CheatResources", [](P p) -> P { return BuildPackCheatResources(p, 151, 152); }, "0900 5c00 9700000098"},
    {"GameSpeedRequest", [](P p) -> P { return BuildPackGameSpeedRequest(p, -2.5f); }, "0800 6200 000020c0"},
    {"UnitAutoAbilities", [](P p) -> P { return BuildPackUnitAutoAbilities(p, 161, 162); },
     "0900 6500 a1000000a2"},
    {"UnitRallyRequest",
     [](P p) -> P {
         // Two 32-bit values come before the point, 171 as ab000000 and 172 as ac000000, for 16
         // bytes in all.
         return BuildPackUnitRallyRequest(p, 171, 172, {173, 174});
     },
     "1000 6800 ab000000ac000000ad00ae00"},
    {"UnitAggressive", [](P p) -> P { return BuildPackUnitAggressive(p, 181, 182); }, "0900 7000 b5000000b6"},
    {"JoinRequest", [](P p) -> P { return BuildPackJoinRequest(p, "Ann", "pw"); },
     "0d00 0200 0300416e6e02007077"},
    {"PingReply", [](P p) -> P { return BuildPackPingReply(p, 191); }, "0800 2300 bf000000"},
    {"LobbyPlayer", [](P p) -> P { return BuildPackLobbyPlayer(p, 3, 2, 8, "Bo"); },
     "0b00 0400 0302080200426f"},
    {"ClientEvent", [](P p) -> P { return BuildPackClientEvent(p, 201, 202); }, "0900 5a00 c9ca000000"},
    {"PauseRequest", [](P p) -> P { return BuildPackPauseRequest(p, 1); }, "0500 6300 01"},
};

// The one test runs over the whole table, so a new builder is covered by adding its row. The name
// in a row is there to tell the rows apart.
TEST(RequestBuilders, EachRequestWritesItsFieldsInWireOrder) {
    Tests::ExpectFrames(kRequests);
}

} // namespace
