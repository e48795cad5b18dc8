/*
 * Drives a network client against a scripted far end, one frame at a time. SetUp connects the two;
 * Feed and FeedBytes put data on the far end and let NextFrame deliver it. SyncClock, Login and
 * EnterLevel build on one another, so a test chooses how far into the game it starts.
 */
#include "ClientFixture.h"

#include "Engine/Api/wkICore.h"
#include "Game/Server/Core/svrServer.h"

namespace Tests {

void ClientFixture::SetUp() {
    ServerTest::SetUp();
    net = std::make_unique<clClientNet>(session, Core());
    ASSERT_TRUE(net->ConnectLocal(far));
}

void ClientFixture::Restart() {
    // The old client goes first, as it refers to the session that is overwritten next.
    net.reset();
    session = RecordingSession();
    far.Forget();
    net = std::make_unique<clClientNet>(session, Core());
    ASSERT_TRUE(net->ConnectLocal(far));
    // Drops the hello of the new connection; SetUp leaves its hello for the test to see.
    far.Take();
}

void ClientFixture::TearDown() {
    net.reset();
    ServerTest::TearDown();
}

void ClientFixture::NextFrame() {
    Core().GetTimer()->Advance(kFrameSeconds);
    net->Update();
}

void ClientFixture::Feed(const Tests::Frame& frame) {
    far.Send(frame);
    NextFrame();
}

void ClientFixture::FeedBytes(const std::vector<uint8_t>& bytes) {
    far.SendBytes(bytes);
    NextFrame();
}

void ClientFixture::SyncClock(uint32_t tickMs) {
    Feed(Tests::Frame(PackHello).U32(kProtocolVersion));
    // The client needs this many answers before it goes on to the login. The first value differs
    // from round to round: 1000, 1001 and so on.
    for (uint32_t round = 0; round < clClientNet::kClockRounds; ++round)
        Feed(Tests::Frame(PackClockSyncReply).U32(1000 + round).U32(tickMs));
}

Tests::Frame ClientFixture::JoinReply(uint8_t id, const std::string& map) const {
    Tests::Frame reply(PackJoinReply);
    reply.U8(0).U8(id).U8(1).U32(0).Text(map).Text(Server().GetScriptName());
    // Taken from the running server, so the client's own check of the map files agrees.
    reply.U32(static_cast<uint32_t>(Server().GetMapChecksum()));
    return reply;
}

void ClientFixture::Login(uint8_t id) {
    SyncClock();
    Feed(JoinReply(id));
    ASSERT_EQ(net->GetState(), ClientNetState::InLobby);
}

void ClientFixture::EnterLevel() {
    Login();
    Feed(Tests::Frame(PackStartLevel).U8(0));
    ASSERT_EQ(net->GetState(), ClientNetState::InGame);
    far.Take();
}

} // namespace Tests
