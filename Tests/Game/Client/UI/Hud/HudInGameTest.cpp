// The find-unit panel, the story window and the queue monitor in a running game: the player finds his
// units by type and looks at the chosen one, reads a story, and the unit he looks at may die, be
// upgraded or go over to the other side while the windows show it.
#include "HudGame.h"

#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkIWindowPainter.h"
#include "Engine/Windows/wkWindow.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/UI/Hud/UnitUpgradeMonitor.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Client/View/clInputActions.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Platform/Window.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace Tests {
namespace {

using WK_UI::FindUnitWnd;
using WK_UI::IRadioGroup;
using WK_UI::IWindow;
using WK_UI::UnitStoryWnd;

constexpr uint32_t kGreyed = 0x8F8F8F8F;

// Keeps the first picture that a window draws of itself.
class PicturePainter : public wkIWindowPainter {
public:
    std::string picture;

    void DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect&, uint32_t) override {
        if (picture.empty())
            picture = image.image;
    }
    void DrawTransformedImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint,
                              const WK_UI::Transform2D&) override {
        DrawImage(image, rect, tint);
    }
    void FillRect(const WK_UI::Rect&, uint32_t) override {}
    void FrameRect(const WK_UI::Rect&, uint32_t, int32_t) override {}
    void DrawFramedImage(const std::string&, const WK_UI::Rect&, uint32_t, const wkImageBorder&) override {}
    void DrawText(const std::string&, const WK_UI::Rect&, uint32_t, const wkTextStyle&) override {}
    int32_t MeasureText(const std::string&, const wkTextStyle&) const override { return 0; }
    void PushClip(const WK_UI::Rect&) override {}
    void PopClip() override {}
};

class HudInGame : public HudGame {
protected:
    FindUnitWnd& Finder() const { return *Interface().GetFindUnitWnd(); }
    IRadioGroup& List() const { return *Finder().GetUnitList(); }
    int32_t ShownUnit() const { return Interface().GetMainWindow()->shownUnitId; }
    const kaUnitTemplate& Template(const std::string& name) const {
        return *application->GetUnitTemplates()->FindByName(name, false);
    }
    static int32_t Id(const kaRenderableUnit& unit) { return static_cast<int32_t>(unit.GetId()); }
    // The test map's counting house, the player's.
    kaRenderableUnit& House() {
        constexpr uint32_t kCountingHouse = 1;
        constexpr uint32_t kTownBuilding = 250;
        EXPECT_TRUE(Session().AttachUnit(kGood, kTownBuilding, kCountingHouse, 100));
        return *Session().FindUnit(kCountingHouse);
    }

    // The key binding that opens the panel, as the player's key fires it.
    void PressFindKey() {
        ASSERT_NE(Finder().GetPanel(), nullptr);
        ASSERT_NE(Finder().GetUnitList(), nullptr);
        PressKeyOf("uiShowUnitFindWindow");
    }
    void PressKeyOf(std::string_view actionName) {
        for (const clInputAction& action : GetInputActions())
            if (action.name == actionName)
                action.callback(0, wkKeyEvent{});
        Frames(1);
    }
    // The slot window of a template on the units page.
    IWindow& SlotOf(const std::string& name) const {
        const auto id = static_cast<int32_t>(Template(name).id);
        for (int32_t i = 0; i < FindUnitWnd::kSlotCount; ++i) {
            const FindUnitWnd::UnitTypeSlot& slot = Finder().GetSlot(false, i);
            if ((slot.templateId == id || slot.secondTemplateId == id) && slot.window)
                return *slot.window;
        }
        throw std::runtime_error("no slot for " + name);
    }
    std::string RowText(int32_t row) const { return List().GetRow(row)->GetText(); }
    // The pointer moved to the window's place, as the program's window hears it, and a frame.
    void MovePointer(int32_t x, int32_t y) {
        Platform::WindowEvent move;
        move.type = Platform::WindowEventType::MouseMove;
        move.x = x;
        move.y = y;
        WindowProc(move);
        Frames(1);
    }
    // The picture that the window draws of itself; empty for none.
    static std::string Picture(const IWindow& window) {
        PicturePainter painter;
        dynamic_cast<const wkWindow&>(window).DrawSelf(painter, window.GetScreenRect());
        return painter.picture;
    }
    std::string IconPicture(int32_t icon) const {
        const auto picture = core->GetIconManager()->GetIconRenderData(icon);
        return picture ? picture->image : "";
    }
    void ChooseRow(int32_t row) { Click(*List().GetRow(row)); }
    // Where the middle of the screen looks at, on the ground at the unit's height.
    static wkPoint3 LookedAt(const wkICamera& camera, float height) {
        const wkPoint3 eye = camera.GetPosition();
        const wkPoint3 view = camera.GetViewDirection();
        const float t = (height - eye.y) / view.y;
        return {eye.x + t * view.x, height, eye.z + t * view.z};
    }
};

TEST_F(HudInGame, TheFinderListsTheUnitsOfATypeAndSelectsAndCentresTheChosenOne) {
    kaRenderableUnit& ida = Place("Soldier", kGood, {20, 20});
    kaRenderableUnit& tom = Place("Soldier", kGood, {70, 50});
    kaRenderableUnit& tank = Place("Tank", kGood, {24, 24});
    Place("Soldier", kEvil, {32, 30});
    ida.storyRecord.name = "Ida Marsh";
    tom.storyRecord.name = "Tom Reed";

    kaRenderableUnit& enemy = Place("Soldier", kEvil, {30, 30});
    PressFindKey();
    ASSERT_TRUE(Finder().IsShown());
    // A unit goes while no type is chosen: there is no list to follow.
    kaNetPacket removal;
    ASSERT_TRUE(Apply(BuildPackUnitRemove(removal, true, Id(enemy), true, kEvil)));
    Frames(2);
    EXPECT_EQ(Finder().GetCurrentSlot(), -1);
    EXPECT_FALSE(List().GetProperty(WK_UI::kPropertyVisible));
    IWindow& soldiers = SlotOf("Soldier");
    EXPECT_EQ(soldiers.GetText(), "2") << "the enemy's soldier is not the player's";
    EXPECT_TRUE(Shown(soldiers));
    EXPECT_EQ(SlotOf("Tank").GetText(), "1");
    const IWindow& medics = SlotOf("Medic");
    EXPECT_EQ(medics.GetText(), "");
    EXPECT_EQ(medics.GetColor(), kGreyed);
    EXPECT_EQ(medics.GetProperty(WK_UI::kPropertyEnabled), 0);
    EXPECT_EQ(&SlotOf("MedicWoman"), &medics) << "a woman's type shares the man's slot";

    Click(SlotOf("Tank"));
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_EQ(RowText(0), Template("Tank").displayName + " #" + std::to_string(tank.GetId()));
    Click(soldiers);
    ASSERT_EQ(List().GetRowCount(), 2);
    EXPECT_EQ(RowText(0), "Ida Marsh");
    EXPECT_EQ(RowText(1), "Tom Reed");
    EXPECT_FALSE(Shown(Control("FindUnitButton"))) << "nobody chosen yet";

    ChooseRow(1);
    EXPECT_EQ(ShownUnit(), Id(tom)) << "the display shows the chosen one";
    EXPECT_TRUE(Session().GetSelectedIds().IsEmpty()) << "without selecting it";
    Click(Control("FindUnitButton"));
    EXPECT_FALSE(Finder().IsShown());
    ASSERT_EQ(Session().GetSelectedIds().GetCount(), 1u);
    EXPECT_EQ(Session().GetSelectedIds()[0], tom.GetId());
    EXPECT_EQ(ShownUnit(), Id(tom));
    const wkPoint3 at = tom.GetEntityPosition();
    const wkPoint3 centre = LookedAt(*core->GetGraphicsDevice()->GetCamera(), at.y);
    EXPECT_NEAR(centre.x, at.x, 1.0f);
    EXPECT_NEAR(centre.z, at.z, 1.0f);
}

// Rows of four by category in the order of the side's template ids; a woman's type shares the man's
// slot, a fifth type of a row and what finds no row go to the overflow slots from 40 on.
TEST_F(HudInGame, TheTypesGoInRowsByCategoryWithTheOverflowLast) {
    struct Placed {
        bool buildings;
        int32_t slot;
        const char* first;
        const char* second;
    };
    const Placed placed[] = {
        {false, 0, "Soldier", nullptr},
        {false, 3, "Spy", nullptr},
        {false, 4, "NurseWoman", "Nurse"},
        {false, 12, "Sniper", nullptr},
        {false, 40, "Volunteer", "VolunteerWoman"},
        {false, 41, "Hero", nullptr},
        {false, 42, "NeutralBuilding", nullptr},
        {true, 36, "Barracks", nullptr},
        {true, 37, "Academy", nullptr},
        {true, 40, "Depot", nullptr},
    };
    for (const Placed& each : placed) {
        SCOPED_TRACE(each.first);
        const FindUnitWnd::UnitTypeSlot& slot = Finder().GetSlot(each.buildings, each.slot);
        EXPECT_EQ(slot.templateId, static_cast<int32_t>(Template(each.first).id));
        EXPECT_EQ(slot.secondTemplateId, each.second ? static_cast<int32_t>(Template(each.second).id) : -1);
        EXPECT_NE(slot.window, nullptr);
    }
    EXPECT_EQ(Finder().GetSlot(false, 4).displayName, "Nurse");
    // The fifth window of the last row is the first overflow slot.
    const IWindow& overflow = *Finder().GetSlot(false, 40).window;
    const IWindow& rowStart = *Finder().GetSlot(false, 36).window;
    EXPECT_EQ(overflow.GetRect().y, rowStart.GetRect().y);
    EXPECT_GT(overflow.GetRect().x, Finder().GetSlot(false, 39).window->GetRect().x);
}

// The two pages share the slot windows: each slot shows the icon of its own page's type, greyed or not,
// also after another slot was clicked.
TEST_F(HudInGame, EachPageShowsTheIconsOfItsOwnTypes) {
    Place("Soldier", kGood, {20, 20});
    Place("Tank", kGood, {24, 24});
    PressFindKey();
    IWindow& soldiers = SlotOf("Soldier");
    const std::string soldierIcon = IconPicture(Template("Soldier").smallIcon);
    ASSERT_NE(soldierIcon, "");
    EXPECT_EQ(Picture(soldiers), soldierIcon);
    EXPECT_EQ(Picture(SlotOf("Medic")), IconPicture(Template("Medic").smallIcon)) << "greyed, with its icon";
    Click(soldiers);
    Click(SlotOf("Tank"));
    EXPECT_EQ(Picture(soldiers), soldierIcon) << "the slot clicked before keeps its icon";

    PressFindKey();
    ASSERT_EQ(dynamic_cast<IRadioGroup&>(Control("UnitsBuildingsToggle")).GetSelection(), 1) << "buildings";
    uint32_t checked = 0;
    for (int32_t i = 0; i < FindUnitWnd::kSlotCount; ++i) {
        const FindUnitWnd::UnitTypeSlot& slot = Finder().GetSlot(true, i);
        if (!slot.window)
            continue;
        SCOPED_TRACE(i);
        const std::string expected =
            slot.templateId == -1 ? "" : IconPicture(static_cast<int32_t>(slot.iconId));
        EXPECT_EQ(Picture(*slot.window), expected);
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<uint32_t>(FindUnitWnd::kSlotCount));
}

TEST_F(HudInGame, TheFinderSelectsTheBuildingThatAUnitIsIn) {
    kaRenderableUnit& house = House();
    kaRenderableUnit& builder = Place("Builder", kGood, {44, 40});
    builder.SetContainerId(house.GetId());
    PressFindKey();
    Click(SlotOf("Builder"));
    ChooseRow(0);
    Click(Control("FindUnitButton"));
    ASSERT_EQ(Session().GetSelectedIds().GetCount(), 1u);
    EXPECT_EQ(Session().GetSelectedIds()[0], house.GetId());
}

TEST_F(HudInGame, ThePanelDoesNotOpenOverTheObjectives) {
    WK_UI::ObjectivesWindow& objectives = *Interface().GetObjectivesWindow();
    objectives.Show();
    ASSERT_TRUE(objectives.IsShown());
    PressFindKey();
    EXPECT_FALSE(Finder().IsShown());
    objectives.Hide();
    PressFindKey();
    EXPECT_TRUE(Finder().IsShown());
}

TEST_F(HudInGame, ThePanelHidesNeitherTheTutorialsHintsNorTheUnitPanelNorTheCommandBar) {
    PressFindKey();
    ASSERT_TRUE(Finder().IsShown());
    const WK_UI::Rect panel = Finder().GetPanel()->GetScreenRect();
    for (const char* name : {"TutorialHintBox", "UnitInfo", "CommandBar"}) {
        const WK_UI::Rect other = Control(name).GetScreenRect();
        const bool apart = panel.x + panel.width <= other.x || other.x + other.width <= panel.x ||
                           panel.y + panel.height <= other.y || other.y + other.height <= panel.y;
        EXPECT_TRUE(apart) << name;
    }
}

TEST_F(HudInGame, TheStoryWindowTellsTheStoryOfTheSelectedOrTheChosenUnit) {
    kaRenderableUnit& ida = Place("Soldier", kGood, {20, 20});
    kaRenderableUnit& ned = Place("Builder", kGood, {24, 20});
    ida.storyRecord = {"Ida Marsh", "41", "Female", "The Lamplighter", "Grew up above a bakery."};
    ned.storyRecord = {"Ned Vale", "63", "Male", "Old Trowel", "Laid half the bricks of Tallow Street."};
    UnitStoryWnd& story = UnitStoryWnd::Instance();
    ASSERT_NE(story.GetWindow(), nullptr);
    const IWindow& text = *story.GetWindow()->FindChild("Story");
    const IWindow& name = *story.GetWindow()->GetChild(UnitStoryWnd::kRecordPlaces[0]);

    Session().SelectUnitById(ida.GetId());
    Frames(2);
    Click(Control("StoryButton"));
    EXPECT_TRUE(story.IsShown());
    EXPECT_TRUE(Shown(*story.GetWindow()));
    EXPECT_EQ(name.GetText(), "Ida Marsh");
    EXPECT_EQ(story.GetWindow()->GetChild(UnitStoryWnd::kRecordPlaces[2])->GetText(), "41");
    EXPECT_EQ(text.GetText(), "Grew up above a bakery.");
    Click(*story.GetWindow()->FindChild("CloseButton"));
    EXPECT_FALSE(story.IsShown());
    EXPECT_EQ(text.GetText(), "") << "a hidden story is emptied";

    // With the finder open and a unit chosen there, both story buttons tell that unit's story.
    PressFindKey();
    Click(SlotOf("Builder"));
    ChooseRow(0);
    Click(Control("StoryButton"));
    EXPECT_TRUE(story.IsShown());
    EXPECT_EQ(name.GetText(), "Ned Vale") << "the finder's unit, not the selected one";
    Click(Control("FindStoryButton"));
    EXPECT_FALSE(story.IsShown());
    EXPECT_EQ(name.GetText(), "Ned Vale") << "what was filled stays while hidden";
    Click(Control("FindStoryButton"));
    EXPECT_TRUE(story.IsShown());
    EXPECT_EQ(text.GetText(), "Laid half the bricks of Tallow Street.");

    // Esc puts the panel away, and the story that it chose with it.
    PressKeyOf("gameCancelAction");
    EXPECT_FALSE(Finder().IsShown());
    EXPECT_FALSE(story.IsShown());
    EXPECT_FALSE(Shown(*story.GetWindow()));
}

// The scroll alerts stand together at the top of their stack: when one goes, those below it slide up
// over 180 ms and it goes to the bottom; one that comes back takes the highest free place.
TEST_F(HudInGame, TheScrollSlotsBelowAGoneOneSlideUpAndAReturningOneTakesTheTopFreePlace) {
    WK_UI::MainIngameWnd* display = Interface().GetMainWindow();
    auto Visible = [](const IWindow& window) { return window.GetProperty(WK_UI::kPropertyVisible) != 0; };
    std::array<IWindow*, WK_UI::MainIngameWnd::kSlotCount> slots{};
    std::array<int32_t, WK_UI::MainIngameWnd::kSlotCount> place{};
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = display->GetWindow()->GetChildById(display->GetScrollSlotIds()[i]);
        ASSERT_NE(slots[i], nullptr) << "scroll slot " << i;
        place[i] = slots[i]->GetRect().y;
        if (i > 0) {
            ASSERT_GT(place[i], place[i - 1]) << "the stack runs downwards";
        }
    }
    auto top = [&](size_t i) { return slots[i]->GetRect().y; };
    for (uint32_t i = 0; i < 3; ++i)
        Session().OnItemSlotFilled(i);
    Session().OnItemSlotCleared(0);
    EXPECT_FALSE(Visible(*slots[0]));
    EXPECT_TRUE(Visible(*slots[1]) && Visible(*slots[2]));

    // The slide starts with the first frame after the hiding, half way at 90 ms.
    display->UpdateScrollSlide();
    EXPECT_EQ(top(1), place[1]);
    core->GetTimer()->Advance(0.0905);
    display->UpdateScrollSlide();
    for (size_t i = 1; i < slots.size(); ++i)
        EXPECT_EQ(top(i), place[i] - (place[i] - place[i - 1]) / 2) << "slot " << i << " half way";
    EXPECT_EQ(top(0), place[0]);
    core->GetTimer()->Advance(0.0905);
    display->UpdateScrollSlide();
    for (size_t i = 1; i < slots.size(); ++i)
        EXPECT_EQ(top(i), place[i - 1]) << "slot " << i << " one place up";
    EXPECT_EQ(top(0), place[5]);
    // The slide is over: later frames move nothing.
    core->GetTimer()->Advance(1.0);
    display->UpdateScrollSlide();
    EXPECT_EQ(top(1), place[0]);
    EXPECT_EQ(top(0), place[5]);

    // Back at the bottom, under three hidden slots, it comes up right under the two that show.
    Session().OnItemSlotFilled(0);
    EXPECT_TRUE(Visible(*slots[0]));
    EXPECT_EQ(top(0), place[2]);
    EXPECT_EQ(top(3), place[5]);
    EXPECT_EQ(top(1), place[0]);
    EXPECT_EQ(top(2), place[1]);
}

// An item's slot is greyed while the effect of its last use runs and counts the uses left; the slots of
// the units inside a building, which hold no items, stay as they are.
TEST_F(HudInGame, AnItemSlotWaitsForTheEffectAndAPassengersSlotDoesNot) {
    constexpr uint32_t kStimulant = 3; // two uses
    kaRenderableUnit& soldier = Place("Soldier", kGood, {30, 30});
    const int32_t id = Id(soldier);
    kaNetPacket packet;
    ASSERT_TRUE(Apply(BuildPackUnitItemAdd(packet, id, kStimulant, 0, 0)));
    Session().SelectUnitById(soldier.GetId());
    Frames(2);
    IWindow& slot = Control("InventorySlot0");
    ASSERT_TRUE(Shown(slot));
    EXPECT_EQ(slot.GetText(), "2");
    ASSERT_TRUE(Apply(BuildPackUnitItemTimer(packet, id, 0, 1.0)));
    Frames(2);
    EXPECT_TRUE(slot.GetProperty(WK_UI::kPropertyVisible));
    EXPECT_FALSE(slot.GetProperty(WK_UI::kPropertyEnabled)) << "while the effect runs";
    EXPECT_EQ(slot.GetText(), "1");
    Frames(15);
    EXPECT_TRUE(Shown(slot)) << "once the effect is over";

    kaRenderableUnit& house = House();
    kaRenderableUnit& builder = Place("Builder", kGood, {44, 40});
    builder.SetContainerId(house.GetId());
    house.AddInsideUnit(builder.GetId());
    Session().SelectUnitById(house.GetId());
    Frames(3);
    EXPECT_TRUE(Shown(slot)) << "the builder inside";
}

// The pointer on an ability's slot brings up the tooltip window beside it, with the ability's name,
// what it does and when it is ready again; off the bar the tooltip goes.
TEST_F(HudInGame, TheTooltipBesideThePointerSaysWhatTheAbilityUnderItDoes) {
    kaRenderableUnit& medic = Place("Medic", kGood, {30, 30});
    Session().SelectUnitById(medic.GetId());
    Frames(2);
    IWindow& heal = Control("AbilitySlot0");
    ASSERT_TRUE(Shown(heal));
    IWindow* tip = core->GetWindowManager()->GetTooltipWindow();
    ASSERT_NE(tip, nullptr) << "the display registers no tooltip window";
    EXPECT_FALSE(tip->GetProperty(WK_UI::kPropertyVisible));

    const WK_UI::Rect slot = heal.GetScreenRect();
    MovePointer(slot.x + slot.width / 2, slot.y + slot.height / 2);
    ASSERT_TRUE(tip->GetProperty(WK_UI::kPropertyVisible));
    EXPECT_EQ(tip->GetText(), "Heal\nTreat the wounded unit you click next.\nReady again 20 s after use");
    const WK_UI::Rect shown = tip->GetScreenRect();
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.x + shown.width, kWidth);
    EXPECT_LE(shown.y + shown.height, kHeight);

    MovePointer(kWidth / 2, kHeight / 3);
    EXPECT_FALSE(tip->GetProperty(WK_UI::kPropertyVisible));
}

// A unit inside a building shows its spirit in its slot: a good unit's bar is full at 100 and empty at
// 60, where a red sliver is left.
TEST_F(HudInGame, TheUnitsInsideABuildingShowTheirSpirit) {
    kaRenderableUnit& house = House();
    kaRenderableUnit& builder = Place("Builder", kGood, {44, 40});
    builder.SetContainerId(house.GetId());
    house.AddInsideUnit(builder.GetId());
    builder.SetSpirit(100.0f);
    Session().SelectUnitById(house.GetId());
    Frames(2);
    IWindow& slot = Control("InventorySlot0");
    ASSERT_TRUE(Shown(slot));
    auto* bar = dynamic_cast<WK_UI::IProgressBar*>(&Control("InventorySlot0SpiritBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Shown(*bar));
    EXPECT_EQ(bar->GetPosition(), bar->GetRange());
    EXPECT_EQ(bar->GetColor(), 0xFFFFFFFFu);
    builder.SetSpirit(60.0f);
    Frames(1);
    EXPECT_EQ(bar->GetPosition(), bar->GetRange() * 30 / 1000);
    EXPECT_EQ(bar->GetColor(), 0xFFFF0000u);
    EXPECT_FALSE(Shown(Control("InventorySlot1")));
}

// What the server tells of a unit that dies, is upgraded or goes over to the other side.
struct Fate {
    const char* name;
    std::function<kaNetPacket(const kaRenderableUnit&, uint32_t upgradeTemplate)> packet;
};

const Fate kFates[] = {
    {"Dies",
     [](const kaRenderableUnit& unit, uint32_t) {
         kaNetPacket packet;
         return BuildPackUnitRemove(packet, true, static_cast<int32_t>(unit.GetId()), true, unit.GetOwner());
     }},
    {"IsUpgraded",
     [](const kaRenderableUnit& unit, uint32_t upgradeTemplate) {
         kaNetPacket packet;
         const UnitCell cell = unit.GetCell();
         constexpr uint32_t kFinished = 2;
         return BuildPackUnitUpgrade(packet, kFinished, static_cast<int32_t>(unit.GetId()), unit.GetOwner(),
                                     upgradeTemplate, {cell.x, cell.y}, 100.0f, 50.0f, 0.0f,
                                     unit.GetContainerId());
     }},
    {"ChangesSides",
     [](const kaRenderableUnit& unit, uint32_t) {
         kaNetPacket packet;
         return BuildPackUnitChanged(packet, static_cast<int32_t>(unit.GetId()), 2);
     }},
};

class HudFates : public HudInGame, public testing::WithParamInterface<Fate> {};

TEST_P(HudFates, TheFinderAndTheStoryWindowOutliveTheChosenUnit) {
    kaRenderableUnit& ida = Place("Soldier", kGood, {20, 20});
    Place("Soldier", kGood, {22, 20});
    const int32_t idaId = Id(ida);
    ida.storyRecord = {"Ida Marsh", "41", "Female", "The Lamplighter", "Grew up above a bakery."};
    PressFindKey();
    Click(SlotOf("Soldier"));
    ChooseRow(0);
    ASSERT_EQ(ShownUnit(), idaId);
    Click(Control("FindStoryButton"));
    ASSERT_TRUE(UnitStoryWnd::Instance().IsShown());

    ASSERT_TRUE(Apply(GetParam().packet(ida, Template("SpecialForces").id)));
    Frames(3);
    EXPECT_TRUE(Finder().IsShown());
    EXPECT_EQ(SlotOf("Soldier").GetText(), "1");
    EXPECT_EQ(List().GetRowCount(), 1) << "the list follows the slot";
    EXPECT_TRUE(UnitStoryWnd::Instance().IsShown());
    // The panel still works on what is left.
    ChooseRow(0);
    Click(Control("FindUnitButton"));
    EXPECT_FALSE(Finder().IsShown());
    EXPECT_EQ(Session().GetSelectedIds().GetCount(), 1u);
    Frames(2);
}

TEST_P(HudFates, TheMonitorOutlivesTheBuildingItShows) {
    kaRenderableUnit& house = House();
    const int32_t houseId = Id(house);
    Session().SelectUnitById(house.GetId());
    Frames(2);
    ASSERT_EQ(ShownUnit(), houseId);
    constexpr uint32_t kQueued = 0, kProgress = 1;
    constexpr uint32_t kNewUnit = static_cast<uint32_t>(-2);
    const uint32_t builder = Template("Builder").id;
    kaNetPacket queued, progress;
    ASSERT_TRUE(Apply(BuildPackProductionQueue(queued, kQueued, houseId, builder, kNewUnit, -1, 4.0)));
    ASSERT_TRUE(Apply(BuildPackProductionQueue(progress, kProgress, houseId, builder, kNewUnit, -1, 4.0)));
    Frames(3);
    const WK_UI::UnitUpgradeMonitor& monitor = *Interface().GetMainWindow()->GetUpgradeMonitor();
    ASSERT_TRUE(Shown(*monitor.GetWindow()));
    wkIReactionRegistry& registry = *core->GetReactionRegistry();
    IWindow* hud = Interface().GetMainWindow()->GetWindow();
    EXPECT_GT(registry.Execute("UpgradePercentage", hud, WK_UI::Message()), 0);

    ASSERT_TRUE(Apply(GetParam().packet(house, Template("Manor").id)));
    Frames(3);
    const int32_t percentage = registry.Execute("UpgradePercentage", hud, WK_UI::Message());
    EXPECT_GE(percentage, 0);
    EXPECT_LE(percentage, 1000);
    if (!Session().FindUnit(static_cast<uint32_t>(houseId))) {
        EXPECT_EQ(percentage, 0) << "a building gone has no progress";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, HudFates, testing::ValuesIn(kFates),
                         [](const testing::TestParamInfo<Fate>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Tests
