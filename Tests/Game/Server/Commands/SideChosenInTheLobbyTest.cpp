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

// A player takes good or evil; any other byte, which would seat it with the population that enemies
// leave alone or on no side at all, keeps the side it had, while its name and flags are taken.
TEST_F(SideChosenInTheLobby, IsGoodOrEvilAndNoOtherByte) {
    Tests::TestClient& host = Join("Host", std::nullopt, kLoopback);
    Tests::TestClient& guest = Join("Guest");
    const svrPlayer& seated = *Server().FindPlayer(static_cast<uint8_t>(guest.GetId()));
    ASSERT_EQ(seated.GetSide(), SideEvil);
    for (const uint8_t side : {0, 3, 255}) {
        guest.LobbyPlayer(side, 8, "Guest " + std::to_string(side));
        Tick();
        EXPECT_EQ(seated.GetSide(), SideEvil) << "side " << int(side);
        EXPECT_EQ(seated.GetLobbyFlags(), 8);
        kaNetPacket heard = host.Last(PackLobbyPlayer);
        EXPECT_EQ(heard.ReadU8(), guest.GetId());
        EXPECT_EQ(heard.ReadU8(), SideEvil) << "side " << int(side);
        heard.ReadU8();
        EXPECT_EQ(heard.ReadString(), "Guest " + std::to_string(side));
    }
    guest.LobbyPlayer(SideGood, 8, "Guest");
    Tick();
    EXPECT_EQ(seated.GetSide(), SideGood);
}

} // namespace
