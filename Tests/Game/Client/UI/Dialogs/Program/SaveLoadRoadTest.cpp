// The saved-game panels of the real application in a tutorial game against its real server, on a hidden
// window: the player saves from the in-game menu with units selected and in a control group, is asked
// before overwriting and deleting, and loads the game again, which brings the selection and the groups
// back.
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/LoadDlg.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"
#include "Tests/Support/PrivateNetwork.h"

#include "Tests/Game/Client/UI/MenuProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace Tests {
namespace {

// The value itself is not read; the constant exists so that the call runs while the globals are
// set up, before a test starts the program and its server.
const bool privateNetwork = UsePrivateNetwork();

class SaveLoadRoad : public InGameProgram {
protected:
    // The old files go before the program starts. A road.sav left from an earlier run would bring
    // up the overwrite question at the first save, where the test expects none.
    void SetUp() override {
        // The program's home outlives a run; each test saves under names of its own.
        for (const char* name : {"road.sav", "doomed.sav"})
            std::filesystem::remove(SavePath(name));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(StartTutorial());
    }
    static std::filesystem::path SavePath(const std::string& name) {
        return Folders::UserFolder() / "SaveGames" / name;
    }

    // The in-game menu's panel of that name, on screen after its fade.
    void OpenPanel(const char* button, const char* panel) {
        // The menu may still be open from an earlier step, as after the Back button, and then its
        // button in the game is not clicked again.
        if (!Menu().IsShown())
            Click(HudControl("InGameMenuButton"));
        ASSERT_TRUE(Menu().IsShown());
        // Both waits ask for a visible panel and a finished fade, so that the next click meets
        // controls that have settled.
        ASSERT_TRUE(FramesUntil(
            [&] { return Visible(MenuControl("InGameMainPanel")) && !Ui().GetOptions()->IsFadeActive(); }));
        Click(MenuControl(button));
        ASSERT_TRUE(
            FramesUntil([&] { return Visible(MenuControl(panel)) && !Ui().GetOptions()->IsFadeActive(); }));
    }
    void Type(const char* panel, const std::string& name) {
        Control(&MenuControl(panel), "FileNameInput").SetText(name);
    }
    WK_UI::wkMessageBox& Box() { return *Ui().GetMessageBox(); }
    // The question is answered through the message box of the in-game window, by a click on its
    // real button.
    void Answer(bool ok) {
        WK_UI::IWindow& home = HudControl("MessageBox");
        Click(Control(&home, ok ? "MessageBoxOK" : "MessageBoxCancel"));
    }
    std::string BoxText() { return Control(&HudControl("MessageBox"), "MessageBoxText").GetText(); }
};

TEST_F(SaveLoadRoad, ASaveFromTheMenuAsksBeforeOverwritingAndLoadsBackTheSelection) {
    clClientHandler& session = *application->GetClientHandler();
    session.SelectAllUnits();
    // This is a copy, so it still holds the ids after the selection is cleared and the game is
    // loaded again.
    const std::vector<uint32_t> selected = session.GetSelection();
    ASSERT_FALSE(selected.empty());
    session.CreateControlGroup(3);

    OpenPanel("SaveGameButton", "SaveGamePanel");
    Type("SaveGamePanel", "road");
    Click(Control(&MenuControl("SaveGamePanel"), "SaveButton"));
    // The file appears some frames after the click, so the test waits for it on disk before it
    // checks the box and the menu.
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::is_regular_file(SavePath("road.sav")); }));
    EXPECT_FALSE(Box().IsBusy()) << "a new name saves without a question";
    EXPECT_FALSE(Menu().IsShown()) << "the player is back in the game";
    // The game's renderer must be back before the menu is opened a second time.
    ASSERT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));

    // The same name again: the question comes first, and Cancel keeps the file as it was.
    const auto written = std::filesystem::last_write_time(SavePath("road.sav"));
    OpenPanel("SaveGameButton", "SaveGamePanel");
    // The capital letter is deliberate: "Road" must be recognised as the existing road.sav, or no
    // question would come.
    Type("SaveGamePanel", "Road");
    Click(Control(&MenuControl("SaveGamePanel"), "SaveButton"));
    ASSERT_TRUE(Box().IsBusy());
    EXPECT_EQ(BoxText(), "Do You Want to Overwrite the Previously Saved Game with the Same Name?");
    Answer(false);
    EXPECT_EQ(std::filesystem::last_write_time(SavePath("road.sav")), written);
    Click(Control(&MenuControl("SaveGamePanel"), "Back"));

    // With the selection emptied before the load, the units found selected afterwards can come
    // only from the saved game.
    session.ClearSelection();
    OpenPanel("LoadGameButton", "LoadGamePanel");
    Type("LoadGamePanel", "road");
    Click(Control(&MenuControl("LoadGamePanel"), "LoadButton"));
    ASSERT_TRUE(Box().IsBusy());
    EXPECT_EQ(BoxText(), "This will Quit Your Current Game without Saving. Proceed?");
    Answer(true);
    // The old game's window has to go first. Without this wait, the check for a running game could
    // be met by the game that is being left.
    ASSERT_TRUE(FramesUntil([&] { return !Ui().GetMainWindow() || !Ui().GetMainWindow()->IsShown(); }, 400));
    ASSERT_TRUE(InGame());
    // The handler is fetched anew after the load, and the reference taken at the start of the test
    // is not used past this point.
    clClientHandler& resumed = *application->GetClientHandler();
    ASSERT_TRUE(FramesUntil([&] { return !resumed.GetSelection().empty(); }));
    EXPECT_EQ(resumed.GetSelection(), selected);
    const auto groups = resumed.GetControlGroups();
    // Exactly one group is expected, number 3 with the units selected at the time of the save, so
    // a load that added or renumbered groups would fail here.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].number, 3u);
    EXPECT_EQ(groups[0].units, selected);
}

TEST_F(SaveLoadRoad, DeletingAsksFirst) {
    OpenPanel("SaveGameButton", "SaveGamePanel");
    Type("SaveGamePanel", "doomed");
    Click(Control(&MenuControl("SaveGamePanel"), "SaveButton"));
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::is_regular_file(SavePath("doomed.sav")); }));
    ASSERT_TRUE(FramesUntil([&] { return application->GetRendererType() == clMain::RendererGame; }));

    OpenPanel("LoadGameButton", "LoadGamePanel");
    // The file was saved as "doomed" and is named in capitals here, so both the question and the
    // deletion must find it regardless of case.
    Type("LoadGamePanel", "DOOMED");
    Click(Control(&MenuControl("LoadGamePanel"), "DeleteSaveButton"));
    ASSERT_TRUE(Box().IsBusy());
    EXPECT_EQ(BoxText(), "Are You Sure You Want to Delete Selected File?");
    Answer(false);
    EXPECT_TRUE(std::filesystem::exists(SavePath("doomed.sav")));
    // The name is typed again, so the second attempt does not depend on what the field holds after
    // a refused question.
    Type("LoadGamePanel", "DOOMED");
    Click(Control(&MenuControl("LoadGamePanel"), "DeleteSaveButton"));
    Answer(true);
    EXPECT_FALSE(std::filesystem::exists(SavePath("doomed.sav")));
    EXPECT_FALSE(Ui().GetLoadDlg()->FileExists(Strings::ToCi("doomed"))) << "the list was filled again";

    // A name that climbs out of the folder deletes nothing, even when confirmed.
    const std::filesystem::path outside = Folders::UserFolder() / "outside.sav";
    { std::ofstream(outside) << "keep"; }
    // Taken from the SaveGames folder, "../outside" with its extension added would lead to the
    // file just written one level up. The second spelling uses a backslash and brings its own
    // extension.
    for (const char* name : {"../outside", "..\\outside.sav"}) {
        Type("LoadGamePanel", name);
        Click(Control(&MenuControl("LoadGamePanel"), "DeleteSaveButton"));
        // The question is asked for these names as well, so it is the step after OK that must
        // leave the file alone.
        ASSERT_TRUE(Box().IsBusy());
        Answer(true);
        EXPECT_TRUE(std::filesystem::exists(outside)) << name;
    }
}

} // namespace
} // namespace Tests
