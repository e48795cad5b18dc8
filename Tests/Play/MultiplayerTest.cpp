// Two real programs on the test's display, each with a HOME of its own: Ana hosts Tollgate Crossing,
// with heroes, and Cato finds it in the join list as "1/4", joins, says hello in the lobby and takes the
// good side; Ana takes the evil side, both get ready and Ana starts, and each side's hero joins it. Both
// sides turn aggressive and are sent to the crossing, where they meet and fight; Ana speeds the game up,
// and it ends by its points limit, or by its time limit where the fight leaves the sides even, with the
// winner's and the loser's window on the two screens. Once the programs share a network of the test's
// own; once each has a network of its own, both on one bridge, so that the join list's broadcast crosses
// a real interface. Each step keeps a screenshot in bin/screenshots.
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Play/PlayProgram.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>

extern char** environ;

namespace Tests {
namespace {

using namespace std::chrono_literals;

const bool privateNetwork = UsePrivateNetwork();

constexpr auto kStartTime = 60s;
constexpr auto kEndTime = 30s;
// Two programs draw in software on a busy machine; a step may take this long to show.
constexpr auto kStepTime = 90s;
// The most that the test waits from the start of the level for a limit to end the game, well inside
// the test's own time-out; the game's clock, sped up, runs out long before.
constexpr auto kBattleTime = 540s;
// The speed keys make the game 1.25 times as fast with each press; the host aims for about nine
// times, so that the game's twenty minutes pass in two or three. A fight that leaves the sides even
// would otherwise hold the game until its time limit at the pace of the clock on the wall. Below the
// least speed the time limit would come too late for the test.
constexpr double kSpeedStep = 1.25;
// How often the players send their units to the crossing again, in case a busy program lost the order.
constexpr auto kOrdersAgain = 30s;
constexpr double kFastEnough = 9.0;
constexpr double kLeastSpeed = 4.0;

// Places on the 1024 x 768 window, in its pixels, and the colours that tell what is on screen.
struct Point {
    int32_t x;
    int32_t y;
};
constexpr uint32_t kButtonFace = 0x2E3742;
constexpr Point kHostGameButton{300, 402};
constexpr Point kJoinGameButton{300, 457};
// The host panel: the four-start map in the list, the game name, "40 points" and "Host".
constexpr Point kCrossingRow{160, 250};
constexpr Point kGameNameEdit{730, 218};
constexpr Point kHostPasswordEdit{730, 256};
constexpr Point kTwentyMinutes{600, 390};
constexpr Point kFortyPoints{790, 390};
constexpr Point kHeroesBox{420, 616};
constexpr Point kHostButton{810, 666};
// The join panel: the first listed game, its players column and "Join".
constexpr Point kFirstGame{300, 259};
constexpr Point kJoinButton{610, 646};
constexpr Point kJoinPasswordEdit{362, 524};
constexpr uint32_t kHeldButtonFace = 0x24292F;
// The message box: its text and its OK button.
constexpr Point kBoxTextFrom{362, 303};
constexpr Point kBoxTextTo{718, 399};
constexpr Point kBoxOk{404, 443};
// The lobby: a player row's "Good" box, its side switch and its ready box (rows are 40 apart), the
// chat and its input, and "Start".
constexpr Point kGoodBox{323, 239};
constexpr Point kSideSwitch{430, 239};
constexpr Point kReadyBox{473, 239};
constexpr int32_t kRowStep = 40;
constexpr Point kChatFrom{90, 438};
constexpr Point kChatTo{540, 608};
constexpr Point kChatInput{315, 607};
constexpr Point kStartButton{816, 666};
// The game view's resource bar, and the minimap's middle: the crossing, where both sides are sent.
constexpr Point kResourceBar{300, 40};
constexpr uint32_t kSlate = 0x1E252D;
constexpr Point kCrossingOnMinimap{900, 641};
// The game-over window: the band behind its title and, in the title's icon, a point of the trophy
// (gold) or of the flag (red).
constexpr Point kGameOverBand{40, 280};
constexpr uint32_t kGameOverBandColour = 0x1A2027;
constexpr Point kResultIcon{258, 272};

bool IsGold(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xA0 && (rgb & 0xFF) < 0x80;
}
bool IsRed(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) < 0x70 && (rgb & 0xFF) < 0x70;
}

std::filesystem::path Screenshots() {
    return BuiltProgram().parent_path() / "screenshots";
}

bool RunTool(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Quiet: a cable that its network took with it when it ended is not there to remove.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The test's display under a socket name of its own. A program in another network reaches the display
// only through the socket's file, and the usual file of a display number is taken over by every
// display of that number that a test in another network starts. The link is checked: a window made on
// the display must be seen through it. Removed with the object.
class OwnDisplaySocket {
public:
    OwnDisplaySocket() {
        const char* display = std::getenv("DISPLAY");
        if (!display || display[0] != ':')
            return;
        const std::string own = std::to_string(6000 + getpid() % 3000);
        path = "/tmp/.X11-unix/X" + own;
        std::filesystem::remove(path);
        const std::string usual = std::string("/tmp/.X11-unix/X") + (display + 1);
        if (link(usual.c_str(), path.c_str()) != 0)
            return;
        Display* mine = XOpenDisplay(display);
        Display* linked = XOpenDisplay((":" + own).c_str());
        if (mine && linked) {
            const Window probe = XCreateSimpleWindow(mine, DefaultRootWindow(mine), 0, 0, 1, 1, 0, 0, 0);
            XSync(mine, False);
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(linked, DefaultRootWindow(linked), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i)
                    if (children[i] == probe)
                        name = ":" + own;
                XFree(children);
            }
            XDestroyWindow(mine, probe);
        }
        if (linked)
            XCloseDisplay(linked);
        if (mine)
            XCloseDisplay(mine);
    }
    ~OwnDisplaySocket() {
        if (!path.empty())
            std::filesystem::remove(path);
    }
    // The DISPLAY value that reaches the test's display through the link; empty without one.
    const std::string& Name() const { return name; }

private:
    std::string path;
    std::string name;
};

// A network of its own, held by a child process that waits in it, cabled to the bridge of the test's
// network under the given address. Programs started through Enter() run in it.
class CabledNetwork {
public:
    CabledNetwork(const std::string& name, const std::string& address) : name(name) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0)
            return;
        holder = fork();
        if (holder == 0) {
            char byte = unshare(CLONE_NEWNET) == 0 ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1)
                _exit(1);
            // Waits until the parent ends it.
            static_cast<void>(read(go[0], &byte, 1));
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        release = go[1];
        char byte = 0;
        if (holder < 0 || read(ready[0], &byte, 1) != 1 || byte != 'y') {
            close(ready[0]);
            return;
        }
        close(ready[0]);
        const std::string pid = std::to_string(holder);
        const auto inside = [&](std::vector<std::string> words) {
            words.insert(words.begin(), {"nsenter", "-t", pid, "-n"});
            return RunTool(words);
        };
        wired = RunTool({"ip", "link", "add", name, "type", "veth", "peer", "name", "eth0", "netns", pid}) &&
                RunTool({"ip", "link", "set", name, "master", "scbr0"}) &&
                RunTool({"ip", "link", "set", name, "up"}) && inside({"ip", "link", "set", "lo", "up"}) &&
                inside({"ip", "addr", "add", address + "/24", "brd", "+", "dev", "eth0"}) &&
                inside({"ip", "link", "set", "eth0", "up"});
    }
    ~CabledNetwork() {
        if (release >= 0)
            close(release);
        if (holder > 0) {
            kill(holder, SIGTERM);
            waitpid(holder, nullptr, 0);
        }
        RunTool({"ip", "link", "del", name});
    }
    bool IsWired() const { return wired; }
    // The program, run inside this network on the display named.
    std::pair<std::filesystem::path, std::vector<std::string>> Enter(const std::filesystem::path& program,
                                                                     const std::string& display) const {
        return {"/usr/bin/nsenter",
                {"--net=/proc/" + std::to_string(holder) + "/ns/net", "--", "/usr/bin/env",
                 "DISPLAY=" + display, program.string()}};
    }

private:
    std::string name;
    pid_t holder = -1;
    int release = -1;
    bool wired = false;
};

// One player's program and window.
struct Player {
    std::filesystem::path home;
    std::unique_ptr<PlayProgram> program;
    unsigned long window = 0;
    std::string name;

    // Puts the window in front and waits until it has drawn a frame there: a program that does not
    // have the focus draws twice a second.
    void Front() const {
        EXPECT_TRUE(RaiseWindow(window));
        std::this_thread::sleep_for(1200ms);
    }
    void ClickAt(Point spot, int button = 1) const {
        Front();
        EXPECT_TRUE(Click(window, spot.x, spot.y, button));
        std::this_thread::sleep_for(1500ms);
    }
    void Type(const std::string& text) const { EXPECT_TRUE(TypeText(window, text)); }
    void Key(const std::string& key) const { EXPECT_TRUE(PressKey(window, key)); }
    void Screenshot(const std::string& file) const {
        Front();
        EXPECT_TRUE(SaveScreenshot(window, Screenshots() / file));
    }
    std::optional<uint32_t> Pixel(Point spot) const { return WindowPixel(window, spot.x, spot.y); }
    // Waits, with the window in front, until the picture shows what is asked.
    bool WaitFor(const std::function<bool(const Picture&)>& shows,
                 std::chrono::seconds time = kStepTime) const {
        EXPECT_TRUE(RaiseWindow(window));
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto picture = CaptureWindow(window);
                picture && picture->width >= 1024 && shows(*picture))
                return true;
            std::this_thread::sleep_for(300ms);
        }
        return false;
    }
    bool WaitForColour(Point spot, uint32_t colour, std::chrono::seconds time = kStepTime) const {
        return WaitFor([&](const Picture& p) { return p.At(spot.x, spot.y) == colour; }, time);
    }
    // Whether the server of this program told the named player it won; none without one answer.
    std::optional<bool> Result(const std::string& player) const {
        std::istringstream log(ReadProgramLog(home));
        std::optional<bool> result;
        int answers = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find("(" + player + ") with native zone") != std::string::npos &&
                line.find("<SPCH>") != std::string::npos) {
                result = line.find(": Win <SPCH>") != std::string::npos;
                ++answers;
            }
        return answers == 1 ? result : std::nullopt;
    }
    // The last number that the program's log gives after `mark`; none before the first such line.
    std::optional<double> LastLogged(const std::string& mark) const {
        const std::string log = ReadProgramLog(home);
        const size_t at = log.rfind(mark);
        if (at == std::string::npos)
            return std::nullopt;
        std::istringstream number(log.substr(at + mark.size(), 32));
        number.imbue(std::locale::classic());
        double value = 0.0;
        return number >> value ? std::optional<double>(value) : std::nullopt;
    }
    // The game seconds left of the time limit, as the server last told this program.
    std::optional<double> ClockLeft() const { return LastLogged("Client timer was syncronized. "); }
    // The good side's lead that the host's server last weighed against the points limit.
    std::optional<double> Lead() const { return LastLogged("via good player, which has (abs): "); }
    // The game speed that the program last took from its server.
    std::optional<double> GameSpeed() const {
        return LastLogged("Client: Changing client's timer speed to ");
    }
    size_t LogCount(const std::string& text) const {
        const std::string log = ReadProgramLog(home);
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

class Multiplayer : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EnsureDisplay(error)) << error;
    }
    void TearDown() override {
        for (Player* player : {&ana, &cato, &dora})
            if (player->program && player->window) {
                EXPECT_TRUE(CloseWindow(player->window));
                EXPECT_EQ(player->program->WaitForExit(kEndTime), 0) << player->name;
            }
    }

    // The player's program up to its main menu. `network` runs it in a network of its own.
    void Start(Player& player, const std::string& name, const CabledNetwork* network,
               std::filesystem::path program = BuiltProgram()) {
        player.name = name;
        player.home = scratch.Path() / name;
        const auto folder = player.home / "Documents" / "Sablecrest";
        std::filesystem::create_directories(folder);
        // The pointer must be free to reach the other program's window. The host's server takes the
        // speed keys only where its settings allow cheats.
        std::ofstream(folder / "user.cfg", std::ios::binary)
            << "cfg.cl_player_nickname = \"" << name
            << "\"\r\ncfg.sys_restrict_mouse_movement = \"false\"\r\ncfg.g_cheats_enabled = \"true\"\r\n";
        std::vector<std::string> arguments;
        if (network)
            std::tie(program, arguments) = network->Enter(program, display->Name());
        player.program = std::make_unique<PlayProgram>(program, player.home);
        const std::vector<unsigned long> before = FindWindows(kMainWindowTitle, 0ms);
        ASSERT_TRUE(player.program->Start(arguments));
        const auto deadline = std::chrono::steady_clock::now() + kStartTime;
        while (!player.window) {
            for (unsigned long window : FindWindows(kMainWindowTitle, 1s))
                if (std::find(before.begin(), before.end(), window) == before.end())
                    player.window = window;
            // On this machine a program started in a network of its own now and then finds no display
            // and ends at once; the test that asked for the network is then skipped.
            if (!player.window && network && player.program->WaitForExit(0ms)) {
                noDisplayInNetwork = true;
                return;
            }
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << name << "'s window";
        }
        if (!player.WaitForColour(kHostGameButton, kButtonFace)) {
            // The intro plays until a click.
            player.ClickAt({512, 384});
            ASSERT_TRUE(player.WaitForColour(kHostGameButton, kButtonFace)) << name << "'s main menu";
        }
    }

    void HostTheCrossing(const std::string& password = std::string()) {
        ana.ClickAt(kHostGameButton);
        ana.ClickAt(kCrossingRow);
        ana.ClickAt(kGameNameEdit);
        ana.Type("Evening");
        if (!password.empty()) {
            ana.ClickAt(kHostPasswordEdit);
            ana.Type(password);
        }
        ana.ClickAt(kTwentyMinutes);
        ana.ClickAt(kFortyPoints);
        ana.ClickAt(kHeroesBox);
        ana.Screenshot("play-multiplayer-create-game.png");
        ana.ClickAt(kHostButton);
        ASSERT_TRUE(ana.WaitForColour(kStartButton, kHeldButtonFace))
            << "the host's lobby with its start held";
        ana.Screenshot("play-multiplayer-host-lobby.png");
    }

    void JoinFromTheList() {
        OpenTheList(cato);
        ASSERT_FALSE(HasFatalFailure());
        cato.Screenshot("play-multiplayer-join.png");
        cato.ClickAt(kFirstGame);
        cato.ClickAt(kJoinButton);
        ASSERT_TRUE(cato.WaitForColour(kStartButton, kHeldButtonFace)) << "the joined lobby";
    }

    // The join panel, once the game is listed in it.
    static void OpenTheList(const Player& player) {
        player.ClickAt(kJoinGameButton);
        WaitUntilListed(player);
    }
    static void WaitUntilListed(const Player& player) {
        // The row's name, light on the dark list.
        ASSERT_TRUE(player.WaitFor([](const Picture& p) {
            for (int32_t x = kFirstGame.x - 210; x < kFirstGame.x - 150; ++x)
                if ((p.At(x, kFirstGame.y) & 0xFF) > 0xC0)
                    return true;
            return false;
        })) << "the game is listed in "
            << player.name << "'s list";
    }

    Point Row(Point spot, int32_t row) const { return {spot.x, spot.y + row * kRowStep}; }

    void ChatPickSidesAndGetReady() {
        const auto changedChat = [](const Picture& before) {
            return [&before](const Picture& p) {
                return p.Changed(before, kChatFrom.x, kChatFrom.y, kChatTo.x - kChatFrom.x,
                                 kChatTo.y - kChatFrom.y) > 0.001;
            };
        };
        ana.Front();
        const auto anaBefore = CaptureWindow(ana.window);
        cato.Front();
        const auto catoBefore = CaptureWindow(cato.window);
        ASSERT_TRUE(anaBefore && catoBefore);
        // The keys reach the input only once it has the keyboard; the server sends the line back to its
        // sender too, which shows that it went out.
        bool said = false;
        for (int attempt = 0; attempt < 3 && !said; ++attempt) {
            cato.ClickAt(kChatInput);
            cato.Type("hello");
            cato.Key("Return");
            said = cato.WaitFor(changedChat(*catoBefore), 20s);
        }
        EXPECT_TRUE(said) << "the line went out";
        EXPECT_TRUE(ana.WaitFor(changedChat(*anaBefore))) << "the line reaches the host's chat";
        // Cato, in the second row, ticks "Good", which asks for that side at once; Ana changes with
        // nothing ticked, to the evil side.
        cato.ClickAt(Row(kGoodBox, 1));
        ana.ClickAt(Row(kSideSwitch, 0));
        cato.ClickAt(Row(kReadyBox, 1));
        ana.ClickAt(Row(kReadyBox, 0));
        EXPECT_TRUE(ana.WaitForColour(kStartButton, kButtonFace)) << "everybody is ready: the host may start";
        ana.Screenshot("play-multiplayer-lobby-ready.png");
        cato.Screenshot("play-multiplayer-joined-lobby.png");
    }

    // The player's units are sent to the crossing. The first time they also turn aggressive and the
    // camera follows the leading one, so that the player sees the fight; both keys toggle.
    static void SendToTheCrossing(const Player& player, bool first) {
        player.Front();
        player.Key("ctrl+a");
        if (first)
            player.Key("g");
        EXPECT_TRUE(Click(player.window, kCrossingOnMinimap.x, kCrossingOnMinimap.y, 3));
        if (first)
            player.Key("space");
    }

    bool IsOver(const Player& player) const {
        return player.Pixel(kGameOverBand) == std::optional<uint32_t>(kGameOverBandColour);
    }

    // The host presses the speed keys until the game runs fast enough. A busy program may take several
    // presses in one frame, before the server's answer to the first has come back, and so make them
    // count once: the presses that the speed lacks are made again. Returns whether the game is over.
    bool SpeedUp() {
        ana.Front();
        double speed = 1.0;
        for (int round = 0; round < 3 && speed < kFastEnough; ++round) {
            const auto presses =
                static_cast<int>(std::ceil(std::log(kFastEnough / speed) / std::log(kSpeedStep) - 0.01));
            for (int press = 0; press < presses && !IsOver(ana); ++press) {
                ana.Key("equal");
                std::this_thread::sleep_for(700ms);
            }
            // Time for the last answer.
            std::this_thread::sleep_for(2s);
            if (IsOver(ana))
                return true;
            speed = ana.GameSpeed().value_or(1.0);
        }
        std::printf("game speed %.2f\n", speed);
        EXPECT_GE(speed, kLeastSpeed) << "the game runs sped up";
        return false;
    }

    void PlayUntilALimitEndsIt() {
        ana.ClickAt(kStartButton);
        for (const Player* player : {&ana, &cato})
            ASSERT_TRUE(player->WaitForColour(kResourceBar, kSlate)) << player->name << "'s game view";
        ana.Screenshot("play-multiplayer-host-game.png");
        cato.Screenshot("play-multiplayer-joined-game.png");
        const auto begun = std::chrono::steady_clock::now();
        const auto deadline = begun + kBattleTime;
        for (const Player* player : {&ana, &cato})
            SendToTheCrossing(*player, true);
        // The sides meet at the game's own pace: once one of them has lost a unit, the score leans, and
        // the host speeds the game up. It ends by its time limit at the latest: the test waits as long
        // as the clock has time left, and a while after, which does not depend on the machine's pace.
        bool met = false;
        bool over = false;
        auto ordered = begun;
        std::optional<std::chrono::steady_clock::time_point> clockOut;
        while (!over && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2s);
            over = ana.WaitForColour(kGameOverBand, kGameOverBandColour, 2s);
            if (over)
                break;
            const auto now = std::chrono::steady_clock::now();
            if (!met && (ana.Lead().value_or(0.0) != 0.0 || now - begun > kStepTime)) {
                met = true;
                ana.Screenshot("play-multiplayer-host-fight.png");
                cato.Screenshot("play-multiplayer-joined-fight.png");
                over = SpeedUp();
                continue;
            }
            // An order that a busy program lost is given again.
            if (now - ordered > kOrdersAgain) {
                for (const Player* player : {&ana, &cato})
                    SendToTheCrossing(*player, false);
                ordered = now;
            }
            if (const auto left = ana.ClockLeft(); left && *left <= 0.0 && !clockOut)
                clockOut = now;
            if (clockOut && now - *clockOut > kStepTime)
                break;
        }
        ASSERT_TRUE(over) << "a limit ends the game; the host's clock has " << ana.ClockLeft().value_or(-1)
                          << " s left, the lead is " << ana.Lead().value_or(-1);
        ASSERT_TRUE(cato.WaitForColour(kGameOverBand, kGameOverBandColour)) << "on both screens";
        ana.Screenshot("play-multiplayer-host-over.png");
        cato.Screenshot("play-multiplayer-joined-over.png");
    }

    // The host's log names each player's result; each screen shows its own.
    void CheckTheResults() {
        ana.Front();
        const auto anaIcon = ana.Pixel(kResultIcon);
        cato.Front();
        const auto catoIcon = cato.Pixel(kResultIcon);
        ASSERT_TRUE(anaIcon && catoIcon);
        for (Player* player : {&ana, &cato}) {
            EXPECT_TRUE(CloseWindow(player->window));
            EXPECT_EQ(player->program->WaitForExit(kEndTime), 0) << player->name;
            player->window = 0;
        }
        const auto anaWon = ana.Result("Ana");
        const auto catoWon = ana.Result("Cato");
        ASSERT_TRUE(anaWon && catoWon) << "one result each in the host's log";
        EXPECT_FALSE(*anaWon && *catoWon) << "the sides cannot both lead";
        EXPECT_TRUE(*anaWon ? IsGold(*anaIcon) : IsRed(*anaIcon)) << std::hex << *anaIcon;
        EXPECT_TRUE(*catoWon ? IsGold(*catoIcon) : IsRed(*catoIcon)) << std::hex << *catoIcon;
        EXPECT_GE(cato.LogCount("Players: 1/4 Map: Tollgate Crossing"), 1u)
            << "the list showed the host alone";
    }

    void PlayTheGame() {
        HostTheCrossing();
        if (HasFatalFailure())
            return;
        JoinFromTheList();
        if (HasFatalFailure())
            return;
        ChatPickSidesAndGetReady();
        if (HasFatalFailure())
            return;
        PlayUntilALimitEndsIt();
        if (HasFatalFailure())
            return;
        CheckTheResults();
    }

    ScratchFolder scratch;
    Player ana;
    Player cato;
    Player dora;
    bool noDisplayInNetwork = false;
    // How programs in other networks reach the display.
    const OwnDisplaySocket* display = nullptr;
};

TEST_F(Multiplayer, TwoProgramsMeetInTheListPlayAndEndTheGameByItsLimit) {
    Start(ana, "Ana", nullptr);
    Start(cato, "Cato", nullptr);
    if (!HasFatalFailure())
        PlayTheGame();
}

TEST_F(Multiplayer, TwoProgramsInNetworksOfTheirOwnOnOneBridgePlayTheSameGame) {
    if (!privateNetwork || !RunTool({"ip", "link", "add", "scbr0", "type", "bridge"}))
        GTEST_SKIP() << "no network of the test's own to hold a bridge";
    struct Bridge {
        ~Bridge() { RunTool({"ip", "link", "del", "scbr0"}); }
    } bridge;
    ASSERT_TRUE(RunTool({"ip", "link", "set", "scbr0", "up"}));
    const OwnDisplaySocket ownDisplay;
    if (ownDisplay.Name().empty())
        GTEST_SKIP() << "the display cannot be reached from another network";
    display = &ownDisplay;
    CabledNetwork host("scana", "10.77.0.2");
    CabledNetwork guest("sccato", "10.77.0.3");
    if (!host.IsWired() || !guest.IsWired())
        GTEST_SKIP() << "the system cannot wire networks here";
    Start(ana, "Ana", &host);
    Start(cato, "Cato", &guest);
    if (noDisplayInNetwork)
        GTEST_SKIP() << "a program in a network of its own found no display";
    if (!HasFatalFailure())
        PlayTheGame();
}

// What the message box says, once it shows; its OK then leads on.
std::optional<Picture> Refusal(const Player& player, const std::string& screenshot) {
    if (!player.WaitForColour(kBoxOk, kButtonFace))
        return std::nullopt;
    player.Screenshot(screenshot);
    auto picture = CaptureWindow(player.window);
    player.ClickAt(kBoxOk);
    return picture;
}

// Joins the listed game with the password.
void TryToJoin(const Player& player, const std::string& password) {
    player.ClickAt(kFirstGame);
    player.ClickAt(kJoinPasswordEdit);
    player.Type(password);
    player.ClickAt(kJoinButton);
}

// Where a join goes wrong the joining program says why, in a text of its own for each reason, and its
// OK leads back to the list of games, or from a game to the main menu: a wrong password, map files that
// differ from the host's, a game that has begun, and a host that is gone in the middle of the game.
TEST_F(Multiplayer, EveryRefusedOrLostJoinSaysWhyAndLeadsBack) {
    Start(ana, "Ana", nullptr);
    Start(cato, "Cato", nullptr);
    ASSERT_FALSE(HasFatalFailure());
    HostTheCrossing("larch");
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::pair<std::string, Picture>> texts;

    OpenTheList(cato);
    ASSERT_FALSE(HasFatalFailure());
    TryToJoin(cato, "oak");
    auto text = Refusal(cato, "play-multiplayer-wrong-password.png");
    ASSERT_TRUE(text) << "a wrong password";
    texts.emplace_back("a wrong password", *text);
    ASSERT_TRUE(cato.WaitForColour(kJoinButton, kHeldButtonFace)) << "back in the list";

    // Dora's copy of the game has another edition of the map.
    std::ifstream map(BuiltProgram().parent_path() / "Data" / "maps" / "tollgate_crossing.xml",
                      std::ios::binary);
    std::stringstream edition;
    edition << map.rdbuf() << "<!-- another edition -->\n";
    Start(dora, "Dora", nullptr,
          ProgramCopyWithData(scratch.Path() / "copy", "maps/tollgate_crossing.xml", edition.str()));
    ASSERT_FALSE(HasFatalFailure());
    OpenTheList(dora);
    ASSERT_FALSE(HasFatalFailure());
    TryToJoin(dora, "larch");
    text = Refusal(dora, "play-multiplayer-other-map.png");
    ASSERT_TRUE(text) << "other map files";
    texts.emplace_back("other map files", *text);
    ASSERT_TRUE(dora.WaitForColour(kJoinButton, kHeldButtonFace)) << "back in the list";

    // The right password; both ready on their sides as they came, and the game begins.
    WaitUntilListed(cato);
    TryToJoin(cato, "larch");
    ASSERT_TRUE(cato.WaitForColour(kStartButton, kHeldButtonFace)) << "the joined lobby";
    cato.ClickAt(Row(kReadyBox, 1));
    ana.ClickAt(Row(kReadyBox, 0));
    ASSERT_TRUE(ana.WaitForColour(kStartButton, kButtonFace));
    ana.ClickAt(kStartButton);
    for (const Player* player : {&ana, &cato})
        ASSERT_TRUE(player->WaitForColour(kResourceBar, kSlate)) << player->name << "'s game view";

    WaitUntilListed(dora);
    TryToJoin(dora, "larch");
    text = Refusal(dora, "play-multiplayer-game-begun.png");
    ASSERT_TRUE(text) << "a game that has begun";
    texts.emplace_back("a game that has begun", *text);
    ASSERT_TRUE(dora.WaitForColour(kJoinButton, kHeldButtonFace)) << "back in the list";

    // The host's program ends without a word.
    ana.program.reset();
    ana.window = 0;
    text = Refusal(cato, "play-multiplayer-host-gone.png");
    ASSERT_TRUE(text) << "a host that is gone";
    texts.emplace_back("a host that is gone", *text);
    EXPECT_TRUE(cato.WaitForColour(kHostGameButton, kButtonFace)) << "back in the main menu";
    cato.Screenshot("play-multiplayer-back-in-menu.png");

    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_GT(texts[i].second.Changed(texts[j].second, kBoxTextFrom.x, kBoxTextFrom.y,
                                              kBoxTextTo.x - kBoxTextFrom.x, kBoxTextTo.y - kBoxTextFrom.y),
                      0.005)
                << texts[i].first << " and " << texts[j].first << " say the same";
}

// A player who drops out stops nobody else: Dora's program ends in the lobby, and Ana and Cato start
// without her; Cato's ends in the game, and Ana's game goes on, with no message and its clock running.
TEST_F(Multiplayer, APlayerWhoDropsOutStopsNobodyElse) {
    Start(ana, "Ana", nullptr);
    Start(cato, "Cato", nullptr);
    Start(dora, "Dora", nullptr);
    ASSERT_FALSE(HasFatalFailure());
    HostTheCrossing();
    ASSERT_FALSE(HasFatalFailure());
    for (const Player* player : {&cato, &dora}) {
        OpenTheList(*player);
        ASSERT_FALSE(HasFatalFailure());
        player->ClickAt(kFirstGame);
        player->ClickAt(kJoinButton);
        ASSERT_TRUE(player->WaitForColour(kStartButton, kHeldButtonFace)) << player->name << "'s lobby";
    }
    // Dora's row, the third, shows her name in her slot's bright colour while she is there.
    const auto thirdRowShows = [](const Picture& p) {
        for (int32_t x = 100; x < 160; ++x) {
            const uint32_t rgb = p.At(x, kReadyBox.y + 2 * kRowStep);
            if ((rgb >> 16 & 0xFF) > 0xA0 || (rgb >> 8 & 0xFF) > 0xA0 || (rgb & 0xFF) > 0xA0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(ana.WaitFor(thirdRowShows)) << "three in the lobby";
    dora.program.reset();
    dora.window = 0;
    EXPECT_TRUE(ana.WaitFor([&](const Picture& p) { return !thirdRowShows(p); })) << "Dora's row goes";
    ana.Screenshot("play-multiplayer-lobby-after-drop.png");

    cato.ClickAt(Row(kReadyBox, 1));
    ana.ClickAt(Row(kReadyBox, 0));
    ASSERT_TRUE(ana.WaitForColour(kStartButton, kButtonFace)) << "the two who stayed may start";
    ana.ClickAt(kStartButton);
    for (const Player* player : {&ana, &cato})
        ASSERT_TRUE(player->WaitForColour(kResourceBar, kSlate)) << player->name << "'s game view";

    cato.program.reset();
    cato.window = 0;
    // The clock of the head-up display, above the points.
    constexpr Point kClockFrom{150, 26};
    constexpr Point kClockTo{220, 46};
    ana.Front();
    for (int look = 0; look < 3; ++look) {
        const auto before = CaptureWindow(ana.window);
        ASSERT_TRUE(before);
        std::this_thread::sleep_for(3s);
        const auto after = CaptureWindow(ana.window);
        ASSERT_TRUE(after);
        EXPECT_GT(after->Changed(*before, kClockFrom.x, kClockFrom.y, kClockTo.x - kClockFrom.x,
                                 kClockTo.y - kClockFrom.y),
                  0.0)
            << "the clock runs on";
        EXPECT_EQ(after->At(kResourceBar.x, kResourceBar.y), kSlate) << "still the game view";
        EXPECT_NE(after->At(kBoxOk.x, kBoxOk.y), kButtonFace) << "no message box";
    }
    ana.Screenshot("play-multiplayer-host-after-drop.png");
}

} // namespace
} // namespace Tests
