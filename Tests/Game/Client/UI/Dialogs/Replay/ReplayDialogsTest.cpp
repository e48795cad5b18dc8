// The replay dialogs in the real application on a hidden window: the main menu's replay list plays and
// deletes replays, and the panel after a game keeps the last recording under a name, asking before it
// replaces a file. The player's hands click where the controls are on screen.
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Dialogs/wkSaveReplay.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/PrivateNetwork.h"

#include "Tests/Game/Client/UI/MenuProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace Tests {
namespace {

// The call runs as the globals are set up, ahead of the first test's StartProgram.
const bool privateNetwork = UsePrivateNetwork();

// The test processes of this program run side by side; each keeps its replays in a folder of its own.
const bool ownDocuments = [] {
    // Without a HOME the folder is made under the current directory. With HOME at /tmp/h and
    // process id 41, the documents folder is /tmp/h/documents-41.
    const char* home = std::getenv("HOME");
    const auto folder = std::filesystem::path(home ? home : ".") / ("documents-" + std::to_string(getpid()));
    // The last argument replaces a value that the environment already has. This has to happen
    // before the program first asks for its user folder.
    return setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1) == 0;
}();

std::filesystem::path ReplayFile(const std::string& name) {
    return Folders::UserFolder() / "Replay" / name;
}

void WriteReplay(const std::string& name, const std::string& bytes) {
    // An empty name gives the replay folder with a trailing separator, and parent_path takes that
    // off, leaving the folder itself.
    std::filesystem::create_directories(ReplayFile("").parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the program looks for them.
    std::ofstream(ReplayFile(name), std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file exists.
std::string ReadReplay(const std::string& name) {
    std::ifstream in(ReplayFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A replay without records: a valid file whose playback ends at once.
const std::string kEmptyReplay(4, '\0');

class ReplayDialogs : public MenuProgram {
protected:
    void SetUp() override {
        // Replays left by an earlier test of the same process are cleared before the program
        // starts. The error code keeps a failed removal from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(ReplayFile("").parent_path(), ignored);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    WK_UI::GameUI& Ui() { return *application->GetGameUI(); }
    // A path names nested controls with semicolons between them, from the outermost inwards.
    WK_UI::IWindow& Menu(const std::string& path) { return Control(Ui().GetOptions()->GetWindowSet(), path); }
    // This is the message box of the main menu's windows. Tests of the in-game panel use
    // InGameBox, which looks under the in-game window.
    WK_UI::IWindow& Box(const char* name) { return Menu(std::string("MessageBox;") + name); }
    static bool Enabled(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyEnabled) == 1;
    }
    static bool Shown(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyVisible) == 1;
    }

    // The player types a name: the field's text, and the change it tells of.
    void Type(WK_UI::IWindow& field, const std::string& text) {
        field.SetText(text);
        WK_UI::Message changed(WK_UI::kEventChanged, field.GetId());
        field.SendMessage(changed);
    }

    std::vector<std::string> Rows(WK_UI::IRadioGroup& list) {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < list.GetRowCount(); ++i)
            rows.push_back(list.GetRow(i)->GetText());
        // Sorting makes the comparison independent of the order in which the list was filled.
        // Capitals sort before small letters, so "Evening.rep" comes ahead of "morning.rep".
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_F(ReplayDialogs, TheMenusListPlaysAPickedReplayAndDeletesOneAfterAsking) {
    WriteReplay("Evening.rep", kEmptyReplay);
    WriteReplay("morning.rep", kEmptyReplay);
    Click(Menu("MainPanel;Replays"));
    WK_UI::IWindow& panel = Menu("LoadReplayDlg");
    ASSERT_TRUE(FramesUntil([&] { return Shown(panel) && !Ui().GetOptions()->IsFadeActive(); }));
    auto& list = dynamic_cast<WK_UI::IRadioGroup&>(Control(&panel, "ReplayFileNamesListBox"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Evening.rep", "morning.rep"}));
    EXPECT_EQ(list.GetSelection(), -1);
    WK_UI::IWindow& name = Control(&panel, "ReplayFileName");
    WK_UI::IWindow& play = Control(&panel, "LoadReplay");
    WK_UI::IWindow& remove = Control(&panel, "DeleteReplay");
    EXPECT_FALSE(Enabled(play) || Enabled(remove)) << "no name yet";

    // The order of the two rows is not fixed by the test, so it looks up which one holds the
    // replay to be deleted.
    const int32_t morning = list.GetRow(0)->GetText() == "morning.rep" ? 0 : 1;
    Click(*list.GetRow(morning));
    EXPECT_EQ(name.GetText(), "morning.rep");
    EXPECT_TRUE(Enabled(play) && Enabled(remove));
    Click(remove);
    ASSERT_TRUE(Shown(Menu("MessageBox")));
    EXPECT_NE(Box("MessageBoxText").GetText(), "");
    EXPECT_FALSE(Enabled(Box("MessageBoxCancel"))) << "the question has no Cancel";
    Click(Box("MessageBoxOK"));
    EXPECT_FALSE(std::filesystem::exists(ReplayFile("morning.rep")));
    EXPECT_EQ(Rows(list), std::vector<std::string>{"Evening.rep"});
    EXPECT_EQ(list.GetSelection(), -1);
    EXPECT_EQ(name.GetText(), "") << "the load dialog empties the name after a reload";

    Type(name, "EVENING");
    EXPECT_TRUE(Enabled(remove)) << "an existing replay in another case";
    Click(play);
    // The client is kept to be read again after the return to the menu, when its connection must
    // be closed and its last message tells why.
    clClientNet* net = application->GetConnectionManager()->GetNetworkClient();
    ASSERT_TRUE(net);
    EXPECT_TRUE(net->IsReplayMode());
    EXPECT_EQ(application->GetGameMode(), clMain::GameReplay);
    // A replay without records ends before its level: back to the menu, with the replay's word.
    ASSERT_TRUE(FramesUntil([&] { return application->IsMainMenuShown(); }));
    EXPECT_FALSE(net->GetConnection()->IsConnected());
    std::string text;
    net->GetDisconnectMessage(application->GetMessages(), text);
    EXPECT_EQ(text, "The replay has ended.");
}

TEST_F(ReplayDialogs, NamesThatCannotBeFilesLeaveTheButtonsDisabled) {
    // The panel is not opened here; typing sends the change message straight to the field, which
    // is enough to work the dialog's buttons.
    WK_UI::wkLoadReplay& dialog = *Ui().GetLoadReplayDlg();
    WK_UI::IWindow& name = Menu("LoadReplayDlg;ReplayFileName");
    struct Case {
        const char* typed;
        bool valid;
        const char* file;
    };
    // The file name is built even for a refused name, so "a/b" still yields "a/b.rep" while the
    // buttons stay disabled. An extension in another case is kept, and ".rep" alone counts as a
    // name and becomes ".rep.rep".
    for (const Case& c : {Case{"a/b", false, "a/b.rep"}, Case{"name?", false, "name?.rep"},
                          Case{"", false, ".rep"}, Case{"game", true, "game.rep"},
                          Case{"Game.REP", true, "Game.REP"}, Case{".rep", true, ".rep.rep"}}) {
        Type(name, c.typed);
        // The answer of UpdateButtons and the state of the play button are checked apart, so that
        // the two cannot drift from each other.
        EXPECT_EQ(dialog.UpdateButtons(), c.valid) << c.typed;
        EXPECT_EQ(Enabled(Menu("LoadReplayDlg;LoadReplay")), c.valid) << c.typed;
        EXPECT_EQ(dialog.GetFileName(), c.file);
    }
}

// These tests need no game to be played: the in-game windows are loaded over the menu program, and
// a file called "temp" stands for the last recording.
class SaveReplayDialog : public ReplayDialogs {
protected:
    void SetUp() override {
        ReplayDialogs::SetUp();
        // The in-game layout has to be loaded before the dialog is asked for, as the dialog gets
        // its window from it. The menu is then hidden and the in-game window shown, so that clicks
        // reach the panel.
        ASSERT_TRUE(Ui().LoadInGameUI());
        Ui().GetOptions()->Hide();
        Ui().GetMainWindow()->Show();
        dialog = Ui().GetSaveReplayDlg();
        ASSERT_TRUE(dialog && dialog->GetWindow()) << "the in-game layout registers the panel";
        const WK_UI::Message none;
        // The panel is opened by running the reaction directly, so each test starts with the
        // dialog visible.
        ASSERT_EQ(core->GetReactionRegistry()->Execute("GameOverSaveReplay", dialog->GetWindow(), none), 1);
        ASSERT_TRUE(dialog->IsVisible());
    }
    WK_UI::IWindow& Panel(const char* name) { return Control(dialog->GetWindow(), name); }
    WK_UI::IWindow& InGameBox(const char* name) {
        return Control(Ui().GetMainWindow()->GetWindow(), std::string("MessageBox;") + name);
    }

    WK_UI::wkSaveReplay* dialog = nullptr;
};

TEST_F(SaveReplayDialog, AnExistingNameIsReplacedOnlyOnOk) {
    WriteReplay("temp", "last game");
    WriteReplay("Evening.rep", "older game");
    // SetUp opened the dialog before these files existed, so it is shown again now that they are
    // on disk.
    dialog->Show(true);
    Type(Panel("ReplayFileName"), "evening");
    EXPECT_TRUE(Enabled(Panel("SaveReplay")) && Enabled(Panel("DeleteReplay")));

    Click(Panel("SaveReplay"));
    EXPECT_FALSE(dialog->IsVisible()) << "the dialog hides while the question is up";
    ASSERT_TRUE(Ui().GetMessageBox()->IsBusy());
    // The key goes straight to the box's handler and not through the program's window.
    WK_UI::Message esc(WK_UI::kEventKey, 0, 0, 0x01 | WK_UI::kKeyPressed);
    Ui().GetMessageBox()->OnKey(InGameBox("MessageBoxText"), esc);
    EXPECT_EQ(ReadReplay("Evening.rep"), "older game") << "Esc keeps the old file";

    // The refused question left the dialog hidden, so it is opened again and the name typed
    // afresh.
    dialog->Show(true);
    Type(Panel("ReplayFileName"), "evening");
    Click(Panel("SaveReplay"));
    ASSERT_NE(InGameBox("MessageBoxText").GetText(), "");
    Click(InGameBox("MessageBoxOK"));
    // "evening" finds Evening.rep in spite of the case, and the recording lands in that file under
    // its old spelling.
    EXPECT_EQ(ReadReplay("Evening.rep"), "last game");
    EXPECT_FALSE(std::filesystem::exists(ReplayFile("evening.rep.rep")));
}

TEST_F(SaveReplayDialog, ANewNameIsKeptAtOnceAndAFailedKeepLeavesTheDialogOpen) {
    WriteReplay("temp", "last game");
    dialog->Show(true);
    Type(Panel("ReplayFileName"), "night");
    Click(Panel("SaveReplay"));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(Ui().GetMessageBox()->IsBusy());
    EXPECT_EQ(ReadReplay("night.rep"), "last game");

    // With the last recording gone there is nothing to keep. Removing a missing file is no error,
    // so this holds whether or not the first save left it in place.
    std::filesystem::remove(ReplayFile("temp"));
    dialog->Show(true);
    Type(Panel("ReplayFileName"), "dawn");
    Click(Panel("SaveReplay"));
    EXPECT_TRUE(dialog->IsVisible()) << "nothing was kept";
    EXPECT_FALSE(std::filesystem::exists(ReplayFile("dawn.rep")));
}

// The way a player reaches the panel: the game-over window's button. The window holds all input, and
// the panel that opens over it takes it over until it closes.
TEST_F(SaveReplayDialog, TheGameOverWindowOpensThePanelAndThePanelTakesTheClicks) {
    WriteReplay("temp", "last game");
    // SetUp left the panel open. It is closed here so that only the button of the game-over window
    // can make it visible again.
    dialog->Show(false);
    Ui().GetGameOverWindow()->Show("The retreat was sounded.", false, false);
    WK_UI::IWindow& ingame = *Ui().GetMainWindow()->GetWindow();
    Click(Control(&ingame, "GameOverSaveReplayButton"));
    ASSERT_TRUE(dialog->IsVisible());
    Type(Panel("ReplayFileName"), "retreat");
    Click(Panel("SaveReplay"));
    EXPECT_EQ(ReadReplay("retreat.rep"), "last game");
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(Ui().GetGameOverWindow()->IsShown());
    // The addresses are compared: the modal window must be the game-over window itself, not merely
    // some window.
    EXPECT_EQ(core->GetWindowManager()->GetModal(), &Control(&ingame, "GameOver"))
        << "the game-over window holds the input again";
}

} // namespace
} // namespace Tests
