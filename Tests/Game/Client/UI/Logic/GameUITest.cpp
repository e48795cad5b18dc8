// The interface root on the real core before and after a map: its catalogue, its game events, the
// in-game window that each map brings, and the message box's home in it.
#include "InterfaceTest.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/MapSelectDlg.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>

namespace Tests {
namespace {

using WK_UI::GameUI;
using WK_UI::Message;

// Builds the interface root for each test with no map loaded. Until InGame() is called,
// GetMainWindow() is null and Hud() cannot be used.
class Interface : public InterfaceTest {
protected:
    // The display of a loaded map, on screen.
    WK_UI::MainIngameWnd& InGame() {
        ui.LoadInGameUI();
        ui.GetMainWindow()->Show();
        return *ui.GetMainWindow();
    }
    WK_UI::IWindow& Hud(const char* name) { return Find(ui.GetMainWindow()->GetWindow(), name); }
    static bool Visible(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyVisible) == 1;
    }

    GameUI ui;
};

using InterfaceStart = InterfaceTest;

// Uses the plain fixture so that the log capture is in place before the GameUI is constructed; the
// other fixture would already have built its own.
TEST_F(InterfaceStart, RegistersTheCatalogueAndEntersTheMenuState) {
    LogCapture log;
    GameUI ui;
    for (const char* name :
         {"ShowBuildingUpgradesNProductions", "RegisterInventorySlot", "RegisterScrollSlot", "HideMe",
          "HideParent", "ExitGame", "StartFadeTransition", "CaptureCurrentWindows", "StartSinglePlayer",
          "StartTutorial", "GetBack", "MessageBox.Dummy", "MapSelectionStartGame.Tutorial",
          "ReloadMaps.Storyline", "RegisterSelectDlg.Singleplayer", "MapSelectionChanged.Multiplayer"})
        EXPECT_NE(Registry().Find(name), nullptr) << name;
    EXPECT_EQ(Registry().GetState(), "menu");

    const auto records = log.Records();
    // Gives the place of the first record with that text, or the number of records if there is
    // none. The last comparison below thus also proves that the three texts were logged, since
    // each must come before the next.
    const auto at = [&](const std::string& text) {
        return std::find_if(records.begin(), records.end(),
                            [&](const LogRecord& r) { return r.text == text; }) -
               records.begin();
    };
    EXPECT_LT(at("Instancing event handlers"), at("Loading States"));
    EXPECT_LT(at("Loading States"), at("Preloading common icons"));
    EXPECT_LT(at("Preloading common icons"), static_cast<long>(records.size()));
}

// Without a display an event is refused when handled directly, and one that was posted runs no
// reaction.
TEST_F(Interface, GameEventsWaitForTheFirstMap) {
    Record("NothingSelected");
    EXPECT_EQ(ui.HandleMessage(Message(WK_UI::kGameSelectionCleared, -1)), 0);
    ui.PostMessage(Message(WK_UI::kGameSelectionCleared, -1));
    ui.Update();
    EXPECT_EQ(Runs("NothingSelected"), 0);
    EXPECT_EQ(ui.GetMainWindow(), nullptr);
}

TEST_F(Interface, ASelectionOfAnUnknownUnitIsNoSelection) {
    WK_UI::MainIngameWnd& inGame = InGame();
    Record("NothingSelected");
    for (int32_t type : {WK_UI::kGameSelectionCleared, WK_UI::kGameUnitSelected}) {
        // Set again in each pass, so that the -1 afterwards is the work of that event and not left
        // over from the one before.
        inGame.shownUnitId = 7;
        EXPECT_EQ(ui.HandleMessage(Message(type, -1, 0, 0, 12345)), 1);
        EXPECT_EQ(inGame.shownUnitId, -1) << type;
    }
    EXPECT_EQ(Runs("NothingSelected"), 2);
}

TEST_F(Interface, UnknownEventTypesAreNotHandled) {
    // The display is loaded first, so the 0 comes from the unknown type and not from the lack of a
    // map.
    InGame();
    for (int32_t type : {24, 29, 18, 34, 0})
        EXPECT_EQ(ui.HandleMessage(Message(type, -1, 0, 0, 1)), 0) << type;
}

TEST_F(Interface, AnEventPostedWhileTheQueueRunsIsHandledInTheSameFrame) {
    InGame();
    int cleared = 0;
    On("NothingSelected", [&](WK_UI::IWindow&, Message&) {
        // Only the first run posts another event. Posting on every run would keep the queue from
        // emptying, and Update() would not come to an end.
        if (++cleared == 1)
            ui.PostMessage(Message(WK_UI::kGameSelectionCleared, -1));
        return 1;
    });
    ui.PostMessage(Message(WK_UI::kGameSelectionCleared, -1));
    ui.Update();
    EXPECT_EQ(cleared, 2);
    ui.Update();
    EXPECT_EQ(cleared, 2) << "the queue is empty afterwards";
}

TEST_F(Interface, TheLayoutOfANewMapRegistersWithTheNewWindowWhileTheOldOneStillStands) {
    InGame();
    const WK_UI::MainIngameWnd* old = ui.GetMainWindow();
    std::vector<const WK_UI::MainIngameWnd*> seen;
    // Put in place after the first load, so it counts the slots of the second one alone. It also
    // does the registration itself, which the check of the window ids at the end relies on.
    On("RegisterInventorySlot", [&](WK_UI::IWindow& slot, Message&) {
        seen.push_back(ui.GetMainWindow());
        ui.GetMainWindow()->RegisterInventorySlot(static_cast<uint32_t>(slot.GetId()));
        return 1;
    });
    ui.LoadInGameUI();
    ASSERT_EQ(seen.size(), WK_UI::MainIngameWnd::kSlotCount);
    // The pointers were taken while the layout was loading. They match the window found
    // afterwards, so GetMainWindow() must already give the new display by then.
    for (const auto* window : seen)
        EXPECT_EQ(window, ui.GetMainWindow());
    EXPECT_NE(ui.GetMainWindow(), old);
    for (const auto& slot : ui.GetMainWindow()->GetInventorySlots())
        EXPECT_NE(slot.windowId, 0u);
}

TEST_F(Interface, TheDisplayIsTheMessageBoxsHomeWhileItIsShown) {
    // With no display to hold it, the message is dropped and not kept for later; otherwise the box
    // would stay busy.
    ui.ShowMessageBox("Nowhere to show", "MessageBox.Dummy", "");
    EXPECT_FALSE(ui.GetMessageBox()->IsBusy()) << "no screen, no box";

    InGame();
    ui.ShowMessageBox("Connection lost. Quitting to the menu", "MessageBox.Dummy", "");
    EXPECT_TRUE(Visible(Hud("MessageBox")));
    EXPECT_EQ(Find(&Hud("MessageBox"), "MessageBoxText").GetText(), "Connection lost. Quitting to the menu");
    ASSERT_TRUE(Click(Find(&Hud("MessageBox"), "MessageBoxOK")));
    EXPECT_FALSE(ui.GetMessageBox()->IsBusy());

    ui.GetMainWindow()->Hide();
    // Hiding the display takes away the box's home and also removes the display's window from the
    // manager.
    EXPECT_EQ(ui.GetMessageBox()->GetHomeWindow(), nullptr);
    EXPECT_EQ(Manager().FindWindow(ui.GetMainWindow()->GetWindow()->GetId()), nullptr);
}

TEST_F(Interface, AGroupIconShowsAndHides) {
    // With no display there is no icon to show, and the call must pass without effect.
    ui.ShowGroupIcon(3, true);
    InGame();
    ui.ShowGroupIcon(3, true);
    EXPECT_TRUE(Visible(Hud("MainInGame.Group3Icon")));
    EXPECT_FALSE(Visible(Hud("MainInGame.Group4Icon")));
    ui.ShowGroupIcon(3, false);
    EXPECT_FALSE(Visible(Hud("MainInGame.Group3Icon")));
}

TEST_F(Interface, EachKindOfMapHasItsSelectionDialog) {
    for (int32_t mode : {GameUI::kMapSelectTutorial, GameUI::kMapSelectStoryline,
                         GameUI::kMapSelectSinglePlayer, GameUI::kMapSelectMultiplayer})
        EXPECT_EQ(ui.GetMapSelectDlg(mode)->GetMode(), mode);
    // A number that stands for no kind of map gives null and not some default dialog.
    EXPECT_EQ(ui.GetMapSelectDlg(5), nullptr);
    EXPECT_TRUE(ui.GetMapSelectDlg(GameUI::kMapSelectSinglePlayer)->GetSelectedMap().file.empty());
}

} // namespace
} // namespace Tests
