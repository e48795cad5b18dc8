// The windowless host that tests and benchmarks play against, as its own process.
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/Server/TestClient.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

// Starts ./test_host as a child process, reads what it prints through a pipe and checks the code
// it exits with. HostProcess owns both the child and the pipe, and its constructor reports no
// error, so a test asks Started before it reads or ends anything. The tests cover a game that a
// client can greet, a map that does not exist and a call that names no map.
extern char** environ;

namespace {

const bool kPrivateNetwork = Tests::UsePrivateNetwork();

// test_host from the program folder, with its standard output read line by line.
class HostProcess {
public:
    explicit HostProcess(std::vector<std::string> arguments) {
        int out[2];
        // On this early return pid stays -1 and output null, so Started is false and the
        // destructor does nothing.
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Inserted before the pointers are taken, since growing the vector moves its strings.
        // {"nowhere.xml"} becomes "./test_host", "nowhere.xml" and the closing null.
        arguments.insert(arguments.begin(), "./test_host");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, "./test_host", &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end, or ReadLine would never see the end
        // of output after the child exits.
        close(out[1]);
        output = fdopen(out[0], "r");
    }

    // Ends the child when a failed assertion leaves a test early; `ended` keeps it from being
    // waited for twice.
    ~HostProcess() {
        if (pid > 0 && !ended)
            End();
        if (output)
            std::fclose(output);
    }

    // The next line it printed, without its end; empty once it has closed its output.
    std::string ReadLine() {
        char line[256];
        if (!output || !std::fgets(line, sizeof line, output))
            return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // Asks it to end and gives its exit code.
    int End() {
        // Needs a started child, because kill with -1 addresses every process it may signal. A
        // child that has already exited stays waitable, so its own exit code still comes back.
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        ended = true;
        // A child killed by the signal itself has no exit code and gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Started() const { return pid > 0; }

private:
    pid_t pid = -1;
    std::FILE* output = nullptr;
    bool ended = false;
};

bool AwaitHello(Tests::TestClient& client) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.Count(PackHello) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client.Collect(0);
    }
    return client.Count(PackHello) == 1;
}

TEST(TestHost, HostsALocalGameUntilItIsEnded) {
    HostProcess host({"test.xml", "--local", "--password", "Secret"});
    ASSERT_TRUE(host.Started());
    // Blocks until the host reports that it listens, so the connection below does not run ahead of
    // it.
    ASSERT_EQ(host.ReadLine(), "listening");

    auto connection = std::make_unique<svrTcpClientConnection>();
    ASSERT_TRUE(connection->Connect("127.0.0.1"));
    Tests::TestClient client(std::move(connection));
    client.Hello();
    EXPECT_TRUE(AwaitHello(client));

    EXPECT_EQ(host.End(), 0);
}

TEST(TestHost, RefusesAMissingMap) {
    HostProcess host({"nowhere.xml"});
    ASSERT_TRUE(host.Started());
    EXPECT_EQ(host.ReadLine(), "");
    EXPECT_NE(host.End(), 0);
}

TEST(TestHost, TellsHowItIsCalled) {
    HostProcess host({"--local"});
    ASSERT_TRUE(host.Started());
    EXPECT_EQ(host.ReadLine(), "");
    EXPECT_EQ(host.End(), 1);
}

} // namespace
