// The application object started for real on a hidden window: the main menu, the game starts and what
// a failed one leaves, the end of a game, the transitions after a game over, and the command line.
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Core/wkCore.h"
#include "EngineOnDisplay.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Platform/Sleep.h"
#include "Platform/Socket.h"
#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace Tests {
namespace {

// Runs the application object frame by frame on a real engine and checks its menu, renderer,
// loading screen, connection and log. A test usually calls Start, asks for a menu, game or load,
// and then calls Update, because such requests take effect in later frames. FramesUntil repeats
// Update where the outcome depends on a server, a connection or a delay. This constant is
// initialised before gtest runs a test, so UsePrivateNetwork comes ahead of the first socket.
const bool privateNetwork = UsePrivateNetwork();

// The disconnect reason of a saved game that the server could not read.
constexpr uint32_t kSavedGameFailedToLoad = 11;

// SetUp opens the engine but creates no application, so a test can put files in place and choose a
// command line before it calls Start. The parsing tests at the end build their own clMain and
// never initialise it.
class GameStarts : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenEngine(core, device, 1024, 768)); }
    void TearDown() override {
        g_main = nullptr;
        application.reset();
        g_core = nullptr;
    }

    // May be called several times in one test: the old application is destroyed before the next is
    // built, so the two never share the engine. g_main is set before Initialize runs. A failed
    // assertion in here returns from Start but does not by itself end the calling test.
    void Start(const std::string& commandLine = "") {
        g_main = nullptr;
        application.reset();
        application = std::make_unique<clMain>(commandLine);
        g_main = application.get();
        ASSERT_TRUE(application->Initialize(device->GetPresentationWindow()));
    }

    // Frames until the condition holds, or false after `frames` of them.
    template <typename Condition>
    bool FramesUntil(Condition condition, int frames = 400) {
        // The condition is tested before a frame is run, so one that already holds costs no
        // Update. If Update returns false the loop ends early, and the condition still gets a last
        // test.
        for (int i = 0; i < frames; ++i) {
            if (condition())
                return true;
            if (!application->Update())
                return condition();
            // Real time has to pass for clocked waits to end. 400 frames sleep for about 2 seconds
            // in all and 1000 for about 5, so tests that sit out the two seconds of a transition
            // ask for 1000.
            Platform::Sleep(5);
        }
        return condition();
    }

    // The core is declared before the application and so would be destroyed after it; TearDown
    // keeps the same order by hand. The device is a plain pointer that this class does not delete.
    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    std::unique_ptr<clMain> application;
};

TEST_F(GameStarts, TheMainMenuComesUpOverTheInterfaceRendererWithTheMessageCatalogue) {
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    EXPECT_TRUE(application->IsMainMenuShown());
    EXPECT_FALSE(application->GetLoadingScreen()->IsActive());
    // ShowMainMenu merely requests the renderer: it is pending here and becomes the current one in
    // the Update below.
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererInterface);
    ASSERT_TRUE(application->Update());
    EXPECT_EQ(application->GetRendererType(), clMain::RendererInterface);
    // The replay dialog's questions need the texts before any game has been started.
    std::string text;
    int colour = 0;
    EXPECT_TRUE(application->GetMessages()->GetMessage(clClientNet::kDisconnectTexts, text, colour));
}

TEST_F(GameStarts, ARendererRequestWaitsForTheFrameEndAndTheLastRequestCounts) {
    Start();
    application->ShowIntro();
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererVideo) << "a plain start opens with it";
    ASSERT_TRUE(application->SetRenderer(clMain::RendererInterface, ""));
    ASSERT_TRUE(application->Update());
    ASSERT_EQ(application->GetRendererType(), clMain::RendererInterface);

    // The interface renderer is current, so the second request asks for what is already there and
    // is dropped. RendererNone stays pending, and the next Update leaves no renderer at all.
    ASSERT_TRUE(application->SetRenderer(clMain::RendererNone, ""));
    ASSERT_TRUE(application->SetRenderer(clMain::RendererInterface, ""));
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererNone)
        << "a request for the current type leaves the earlier one in force";
    EXPECT_EQ(application->GetRendererType(), clMain::RendererInterface);
    ASSERT_TRUE(application->Update());
    EXPECT_EQ(application->GetRendererType(), clMain::RendererNone);
    EXPECT_EQ(application->GetRenderer(), nullptr);
}

TEST_F(GameStarts, LeavingAPausedGameRestoresTheGameSpeedAndPausesTheEffects) {
    Start();
    // A speed of 0 is a paused game. Were it kept through TearDownGame, the next game would start
    // standing still.
    application->SetGameSpeed(0.0);
    ASSERT_TRUE(application->TearDownGame());
    EXPECT_EQ(application->GetGameSpeed(), 1.0);
    EXPECT_TRUE(device->GetEffectManager()->IsPaused());
    EXPECT_EQ(application->GetConnectionManager()->GetServer(), nullptr);
    EXPECT_NE(application->GetClientHandler(), nullptr) << "a fresh session for the next game";
}

TEST_F(GameStarts, AMenuStartWhoseServerCannotListenShowsItsLineAndReturnsToTheMenu) {
    // This socket listens on kGamePort until the test ends, which is what makes the server's own
    // attempt to listen fail. It has to be in place before StartGame.
    Platform::Socket taken;
    ASSERT_TRUE(taken.Open() && taken.Bind(Platform::kLoopbackAddress, Platform::PortToNetwork(kGamePort)) &&
                taken.Listen(1))
        << "the test holds the game's port";
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    // The capture is opened after the menu is up, so the single error counted below comes from the
    // failed start.
    LogCapture log;
    EXPECT_FALSE(application->StartGame(false, clMain::GameSinglePlayer, ""));
    EXPECT_EQ(log.Matching(Log::Error, {"Initialization of Server failed."}).size(), 1u);
    EXPECT_TRUE(application->IsMainMenuShown());
    EXPECT_FALSE(application->GetLoadingScreen()->IsActive()) << "the loading screen went with the failure";
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererInterface);
}

// Over TCP on the loopback address, or with server and client meeting in this process.
TEST_F(GameStarts, ASingleGameFromTheMenuReachesTheLevelOfItsMap) {
    // The second pass calls Start again, which destroys the first pass's application and its game
    // before the local one begins.
    for (const bool local : {false, true}) {
        Start();
        ASSERT_TRUE(application->ShowMainMenu());
        ASSERT_TRUE(application->Update());
        ASSERT_TRUE(application->StartGame(local, clMain::GameSinglePlayer, ""));
        EXPECT_EQ(application->GetGameMode(), clMain::GameSinglePlayer);
        EXPECT_FALSE(application->IsMainMenuShown());
        // This reference points into the current application and is valid until the next Start, so
        // it is taken anew in each pass.
        const clConnectionManager& connections = *application->GetConnectionManager();
        ASSERT_NE(connections.GetServer(), nullptr);
        // StartGame was given an empty map name, and the server runs test.xml in that case.
        EXPECT_EQ(connections.GetServer()->GetMapFileName(), "test.xml");
        EXPECT_EQ(connections.IsRemote(), !local);
        EXPECT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }))
            << "the level start brings in the game view; local: " << local;
    }
}

TEST_F(GameStarts, ATransitionWaitsForThePlayersChoiceAndThenTwoSeconds) {
    Start();
    ASSERT_NE(application->GetMissionsFlow(), nullptr);
    // With the timer held, game time moves by Advance alone, however long the frames really take.
    core->GetTimer()->Hold();
    kaMissionsFlowManager& flow = *application->GetMissionsFlow();
    flow.SetCurrentMission("old_station.xml", true);
    application->ScheduleTransition("old_station.xml");
    EXPECT_TRUE(application->GetClientHandler()->GetFade().active);
    // Three seconds are more than the two the transition waits for, so what still holds it back in
    // the next frame is the missing choice.
    core->GetTimer()->Advance(3.0);
    ASSERT_TRUE(application->Update());
    EXPECT_FALSE(application->IsMainMenuShown()) << "the choice is still pending";
    flow.ChooseAction(kaMissionsFlowManager::ActionNext);
    // No time is added after the choice and the menu still comes up in this frame: the seconds
    // that passed before the choice count towards the wait.
    ASSERT_TRUE(application->Update());
    EXPECT_TRUE(application->IsMainMenuShown()) << "the last lesson has no next mission: the menu";

    application->ScheduleTransition("");
    flow.ChooseAction(kaMissionsFlowManager::ActionMenu);
    ASSERT_TRUE(application->Update());
    EXPECT_EQ(application->GetRendererType(), clMain::RendererInterface) << "an empty target is ignored";
}

TEST_F(GameStarts, TheMissionChosenAfterAGameOverReachesItsLevel) {
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    ASSERT_TRUE(application->StartGame(false, clMain::GameSinglePlayer, ""));
    ASSERT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));

    kaMissionsFlowManager& flow = *application->GetMissionsFlow();
    flow.SetCurrentMission("test.xml", false);
    application->ScheduleTransition("test.xml");
    flow.ChooseAction(kaMissionsFlowManager::ActionReplay);
    // The game view is already showing from the first game, so the renderer type alone would prove
    // nothing. The loading screen must first be seen to come up, and then to go away, before the
    // level counts as reached anew.
    ASSERT_TRUE(FramesUntil([&] { return application->GetLoadingScreen()->IsActive(); }, 1000));
    EXPECT_TRUE(FramesUntil([&] { return !application->GetLoadingScreen()->IsActive(); }, 1000));
    EXPECT_EQ(application->GetRendererType(), clMain::RendererGame);
    EXPECT_EQ(application->GetConnectionManager()->GetServer()->GetMapFileName(), "test.xml");
}

TEST_F(GameStarts, AConnectionLostInTheNextMissionIsReportedAfterTheLastOneWas) {
    // Drops the connection from the client's side. The application learns of it in the next
    // Update, so a frame has to follow each call.
    const auto loseConnection = [&] {
        clClientNet* net = application->GetConnectionManager()->GetNetworkClient();
        ASSERT_NE(net, nullptr);
        net->GetConnection()->Disconnect(false);
    };
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    ASSERT_TRUE(application->StartGame(false, clMain::GameSinglePlayer, ""));
    ASSERT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));
    loseConnection();
    ASSERT_TRUE(application->Update()) << "the first loss is told in a box";

    kaMissionsFlowManager& flow = *application->GetMissionsFlow();
    flow.SetCurrentMission("test.xml", false);
    application->ScheduleTransition("test.xml");
    flow.ChooseAction(kaMissionsFlowManager::ActionReplay);
    // Waiting for the loading screen places the second loss in the middle of loading. A loss in
    // the running game, like the first one, is told in a box instead.
    ASSERT_TRUE(FramesUntil([&] { return application->GetLoadingScreen()->IsActive(); }, 1000))
        << "the mission starts again";
    // GetNetworkClient is asked again inside the call, so this ends the connection of the new
    // mission and not that of the first.
    loseConnection();
    ASSERT_TRUE(application->Update());
    EXPECT_TRUE(application->IsMainMenuShown()) << "a loss while the mission loads returns to the menu";
}

TEST_F(GameStarts, ASavedGameNamedOnTheCommandLineLoadsBeforeAnyMenuWithTheCatalogues) {
    const auto saves = Folders::UserFolder() / "SaveGames";
    std::filesystem::create_directories(saves);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Start looks for the file.
    std::ofstream(saves / "evening.sav") << "not a saved game";
    // Start merely notes the load as pending; the first Update carries it out and clears the mark.
    Start("-load evening.sav");
    EXPECT_TRUE(application->IsLoadPending());
    application->ShowIntro();
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererNone) << "no intro over the load";
    // Opened before the Update that begins the load, so that errors from the server's start are
    // caught as well.
    LogCapture log;
    EXPECT_TRUE(application->Update()) << "a server starts to resume it";
    EXPECT_FALSE(application->IsLoadPending());
    ASSERT_NE(application->GetUnitTemplates(), nullptr);
    EXPECT_GT(application->GetUnitTemplates()->GetCount(), 0u) << "preloaded although no menu was shown";
    // The server refuses the file when the program connects, with the reason of a saved game that
    // failed to load, and the program returns to its menu.
    uint32_t reason = 0;
    // The client is fetched anew at each test and may be null, in which case reason keeps the last
    // value read. That lets the reason be checked after the menu has come up.
    EXPECT_TRUE(FramesUntil(
        [&] {
            if (const clClientNet* net = application->GetConnectionManager()->GetNetworkClient())
                reason = static_cast<uint32_t>(net->GetDisconnectReason());
            return application->IsMainMenuShown();
        },
        1000));
    EXPECT_EQ(reason, kSavedGameFailedToLoad);
    std::string text;
    int colour = 0;
    // The message id is the base of the disconnect texts plus the reason, here base + 11.
    application->GetMessages()->GetMessage(clClientNet::kDisconnectTexts + kSavedGameFailedToLoad, text,
                                           colour);
    EXPECT_EQ(text, "The saved game could not be loaded.");
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to load savegame: 'evening.sav'."}).size(), 1u);
    // The pattern begins in the middle of the quoted name because the logged line puts more in
    // front of it.
    EXPECT_EQ(log.Matching(Log::Error, {"evening.sav': Magic number in header invalid."}).size(), 1u);
}

// A lost game was reported; the saved game loaded after it is refused, and that loss is reported too.
TEST_F(GameStarts, ALoadRefusedAfterAnEarlierLostConnectionIsReportedAsWell) {
    const auto saves = Folders::UserFolder() / "SaveGames";
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "evening.sav") << "not a saved game";
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    ASSERT_TRUE(application->StartGame(false, clMain::GameSinglePlayer, ""));
    ASSERT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));
    application->GetConnectionManager()->GetNetworkClient()->GetConnection()->Disconnect(false);
    ASSERT_TRUE(application->Update()) << "the first loss is told in a box";

    // The request is made while the lost game's objects are still around; the frames below replace
    // that game with the load.
    application->RequestLoadGame("evening.sav");
    ASSERT_TRUE(application->IsLoadPending());
    // StartGame took the menu away and the first loss did not bring it back, so its return shows
    // that the second loss was noticed.
    EXPECT_TRUE(FramesUntil([&] { return application->IsMainMenuShown(); }, 1000))
        << "the refused load ends on the menu";
}

// Names match without regard to case; the server is given the file under its own spelling.
TEST_F(GameStarts, ASavedGameNamedInAnotherCaseLoadsUnderItsOwnSpelling) {
    const auto saves = Folders::UserFolder() / "SaveGames";
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "Evening.sav") << "not a saved game";
    Start("-load EVENING.SAV");
    ASSERT_TRUE(application->IsLoadPending());
    LogCapture log;
    EXPECT_TRUE(application->Update());
    EXPECT_TRUE(FramesUntil([&] { return application->IsMainMenuShown(); }, 1000));
    // The request said EVENING.SAV and the line names Evening.sav, so the name on disk was handed
    // on and not the one typed.
    EXPECT_EQ(log.Matching(Log::Error, {"Evening.sav': Magic number in header invalid."}).size(), 1u);
}

TEST_F(GameStarts, ASavedGameRequestNeedsAPlainNameOfAnExistingFile) {
    const auto saves = Folders::UserFolder() / "SaveGames";
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "noon.sav") << "a game";
    // This file really exists one folder up, so "../outside.sav" has to be refused for its path
    // and not for want of a file.
    std::ofstream(Folders::UserFolder() / "outside.sav") << "a game";
    for (const char* name : {"", "missing.sav", "../outside.sav", "SaveGames/noon.sav", "/tmp/noon.sav"}) {
        // Each bad name is tried by both ways in, the command line and RequestLoadGame, since both
        // have to refuse it.
        Start(std::string("-load ") + name);
        EXPECT_FALSE(application->IsLoadPending()) << name;
        application->RequestLoadGame(name);
        EXPECT_FALSE(application->IsLoadPending()) << name;
    }
    // Uses the application left by the last pass of the loop: refused requests do not stand in the
    // way of a good one.
    application->RequestLoadGame("noon.sav");
    EXPECT_TRUE(application->IsLoadPending());
    Start("-load NOON.SAV");
    EXPECT_TRUE(application->IsLoadPending()) << "any case";
}

// A join that no host answers leaves no network client behind whose loss the next frames would report.
TEST_F(GameStarts, AJoinThatNoHostAnswersLeavesNoClientBehind) {
    Start();
    ASSERT_TRUE(application->ShowMainMenu());
    ASSERT_TRUE(application->Update());
    EXPECT_FALSE(application->StartGame(false, clMain::GameJoined, "127.0.0.1"));
    EXPECT_EQ(application->GetConnectionManager()->GetNetworkClient(), nullptr);
    // The mode stays at the one that was asked for, even though the join failed.
    EXPECT_EQ(application->GetGameMode(), clMain::GameJoined);
}

TEST_F(GameStarts, OnlyWholeSwitchesAfterABlankAskForHostingOrJoining) {
    struct Case {
        const char* line;
        bool found;
        int32_t type;
        const char* host;
    };
    // "-network" is not "-net", so in the third line "-connect" decides. With both whole switches
    // present "-net" wins in either order and the host is the loopback address. The host is read
    // up to the next blank: after "-connect" and two blanks it is empty, while "-connect" at the
    // end of the line leaves it untouched.
    const Case cases[] = {
        {"-net", true, clMain::GameHosted, "127.0.0.1"},
        {"-load a.sav -net", true, clMain::GameHosted, "127.0.0.1"},
        {"-network -connect 10.0.0.7", true, clMain::GameJoined, "10.0.0.7"},
        {"-connect 10.0.0.7 -net", true, clMain::GameHosted, "127.0.0.1"},
        {"-connect", true, clMain::GameJoined, "unchanged"},
        {"-connect  10.0.0.7", true, clMain::GameJoined, ""},
        {"x-net -connectx", false, clMain::GameSinglePlayer, "unchanged"},
        {"", false, clMain::GameSinglePlayer, "unchanged"},
    };
    for (const Case& c : cases) {
        clMain parsing(c.line);
        // The three outputs start with values that show a change: local must turn false when a
        // switch is found, and all three must stay as they are when none is.
        bool local = true;
        int32_t type = clMain::GameSinglePlayer;
        std::string host = "unchanged";
        EXPECT_EQ(parsing.ParseNetCommandLine(local, type, host), c.found) << c.line;
        EXPECT_EQ(type, c.type) << c.line;
        EXPECT_EQ(host, c.host) << c.line;
        EXPECT_EQ(local, !c.found) << c.line;
    }
}

TEST_F(GameStarts, AChangedNicknameIsAppendedToTheUserConfigurationOnce) {
    const std::string file(Cfg::GetUserConfigFileName().c_str());
    // Starts from an absent file, as saving appends to it; removing a file that does not exist is
    // no error here.
    std::filesystem::remove(file);
    clMain parsing("");
    parsing.SavePlayerNickname("Mara \"Quick\" Vell");
    // The same name again writes nothing. The third call adds a second line and leaves the first
    // one standing, so the file ends with the newest name.
    parsing.SavePlayerNickname("Mara \"Quick\" Vell");
    parsing.SavePlayerNickname("Ode");
    // Binary mode keeps the "\r\n" line ends as they were written, which the comparison below
    // includes.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "cfg.cl_player_nickname = \"Mara \\\"Quick\\\" Vell\"\r\ncfg.cl_player_nickname = \"Ode\"\r\n");
    // Saving also sets the variable in memory, with no need to read the file again.
    EXPECT_EQ(Cfg::FindVar<std::string>("cl_player_nickname")->Value(), "Ode");
}

} // namespace
} // namespace Tests
