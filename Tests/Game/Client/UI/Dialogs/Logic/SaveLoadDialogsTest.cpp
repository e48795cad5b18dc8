// The load and save dialogs on the real engine core with the shipped main menu: the list of saved games
// on disk, the name field, and the names that may name a saved game.
#include "Tests/Game/Client/UI/Logic/InterfaceTest.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/UI/Dialogs/LoadDlg.h"
#include "Game/Client/UI/Dialogs/SaveLoadReactions.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Folders.h"

#include <filesystem>
#include <fstream>

namespace Tests {
namespace {

// The constructor does the work of a SetUp, so the load dialog is already bound to the load panel
// and its list when a test body starts. The save dialog is left unbound, and the one test that
// needs it binds it.
class SaveLoadDialogs : public InterfaceTest {
protected:
    // The folder of saved games is removed first, so the rows and files that a test counts are
    // those it wrote itself.
    SaveLoadDialogs() {
        std::filesystem::remove_all(Folders::UserFolder() / "SaveGames");
        EXPECT_TRUE(menu.LoadLayout("options.xml"));
        panel = &Find(menu.GetWindowSet(), "LoadGamePanel");
        list = &Find<WK_UI::IRadioGroup>(panel, "SaveFilesSelect");
        load.Bind(panel, list);
        load.FindFileNameInput();
    }

    // A file with a saved game's header, as the server writes it.
    static void WriteSave(const std::string& name) {
        // Creating a folder that is already there is no error, so a test may write several saves
        // in a row.
        std::filesystem::create_directories(Folders::UserFolder() / "SaveGames");
        // The header holds zero bytes, so it is written with its length; streaming the literal
        // with << would stop at the first zero.
        std::ofstream file(Folders::UserFolder() / "SaveGames" / name, std::ios::binary);
        file.write("WKSG\x01\x00\x00\x00", 8);
    }
    WK_UI::ITextEdit& NameField() { return Find<WK_UI::ITextEdit>(panel, "FileNameInput"); }

    // The box is declared before the menu, which takes its address: members are destroyed in
    // reverse order, so the box outlives the menu.
    WK_UI::wkMessageBox box;
    WK_UI::Options menu{&box};
    WK_UI::LoadDlg load;
    WK_UI::SaveDlg save;
    WK_UI::IWindow* panel = nullptr;
    WK_UI::IRadioGroup* list = nullptr;
};

TEST_F(SaveLoadDialogs, TheExtensionIsAddedUnlessTheNameEndsInItInAnyCase) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"quick", "quick.sav"}, {"quick.sav", "quick.sav"}, {"Quick.SAV", "Quick.SAV"}, {".sav", ".sav.sav"},
        {"", ".sav"},           {"sav", "sav.sav"}};
    // A name that is nothing but the extension counts as a name without one, so ".sav" becomes
    // ".sav.sav". The dot matters too: "sav" becomes "sav.sav".
    for (const auto& c : cases) {
        std::string name = c.name;
        WK_UI::AddSaveExtension(name, ".sav");
        EXPECT_EQ(name, c.file) << c.name;
    }
}

TEST_F(SaveLoadDialogs, TheListShowsTheSavedGamesOnDiskAndEmptiesTheNameField) {
    ASSERT_EQ(load.GetNameInput(), &NameField());
    NameField().SetText("typed");
    EXPECT_EQ(load.ReloadSavesList(), 1);
    EXPECT_EQ(list->GetRowCount(true), 0) << "no saved games: no rows";
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(NameField().GetText(), "");

    WriteSave("QUICK.SAV");
    WriteSave("evening.sav");
    {
        std::ofstream other(Folders::UserFolder() / "SaveGames" / "notes.txt");
        other << "no saved game";
    }
    // Three files lie in the folder now, but two rows are expected: notes.txt is left out and the
    // upper-case extension of QUICK.SAV is accepted.
    EXPECT_EQ(Registry().Execute("LoadDlg/ReloadSavesList", panel, WK_UI::Message()), 1);
    ASSERT_EQ(list->GetRowCount(true), 2);
    EXPECT_EQ(list->GetSelection(), -1);
    for (const char* name : {"quick", "quick.sav", "Quick.Sav", "evening"})
        EXPECT_TRUE(load.FileExists(Strings::ToCi(name))) << name;
    // The whole name must match: "even" is merely the start of "evening", and "QUICK.SAV.sav"
    // already ends in the extension, so it is looked up as it stands.
    for (const char* name : {".sav", "notes.txt", "QUICK.SAV.sav", "even"})
        EXPECT_FALSE(load.FileExists(Strings::ToCi(name))) << name;
}

TEST_F(SaveLoadDialogs, APickedRowGoesIntoTheNameFieldWithItsExtension) {
    WriteSave("Morning.sav");
    load.ReloadSavesList();
    list->SetSelection(0);
    EXPECT_EQ(Registry().Execute("LoadDlg/InitSaveFileName", panel, WK_UI::Message()), 1);
    EXPECT_EQ(NameField().GetText(), "Morning.sav");
    EXPECT_EQ(load.GetName(), "Morning.sav");
    EXPECT_EQ(Registry().Execute("LoadDlg/SaveFileExists", panel, WK_UI::Message()), 1);
    // The question is asked of the field's present text and not of the picked row. The name the
    // dialog then holds is "Night", without an extension.
    NameField().SetText("Night");
    EXPECT_EQ(Registry().Execute("LoadDlg/SaveFileExists", panel, WK_UI::Message()), 0);
    EXPECT_EQ(load.GetNameRef(), "Night");
}

// The load dialog is made first, so the names under "LoadDlg/" stay its own.
TEST_F(SaveLoadDialogs, TheSaveDialogKeepsItsOwnNamesAndLeavesTheLoadDialogsAlone) {
    WriteSave("shared.sav");
    // A second panel of the same layout lends its list to the save dialog, so that each dialog
    // fills a list of its own.
    WK_UI::IWindow& other = Find(menu.GetWindowSet(), "SingleplayerMaps");
    auto& otherList = Find<WK_UI::IRadioGroup>(&other, "MapsListBox");
    save.Bind(&other, &otherList);
    Registry().Execute("LoadDlg/ReloadSavesList", panel, WK_UI::Message());
    EXPECT_EQ(list->GetRowCount(true), 1);
    EXPECT_EQ(otherList.GetRowCount(true), 0);
    // The load dialog's panel is passed here too, yet the other list gets the row: the dialog
    // fills the list it was bound to, whichever window the reaction comes from.
    Registry().Execute("SaveDlg/ReloadSavesList", panel, WK_UI::Message());
    EXPECT_EQ(otherList.GetRowCount(true), 1);
}

TEST_F(SaveLoadDialogs, ANameIsValidWhenItHoldsNoForbiddenCharacter) {
    EXPECT_TRUE(WK_UI::IsValidSaveFileName("evening game"));
    EXPECT_TRUE(WK_UI::IsValidSaveFileName("quick.sav"));
    EXPECT_FALSE(WK_UI::IsValidSaveFileName(""));
    // Each character stands between two valid letters, so it alone can be the reason for the
    // refusal.
    for (char forbidden : std::string("\\/:*?\"<>|"))
        EXPECT_FALSE(WK_UI::IsValidSaveFileName(std::string("a") + forbidden + "b")) << forbidden;
}

} // namespace
} // namespace Tests
