// The menu and the head-up display drawn by the real device at the smallest and the largest screen the
// interface is made for, kept as screenshots in bin/screenshots.
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Screen {
    uint32_t width;
    uint32_t height;
};

class InterfacePicture : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Tests::EnsureDisplay(error)) << error;
        core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
        g_core = core.get();
        core->GetTimer()->Hold();
        wkDeviceSettings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.hidden = true;
        settings.vsync = false;
        device = core->CreateGraphicsDevice(settings, error);
        ASSERT_TRUE(device) << error;
        manager = core->GetWindowManager();
    }
    void TearDown() override {
        if (manager)
            manager->Hide(nullptr);
        g_core = nullptr;
    }

    void Hover(const WK_UI::IWindow& window) {
        const WK_UI::Rect r = window.GetScreenRect();
        manager->OnMouseMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    void Press(const WK_UI::IWindow& window) {
        Hover(window);
        const WK_UI::Rect r = window.GetScreenRect();
        manager->OnMouseButton(kMousePrimary, true, r.x + r.width / 2, r.y + r.height / 2);
    }

    // Draws a frame and keeps it as a screenshot.
    void Shoot(const std::string& name) {
        manager->Update();
        std::vector<uint8_t> rgba;
        ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
        manager->Draw();
        device->EndFrame();
        ASSERT_TRUE(device->ReadPixels(rgba));
        const auto folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            rgba.data(), static_cast<int>(GetParam().width), static_cast<int>(GetParam().height), 32,
            static_cast<int>(GetParam().width * 4), SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(surface);
        const std::string file = "ui_" + name + "_" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        IMG_SavePNG(surface, (folder / file).string().c_str());
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    wkIWindowManager* manager = nullptr;
};

TEST_P(InterfacePicture, TheMainMenuItsMapListAndTheMessageBox) {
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
    for (int frame = 0; frame < 4 && menu.IsFadeActive(); ++frame) {
        core->GetTimer()->Advance(0.016);
        menu.UpdateFade();
    }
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
    manager->OnMouseButton(kMousePrimary, false, 0, 0);

    box.Show("This will Quit Your Current Game without Saving. Proceed?", "MessageBox.Dummy",
             "MessageBox.Dummy");
    Hover(*set.FindChild("MessageBoxOK"));
    Shoot("message_box");
}

TEST_P(InterfacePicture, TheHeadUpDisplayOfEachSide) {
    for (const auto& [skin, side] :
         {std::pair{kLayoutGoodSkin, "good"}, std::pair{kLayoutEvilSkin, "evil"}}) {
        std::shared_ptr<WK_UI::IWindow> hud;
        ASSERT_TRUE(core->GetWindowLoader()->Load("UI/mainingame.xml", hud, skin, 0));
        manager->Show(hud);
        hud->FindChild("MoneyValue")->SetText("1250");
        hud->FindChild("FoodValue")->SetText("300");
        hud->FindChild("SpiritValue")->SetText("47");
        hud->FindChild("HousingValue")->SetText("12/10");
        hud->FindChild("HousingValue")->SetTextColor(0xFFFF0000);
        WK_UI::IWindow& info = *hud->FindChild("UnitInfo");
        info.SetProperty(WK_UI::kPropertyVisible, 1);
        info.FindChild("TypeName")->SetText("Watch officer");
        info.FindChild("Name")->SetText("Marta Vell");
        info.FindChild("Description")
            ->SetText("Keeps the peace on the avenues and answers when a street calls.");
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
        manager->Hide(nullptr);
        core->GetWindowUnloader()->Unload(hud);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfacePicture, testing::Values(Screen{1024, 768}, Screen{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
