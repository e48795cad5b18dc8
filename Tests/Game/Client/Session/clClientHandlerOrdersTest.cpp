// Move orders and the other unit orders: one request per selected unit, byte for byte as the server
// reads them, and nothing changes on the client before the server answers.
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Tests/Game/Client/Session/clClientHandlerOrdersFixture.h"

namespace Tests {
namespace {

// These values are both arguments of RequestMove and bytes expected in the frames.
constexpr uint8_t kReplace = 1, kQueue = 0, kFromView = 1, kNoAttackMove = 0;

// A world point in the middle of a cell.
float Mid(int16_t cell) {
    // A cell is 10 world units wide, so cell 50 spans 500 to 510 and its middle is 505.
    return cell * 10.0f + 5.0f;
}

// The group is the number of the order, which all units of one order share. The calls follow the
// byte order of the request, so they must not be rearranged.
std::vector<uint8_t> MoveRequest(uint32_t id, uint8_t replace, NetPoint cell, uint16_t group) {
    return Frame(PackUnitMoveRequest)
        .U32(id)
        .U8(replace)
        .U8(kFromView)
        .Cell(cell)
        .U8(kNoAttackMove)
        .U16(group)
        .Bytes();
}

class Orders : public OrdersFixture {};

// The middle of a and b is x = 11, so they stand 1 left and 1 right of it and are sent to 49 and
// 51 around the target 50. Unit c is too far off to join the formation and gets cell 50 itself.
TEST_F(Orders, NearUnitsKeepTheirFormationAndAFarOneGoesToTheCellItself) {
    const uint32_t a = Place("Soldier", {10, 10}), b = Place("Soldier", {12, 10}),
                   c = Place("Soldier", {40, 40});
    Select({a, b, c});
    ASSERT_TRUE(session->RequestMove(Mid(50), Mid(50), kFromView, kNoAttackMove));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{MoveRequest(a, kReplace, {49, 50}, 1),
                                                         MoveRequest(b, kReplace, {51, 50}, 1),
                                                         MoveRequest(c, kReplace, {50, 50}, 1)}));
    // Orders are requests: the units stand where they stood until the server moves them.
    EXPECT_EQ(Unit(a).GetCell(), (UnitCell{10, 10}));
    EXPECT_EQ(Unit(c).GetCell(), (UnitCell{40, 40}));
}

// The second click lands at x = 207, still inside cell 20. It returns true although nothing is
// sent, and it uses up no number, so the order to cell 21 carries 2.
TEST_F(Orders, TheSameCellTwiceIsSentOnceAndTheNextOrderTakesTheNextNumber) {
    const uint32_t a = Place("Soldier", {10, 10});
    Select({a});
    ASSERT_TRUE(session->RequestMove(Mid(20), Mid(20), kFromView, kNoAttackMove));
    // Sent() also empties the record, so the check after the second click sees that click alone.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(session->RequestMove(Mid(20) + 2, Mid(20), kFromView, kNoAttackMove)) << "a double click";
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(session->RequestMove(Mid(21), Mid(20), kFromView, kNoAttackMove));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{MoveRequest(a, kReplace, {21, 20}, 2)}));
}

TEST_F(Orders, TargetsBeyondTheMapEdgeStopAtItsLastCells) {
    // The test map is 192 cells a side.
    const uint32_t a = Place("Soldier", {10, 10}), b = Place("Soldier", {12, 12});
    Select({a, b});
    // The units stand 1 either side of their middle (11, 11), so the formation asks for (190, -1)
    // and (192, 1). Each coordinate is limited on its own to 0 to 191, which gives (190, 0) and
    // (191, 1).
    ASSERT_TRUE(session->RequestMove(Mid(191), Mid(0), kFromView, kNoAttackMove));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{MoveRequest(a, kReplace, {190, 0}, 1),
                                                         MoveRequest(b, kReplace, {191, 1}, 1)}));
}

TEST_F(Orders, ShiftQueuesTheOrderAfterTheUnitsCommands) {
    const uint32_t a = Place("Soldier", {10, 10});
    Select({a});
    // Shift changes just the replace byte, from 1 to 0. The key can stay down, as each test gets a
    // new core and keyboard.
    HoldKey(clOrders::kRightShift, true);
    ASSERT_TRUE(session->RequestMove(Mid(30), Mid(30), kFromView, kNoAttackMove));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{MoveRequest(a, kQueue, {30, 30}, 1)}));
}

// The number after 32767 is 1, not 0.
TEST_F(Orders, OrderNumbersRunFromOneTo32767AndStartAgain) {
    const uint32_t a = Place("Soldier", {10, 10});
    Select({a});
    for (int order = 1; order <= 32767; ++order) {
        // The target alternates between cells 21 and 20, because an order to the same cell as the
        // last would be dropped as a double click and take no number.
        ASSERT_TRUE(session->RequestMove(Mid(static_cast<int16_t>(20 + order % 2)), Mid(20), kFromView,
                                         kNoAttackMove));
        // The frames are thrown away now and then so that the record does not grow to 32767
        // entries. The Sent() after the loop clears the last 4095.
        if (order % 4096 == 0)
            Sent();
    }
    Sent();
    ASSERT_TRUE(session->RequestMove(Mid(40), Mid(40), kFromView, kNoAttackMove));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{MoveRequest(a, kReplace, {40, 40}, 1)}));
}

// Having nothing selected and having only another player's unit selected both give false, unlike a
// repeated click, which gives true. The single check at the end covers all four requests.
TEST_F(Orders, AnEmptyOrForeignSelectionIsRefusedAndSendsNothing) {
    EXPECT_FALSE(session->RequestMove(Mid(30), Mid(30), kFromView, kNoAttackMove));
    EXPECT_FALSE(session->RequestStop());
    const uint32_t enemy = Place("Thug", {20, 20}, kOtherSlot);
    Select({enemy});
    EXPECT_FALSE(session->RequestMove(Mid(30), Mid(30), kFromView, kNoAttackMove));
    EXPECT_FALSE(session->RequestStop());
    EXPECT_TRUE(Sent().empty());
}

// Frames come order by order, and within an order in the sequence of selection. Both units patrol
// to the same cell {15, 16}, without the formation offsets of a move. The patrol still has number
// 1, so stop, attack and follow take none.
TEST_F(Orders, EveryOtherOrderGoesOutOncePerSelectedUnit) {
    const uint32_t a = Place("Soldier", {10, 10}), b = Place("Soldier", {12, 10});
    const uint32_t enemy = Place("Thug", {30, 30}, kOtherSlot);
    Select({a, b});
    ASSERT_TRUE(session->RequestStop());
    ASSERT_TRUE(session->RequestAttack(enemy));
    ASSERT_TRUE(session->RequestFollow(enemy));
    ASSERT_TRUE(session->RequestPatrol(Mid(15), Mid(16)));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{
                          Frame(PackUnitStopRequest).U32(a).Bytes(),
                          Frame(PackUnitStopRequest).U32(b).Bytes(),
                          Frame(PackUnitAttackRequest).U32(a).U32(enemy).U8(kReplace).Bytes(),
                          Frame(PackUnitAttackRequest).U32(b).U32(enemy).U8(kReplace).Bytes(),
                          Frame(PackUnitFollowRequest).U32(a).U32(enemy).U8(kReplace).Bytes(),
                          Frame(PackUnitFollowRequest).U32(b).U32(enemy).U8(kReplace).Bytes(),
                          Frame(PackUnitPatrolRequest).U32(a).Cell({15, 16}).U16(1).Bytes(),
                          Frame(PackUnitPatrolRequest).U32(b).Cell({15, 16}).U16(1).Bytes(),
                      }));
}

// The target has the same owner as the attacker, since Place defaults to the local slot. Ctrl only
// lifts the client's refusal: the frame is the same as for an attack on an enemy.
TEST_F(Orders, AnAttackOnTheOwnSideNeedsCtrl) {
    const uint32_t a = Place("Soldier", {10, 10}), friendly = Place("Soldier", {14, 10});
    Select({a});
    EXPECT_FALSE(session->RequestAttack(friendly));
    EXPECT_TRUE(Sent().empty());
    HoldKey(clOrders::kLeftCtrl, true);
    EXPECT_TRUE(session->RequestAttack(friendly));
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>>{
                          Frame(PackUnitAttackRequest).U32(a).U32(friendly).U8(kReplace).Bytes()}));
}

} // namespace
} // namespace Tests
