// Every control of the sample layout in its states, drawn by the real device at the smallest and the
// largest screen the interface is made for.
#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The loading bar's source: 62 percent.
class Progress : public WK_UI::IEventReaction {
public:
    using IEventReaction::IEventReaction;
    int Execute(WK_UI::IWindow&, WK_UI::Message&) override { return 620; }
};

struct Screen {
    uint32_t width;
    uint32_t height;
};

class ControlsPicture : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Tests::EnsureDisplay(error)) << error;
        core = std::make_unique<wkCore>(wkCore::Folders{Folders::DataFolder(), Folders::UserFolder()});
        wkDeviceSettings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.hidden = true;
        settings.vsync = false;
        device = core->CreateGraphicsDevice(settings, error);
        ASSERT_TRUE(device) << error;
        manager = core->GetWindowManager();
    }

    // The pointer's hands, in device pixels.
    void Move(const WK_UI::IWindow& window) {
        const WK_UI::Rect r = window.GetScreenRect();
        manager->OnMouseMove(r.x + r.width / 2, r.y + r.height / 2);
    }
    void Click(const WK_UI::IWindow& window) {
        Move(window);
        const WK_UI::Rect r = window.GetScreenRect();
        manager->OnMouseButton(kMousePrimary, true, r.x + r.width / 2, r.y + r.height / 2);
        manager->OnMouseButton(kMousePrimary, false, r.x + r.width / 2, r.y + r.height / 2);
    }

    void Save(const std::string& name, const std::vector<uint8_t>& rgba) {
        const auto folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(rgba.data()), static_cast<int>(GetParam().width),
            static_cast<int>(GetParam().height), 32, static_cast<int>(GetParam().width * 4),
            SDL_PIXELFORMAT_ABGR8888);
        ASSERT_TRUE(surface);
        IMG_SavePNG(surface, (folder / (name + ".png")).string().c_str());
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    wkIWindowManager* manager = nullptr;
};

TEST_P(ControlsPicture, EveryControlInEachState) {
    std::shared_ptr<WK_UI::IWindow> root;
    ASSERT_TRUE(core->GetWindowLoader()->Load("UI/Samples/controls.xml", root, 0, 0));
    manager->Show(root);
    auto& saves = dynamic_cast<WK_UI::IRadioGroup&>(*root->FindChild("Saves"));
    const char* names[] = {"River crossing", "Market day",  "Old bridge",
                           "Night watch",    "Clock tower", "Harbour"};
    for (int32_t i = 0; i < 6; ++i) {
        saves.SetRow(i, i, names[i]);
        saves.GetRow(i)->FindChild("Date")->SetText(std::to_string(10 + i) + " May");
    }
    saves.SetRowCount(6);
    saves.SetSelection(1);
    core->GetReactionRegistry()->Register(new Progress("Controls.Progress"));
    root->FindChild("Slot2")->SetButtonState(WK_UI::kButtonHeld);
    root->FindChild("Slot5")->SetProperty(WK_UI::kPropertyEnabled, 0);
    Click(*root->FindChild("Password"));
    manager->OnText("secret");
    Click(*root->FindChild("Name"));
    manager->OnText("Marta Vell");
    manager->OnKey(199, false, true); // Shift+Home selects
    manager->SetTooltipWindow(root->FindChild("Tip"));
    Click(*root->FindChild("Speed")); // open
    Move(*root->FindChild("OK"));     // hovered, with its tooltip
    const WK_UI::Rect slot4 = root->FindChild("Slot4")->GetScreenRect();
    manager->Update();
    manager->OnMouseButton(kMousePrimary, true, slot4.x + 4, slot4.y + 4); // pressed, held down
    manager->Update();

    ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
    manager->Draw();
    device->EndFrame();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    Save("windows_controls_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height),
         rgba);

    // The panel's slate shows at its centre, and the accent of the selected row.
    const WK_UI::Rect panel = root->FindChild("Panel")->GetScreenRect();
    const size_t centre =
        (static_cast<size_t>(panel.y + 4) * GetParam().width + panel.x + panel.width / 2) * 4;
    EXPECT_LT(rgba[centre], 60);
    EXPECT_LT(rgba[centre + 2], 70);
    manager->Hide(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsPicture, testing::Values(Screen{1024, 768}, Screen{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
