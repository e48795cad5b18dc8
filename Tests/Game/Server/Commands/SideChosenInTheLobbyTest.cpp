// A player's end-of-game statistics follow the side it plays, also a side chosen in the lobby.
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Tests/Support/Server/ServerTest.h"

namespace {

constexpr uint32_t kLoopback = 0x0100007f;

class SideChosenInTheLobby : public Tests::ServerTest {};

// The evil side's best spirit is its lowest, so its peak starts at the top and the good side's at 0.
TEST_F(SideChosenInTheLobby, DecidesWhereTheSpiritPeakStarts) {
    Tests::TestClient& host = Join("Host", std::nullopt, kLoopback);
    Tests::TestClient& guest = Join("Guest");
    host.LobbyPlayer(SideEvil, 0, "Host");
    guest.LobbyPlayer(SideGood, 0, "Guest");
    Tick();
    host.StartGameRequest();
    Tick();
    StartGame();
    const auto peak = [&](const Tests::TestClient& client) {
        return Server().FindPlayer(static_cast<uint8_t>(client.GetId()))->GetStatistics().spiritMax;
    };
    EXPECT_EQ(Server().FindPlayer(static_cast<uint8_t>(host.GetId()))->GetSide(), SideEvil);
    EXPECT_EQ(peak(host), 100u);
    EXPECT_EQ(peak(guest), 0u);
}

} // namespace
