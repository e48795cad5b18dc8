// What the network client sends, byte for byte, and what it does not send.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Tests/Game/Client/Net/Support/ClientFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Requests : public Tests::ClientFixture {};

TEST_F(Requests, TheHelloGoesOutOnConnectAndOrdersAsTheirFields) {
    // The fixture has already connected, so the hello is waiting at the far end. Taking it also
    // empties the list, and the next Take shows only the orders.
    EXPECT_EQ(far.Take(), std::vector<Bytes>{Bytes({0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40})});
    EXPECT_TRUE(net->SendUnitStopRequest(7));
    EXPECT_TRUE(net->SendUnitMoveRequest(0x01020304, 1, 0, {49, 50}, 1, 0x0A0B));
    EXPECT_TRUE(net->SendUnitAttackRequest(3, 4, 1));
    EXPECT_TRUE(net->SendUseAbilityAtPoint(5, "Heal", 1, {2, 3}));
    EXPECT_TRUE(net->SendUnitRallyRequest(6, 0xFFFFFFFF, {7, 8}));
    // One frame per call, in the order of the calls. The ability's 20 bytes are 4 of header, 4 for
    // the unit, 1, a text of 2 + 4, 1, and 4 for the point. The rally's 0xFFFFFFFF goes out
    // unchanged.
    const std::vector<Bytes> expected = {
        {0x08, 0x00, 0x16, 0x00, 0x07, 0x00, 0x00, 0x00},
        {17, 0, 16, 0, 4, 3, 2, 1, 1, 0, 49, 0, 50, 0, 1, 0x0B, 0x0A},
        {13, 0, 26, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1},
        {20, 0, 57, 0, 5, 0, 0, 0, 1, 4, 0, 'H', 'e', 'a', 'l', 2, 2, 0, 3, 0},
        {16, 0, 104, 0, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 8, 0},
    };
    EXPECT_EQ(far.Take(), expected);
}

TEST_F(Requests, ThePlayersOwnIdGoesWithTheRequestsThatNameIt) {
    Login(6);
    // Drops what the login itself sent, so that only the two requests are compared.
    far.Take();
    EXPECT_TRUE(net->SendUnitUpgradeRequest(9, 2));
    EXPECT_TRUE(net->SendAbandonRequest(9));
    // The 6 at the end of each frame is the id from the login; the calls did not pass it.
    EXPECT_EQ(far.Take(),
              (std::vector<Bytes>{{13, 0, 45, 0, 9, 0, 0, 0, 2, 0, 0, 0, 6}, {9, 0, 56, 0, 9, 0, 0, 0, 6}}));
}

TEST_F(Requests, ALobbyChangeOutsideTheLobbyIsNotSent) {
    far.Take();
    // The client is connected here but not logged in, so it is not in the lobby yet.
    EXPECT_FALSE(net->SendLobbyPlayer(1, 2, 8, "Player"));
    Login(1);
    far.Take();
    EXPECT_TRUE(net->SendLobbyPlayer(1, 2, 8, "Player"));
    EXPECT_EQ(far.Take(), (std::vector<Bytes>{{15, 0, 4, 0, 1, 2, 8, 6, 0, 'P', 'l', 'a', 'y', 'e', 'r'}}));
}

TEST_F(Requests, WhatDoesNotFitIsDroppedWholeNeverCut) {
    far.Take();
    // The text alone is as long as the largest frame, which leaves no room for the header and the
    // other fields.
    EXPECT_FALSE(net->SendChat(1, 2, std::string(kaNetPacket::kMaxFrameBytes, 'x')));
    // The ids alone fill the largest frame at four bytes each, before the count and the header are
    // added.
    EXPECT_FALSE(net->SendActiveHints(std::vector<uint32_t>(kaNetPacket::kMaxFrameBytes / 4, 1)));
    EXPECT_TRUE(net->SendActiveHints({11, 12}));
    // One frame came out, so the two refused requests left no partial bytes behind: 4 of header,
    // the count 2 and two ids make 16.
    EXPECT_EQ(far.Take(), (std::vector<Bytes>{{16, 0, 115, 0, 2, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0}}));
}

TEST_F(Requests, AMultiplayerGameLetsEachPlayerPauseOnlyThreeTimes) {
    struct Case {
        bool multiplayer;
        float speed;
        uint32_t pauses;
        bool sent;
    };
    // Two pauses used leave a third; with three used the next is refused. At speed 0 the request
    // is a resume, which the limit does not touch, and outside a multiplayer game five pauses are
    // no obstacle.
    const Case cases[] = {
        {true, 1.0f, 2, true},
        {true, 1.0f, 3, false},
        {true, 0.0f, 3, true},
        {false, 1.0f, 5, true},
    };
    for (const Case& test : cases) {
        session.multiplayer = test.multiplayer;
        session.gameSpeed = test.speed;
        session.pauseCount = test.pauses;
        session.shownMessages.clear();
        far.Take();
        // True even when the pause is refused: the player is told by message 19, and only the far
        // end shows whether a frame went out.
        EXPECT_TRUE(net->SendPauseRequest(0));
        EXPECT_EQ(far.Take().size(), test.sent ? 1u : 0u) << test.pauses << " pauses";
        EXPECT_EQ(session.shownMessages, test.sent ? std::vector<uint32_t>{} : std::vector<uint32_t>{19});
    }
}

// The end of the last game paused the effects; the host's start of the next one resumes them.
TEST_F(Requests, TheStartRequestResumesTheEffectsAndGoesOut) {
    wkIEffectManager* effects = Core().GetGraphicsDevice()->GetEffectManager();
    ASSERT_TRUE(effects);
    far.Take();
    effects->SetPaused(true);
    EXPECT_TRUE(net->SendStartGameRequest());
    EXPECT_FALSE(effects->IsPaused());
    EXPECT_EQ(far.Take(), std::vector<Bytes>{Bytes({4, 0, 10, 0})});

    effects->SetPaused(true);
    // This client shares the engine with the connected one, and so the same effect manager, but it
    // was never connected.
    clClientNet unconnected(session, Core());
    EXPECT_FALSE(unconnected.SendStartGameRequest());
    EXPECT_TRUE(effects->IsPaused()) << "without a connection nothing is started";
    // The effects belong to the engine and not to the client, so the pause is undone here.
    effects->SetPaused(false);
}

TEST_F(Requests, ASaveRequestCarriesTheViewSelectionAndGroups) {
    far.Take();
    session.selection = {4, 5};
    session.groups = {{1, {4}}, {3, {}}};
    EXPECT_TRUE(net->SendSaveGameRequest("quick"));
    const auto sent = far.Take();
    ASSERT_EQ(sent.size(), 1u);
    kaNetPacket packet;
    ASSERT_EQ(kaNetPacket::Parse(sent[0].data(), static_cast<uint32_t>(sent[0].size()), packet),
              kaNetPacket::ParseResult::Complete);
    EXPECT_EQ(packet.GetType(), PackSaveGameRequest);
    EXPECT_EQ(packet.ReadString(), "quick");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(packet.ReadFloat(), 0.0f) << "the windowless engine has no camera";
    // The selection and the groups each start with their count: 2 units, 4 and 5; then 2 groups,
    // group 1 with 1 unit, 4, and group 3 with 0 units. An empty group is still written.
    const std::vector<uint32_t> rest = {2, 4, 5, 2, 1, 1, 4, 3, 0};
    for (const uint32_t expected : rest)
        EXPECT_EQ(packet.ReadU32(), expected);
    // Nothing may follow the last group.
    EXPECT_EQ(packet.GetReadPosition(), packet.GetSize());
}

TEST_F(Requests, WithoutAConnectionNothingIsSent) {
    clClientNet unconnected(session, Core());
    EXPECT_FALSE(unconnected.SendUnitStopRequest(7));
    EXPECT_FALSE(unconnected.SendChat(1, 2, "anyone?"));
    // Without a connection the update reports false too.
    EXPECT_FALSE(unconnected.Update());
}

} // namespace
