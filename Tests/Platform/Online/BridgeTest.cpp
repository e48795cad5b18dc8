// A game in a network of its own, joined to the browser's network by a virtual cable: the browser's
// broadcast goes out on a real interface, not only the loopback one. Where the system gives no such
// networks, or lacks the tools to wire them, the test is skipped.
#include "Platform/Online/Keys.h"
#include "Platform/Online/QueryReporter.h"
#include "Platform/Online/ServerBrowser.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using namespace Platform::Online;

bool RunTool(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The far side: a network of its own, then a listed game until the parent closes the pipe.
[[noreturn]] void HostAcrossTheCable(int ready, int go) {
    char byte = unshare(CLONE_NEWNET) == 0 ? 'y' : 'n';
    if (write(ready, &byte, 1) != 1 || byte != 'y' || read(go, &byte, 1) != 1)
        _exit(1);
    QueryReporter reporter;
    ReporterCallbacks callbacks;
    callbacks.serverKey = [](int key) {
        return key == KeyHostName ? std::string("Far game") : std::string();
    };
    callbacks.keyList = [](KeyKind kind) {
        return kind == KeyKind::Server ? std::vector<int>{KeyHostName} : std::vector<int>{};
    };
    ReporterSettings settings;
    settings.queryPort = 31321;
    settings.gameName = "sablecrest";
    if (reporter.Start(settings, callbacks) != ReporterError::None)
        _exit(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        reporter.Think();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _exit(0);
}

TEST(Bridge, ABroadcastOnARealInterfaceFindsAGameInAnotherNetwork) {
    if (!kPrivateNetwork || !RunTool({"ip", "link", "set", "lo", "up"}))
        GTEST_SKIP() << "no network of the test's own to wire";
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t far = fork();
    ASSERT_GE(far, 0);
    if (far == 0)
        HostAcrossTheCable(ready[1], go[0]);
    char byte = 0;
    const bool separate = read(ready[0], &byte, 1) == 1 && byte == 'y';
    const std::string pid = std::to_string(far);
    const bool wired =
        separate &&
        RunTool({"ip", "link", "add", "sc0", "type", "veth", "peer", "name", "sc1", "netns", pid}) &&
        RunTool({"ip", "addr", "add", "10.77.0.1/24", "brd", "+", "dev", "sc0"}) &&
        RunTool({"ip", "link", "set", "sc0", "up"}) &&
        RunTool(
            {"nsenter", "-t", pid, "-n", "ip", "addr", "add", "10.77.0.2/24", "brd", "+", "dev", "sc1"}) &&
        RunTool({"nsenter", "-t", pid, "-n", "ip", "link", "set", "sc1", "up"});
    byte = 'g';
    const bool started = write(go[1], &byte, 1) == 1;
    std::vector<std::string> names;
    if (wired && started) {
        ServerBrowser browser("sablecrest", 31321, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (names.empty() && std::chrono::steady_clock::now() < deadline) {
            // The far game may still be opening its port: ask again until it answers.
            if (!browser.IsUpdating())
                browser.UpdateLan();
            browser.Think();
            for (const auto& [handle, record] : browser.GetServers())
                names.push_back(record.AddressText() + " " + record.Value("hostname").value_or(""));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    kill(far, SIGTERM);
    waitpid(far, nullptr, 0);
    RunTool({"ip", "link", "del", "sc0"});
    if (!separate || !wired)
        GTEST_SKIP() << "the system cannot wire two networks here";
    EXPECT_EQ(names, std::vector<std::string>{"10.77.0.2 Far game"});
}

} // namespace
