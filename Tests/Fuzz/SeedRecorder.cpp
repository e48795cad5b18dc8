// fuzz_seeds <folder>: writes the fuzzers' first inputs from the real code. The program's network client
// and its session play a short game against the real server on the test map, over an in-process pipe
// whose server end keeps every byte: what the client sent, by the state its player was in when the
// server read it, and what the server sent. The game is saved and the client's replay recording kept
// on the way. Scripts of both forms, maps and catalogues are the shipped files, the larger catalogues cut
// to their first entries.
//
// Each fuzzer's inputs go to <folder>/<fuzzer>/seed-*.
#include "FuzzQuery.h"
#include "FuzzServer.h"
#include "FuzzWorld.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clNetGameQuery.h"
#include "Game/Client/Net/clReplayList.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Platform/Online/UdpSocket.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/Server/TestListener.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The server end of the client's pipe, keeping what passes.
class Tap : public svrIClientConnection {
public:
    Tap(svrIClientConnection* inner, const uint8_t& stage, std::array<Bytes, Fuzz::kStages>& fromClient,
        Bytes& fromServer)
        : inner(inner), stage(stage), fromClient(fromClient), fromServer(fromServer) {}

    uint32_t GetAddress() const override { return inner->GetAddress(); }
    uint16_t GetPort() const override { return inner->GetPort(); }
    int Release() override {
        inner->Release();
        delete this;
        return 0;
    }
    bool Connect(const char* host) override { return inner->Connect(host); }
    bool Disconnect(bool graceful) override { return inner->Disconnect(graceful); }
    bool IsConnected() const override { return inner->IsConnected(); }
    bool HasData() override { return inner->HasData(); }
    bool SendPacket(const kaNetPacket& packet) override {
        const bool sent = inner->SendPacket(packet);
        if (sent)
            fromServer.insert(fromServer.end(), packet.GetFrame(),
                              packet.GetFrame() + packet.GetTotalLength());
        return sent;
    }
    int Send(const void* data, int length) override {
        const int sent = inner->Send(data, length);
        if (sent > 0)
            fromServer.insert(fromServer.end(), static_cast<const uint8_t*>(data),
                              static_cast<const uint8_t*>(data) + sent);
        return sent;
    }
    int Receive(void* buffer, int size) override {
        const int count = inner->Receive(buffer, size);
        if (count > 0) {
            const auto* bytes = static_cast<const uint8_t*>(buffer);
            fromClient[stage].insert(fromClient[stage].end(), bytes, bytes + count);
        }
        return count;
    }
    bool SetPeer(svrIClientConnection* peer) override { return inner->SetPeer(peer); }

private:
    svrIClientConnection* inner;
    const uint8_t& stage;
    std::array<Bytes, Fuzz::kStages>& fromClient;
    Bytes& fromServer;
};

class TapListener : public Tests::TestListener {
public:
    svrIClientConnection* Accept() override {
        svrIClientConnection* accepted = TestListener::Accept();
        return accepted ? new Tap(accepted, stage, fromClient, fromServer) : nullptr;
    }

    uint8_t stage = 0;
    std::array<Bytes, Fuzz::kStages> fromClient;
    Bytes fromServer;
};

constexpr double kFrameSeconds = 0.01;
constexpr int kFramesPerTick = 10;
constexpr const char* kSaveName = "seed.sav";

// The program and the server in one process, as a single-player game runs them.
class Session {
public:
    explicit Session(bool local) : local(local) {
        svrRandom::Seed(1);
        server = svrServer::CreateTickedByCaller(&world.Core(), &listener, "test.xml", local);
        world.NewSession();
        net = std::make_unique<clClientNet>(*world.Application().GetClientHandler(), world.Core());
    }
    ~Session() {
        net.reset();
        if (server)
            server->Release();
    }

    bool Start() {
        if (!server || !net->ConnectLocal(listener))
            return false;
        if (!local) {
            RunUntil([&] { return net->GetState() == ClientNetState::InLobby; });
            net->SendStartGameRequest();
        }
        RunUntil([&] { return server->IsGameRunning() && net->GetState() == ClientNetState::InGame; });
        return net->GetState() == ClientNetState::InGame;
    }

    // The orders of a short game: walks replaced and queued, a patrol, a follow, an attack, a stop, chat,
    // the speed, a pause and its end, and a save.
    void Play() {
        const std::vector<kaServerUnit*> own = Units(true);
        const std::vector<kaServerUnit*> others = Units(false);
        std::fprintf(stderr, "fuzz_seeds: %zu units of the player's, %zu of others\n", own.size(),
                     others.size());
        if (own.size() < 2)
            return;
        const uint32_t a = own[0]->GetId();
        const uint32_t b = own[1]->GetId();
        net->SendUnitMoveRequest(a, 1, 1, {50, 50}, 0, 1);
        net->SendUnitMoveRequest(a, 0, 1, {56, 44}, 0, 1);
        net->SendUnitPatrolRequest(b, {60, 40}, 2);
        Run(5);
        net->SendUnitFollowRequest(b, a, 1);
        if (!others.empty())
            net->SendUnitAttackRequest(a, others[0]->GetId(), 1);
        net->SendChat(net->GetLocalPlayerId(), 2, "on the way");
        net->SendGameSpeedRequest(2.0f);
        Run(5);
        net->SendPauseRequest(0);
        Run(2);
        net->SendPauseRequest(0);
        net->SendUnitStopRequest(b);
        net->SendUnitAggressive(a, 1);
        net->SendSaveGameRequest(kSaveName);
        Run(10);
    }

    void Run(int ticks) {
        for (int tick = 0; tick < ticks; ++tick)
            Step();
    }

    template <typename Done>
    void RunUntil(Done done) {
        for (int tick = 0; tick < 200 && !done(); ++tick)
            Step();
    }

    // Ends the recording; what the client recorded is then in the replay file.
    void Finish() { net.reset(); }

    const bool local;
    Fuzz::World& world = Fuzz::World::Get();
    TapListener listener;
    svrServer* server = nullptr;
    std::unique_ptr<clClientNet> net;

private:
    std::vector<kaServerUnit*> Units(bool own) const {
        std::vector<kaServerUnit*> found;
        for (const auto& [id, unit] : server->GetUnits())
            if ((unit->GetOwner() == net->GetLocalPlayerId()) == own && unit->GetOwner() != 0)
                found.push_back(unit);
        return found;
    }

    // The client's frames up to the server's next tick; the tick's reads count for the state its
    // player is in before it.
    void Step() {
        for (int frame = 0; frame < kFramesPerTick; ++frame) {
            world.Advance(kFrameSeconds);
            net->Update();
            world.Application().GetClientHandler()->Update();
        }
        listener.stage = 0;
        if (auto* player = dynamic_cast<svrNetworkPlayer*>(server->GetPlayer(1, false)))
            listener.stage = static_cast<uint8_t>(player->GetNetworkState());
        server->Tick();
    }
};

void Write(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Prefixed(uint8_t first, const Bytes& rest) {
    Bytes bytes(1 + rest.size(), first);
    std::copy(rest.begin(), rest.end(), bytes.begin() + 1);
    return bytes;
}

// A catalogue cut after its first `count` entries of that element, and closed again.
Bytes FirstEntries(const Bytes& file, const std::string& element, int count, const std::string& root) {
    const std::string text(file.begin(), file.end());
    const std::string end = "</" + element + ">";
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const size_t found = text.find(end, at);
        if (found == std::string::npos)
            return file;
        at = found + end.size();
    }
    const std::string cut = text.substr(0, at) + "\n</" + root + ">\n";
    return Bytes(cut.begin(), cut.end());
}

// A game with a lobby, and a local one, which may save. Their seeds are named after the kind.
void RecordSession(const fs::path& out, bool local) {
    const std::string kind = local ? "local" : "multiplayer";
    Bytes fromServer;
    std::array<Bytes, Fuzz::kStages> fromClient;
    {
        Session session(local);
        if (!session.Start()) {
            std::fprintf(stderr, "fuzz_seeds: the %s game did not start\n", kind.c_str());
            return;
        }
        session.Play();
        session.Finish();
        fromServer = session.listener.fromServer;
        fromClient = session.listener.fromClient;
    }
    for (uint8_t stage = 0; stage < Fuzz::kStages; ++stage) {
        if (fromClient[stage].empty() || (local && stage != Fuzz::kStages - 1))
            continue;
        // The first byte of a local game's bytes in the game (ClientToServerTarget.cpp).
        const uint8_t first = local ? stage + Fuzz::kStages : stage;
        Write(out / "client_to_server" / ("seed-" + kind + "-stage" + std::to_string(stage)),
              Prefixed(first, fromClient[stage]));
    }
    Write(out / "server_to_client" / ("seed-" + kind), fromServer);
    const Fuzz::World& world = Fuzz::World::Get();
    Write(out / "replay" / ("seed-" + kind), Read(world.UserFolder() / "Replay" / "temp"));
    if (local)
        Write(out / "saved_game" / "seed-local", Read(world.UserFolder() / "SaveGames" / kSaveName));
}

// The shipped files, with the fuzzer's first byte that picks their reader (DataFileTarget.cpp).
void CopyDataFiles(const fs::path& out) {
    const fs::path data = Folders::DataFolder();
    struct Shipped {
        uint8_t reader;
        const char* path;
        const char* element; // cut after the first entries of this element, when set
        const char* root;
    };
    const Shipped files[] = {
        {0, "game/units.xml", "unit", "units"},
        {1, "game/items.xml", nullptr, nullptr},
        {2, "game/unit_abilities.xml", "ability", "abilities"},
        {3, "game/histories.xml", nullptr, nullptr},
        {4, "game/messages.xml", "message", "messages"},
        {5, "game/missions_flow.xml", nullptr, nullptr},
        {6, "maps/test.smd", nullptr, nullptr},
        {7, "game/common.xml", nullptr, nullptr},
        {8, "maps/test.xml", nullptr, nullptr},
        {9, "maps/test.cm", nullptr, nullptr},
        {10, "maps/test.gm", nullptr, nullptr},
        {11, "maps/test.hm", nullptr, nullptr},
        {12, "game/buildings.xml", nullptr, nullptr},
        {13, "game/influence.xml", nullptr, nullptr},
    };
    for (const Shipped& file : files) {
        Bytes bytes = Read(data / file.path);
        if (file.element)
            bytes = FirstEntries(bytes, file.element, 6, file.root);
        Write(out / "data_file" / ("seed-" + fs::path(file.path).filename().string()),
              Prefixed(file.reader, bytes));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "Scripts"))
        if (entry.path().extension() == ".crs" || entry.path().extension() == ".xml")
            Write(out / "script" / ("seed-" + entry.path().filename().string()),
                  Prefixed(entry.path().extension() == ".crs" ? 0 : 1, Read(entry.path())));
}

// The game list's query and a hosted game's answer to it, as they pass on the network; the first byte
// picks their reader (QueryTarget.cpp).
void RecordQueries(const fs::path& out) {
    Fuzz::ServerGame game("test.xml");
    if (!game.IsUp() || !game.Reach(Fuzz::Stage::Lobby) || !Fuzz::ListOnPrivateAddress(game.Server())) {
        std::fprintf(stderr, "fuzz_seeds: no game to ask\n");
        return;
    }
    clNetGameQuery list;
    Platform::Online::UdpSocket browser;
    const std::optional<Platform::Online::Datagram> query = Fuzz::AskedBy(list, browser);
    if (!query) {
        std::fprintf(stderr, "fuzz_seeds: the game list asked nothing\n");
        return;
    }
    browser.SendTo({Fuzz::PrivateLoopback(), svrOnlineReporter::kQueryPort}, query->bytes);
    game.Tick();
    const std::optional<Platform::Online::Datagram> answer = browser.Receive();
    Write(out / "query" / "seed-query", Prefixed(0, query->bytes));
    if (answer)
        Write(out / "query" / "seed-answer", Prefixed(1, answer->bytes));
    else
        std::fprintf(stderr, "fuzz_seeds: the game did not answer\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    RecordSession(out, false);
    RecordSession(out, true);
    CopyDataFiles(out);
    RecordQueries(out);
    return 0;
}
