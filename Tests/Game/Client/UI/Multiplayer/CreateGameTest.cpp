// The host panel of the real menu: the multiplayer map list, the player counts of the picked map, the
// limits that never both go, and the game name kept between runs.
#include "MultiplayerFixture.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Net/clRegistryKey.h"
#include "Game/Client/UI/Dialogs/CreateGameDlg.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Window.h"

namespace Tests {
namespace {

using WK_UI::CreateGameDlg;

// Runs the host panel while guarding the game name stored in the current user's registry, which
// the tests overwrite.
class CreateGame : public MultiplayerMenu {
protected:
    void SetUp() override {
        MultiplayerMenu::SetUp();
        ASSERT_NE(MainMenu().GetCreateGameDlg(), nullptr);
        ASSERT_NE(MainMenu().GetWindowSet(), nullptr);
        // Read before a test body can write to the same value; TearDown writes it back.
        StoreGameName(storedBefore, false);
    }
    void TearDown() override {
        StoreGameName(storedBefore, true);
        MultiplayerMenu::TearDown();
    }

    CreateGameDlg& Dialog() { return *MainMenu().GetCreateGameDlg(); }
    // Control names are paths separated by semicolons, so "MapsListBox" becomes
    // "CreateGamePanel;MapsListBox". A control that is no radio group throws in the cast.
    WK_UI::IRadioGroup& List(const char* name) {
        return dynamic_cast<WK_UI::IRadioGroup&>(MenuControl(std::string("CreateGamePanel;") + name));
    }
    // Works in both directions through the same reference: with write set the value goes to the
    // registry, otherwise the registry's value is read into it. That is why it is not const, and
    // why callers storing a text need a named string.
    static void StoreGameName(std::string& value, bool write) {
        RegistryKey key;
        key.Open(CreateGameDlg::kRegistryKey, RegistryRoot::CurrentUser);
        if (write)
            key.SetString(CreateGameDlg::kGameNameValue, value);
        else
            key.GetString(CreateGameDlg::kGameNameValue, value);
    }
    static std::string StoredGameName() {
        std::string value;
        StoreGameName(value, false);
        return value;
    }
    // Opens the panel as the menu's button does and picks the map of that file.
    void PickMap(const std::string& file) {
        // The panel is opened again for every pick, so a test may call this repeatedly.
        Fire("Menu.ShowCreateGame", &MenuControl("MainPanel;HostGame"));
        WK_UI::IRadioGroup& maps = List("MapsListBox");
        // Compares only the beginning of the row's text, so a row may carry more after the map's
        // name.
        for (int32_t row = 0; row < maps.GetRowCount(); ++row)
            if (maps.GetRow(row)->GetText().find(MapName(file)) == 0) {
                // The selection must be set before the reaction is fired, since the reaction is
                // handed just the list and has to find the picked row there.
                maps.SetSelection(row);
                Fire("CreateGame.PickMap", &maps);
                return;
            }
        // Ends this helper but not the calling test, which goes on with no new map picked.
        FAIL() << "no map " << file;
    }
    // Every file but the tollgate map yields the duel's name, which is right for "test.xml". A
    // test that uses a third map needs a case of its own here.
    static std::string MapName(const std::string& file) {
        return file == "tollgate_crossing.xml" ? "Tollgate Crossing" : "Lantern Quarter Duel";
    }

    // Runs the whole application's update at 50 ms of clock time per frame, so 40 frames are two
    // seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            core->GetTimer()->Advance(0.05);
            application->Update();
        }
    }
    // A press and a release of the primary button in the middle of the window, through the window
    // procedure.
    void Click(const WK_UI::IWindow& window) {
        const WK_UI::Rect rect = window.GetScreenRect();
        // One event serves for the move, the press and the release. The position set for the move
        // stays in it, so the button events land on the same point.
        Platform::WindowEvent event;
        event.type = Platform::WindowEventType::MouseMove;
        event.x = rect.x + rect.width / 2;
        event.y = rect.y + rect.height / 2;
        WindowProc(event);
        event.type = Platform::WindowEventType::MouseButton;
        event.button = 1;
        for (const bool down : {true, false}) {
            event.down = down;
            WindowProc(event);
        }
        // Gives the application two frames, 0.1 s of clock time, after the release and before the
        // test looks at the result.
        Frames(2);
    }

    std::string storedBefore;
};

TEST_F(CreateGame, TheGameTypeTabsChooseAnInternetGameOrOneOnTheLocalNetwork) {
    Fire("Menu.ShowCreateGame", &MenuControl("MainPanel;HostGame"));
    // Lets two seconds of clock time pass after the panel is opened, before rows are clicked at
    // their screen positions.
    Frames(40);
    WK_UI::IRadioGroup& types = List("CreateGame.GameTypesList");
    ASSERT_EQ(types.GetRowCount(), 2);
    // The local network is the second row and the starting choice. The first click therefore has
    // to change it, and the second has to change it back.
    EXPECT_TRUE(Dialog().IsLocalNetworkGame());
    EXPECT_EQ(types.GetSelection(), 1);
    Click(*types.GetRow(0));
    EXPECT_EQ(types.GetSelection(), 0);
    EXPECT_FALSE(Dialog().IsLocalNetworkGame()) << "an Internet game reports its statistics";
    Click(*types.GetRow(1));
    EXPECT_EQ(types.GetSelection(), 1);
    EXPECT_TRUE(Dialog().IsLocalNetworkGame());
}

TEST_F(CreateGame, AFourStartMapOffersTwoToFourPlayersWithTheMostChosen) {
    // Both conditions are asked before a map is picked, because PickMap would make the first of
    // them true.
    EXPECT_EQ(Fire("Create.IsMapSelected"), 0);
    EXPECT_EQ(Fire("Create.GameIsOK"), 0) << "no map is chosen yet";

    PickMap("tollgate_crossing.xml");
    EXPECT_EQ(Dialog().GetChosenMap().file, "tollgate_crossing.xml");
    WK_UI::IRadioGroup& players = List("CreateGame.PlayersCountsList");
    // Four starts give the rows 2, 3 and 4. Row index 2 is thus the entry "4", the largest count.
    ASSERT_EQ(players.GetRowCount(), 3);
    EXPECT_EQ(players.GetRow(0)->GetText(), "2");
    EXPECT_EQ(players.GetRow(2)->GetText(), "4");
    EXPECT_EQ(players.GetSelection(), 2);
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateGame.PlayersCount").GetText(), "4");
    EXPECT_EQ(Dialog().GetPlayersCount(), 4);
    // These are the limits before a test touches them: 30 minutes, and 0, which stands for no
    // limit.
    EXPECT_EQ(Dialog().GetTimeLimit(), 30);
    EXPECT_EQ(Dialog().GetPointsLimit(), 0);
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateGame.TimeLimit").GetText(), "30 minutes");
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateGame.PointsLimit").GetText(), "No limit");

    auto& name = dynamic_cast<WK_UI::ITextEdit&>(MenuControl("CreateGamePanel;CreateGame.GameName"));
    // The name is emptied on purpose, as one stored by an earlier run could already be in the
    // field. With the map picked, the name alone now decides the answer.
    name.SetText("");
    EXPECT_EQ(Fire("Create.GameIsOK"), 0) << "a game needs a name";
    name.SetText("Evening");
    EXPECT_EQ(Fire("Create.GameIsOK"), 1);

    // Picking a smaller map rebuilds the counts in the same list. The earlier choice of 4 no
    // longer exists there and must fall to 2.
    PickMap("test.xml");
    EXPECT_EQ(players.GetRowCount(), 1) << "a map with two starts offers two players";
    EXPECT_EQ(Dialog().GetPlayersCount(), 2);
}

TEST_F(CreateGame, TheDialogNeverOffersAGameWithoutBothLimits) {
    PickMap("tollgate_crossing.xml");
    WK_UI::IRadioGroup& time = List("CreateGame.TimeLimitsList");
    WK_UI::IRadioGroup& points = List("CreateGame.PointsLimitsList");
    // The steps build on one another, so their order matters. From 30 minutes and no points limit,
    // dropping the time limit brings in 40 points. Dropping the points limit then brings back 30
    // minutes. With a time limit set, the hour leaves the points at 0, and 175 points leave the
    // hour alone.
    const struct {
        const char* story;
        WK_UI::IRadioGroup* list;
        int32_t row;
        const char* reaction;
        int minutes;
        int pointsLimit;
    } steps[] = {
        {"no time limit while the points have none", &time, 7, "CreateGame.TimeLimitSelected", 0, 40},
        {"no points limit while the time has none", &points, 4, "CreateGame.PointsLimitSelected", 30, 0},
        {"an hour and 175 points", &time, 2, "CreateGame.TimeLimitSelected", 60, 0},
        {"175 points", &points, 3, "CreateGame.PointsLimitSelected", 60, 175},
    };
    for (const auto& step : steps) {
        // Setting the selection is followed by firing the reaction by hand, as in PickMap.
        step.list->SetSelection(step.row);
        Fire(step.reaction, step.list);
        EXPECT_EQ(Dialog().GetTimeLimit(), step.minutes) << step.story;
        EXPECT_EQ(Dialog().GetPointsLimit(), step.pointsLimit) << step.story;
    }
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateGame.PointsLimit").GetText(), "175 points");
}

TEST_F(CreateGame, TheGameNameOfTheLastRunComesBackAndHostingStoresItAgain) {
    std::string name = "Market night";
    StoreGameName(name, true);
    WK_UI::IWindow& panel = MenuControl("CreateGamePanel");
    // Registering the panel is the moment at which the stored name is read, so the name has to be
    // in the registry before this call.
    Fire("CreateGame.Register", &panel);
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateGame.GameName").GetText(), "Market night");
    EXPECT_EQ(MenuControl("CreateGamePanel;CreateButton").GetProperty(WK_UI::kPropertyEnabled), 1);

    // Puts a different value behind the dialog's back. Without it, the last check could not tell a
    // fresh write from the value stored at the start.
    std::string other = "someone else's";
    StoreGameName(other, true);
    // This getter also writes the name to the registry, so it must run before the stored value is
    // read.
    EXPECT_EQ(Dialog().GetGameName(), "Market night");
    EXPECT_EQ(StoredGameName(), "Market night") << "written even when it did not change";
}

} // namespace
} // namespace Tests
