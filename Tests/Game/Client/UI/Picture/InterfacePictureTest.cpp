// The menu and the head-up display drawn by the real device at the smallest and the largest screen the
// interface is made for, kept as screenshots in bin/screenshots.
#include "../../App/EngineOnDisplay.h"
#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace {

// One screen size in pixels. It sets the engine's size, the name of the test instance and the end
// of the screenshot's file name.
struct Screen {
    uint32_t width;
    uint32_t height;
};

// A reaction that always answers the same.
class Progress : public WK_UI::IEventReaction {
public:
    // The answer is in thousandths, so 450 stands for 45 percent, whatever window or message the
    // reaction is run with.
    Progress(std::string name, int thousandths) : IEventReaction(std::move(name)), thousandths(thousandths) {}
    int Execute(WK_UI::IWindow&, WK_UI::Message&) override { return thousandths; }

private:
    int thousandths;
};

// Runs each test once per screen size on an engine of its own. SetUp opens the engine, the test
// builds windows and calls Shoot for every picture it wants, and TearDown hides what is still up
// before the members are destroyed.
class InterfacePicture : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        // A fatal failure inside OpenEngine only leaves that function. The macro carries it on to
        // SetUp, which then stops before core is used.
        ASSERT_NO_FATAL_FAILURE(
            Tests::OpenEngine(core, device, GetParam().width, GetParam().height, Tests::EngineClock::Held));
        manager = core->GetWindowManager();
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, and manager is then still null.
        if (manager)
            manager->Hide(nullptr);
        // Cleared while the engine still lives: core is a member and is destroyed only after
        // TearDown, so the global is never left pointing at a destroyed engine.
        g_core = nullptr;
    }

    void Hover(const WK_UI::IWindow& window) {
        const WK_UI::Rect r = window.GetScreenRect();
        // Aims at the middle of the control: x 100 with width 40 gives 120.
        manager->OnMouseMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Moves the pointer onto the control, then puts the button down and leaves it down, so that a
    // picture can show the pressed state. The caller has to release it.
    void Press(const WK_UI::IWindow& window) {
        Hover(window);
        const WK_UI::Rect r = window.GetScreenRect();
        manager->OnMouseButton(kMousePrimary, true, r.x + r.width / 2, r.y + r.height / 2);
    }

    // Draws a frame and keeps it as a screenshot.
    void Shoot(const std::string& name) {
        // The windows are brought up to date before the frame opens, and the pixels are read only
        // after EndFrame has closed it.
        manager->Update();
        std::vector<uint8_t> rgba;
        ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
        manager->Draw();
        device->EndFrame();
        ASSERT_TRUE(device->ReadPixels(rgba));
        // Test name and size together keep the files apart: the menu on the smallest screen
        // becomes ui_menu_1024x768.
        Tests::SaveScreenshot("ui_" + name + "_" + std::to_string(GetParam().width) + "x" +
                                  std::to_string(GetParam().height),
                              rgba, static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    wkIWindowManager* manager = nullptr;
};

TEST_P(InterfacePicture, TheMainMenuItsMapListAndTheMessageBox) {
    // The menu keeps the box's address, so the box is declared first and, locals being destroyed
    // in reverse order, outlives the menu.
    WK_UI::wkMessageBox box;
    WK_UI::Options menu{&box};
    ASSERT_TRUE(menu.LoadLayout("options.xml"));
    menu.Show();
    WK_UI::IWindow& set = *menu.GetWindowSet();
    Hover(*set.FindChild("Tutorial"));
    Shoot("menu");

    // The way the layout opens a list: the panel is shown and faded to.
    WK_UI::IWindow& maps = *set.FindChild("SingleplayerMaps");
    maps.SetProperty(WK_UI::kPropertyVisible, 1);
    menu.StartFadeTransition(set.FindChild("MainPanel"));
    // The test moves the timer by hand, 0.016 s a frame, and gives the fade at most four steps,
    // 0.064 s in all. The loop ends sooner if the fade does.
    for (int frame = 0; frame < 4 && menu.IsFadeActive(); ++frame) {
        core->GetTimer()->Advance(0.016);
        menu.UpdateFade();
    }
    // The cast to a reference throws std::bad_cast if the layout's window is no radio group, so a
    // changed layout fails here and not at a later call.
    auto& list = dynamic_cast<WK_UI::IRadioGroup&>(*maps.FindChild("MapsListBox"));
    list.SetRow(0, -1, "Lantern Quarter");
    list.SetRow(1, 1, "Lantern Quarter Duel");
    list.SetRowCount(2);
    list.SetSelection(0);
    maps.FindChild("MapName")->SetText("Lantern Quarter");
    maps.FindChild("MapDescription")
        ->SetText("Nine city blocks between two avenues each way. Hold the north-west and push south-east.");
    Press(*maps.FindChild("Start"));
    Shoot("maps");
    // Start was held down for the picture. It is released at the screen's corner instead of over
    // the button, so the pressed state does not run on into the message box's picture.
    manager->OnMouseButton(kMousePrimary, false, 0, 0);

    box.Show("This will Quit Your Current Game without Saving. Proceed?", "MessageBox.Dummy",
             "MessageBox.Dummy");
    // The box's button is looked up below the menu's window set. The pointer only rests on it;
    // neither answer is given.
    Hover(*set.FindChild("MessageBoxOK"));
    Shoot("message_box");
}

TEST_P(InterfacePicture, TheHeadUpDisplayOfEachSide) {
    // The same layout is loaded once for each skin, and the side's name goes into the file name,
    // so the second pass does not overwrite the first.
    for (const auto& [skin, side] :
         {std::pair{kLayoutGoodSkin, "good"}, std::pair{kLayoutEvilSkin, "evil"}}) {
        std::shared_ptr<WK_UI::IWindow> hud;
        ASSERT_TRUE(core->GetWindowLoader()->Load("UI/mainingame.xml", hud, skin, 0));
        manager->Show(hud);
        hud->FindChild("MoneyValue")->SetText("1250");
        hud->FindChild("FoodValue")->SetText("300");
        hud->FindChild("SpiritValue")->SetText("47");
        hud->FindChild("HousingValue")->SetText("12/10");
        // The value reads 12 of 10, and the test sets the colour itself, so the picture also
        // covers a recoloured number.
        hud->FindChild("HousingValue")->SetTextColor(0xFFFF0000);
        WK_UI::IWindow& info = *hud->FindChild("UnitInfo");
        info.SetProperty(WK_UI::kPropertyVisible, 1);
        info.FindChild("TypeName")->SetText("Watch officer");
        info.FindChild("Name")->SetText("Marta Vell");
        info.FindChild("Description")
            ->SetText("Keeps the peace on the avenues and answers when a street calls.");
        // The first string of each pair is the name of a child of the unit panel. A building uses
        // BuildingDefence in place of UnitDefence, as the panels test does.
        const std::pair<const char*, const char*> stats[] = {{"HP", "38/50"},
                                                             {"UnitDefence", "3"},
                                                             {"Strength", "12"},
                                                             {"AttackSpeed", "0.50"},
                                                             {"Spirit", "47"}};
        for (const auto& [stat, value] : stats)
            info.FindChild(stat)->SetText(value);
        info.FindChild("Spirit")->SetTextColor(0xFFFF0000);
        for (const char* group : {"MainInGame.Group1Icon", "MainInGame.Group2Icon"})
            hud->FindChild(group)->SetProperty(WK_UI::kPropertyVisible, 1);
        Shoot(std::string("hud_") + side);
        // The display is hidden before it is unloaded, and the next side starts from a fresh load
        // with none of these texts left in it.
        manager->Hide(nullptr);
        core->GetWindowUnloader()->Unload(hud);
    }
}

// The panels of the head-up display open together: a building's command bar with its queue, the
// find-unit panel with a listed type, and a unit's story beside it.
TEST_P(InterfacePicture, TheHeadUpDisplaysPanelsOfEachSide) {
    // Icons of the icon catalogue: a template's small icon is its id + 2000000, its portrait + 1000000.
    constexpr int32_t kSmall = 2000000;
    // The barracks' portrait, kPortrait + 51, is therefore icon 1000051, that of template 51.
    constexpr int32_t kPortrait = 1000000;
    wkIIconManager& icons = *core->GetIconManager();
    for (const auto& [skin, side] :
         {std::pair{kLayoutGoodSkin, "good"}, std::pair{kLayoutEvilSkin, "evil"}}) {
        std::shared_ptr<WK_UI::IWindow> hud;
        ASSERT_TRUE(core->GetWindowLoader()->Load("UI/mainingame.xml", hud, skin, 0));
        manager->Show(hud);
        // Finds a window anywhere below this pass's display, makes it visible and returns it for
        // further setting up. The name must exist in the layout, because the result is
        // dereferenced at once.
        const auto show = [&](const char* name) {
            WK_UI::IWindow& window = *hud->FindChild(name);
            window.SetProperty(WK_UI::kPropertyVisible, 1);
            return &window;
        };
        WK_UI::IWindow& info = *show("UnitInfo");
        show("BuildingDefence");
        info.FindChild("TypeName")->SetText("Barracks");
        // A building is described by its type alone, so the line for a unit's own name is hidden.
        info.FindChild("Name")->SetProperty(WK_UI::kPropertyVisible, 0);
        info.FindChild("Description")
            ->SetText("Trains the watch: guardsmen, marksmen and the mounted patrol.");
        icons.SetWindowImage(info.FindChild("Portrait"), kPortrait + 51);
        // The first element fixes the list's type as a pair of C strings, and the plain braces
        // after it convert to that type. Dropping std::pair from the first one would leave nothing
        // to deduce from.
        for (const auto& [stat, value] : {std::pair{"HP", "1200/1500"},
                                          {"BuildingDefence", "8"},
                                          {"Strength", "--"},
                                          {"AttackSpeed", "--"},
                                          {"Spirit", "--"}})
            info.FindChild(stat)->SetText(value);

        show("CommandBar");
        for (const char* command : {"Repair", "Abandon", "Cancel", "Rally", "ResetRally"})
            show(command);
        // The string built for the name lives until the end of the whole statement, so c_str()
        // stays valid during show. The two slots get icons 2000052 and 2000053.
        for (int32_t slot = 0; slot < 2; ++slot)
            icons.SetButtonIcon(show(("AbilitySlot" + std::to_string(slot)).c_str()), kSmall + 52 + slot);
        for (int32_t slot = 0; slot < 3; ++slot)
            icons.SetButtonIcon(show(("ProductionSlot" + std::to_string(slot)).c_str()), kSmall + slot);

        WK_UI::IWindow& monitor = *show("UpgradeMonitor");
        // The head of the queue gets the large portrait; slots 2 to 4 wait behind it with small
        // icons 2000002 to 2000004.
        icons.SetButtonIcon(monitor.FindChild("Slot1"), kPortrait + 1);
        monitor.FindChild("UnitTypeLabel")->SetText("Guardsman");
        monitor.FindChild("ActionLabel")->SetText("Producing");
        // The bar pulls the head's progress, in thousandths, as the game's monitor gives it.
        core->GetReactionRegistry()->Register(new Progress("UpgradePercentage", 450));
        for (int32_t slot = 2; slot < 5; ++slot)
            icons.SetButtonIcon(monitor.FindChild("Slot" + std::to_string(slot)), kSmall + slot);

        WK_UI::IWindow& finder = *show("FindUnit");
        WK_UI::IWindow& types = *finder.FindChild("UnitTypeSlots");
        for (uint32_t i = 0; i < types.GetChildCount(); ++i) {
            WK_UI::IWindow& slot = *types.GetChild(i);
            // The icons repeat after twelve, so slot 13 shows icon 2000001. A slot whose icon is
            // not found keeps the picture it had.
            if (const auto icon = icons.GetIconRenderData(kSmall + static_cast<int32_t>(i) % 12))
                slot.SetRenderData(*icon);
            // Every third slot counts as owned and is enabled, at full colour and with a number;
            // the others are disabled, dimmed and blank. The number is i % 7 + 1, so slots 0, 3, 6
            // and 9 read 1, 4, 7 and 3.
            const bool owned = i % 3 == 0;
            slot.SetProperty(WK_UI::kPropertyEnabled, owned ? 1 : 0);
            slot.SetColor(owned ? 0xFFFFFFFF : 0x8F8F8F8F);
            slot.SetText(owned ? std::to_string(i % 7 + 1) : "");
        }
        auto& list = dynamic_cast<WK_UI::IRadioGroup&>(*show("UnitSelect"));
        const char* names[] = {"Ida Marsh", "Tom Reed", "Marta Vell", "Guardsman #1234"};
        for (int32_t row = 0; row < 4; ++row)
            list.SetRow(row, row + 1, names[row]);
        list.SetRowCount(4);
        // Rows count from zero, so this picks the second name, the one whose story is opened
        // below.
        list.SetSelection(1);
        finder.FindChild("FindUnitButton")->SetProperty(WK_UI::kPropertyEnabled, 1);
        finder.FindChild("FindStoryButton")->SetProperty(WK_UI::kPropertyEnabled, 1);

        std::shared_ptr<WK_UI::IWindow> story;
        ASSERT_TRUE(core->GetWindowLoader()->Load("UI/unit_history.xml", story, skin, 0));
        manager->Show(story);
        const char* record[] = {"Tom Reed", "Male", "34", "The Quiet One"};
        // The values go into children 1, 3, 5 and 7, addressed by position. Adding or moving a
        // child in the layout would put them into the wrong windows.
        for (uint32_t i = 0; i < 4; ++i)
            story->GetChild(1 + 2 * i)->SetText(record[i]);
        icons.SetWindowImage(story->FindChild("UnitStoryFace"), kPortrait + 1);
        story->FindChild("Story")->SetText(
            "Drove a delivery van along the river road for twelve years before the watch took him on. He "
            "knows every back lane between the market and the old mill, and most of the people in them.");

        Shoot(std::string("hud_panels_") + side);

        // Every help mark at once beside the parts it points at, which a mission shows one at a time,
        // half lit as their pulse leaves them now and then.
        if (std::string(side) == "good") {
            story->SetProperty(WK_UI::kPropertyVisible, 0);
            finder.SetProperty(WK_UI::kPropertyVisible, 0);
            for (int32_t slot = 0; slot < 6; ++slot) {
                icons.SetButtonIcon(show(("InventorySlot" + std::to_string(slot)).c_str()), kSmall + slot);
                show(("ScrollSlot" + std::to_string(slot)).c_str());
            }
            // The group icons run from MainInGame.Group0Icon to MainInGame.Group9Icon.
            for (int32_t group = 0; group < 10; ++group)
                show(("MainInGame.Group" + std::to_string(group) + "Icon").c_str());
            show("HelpHighlights");
            // Marks are found by id, not by name. The range ends before kFirstId + kSlots, so the
            // loop follows the class when slots are added.
            for (int32_t id = WK_UI::UIHelp::kFirstId; id < WK_UI::UIHelp::kFirstId + WK_UI::UIHelp::kSlots;
                 ++id) {
                WK_UI::IWindow& mark = *hud->FindChild("HelpHighlights")->GetChildById(id);
                mark.SetProperty(WK_UI::kPropertyVisible, 1);
                mark.SetColor(0x80FFFFFF);
            }
            // This name carries no side, which works because the picture is taken for the good
            // side only.
            Shoot("hud_help_marks");
        }
        manager->Hide(nullptr);
        core->GetWindowUnloader()->Unload(story);
        core->GetWindowUnloader()->Unload(hud);
    }
}

// Makes three instances of each test. The names, such as 1024x768, hold only letters and digits,
// since GoogleTest accepts nothing but those and the underscore in a parameter's name.
INSTANTIATE_TEST_SUITE_P(Screens, InterfacePicture,
                         testing::Values(Screen{1024, 768}, Screen{1920, 1080}, Screen{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
