// A client unit walks the server's path in the server's own step times, turns, animates and stops.
#include "ClientUnitFixture.h"

#include <algorithm>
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
    bool glided = false, turnedBack = false;
    float yawGoingEast = 0;
    float lastX = unit->GetEntityPosition().x;
    for (int i = 0; i < 40; ++i) {
        TickAndDraw(*unit);
        server.push_back(soldier->GetCell());
        client.push_back(unit->GetCell());
        const wkPoint3 at = unit->GetEntityPosition();
        glided = glided || std::fmod(at.x, kWorldUnitsPerCell) != 0;
        turnedBack = turnedBack || at.x < lastX;
        lastX = at.x;
        if (unit->GetCell().x == kPastTheWall.x - 1)
            yawGoingEast = ModelOf(*unit).GetYaw();
    }
    ASSERT_EQ(server.back(), kPastTheWall);
    EXPECT_EQ(client, server);
    EXPECT_TRUE(glided);
    EXPECT_FALSE(turnedBack);
    EXPECT_FLOAT_EQ(yawGoingEast, 3 * kPi / 2);
    const wkPoint3 at = unit->GetEntityPosition();
    EXPECT_FLOAT_EQ(at.x, kPastTheWall.x * kWorldUnitsPerCell);
    EXPECT_FLOAT_EQ(at.z, kPastTheWall.y * kWorldUnitsPerCell);
    EXPECT_EQ(unit->GetState(), StateIdle);
    EXPECT_FLOAT_EQ(unit->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(ModelOf(*unit).GetYaw(), kPi);
    const auto& clips = ModelOf(*unit).clips;
    // A move order runs.
    const auto run = std::find(clips.begin(), clips.end(), "run");
    ASSERT_NE(run, clips.end());
    EXPECT_EQ(std::find(run, clips.end(), "idle"), clips.end() - 1);
}

} // namespace
