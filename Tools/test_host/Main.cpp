// test_host: a game server without a window, for tests and benchmarks. It loads the real engine and
// server libraries, hosts over the real TCP transport and runs until it is ended:
//
//     test_host MAP [--local] [--password TEXT] [--load NAME]
//
// "listening" on its own line means that connections are accepted. A local or loaded game listens on
// the loopback address only, a hosted game on every interface.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Game/Common/svrIServer.h"
#include "Platform/SharedLibrary.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// Each start-up stage that can fail has its own code, so a calling script can tell them apart
// without reading stderr.
enum ExitCode : int {
    Ended = 0,
    BadArguments = 1,
    NoEngine = 2,
    NoServerLibrary = 3,
    NoPort = 4,
    NoServer = 5
};

// Bounds how long a request to end can go unnoticed.
constexpr uint32_t kPollMs = 50;

// Written by the signal handler and read by the waiting loop, hence atomic.
std::atomic<bool> endRequested{false};

// The program's fog-of-war setting, which the server's players read by name.
Cfg::Var<unsigned> cl_fow_divider("cl_fow_divider", 4, "Fog-of-war block side, cells",
                                  Cfg::ReadOnly | Cfg::NotMirrored);

// A signal handler may do very little, so it just sets the flag; the clean-up happens when Host
// returns.
extern "C" void RequestEnd(int) {
    endRequested = true;
}

struct Options {
    std::string map;
    bool local = false;
    std::string password;
    std::optional<std::string> load;
};

// Map and options may come in any order. A word after --password or --load is taken as its value
// even if it starts with dashes. An option lacking its value falls through to the last branch, so
// "test.xml --load" is rejected, as are a second map and an unknown option. MAP is required even
// with --load.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--local")
            options.local = true;
        else if (word == "--password" && hasValue)
            options.password = argv[++i];
        else if (word == "--load" && hasValue)
            options.load = argv[++i];
        else if (options.map.empty() && word.rfind("--", 0) != 0)
            options.map = word;
        else
            return std::nullopt;
    }
    if (options.map.empty())
        return std::nullopt;
    return options;
}

// The engine core, loaded and created as the program does, and destroyed last.
class Engine {
public:
    bool Load() {
        library = Platform::SharedLibrary::Open("wkCore.dll");
        if (!library)
            return false;
        create = library->Find<wkCreateCoreInterfaceFunction>("CreateCoreInterface");
        destroy = library->Find<wkDestroyCoreInterfaceFunction>("DestroyCoreInterface");
        // Both functions must be found before a core is made, so a non-null core implies that
        // destroy can be called.
        core = create && destroy ? create() : nullptr;
        return core != nullptr;
    }
    // The body runs before the members are destroyed, so the library is still loaded during this
    // call.
    ~Engine() {
        if (core)
            destroy(core);
    }
    wkICore* Core() const { return core; }

private:
    std::unique_ptr<Platform::SharedLibrary> library;
    wkCreateCoreInterfaceFunction* create = nullptr;
    wkDestroyCoreInterfaceFunction* destroy = nullptr;
    wkICore* core = nullptr;
};

// Lets unique_ptr end the server through its interface instead of with delete.
struct ServerReleaser {
    void operator()(svrIServer* server) const { server->Release(); }
};

struct ListenerReleaser {
    void operator()(svrIServerConnection* listener) const { listener->Release(); }
};

// The order of the locals matters: they are destroyed in reverse, so the server goes first, then
// the listener it was given, the library that holds its code, and the engine last.
int Host(const Options& options) {
    Engine engine;
    if (!engine.Load()) {
        std::fprintf(stderr, "test_host: the engine could not start: %s\n",
                     Platform::SharedLibrary::LastError().c_str());
        return NoEngine;
    }
    const auto library = Platform::SharedLibrary::Open("server.dll");
    const auto create =
        library ? library->Find<svrCreateServerInterfaceFunction>(kCreateServerInterfaceName) : nullptr;
    if (!create) {
        std::fprintf(stderr, "test_host: no server library: %s\n",
                     Platform::SharedLibrary::LastError().c_str());
        return NoServerLibrary;
    }
    // Either option is enough: "test.xml --load save1" listens on loopback even without --local.
    const bool loopbackOnly = options.local || options.load;
    const auto reach = loopbackOnly ? svrTcpServerConnection::Reach::LoopbackOnly
                                    : svrTcpServerConnection::Reach::AnyInterface;
    // The pointer is released from its default deleter so that the one with ListenerReleaser can
    // take it over.
    std::unique_ptr<svrIServerConnection, ListenerReleaser> listener(
        std::make_unique<svrTcpServerConnection>(reach).release());
    // The port is claimed before the server is created, so a taken port ends the program without
    // loading a level.
    if (!listener->Listen()) {
        std::fprintf(stderr, "test_host: port %u is taken\n", static_cast<unsigned>(kGamePort));
        return NoPort;
    }
    // With --load the saved game's name takes the place of the map.
    const std::string game = options.load ? *options.load : options.map;
    std::unique_ptr<svrIServer, ServerReleaser> server(
        create(engine.Core(), listener.get(), game.c_str(), options.local, false, options.load.has_value()));
    if (!server) {
        std::fprintf(stderr, "test_host: the server did not start; see the srv log\n");
        return NoServer;
    }
    // An empty password counts as none. It is set before the ready line is printed, so a process
    // that waits for that line finds it in force.
    if (!options.password.empty())
        server->SetPassword(options.password);
    std::printf("listening\n");
    // Output to a pipe is normally buffered in blocks, so without the flush a waiting parent might
    // not see the line.
    std::fflush(stdout);
    // This thread only waits. Leaving the loop returns from Host, which tears everything down in
    // order.
    while (!endRequested)
        Platform::Sleep(kPollMs);
    return Ended;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: test_host MAP [--local] [--password TEXT] [--load NAME]\n");
        return BadArguments;
    }
    // Installed before Host, so a signal during start-up is remembered and the loop ends at its
    // first check.
    std::signal(SIGINT, RequestEnd);
    std::signal(SIGTERM, RequestEnd);
    return Host(*options);
}
