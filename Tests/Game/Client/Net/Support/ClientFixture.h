// A network client of the program on a scripted far end, with the real engine's clock and files from
// the server fixture. Every update first moves the clock on, as frames do, so a running game reads.
#pragma once

#include "Game/Client/Net/clClientNet.h"
#include "Tests/Game/Client/Net/Support/RecordingSession.h"
#include "Tests/Game/Client/Net/Support/ScriptedServer.h"
#include "Tests/Support/Server/ServerTest.h"

#include <memory>
#include <string>

namespace Tests {

class ClientFixture : public ServerTest {
protected:
    // Engine time of one frame, in seconds: longer than the client's read interval.
    static constexpr double kFrameSeconds = 0.01;

    void SetUp() override;
    void TearDown() override;

    // A new client on the far end, with a new session.
    void Restart();
    // One frame: the clock moves on and the client reads.
    void NextFrame();
    // The far end sends the frame, then one frame passes.
    void Feed(const Tests::Frame& frame);
    void FeedBytes(const std::vector<uint8_t>& bytes);

    // The server's hello and ten clock rounds of `tickMs`; the client then waits for the login answer.
    void SyncClock(uint32_t tickMs = 0);
    // A login answer for the test map, with the checksum of the map's files.
    Tests::Frame JoinReply(uint8_t id, const std::string& map = "test.xml") const;
    // Through the login into the lobby, as player `id`.
    void Login(uint8_t id = 1);
    // Into the running game.
    void EnterLevel();

    bool IsConnected() const { return net->GetConnection() && net->GetConnection()->IsConnected(); }

    RecordingSession session;
    ScriptedServer far;
    std::unique_ptr<clClientNet> net;
};

} // namespace Tests
