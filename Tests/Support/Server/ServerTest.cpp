/*
 * Runs a real server on the real engine core inside one test, with clients attached through a
 * listener and no thread of its own to tick it. SetUp loads the core, fixes the clock and the
 * random seed and starts the server. From then on time passes only in Tick, so each message needs
 * a Tick before its effect can be seen.
 */
#include "ServerTest.h"

#include "Engine/Api/wkICore.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Platform/SharedLibrary.h"
#include "Stockpile/CfgVar.h"

namespace Tests {

// The program's fog-of-war setting, which the server's players read by name.
Cfg::Var<unsigned> cl_fow_divider("cl_fow_divider", 4, "Fog-of-war block side, cells",
                                  Cfg::ReadOnly | Cfg::NotMirrored);

// The engine core as the program gets it: the module loaded at run time by its Windows name.
struct ServerTest::Engine {
    std::unique_ptr<Platform::SharedLibrary> library;
    wkDestroyCoreInterfaceFunction* destroy = nullptr;
    wkICore* core = nullptr;

    // The body runs before the members are destroyed, so the library is still loaded when its
    // destroy function is called.
    ~Engine() {
        if (core)
            destroy(core);
    }
};

ServerTest::ServerTest() = default;
// Defined here because Engine is a complete type only in this file.
ServerTest::~ServerTest() = default;

void ServerTest::SetUp() {
    engine = std::make_unique<Engine>();
    engine->library = Platform::SharedLibrary::Open("wkCore.dll");
    ASSERT_TRUE(engine->library) << Platform::SharedLibrary::LastError();
    const auto create = engine->library->Find<wkCreateCoreInterfaceFunction>("CreateCoreInterface");
    engine->destroy = engine->library->Find<wkDestroyCoreInterfaceFunction>("DestroyCoreInterface");
    ASSERT_TRUE(create && engine->destroy);
    engine->core = core = create();
    ASSERT_TRUE(core);
    // Held where it stands, the clock would read whatever the engine's start-up took, and the server
    // seeds its generator from it when the level starts.
    wkITimer& clock = *core->GetTimer();
    clock.Hold();
    clock.Advance(kStartSeconds - clock.GetTime1());
    // Seeded before the server exists, so that draws made during its creation start from the
    // chosen seed too.
    svrRandom::Seed(options.seed);
    server = svrServer::CreateTickedByCaller(core, &listener, options.map.c_str(), options.localGame, false,
                                             options.reportStats);
    ASSERT_TRUE(server) << "the server did not start on " << options.map;
    if (!options.password.empty())
        server->SetPassword(options.password);
}

// Also runs when SetUp stopped at a failed assertion, so there may be no server. The server goes
// before the engine, whose core it was given.
void ServerTest::TearDown() {
    if (server)
        server->Release();
    server = nullptr;
    clients.clear();
    engine.reset();
}

// Needs a running server. The core and its clock carry on, but the clients are dropped, so
// references from Connect or Join must not be used afterwards.
void ServerTest::Resume(const std::string& name) {
    server->Release();
    server = nullptr;
    clients.clear();
    server = svrServer::CreateTickedByCaller(core, &listener, name.c_str(), options.localGame, true);
    ASSERT_TRUE(server) << "no server to resume " << name;
}

TestClient& ServerTest::Connect(uint32_t address) {
    return clients.emplace_back(listener.NewClient(address));
}

// Takes 13 ticks: one to connect, one for the greeting, ten for clock syncs and one for the
// request.
TestClient& ServerTest::Join(const std::string& name, const std::optional<std::string>& password,
                             uint32_t address) {
    TestClient& client = Connect(address);
    Tick();
    client.Hello();
    Tick();
    for (uint32_t round = 0; round < 10; ++round) {
        // Sends 0, 100 and so on up to 900.
        client.ClockSync(round * 100);
        Tick();
    }
    client.JoinRequest(name, password);
    Tick();
    // A negative id means that the player was refused. The check does not end the test, and the
    // client is returned either way.
    EXPECT_GE(client.GetId(), 0) << name << " was not let in";
    return client;
}

TestClient& ServerTest::JoinAsHost(const std::string& name, const std::optional<std::string>& password) {
    return Join(name, password, kLoopbackAddress);
}

void ServerTest::PlayFromLobby(TestClient& host) {
    host.StartGameRequest();
    // Lets the server handle the request before the clients report their level as loaded.
    Tick();
    StartGame();
}

void ServerTest::StartGame() {
    for (TestClient& client : clients)
        if (client.IsConnected() && client.GetId() >= 0)
            client.LevelLoaded();
    Tick();
}

void ServerTest::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first so that the server's tick sees the new time; the clients collect
        // last, so what this tick sent is filed under its own number.
        core->GetTimer()->Advance(kTickSeconds);
        server->Tick();
        ++ticks;
        for (TestClient& client : clients)
            client.Collect(ticks);
    }
}

} // namespace Tests
