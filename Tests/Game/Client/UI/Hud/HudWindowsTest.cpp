// The display's queue monitor and the story window on a running game, whose units come and go while
// the windows show them.
#include "Tests/Game/Client/Units/UnitShowFixture.h"

#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/FloatingTooltip.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/UI/Hud/UnitUpgradeMonitor.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/CfgVar.h"

#include <map>

namespace Tests {
namespace {

using WK_UI::IWindow;
using WK_UI::UnitStoryWnd;
using WK_UI::UnitUpgradeMonitor;

// Keeps a GameUI of its own beside the running game. The pointers display and monitor lead into
// the display that SetUp() loaded, so a test that calls LoadInGameUI() again must ask ui for the
// new one.
class HudWindows : public UnitShow {
protected:
    void SetUp() override {
        UnitShow::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function. Without this
        // check the setup would go on with a game that was not built.
        ASSERT_FALSE(HasFatalFailure());
        // The display as the level load makes it, for the local side.
        ui = std::make_unique<WK_UI::GameUI>();
        ASSERT_TRUE(ui->LoadInGameUI());
        display = ui->GetMainWindow();
        ASSERT_NE(display, nullptr);
        monitor = display->GetUpgradeMonitor();
        ASSERT_NE(monitor->GetWindow(), nullptr);
    }
    void TearDown() override {
        // The interface goes first, while the game and the engine core that its windows were
        // loaded from still stand.
        ui.reset();
        UnitShow::TearDown();
    }
    // Searches the monitor's window, not the whole display. The exception makes a missing control
    // a failed test and lets callers use the reference without a check.
    IWindow& Control(const char* name) {
        IWindow* found = monitor->GetWindow()->FindChild(name);
        if (!found)
            throw std::runtime_error(std::string("no ") + name);
        return *found;
    }
    bool Visible(const IWindow& window) const { return window.GetProperty(WK_UI::kPropertyVisible) != 0; }
    int32_t Percentage() { return Fire("UpgradePercentage"); }
    // Runs a reaction as the layout would, on the display's window and with an empty message. Its
    // result is the value asked for, such as 1 or 0 for a question and a number for the progress.
    int32_t Fire(const char* name) {
        return core->GetReactionRegistry()->Execute(name, display->GetWindow(), WK_UI::Message());
    }

    std::unique_ptr<WK_UI::GameUI> ui;
    WK_UI::MainIngameWnd* display = nullptr;
    UnitUpgradeMonitor* monitor = nullptr;
};

// Every control that the windows look up, in the layouts as shipped, in both skins.
TEST_F(HudWindows, TheLayoutsHoldEveryControlInBothSkins) {
    for (const int32_t skin : {kLayoutGoodSkin, kLayoutEvilSkin}) {
        SCOPED_TRACE(skin);
        using WK_UI::InterfaceLayoutPath;
        std::shared_ptr<IWindow> hud;
        // Loaded straight through the window loader, because that call takes the skin as an
        // argument and so lets the loop test both.
        ASSERT_TRUE(core->GetWindowLoader()->Load(InterfaceLayoutPath("mainingame.xml"), hud, skin, 0));
        // These are expectations and not assertions, so one run names all the controls that a
        // layout lacks.
        for (const char* name :
             {"FindUnit",   "FindUnitButton", "FindStoryButton", "UnitTypeSlots", "UpgradeMonitor",
              "QueueSlots", "ActionLabel",    "UnitTypeLabel",   "StoryButton",   "MiniMap",
              "Compass",    "ChatMessage",    "Input",           "ChatToAll",     "ChatToAllies",
              "MessageBox", "ScoreWindow",    "Leader",          "Score",         "TimeLeft",
              "UnitInfo",   "Portrait",       "TypeName",        "Description",   "Name",
              "HP",         "UnitDefence",    "BuildingDefence", "Strength",      "AttackSpeed",
              "Spirit"})
            EXPECT_NE(hud->FindChild(name), nullptr) << name;
        // The inside units' panel, the two clicking windows and the two toggles.
        for (const int32_t id : {3, 41, 42, 109, 111})
            EXPECT_NE(hud->GetChildById(id), nullptr) << id;
        // Tests presence and type at once: the cast of a null pointer is null too, so a missing
        // control and one of another kind both fail.
        for (const char* name : {"UnitSelect", "UnitsBuildingsToggle"})
            EXPECT_NE(dynamic_cast<WK_UI::IRadioGroup*>(hud->FindChild(name)), nullptr) << name;
        EXPECT_NE(dynamic_cast<WK_UI::IProgressBar*>(hud->FindChild("ProgressBar")), nullptr);
        const IWindow& slots = *hud->FindChild("UnitTypeSlots");
        // Counts the slots by their top edge. Ten different edges with five slots at each make a
        // grid of 50; a slot that is one pixel off would open an eleventh row.
        std::map<int32_t, int32_t> perRow;
        for (uint32_t i = 0; i < slots.GetChildCount(); ++i)
            ++perRow[slots.GetChild(i)->GetRect().y];
        EXPECT_EQ(perRow.size(), 10u);
        for (const auto& [top, count] : perRow)
            EXPECT_EQ(count, 5) << "the row at " << top;
        core->GetWindowUnloader()->Unload(hud);

        std::shared_ptr<IWindow> story;
        ASSERT_TRUE(core->GetWindowLoader()->Load(InterfaceLayoutPath("unit_history.xml"), story, skin, 0));
        for (const char* name : {"UnitStoryFace", "Story", "CloseButton"})
            EXPECT_NE(story->FindChild(name), nullptr) << name;
        // The places are indexes among the window's children, not ids or names, so reordering the
        // children in the layout changes which record field a control shows.
        for (uint32_t place : UnitStoryWnd::kRecordPlaces)
            EXPECT_NE(story->GetChild(place), nullptr) << place;
        core->GetWindowUnloader()->Unload(story);
    }
}

// Drives the monitor directly, without game events. The entry with the negative id is a unit still
// to be made and reads "Producing"; the one with the id of a standing soldier reads "Upgrading".
TEST_F(HudWindows, TheMonitorShowsTheHeadAndLetsTheWaitingBeCancelled) {
    kaRenderableUnit& bank = PlaceBuilding(kGood);
    kaRenderableUnit& soldier = Place("Soldier", kGood, {20, 20});
    // Set by hand because no selection event is sent in this test.
    display->shownUnitId = static_cast<int32_t>(bank.GetId());
    const auto soldierId = static_cast<int32_t>(soldier.GetId());
    EXPECT_EQ(monitor->GetSlotCount(), 6u);

    // AddEntry() returns the entry's place in the queue, counted from 0. An id that is already
    // queued is refused, so the second call for the soldier adds nothing.
    EXPECT_EQ(monitor->AddEntry(-3, soldier.GetTemplate()->id), 0);
    EXPECT_EQ(monitor->AddEntry(soldierId, soldier.GetTemplate()->id), 1);
    EXPECT_EQ(monitor->AddEntry(soldierId, soldier.GetTemplate()->id), UnitUpgradeMonitor::kRefused);
    EXPECT_TRUE(Visible(*monitor->GetWindow()));
    EXPECT_EQ(Fire("SelectedUnitIsBusy"), 1);
    EXPECT_EQ(Control("UnitTypeLabel").GetText(), soldier.GetTemplate()->displayName);
    EXPECT_EQ(Control("ActionLabel").GetText(), "Producing");
    // The slot names count from 1, so Slot1 is the head at place 0. A slot carries the id of its
    // entry as its user value.
    EXPECT_EQ(Control("Slot1").GetUserValue(), -3);
    // The reference is kept past the removal below, to see that this same slot loses its cancel
    // reaction once it stands empty.
    IWindow& waiting = Control("Slot2");
    EXPECT_EQ(waiting.GetUserValue(), soldierId);
    EXPECT_EQ(waiting.GetReaction(WK_UI::kEventSecondaryClick),
              core->GetReactionRegistry()->Find("CancelUpgradeOrProduce"));

    // The head goes: the waiting upgrade moves up and the slot it left is reset.
    EXPECT_EQ(monitor->RemoveEntry(UnitUpgradeMonitor::kHead), 1u);
    EXPECT_EQ(Control("Slot1").GetUserValue(), soldierId);
    EXPECT_EQ(Control("ActionLabel").GetText(), "Upgrading");
    EXPECT_EQ(waiting.GetReaction(WK_UI::kEventSecondaryClick), nullptr);
    // RemoveEntry() returns how many entries are left. An unknown id removes nothing and still
    // gives 1; taking the last one gives 0 and hides the monitor.
    EXPECT_EQ(monitor->RemoveEntry(12345), 1u);
    EXPECT_EQ(monitor->RemoveEntry(soldierId), 0u);
    EXPECT_FALSE(Visible(*monitor->GetWindow()));
    EXPECT_EQ(Fire("SelectedUnitIsBusy"), 0);
}

// The events as the session posts them for the shown building: a unit queued, its production under way,
// the building's own upgrade reported with each step, the unit done.
TEST_F(HudWindows, TheMonitorFollowsTheShownBuildingsQueue) {
    kaRenderableUnit& bank = PlaceBuilding(kGood);
    const auto bankId = static_cast<int32_t>(bank.GetId());
    const kaUnitTemplate& soldier = *application->GetUnitTemplates()->FindByName("Soldier", false);
    const kaUnitTemplate& manor = *application->GetUnitTemplates()->FindByName("Manor", false);
    // The unit is selected in the session before the event is handed to the fixture's own ui. The
    // later selections in this test keep the same order.
    Session().SelectUnitById(bank.GetId());
    ui->HandleMessage({WK_UI::kGameUnitSelected, -1, 0, 0, bankId});
    ASSERT_EQ(display->shownUnitId, bankId);
    EXPECT_FALSE(Visible(*monitor->GetWindow())) << "nothing queued";

    // An id below zero marks a unit that does not exist yet. The queue stores it unsigned, so -2
    // is kept as 4294967294 and turns back into -2 when cast to int32_t.
    constexpr int32_t kNewUnit = -2;
    bank.productionQueue.PushBack({static_cast<uint32_t>(kNewUnit), soldier.id});
    // The last value of the message names the building, and the meaning of the one before depends
    // on the event: here a place in the building's queue, for an upgrade the template's id, for a
    // finished unit its id with the sign turned, so 2 for -2.
    ui->HandleMessage({WK_UI::kGameProductionQueued, -1, 0, 0, bankId});
    ui->HandleMessage({WK_UI::kGameProductionQueued, -1, 0, 7, bankId}); // no such entry
    ui->HandleMessage({WK_UI::kGameProductionStarted, -1, 0, 0, bankId});
    // Still one entry: the event for place 7 found nothing to add, and the start of production
    // concerns the entry already listed.
    ASSERT_EQ(monitor->GetQueue().GetCount(), 1u);
    EXPECT_TRUE(Visible(*monitor->GetWindow()));
    EXPECT_EQ(Control("ActionLabel").GetText(), "Producing");
    EXPECT_EQ(Control("UnitTypeLabel").GetText(), soldier.displayName);

    // Template first, building second: the entry is the building's, to the manor.
    bank.productionQueue.PushBack({bank.GetId(), manor.id});
    // The event is sent twice, as for two steps of one upgrade. The count must stay at 2, the unit
    // in production plus a single entry for the building.
    for (int step = 0; step < 2; ++step)
        ui->HandleMessage({WK_UI::kGameBuildingUpgradeQueued, -1, 0, static_cast<int32_t>(manor.id), bankId});
    ASSERT_EQ(monitor->GetQueue().GetCount(), 2u);
    EXPECT_EQ(monitor->GetQueue()[1].id, bankId);
    EXPECT_EQ(monitor->GetQueue()[1].unitTemplate, &manor);

    // The building's queue is changed before the event, so both agree when the monitor handles it
    // and the upgrade moves up to the head.
    bank.RemoveQueueEntry(static_cast<uint32_t>(kNewUnit));
    ui->HandleMessage({WK_UI::kGameProductionFinished, -1, 0, -kNewUnit, bankId});
    ASSERT_EQ(monitor->GetQueue().GetCount(), 1u);
    EXPECT_EQ(Control("Slot1").GetUserValue(), bankId);
    EXPECT_EQ(Control("ActionLabel").GetText(), "Upgrading");
    EXPECT_EQ(Control("UnitTypeLabel").GetText(), manor.displayName);

    // Another selection puts the monitor away; choosing the bank again rebuilds it from its queue.
    kaRenderableUnit& builder = Place("Builder", kGood, {20, 20});
    Session().SelectUnitById(builder.GetId());
    ui->HandleMessage({WK_UI::kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(builder.GetId())});
    EXPECT_FALSE(Visible(*monitor->GetWindow()));
    Session().SelectUnitById(bank.GetId());
    ui->HandleMessage({WK_UI::kGameUnitSelected, -1, 0, 0, bankId});
    EXPECT_TRUE(Visible(*monitor->GetWindow()));
    // The finished unit was taken from the building's queue above, so the rebuilt monitor must
    // hold the upgrade alone.
    ASSERT_EQ(monitor->GetQueue().GetCount(), 1u);
    EXPECT_EQ(monitor->GetQueue()[0].id, bankId);
}

// The progress is given in thousandths and cut, not rounded: 0.4567 becomes 456. With nothing
// queued it is 0.
TEST_F(HudWindows, TheProgressFollowsTheUnitUntilItIsGone) {
    kaRenderableUnit& soldier = Place("Soldier", kGood, {20, 20});
    const uint32_t id = soldier.GetId();
    EXPECT_EQ(Percentage(), 0);
    monitor->AddEntry(static_cast<int32_t>(id), soldier.GetTemplate()->id);
    soldier.progressFraction = 0.4567f;
    EXPECT_EQ(Percentage(), 456);
    // No RemoveEntry() is called here. The monitor was given an id, and the progress asked for
    // that id must fall back to 0 once its unit has left the session.
    Session().RemoveUnit(id, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Percentage(), 0);
    // The layout still pulls while the display stays open.
    Frame(0.1);
    EXPECT_EQ(Percentage(), 0);
}

TEST_F(HudWindows, TheStoryWindowShowsTheUnitsStoryAndForgetsItWhenHidden) {
    kaRenderableUnit& soldier = Place("Soldier", kGood, {20, 20});
    soldier.storyRecord = {"Ida Marsh", "41", "Female", "The Lamplighter",
                           "Grew up above a bakery on Tallow Street.\nJoined the watch at nineteen."};
    UnitStoryWnd& story = UnitStoryWnd::Instance();
    ASSERT_NE(story.GetWindow(), nullptr);
    story.Show(true);
    story.Fill(soldier);
    EXPECT_TRUE(story.IsShown());
    EXPECT_TRUE(Visible(*story.GetWindow()));
    // The window's order differs from the record's: the sex comes second and the age third, while
    // the record holds the age first. Swapped fields would therefore show.
    const char* texts[] = {"Ida Marsh", "Female", "41", "The Lamplighter"};
    for (uint32_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(story.GetWindow()->GetChild(UnitStoryWnd::kRecordPlaces[i])->GetText(), texts[i]);
    // Kept for the end of the test, where the same control must be empty after the window was
    // hidden.
    IWindow* text = story.GetWindow()->FindChild("Story");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), soldier.storyRecord.story);

    // The unit dies while its story is open; hiding the display hides the story and empties it.
    Session().RemoveUnit(soldier.GetId(), clClientHandler::RemoveAtOnce, false);
    // Lets a frame pass with the window still open on a unit that is gone, before anything hides
    // it.
    Frame(0.1);
    display->Hide();
    EXPECT_FALSE(story.IsShown());
    EXPECT_FALSE(Visible(*story.GetWindow()));
    EXPECT_EQ(text->GetText(), "");
}

// The display that goes, at the next map or at shutdown after the renderers, selects none.
TEST_F(HudWindows, TheDisplayThatGoesLeavesTheRendererAsItIs) {
    ASSERT_NE(display->GetInGameMenu()->GetWindow(), nullptr);
    // The second load replaces the display that SetUp() made. From here on the fixture's display
    // pointer is out of date, which is why the new one is fetched from ui below.
    ASSERT_TRUE(ui->LoadInGameUI());
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererNone);
    EXPECT_EQ(application->GetRendererType(), clMain::RendererNone);
    // Hiding it in a game brings the game's renderer back from the menu's.
    ui->GetMainWindow()->Hide();
    EXPECT_EQ(application->GetPendingRendererType(), clMain::RendererGame);
}

TEST_F(HudWindows, AStoryWindowWithoutItsLayoutDoesNothing) {
    kaRenderableUnit& soldier = Place("Soldier", kGood, {20, 20});
    wkICore* engine = g_core;
    // While the engine pointer is null the checks are expectations only. An assertion would leave
    // the test before the pointer is restored, and the teardown would run without an engine.
    g_core = nullptr;
    UnitStoryWnd& story = UnitStoryWnd::Instance();
    EXPECT_EQ(story.GetWindow(), nullptr);
    story.Show(true);
    story.Fill(soldier);
    EXPECT_FALSE(story.IsShown());
    g_core = engine;
    // With the engine back, the next call of Instance() provides the window, so the failure before
    // it does not last.
    EXPECT_NE(UnitStoryWnd::Instance().GetWindow(), nullptr);
}

TEST_F(HudWindows, TheFloatingTooltipStandsAboveThePointerAndOnTheScreen) {
    // The compass stands in as the tooltip, since the reactions work on whatever window they are
    // given.
    IWindow& tip = *display->GetWindow()->FindChild("Compass");
    const WK_UI::Rect size = tip.GetScreenRect();
    const WK_UI::Rect parent = tip.GetParent()->GetScreenRect();
    const auto* width = Cfg::FindVar<unsigned>("r_width");
    ASSERT_NE(width, nullptr);
    // The furthest left edge that still keeps the whole window on the screen.
    const auto right = static_cast<int32_t>(width->Value()) - size.width;
    // The position travels in one number, y in the upper 16 bits and x in the lower: (400, 300)
    // becomes 300 * 65536 + 400 = 19661200.
    auto move = [&](int32_t x, int32_t y) {
        return core->GetReactionRegistry()->Execute("FloatingTooltip.Move", &tip,
                                                    WK_UI::Message(0, -1, 0, (y << 16) | x));
    };
    ASSERT_EQ(core->GetReactionRegistry()->Execute("FloatingTooltip.Register", &tip, WK_UI::Message()), 1);
    EXPECT_EQ(move(400, 300), 0) << "a hidden tooltip stays";
    core->GetReactionRegistry()->Execute("FloatingTooltip.Show", &tip, WK_UI::Message());
    struct Case {
        int32_t x, y, left, top;
    };
    // First the usual place, with the bottom edge 5 above the pointer. At y = 30 there is no room
    // above, so the top goes below the pointer, to 30 + 5 + 20 = 55. Ten from the right border,
    // the left edge is held back at right.
    const Case cases[] = {
        {400, 300, 400, 300 - 5 - size.height},
        {400, 30, 400, 30 + 5 + 20},
        {static_cast<int32_t>(width->Value()) - 10, 300, right, 300 - 5 - size.height},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(move(each.x, each.y), 1);
        const WK_UI::Rect rect = tip.GetScreenRect();
        EXPECT_EQ(rect.x, each.left) << each.x;
        EXPECT_EQ(rect.y, each.top) << each.y;
        EXPECT_EQ(rect.width, size.width);
        // GetRect() counts from the parent and GetScreenRect() from the screen, so the parent's
        // left edge has to be taken off.
        EXPECT_EQ(tip.GetRect().x, each.left - parent.x);
    }
}

// The resource bar's figures are bare text on its panel, and the pointer over each tells what it counts.
TEST_F(HudWindows, TheResourceBarsFiguresTellWhatTheyCountUnderThePointer) {
    display->Show();
    wkIWindowManager& manager = *core->GetWindowManager();
    manager.SetScreenSize(1024, 768);
    const struct {
        const char* figure;
        const char* title;
    } figures[] = {{"MoneyValue", "Money"},
                   {"FoodValue", "Food"},
                   {"SpiritValue", "Spirit"},
                   {"HousingValue", "Housing"}};
    for (const auto& each : figures) {
        const WK_UI::Rect rect = display->GetWindow()->FindChild(each.figure)->GetScreenRect();
        // Points at the middle of the figure; the Update() that follows lets the manager bring up
        // the tooltip for it.
        manager.OnMouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        manager.Update();
        const IWindow* tip = manager.GetTooltipWindow();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetProperty(WK_UI::kPropertyVisible), 1) << each.figure;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the title on a line of its own.
        EXPECT_EQ(tip->GetText().rfind(std::string(each.title) + "\n", 0), 0u) << tip->GetText();
    }
}

} // namespace
} // namespace Tests
