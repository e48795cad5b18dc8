// A client unit walks the server's path in the server's own step times, turns, animates and stops.
#include "ClientUnitFixture.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// North of the test map's walled yard: four cells east along the wall, then one south.
constexpr UnitCell kAlongTheWall = {137, 5};
constexpr UnitCell kPastTheWall = {141, 6};

class ClientUnitWalk : public Tests::ClientUnitFixture {};

TEST_F(ClientUnitWalk, StepsAlongTheServersPathInItsStepTimesTurnsAndComesToRestOnTheGoal) {
    kaBaseUnit* soldier = FirstUnitOf(*good);
    ASSERT_NE(soldier, nullptr);
    soldier->SetCellPoint(kAlongTheWall);
    auto unit = ClientOf(*soldier);
    Order(*soldier, kPastTheWall);
    std::vector<UnitCell> server, client;
    for (int i = 0; i < 40; ++i) {
        TickAndDraw(*unit);
        server.push_back(soldier->GetCell());
        client.push_back(unit->GetCell());
    }
    EXPECT_EQ(client, server);
    const wkPoint3 at = unit->GetEntityPosition();
    EXPECT_FLOAT_EQ(at.x, kPastTheWall.x * kWorldUnitsPerCell);
    EXPECT_FLOAT_EQ(at.z, kPastTheWall.y * kWorldUnitsPerCell);
    EXPECT_EQ(unit->GetState(), StateIdle);
    EXPECT_FLOAT_EQ(ModelOf(*unit).GetYaw(), kPi);
    const auto& clips = ModelOf(*unit).clips;
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.back(), "idle");
}

} // namespace
