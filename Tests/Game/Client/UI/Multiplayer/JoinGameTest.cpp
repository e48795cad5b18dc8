// The join panel of the real menu against games that answer the list on the loopback interface of a
// network of the test's own: their rows, the selection kept by address, and no join into a full game.
#include "MultiplayerFixture.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Dialogs/JoinDlg.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Online/Keys.h"
#include "Platform/Online/QueryReporter.h"
#include "Platform/Sleep.h"
#include "Tests/Game/Client/Net/Support/ListedGame.h"
#include "Tests/Support/PrivateNetwork.h"

#include <chrono>
#include <map>

namespace Tests {
namespace {

// Initialised before main and therefore before a fixture is set up. The tests that list games
// assert the result; the one for StripPort needs no network and runs regardless.
const bool privateNetwork = UsePrivateNetwork();

using namespace Platform::Online;

// Hosts games inside the test process and pumps them together with the client, so a query is
// answered without a second thread or program.
class JoinGame : public MultiplayerMenu {
protected:
    void SetUp() override {
        MultiplayerMenu::SetUp();
        Fire("Menu.ShowJoinGame", &MenuControl("MainPanel;JoinGame"));
    }

    WK_UI::JoinDlg& Dialog() { return *MainMenu().GetJoinDlg(); }
    clNetGameQuery& Query() { return application->GetConnectionManager()->GetNetGameQuery(); }
    WK_UI::IRadioGroup& Servers() {
        return dynamic_cast<WK_UI::IRadioGroup&>(MenuControl("JoinGamePanel;Join.ServersList"));
    }
    ListedGame& Host(const std::string& name, const std::string& players) {
        // The games are held by pointer, so a returned reference stays valid when the vector
        // grows. Values are texts, as the reporter's keys expect. With the maximum fixed at 4, a
        // player count of "4" makes a full game, and the version tag is the client's own.
        return *games.emplace_back(std::make_unique<ListedGame>(std::map<int, std::string>{
            {KeyHostName, name},
            {KeyNumPlayers, players},
            {KeyMaxPlayers, "4"},
            {KeyMapName, "Tollgate Crossing"},
            {KeyGameVersion, Query().GetVersionTag()},
        }));
    }
    // A new query, answered while the program's frames run, then the rows redrawn.
    void Refresh() {
        Query().Refresh();
        // Uses the real clock, not the program's timer. After five seconds without an end to the
        // query, the loop stops and the test's own checks decide.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Both sides take turns here: the games answer, then the application reads. The body runs
        // at least once, even if the query is already over when the condition is first tested.
        do {
            for (auto& game : games)
                game->reporter.Think();
            application->Update();
            Platform::Sleep(2);
        } while (Query().IsUpdating() && std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(Fire("Join.RefreshServersList"), 1);
    }
    // Child 0 of a row is the map and child 1 the players; the game's name is the text of the row
    // itself.
    std::string RowText(int32_t row, uint32_t child) {
        return Servers().GetRow(row)->GetChild(child)->GetText();
    }
    // Finds a row by name, because tests should not rely on the order in which games answer.
    // Returns -1 when the name is not listed.
    int32_t RowOf(const std::string& name) {
        for (int32_t row = 0; row < Servers().GetRowCount(); ++row)
            if (Servers().GetRow(row)->GetText() == name)
                return row;
        return -1;
    }

    std::vector<std::unique_ptr<ListedGame>> games;
};

TEST_F(JoinGame, ListedGamesShowTheirNameMapAndPlayersAndAFullOneCannotBeJoined) {
    ASSERT_TRUE(privateNetwork) << "the list needs a network of the test's own";
    Host("Evening", "1");
    Host("Crowded", "4");
    Refresh();
    ASSERT_EQ(Servers().GetRowCount(), 2);
    const int32_t evening = RowOf("Evening");
    // Stops the test before -1 could be used as a row index.
    ASSERT_GE(evening, 0);
    EXPECT_EQ(RowText(evening, 0), "Tollgate Crossing");
    EXPECT_EQ(RowText(evening, 1), "1/4");

    Servers().SetSelection(evening);
    EXPECT_EQ(Fire("Join.ServerSelected"), 1);
    std::string address = Dialog().GetSelectedServer();
    // A search that may match only at position 0 asks whether the address begins with "127.", the
    // loopback range.
    EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
    WK_UI::JoinDlg::StripPort(address);
    EXPECT_EQ(address.find(':'), std::string::npos);

    // The list still allows a full game to be selected; it is the reaction's answer of 0 that
    // refuses it.
    Servers().SetSelection(RowOf("Crowded"));
    EXPECT_EQ(Fire("Join.ServerSelected"), 0) << "a full game";
}

TEST_F(JoinGame, ARefreshKeepsTheSelectionOnTheSameGame) {
    ASSERT_TRUE(privateNetwork) << "the list needs a network of the test's own";
    Host("Evening", "1");
    Host("Dawn", "2");
    Refresh();
    Servers().SetSelection(RowOf("Dawn"));
    // The address identifies the game, since its row number may differ after a refresh.
    const std::string chosen = Dialog().GetSelectedServer();
    for (int i = 0; i < 3; ++i) {
        Refresh();
        // The expected row is looked up again in each round, so the check holds even when the rows
        // change places.
        EXPECT_EQ(Servers().GetSelection(), RowOf("Dawn"));
        EXPECT_EQ(Dialog().GetSelectedServer(), chosen);
    }
    EXPECT_EQ(Fire("Join.Reset"), 1);
    EXPECT_EQ(Servers().GetRowCount(), 0);
    EXPECT_EQ(Servers().GetSelection(), -1);
}

TEST_F(JoinGame, StripPortCutsAtTheFirstColon) {
    const std::pair<std::string, std::string> cases[] = {
        {"10.1.2.3:31320", "10.1.2.3"}, {"10.1.2.3", "10.1.2.3"}, {":1", ""}, {"", ""}};
    // Each pair is copied because StripPort changes its argument in place. A leading colon leaves
    // nothing, and a text without a colon stays as it is.
    for (auto [address, expected] : cases) {
        WK_UI::JoinDlg::StripPort(address);
        EXPECT_EQ(address, expected);
    }
}

} // namespace
} // namespace Tests
