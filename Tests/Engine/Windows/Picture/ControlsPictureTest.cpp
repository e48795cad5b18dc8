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
#include "Tests/Engine/Graphics/Screenshot.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// The loading bar's source: 62 percent.
class Progress : public WK_UI::IEventReaction {
public:
    using IEventReaction::IEventReaction;
    // The answer counts in thousandths, so 620 stands for the 62 percent.
    int Execute(WK_UI::IWindow&, WK_UI::Message&) override { return 620; }
};

struct Screen {
    uint32_t width;
    uint32_t height;
};

// Each test runs once per Screen with a core of its own. The device and the manager are plain
// pointers obtained from that core, so they are not deleted here and must not be used after it is
// gone.
class ControlsPicture : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so no test runs
        // with a null device or manager.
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
        Save(name, rgba, static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
    }
    void Save(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height) {
        Tests::SaveScreenshot(name, rgba, width, height);
    }

    // Fills the sample with every control in a state of its own, the pointer still away.
    std::shared_ptr<WK_UI::IWindow> LoadControls(int32_t skin) {
        // The function returns a value, so it cannot use ASSERT. A failed load is reported by
        // EXPECT and comes back as null, which is why callers assert the result before they touch
        // a control.
        std::shared_ptr<WK_UI::IWindow> root;
        EXPECT_TRUE(core->GetWindowLoader()->Load("UI/Samples/controls.xml", root, skin, 0));
        if (!root)
            return root;
        manager->Show(root);
        auto& saves = dynamic_cast<WK_UI::IRadioGroup&>(*root->FindChild("Saves"));
        const char* names[] = {"River crossing", "Market day",  "Old bridge",
                               "Night watch",    "Clock tower", "Harbour"};
        // Each row is filled with SetRow before its Date child is looked up. The dates run from
        // "10 May" for row 0 to "15 May" for row 5.
        for (int32_t i = 0; i < 6; ++i) {
            saves.SetRow(i, i, names[i]);
            saves.GetRow(i)->FindChild("Date")->SetText(std::to_string(10 + i) + " May");
        }
        saves.SetRowCount(6);
        saves.SetSelection(1);
        core->GetReactionRegistry()->Register(new Progress("Controls.Progress"));
        root->FindChild("Slot2")->SetButtonState(WK_UI::kButtonHeld);
        root->FindChild("Slot5")->SetProperty(WK_UI::kPropertyEnabled, 0);
        // OnText names no target, so the click before it chooses the field that receives the text.
        // Name is filled after Password, and the Shift+Home that follows belongs to Name.
        Click(*root->FindChild("Password"));
        manager->OnText("secret");
        Click(*root->FindChild("Name"));
        manager->OnText("Marta Vell");
        manager->OnKey(199, false, true); // Shift+Home selects
        manager->SetTooltipWindow(root->FindChild("Tip"));
        // The drop-down stays open for the caller, with the pointer resting on it. A test that
        // needs it closed has to click it once more, and one that needs nothing hovered has to
        // move the pointer away.
        Click(*root->FindChild("Speed")); // open
        return root;
    }

    // Draws a frame, keeps it as a screenshot and answers its pixels.
    std::vector<uint8_t> Shoot(const std::string& name) {
        // Input sent since the last shot is worked through by Update before anything is drawn, and
        // the pixels are read once the frame has ended. Name and screen size make the file name,
        // as in windows_overlap_1024x768, so shots with the same name share one file.
        manager->Update();
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device->BeginFrame(0), kDeviceOk);
        manager->Draw();
        device->EndFrame();
        EXPECT_TRUE(device->ReadPixels(rgba));
        Save("windows_" + name + "_" + std::to_string(GetParam().width) + "x" +
                 std::to_string(GetParam().height),
             rgba);
        return rgba;
    }

    // The pixel as 0xRRGGBB.
    uint32_t PixelAt(const std::vector<uint8_t>& rgba, int32_t x, int32_t y) const {
        // Pixels are four bytes each in rows as wide as the screen, so this fits full frames from
        // Shoot and not the narrower or wider sheet. On a 1024 wide screen x 3, y 2 starts at byte
        // (2 * 1024 + 3) * 4 = 8204. Alpha is left out and nothing checks the range, so the point
        // must lie on the screen.
        const size_t at = (static_cast<size_t>(y) * GetParam().width + x) * 4;
        return static_cast<uint32_t>(rgba[at]) << 16 | static_cast<uint32_t>(rgba[at + 1]) << 8 |
               rgba[at + 2];
    }

    std::unique_ptr<wkCore> core;
    wkIGraphicsDevice* device = nullptr;
    wkIWindowManager* manager = nullptr;
};

TEST_P(ControlsPicture, EveryControlInEachState) {
    for (const auto& [skin, side] :
         {std::pair{kLayoutGoodSkin, "good"}, std::pair{kLayoutEvilSkin, "evil"}}) {
        SCOPED_TRACE(side);
        const auto root = LoadControls(skin);
        ASSERT_TRUE(root);
        // Hovered, with its tooltip.
        Move(*root->FindChild("OK"));
        const auto hovered = Shoot(std::string("controls_hover_") + side);
        EXPECT_EQ(root->FindChild("Tip")->GetProperty(WK_UI::kPropertyVisible), 1);
        // Pressed and held down.
        const WK_UI::Rect slot4 = root->FindChild("Slot4")->GetScreenRect();
        manager->OnMouseMove(slot4.x + 4, slot4.y + 4);
        manager->OnMouseButton(kMousePrimary, true, slot4.x + 4, slot4.y + 4);
        // The button is still down here. The pointer has also left OK, so this one shot shows
        // Slot4 pressed and gives OK at rest to compare with the hovered shot.
        const auto pressed = Shoot(std::string("controls_pressed_") + side);
        manager->OnMouseButton(kMousePrimary, false, slot4.x + 4, slot4.y + 4);

        // The panel's slate shows in its empty bottom strip; the hovered button is lit and the pressed
        // one darkened.
        const WK_UI::Rect panel = root->FindChild("Panel")->GetScreenRect();
        // The sample height is a share of the panel, so it follows the panel's size on screen: 425
        // for a height of 440, 850 for 880. The multiplication comes first because 425 / 440 in
        // integers would be 0.
        const uint32_t slate =
            PixelAt(pressed, panel.x + panel.width / 2, panel.y + panel.height * 425 / 440);
        // PixelAt leaves the top byte empty, so the shift alone yields red, while blue needs the
        // mask.
        EXPECT_LT(slate >> 16, 60u);
        EXPECT_LT(slate & 0xFF, 70u);
        const WK_UI::Rect ok = root->FindChild("OK")->GetScreenRect();
        // The sum of the three channels, from 0 to 765; 0x1E252D gives 30 + 37 + 45 = 112.
        const auto brightness = [](uint32_t rgb) { return (rgb >> 16) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); };
        EXPECT_GT(brightness(PixelAt(hovered, ok.x + 6, ok.y + ok.height / 2)),
                  brightness(PixelAt(pressed, ok.x + 6, ok.y + ok.height / 2)));
        EXPECT_LT(brightness(PixelAt(pressed, slot4.x + slot4.width / 2, slot4.y + slot4.height / 2 + 6)),
                  brightness(PixelAt(pressed, ok.x + 6, ok.y + ok.height / 2)));
        manager->Hide(nullptr);
        // The loop's root is const, so the unloader is given a second pointer to the same window.
        // Each pass unloads its layout before the other skin is loaded.
        std::shared_ptr<WK_UI::IWindow> unload = root;
        core->GetWindowUnloader()->Unload(unload);
    }
}

TEST_P(ControlsPicture, AWindowOverAnotherCoversItsText) {
    const auto controls = LoadControls(kLayoutGoodSkin);
    ASSERT_TRUE(controls);
    std::shared_ptr<WK_UI::IWindow> dialog;
    ASSERT_TRUE(core->GetWindowLoader()->Load("UI/Samples/dialog.xml", dialog, 0, 0));
    manager->Show(dialog);
    const auto rgba = Shoot("overlap");
    // The dates of the list lie under the dialog's box, between its message and its buttons: the box
    // alone shows there, with no trace of their text.
    const WK_UI::Rect box = dialog->FindChild("Box")->GetScreenRect();
    const WK_UI::Rect message = dialog->FindChild("Message")->GetScreenRect();
    const int32_t top = message.y + message.height, bottom = dialog->FindChild("Yes")->GetScreenRect().y;
    // The reference colour comes from the same frame, in the middle of the strip between the
    // message and the buttons, so the test needs no fixed colour for the box.
    const uint32_t slate = PixelAt(rgba, box.x + box.width / 2, (top + bottom) / 2);
    int32_t covered = 0;
    auto& saves = dynamic_cast<WK_UI::IRadioGroup&>(*controls->FindChild("Saves"));
    for (int32_t row = 0; row < saves.GetRowCount(); ++row) {
        const WK_UI::Rect date = saves.GetRow(row)->FindChild("Date")->GetScreenRect();
        // The loops visit only the part of the date that lies inside the strip. A date from y 300
        // to 320 with the strip starting at 310 is checked from 310 to 319, and a date wholly
        // outside gives an empty loop.
        for (int32_t y = std::max({date.y, top, box.y}); y < std::min(date.y + date.height, bottom); ++y)
            for (int32_t x = std::max(date.x, box.x); x < std::min(date.x + date.width, box.x + box.width);
                 ++x) {
                ++covered;
                // ASSERT ends the test at the first wrong pixel; EXPECT would report each one of
                // them.
                ASSERT_EQ(PixelAt(rgba, x, y), slate) << x << ", " << y;
            }
    }
    // Without this the test would pass when no date lies under the dialog, because the loops above
    // would then compare nothing.
    EXPECT_GT(covered, 100);
    // Without the dialog the same pixels show the dates.
    manager->Hide(dialog.get());
    const auto uncovered = Shoot("overlap_gone");
    // Counts the pixels that differ from the covered frame, each comparison adding 0 or 1. Enough
    // of them prove that there was text to hide, so the even colour found before was the box's
    // doing.
    int32_t text = 0;
    for (int32_t row = 0; row < saves.GetRowCount(); ++row) {
        const WK_UI::Rect date = saves.GetRow(row)->FindChild("Date")->GetScreenRect();
        for (int32_t y = std::max({date.y, top, box.y}); y < std::min(date.y + date.height, bottom); ++y)
            for (int32_t x = std::max(date.x, box.x); x < std::min(date.x + date.width, box.x + box.width);
                 ++x)
                text += PixelAt(uncovered, x, y) != PixelAt(rgba, x, y);
    }
    EXPECT_GT(text, 20);
    manager->Hide(nullptr);
}

TEST_P(ControlsPicture, AFrameKeepsItsEdgesAtAnyWidth) {
    const auto root = LoadControls(kLayoutGoodSkin);
    ASSERT_TRUE(root);
    // LoadControls leaves the pointer on Speed. Parking it in the corner for both shots keeps a
    // hover from adding differences of its own.
    manager->OnMouseMove(0, 0);
    WK_UI::IWindow& ok = *root->FindChild("OK");
    const WK_UI::Rect wide = ok.GetScreenRect();
    const auto before = Shoot("frame_wide");
    // The size is changed through GetRect and SetRect, while pixels are found through
    // GetScreenRect. Narrowing one does not promise the same number of pixels in the other, so the
    // new right edge is measured again below.
    WK_UI::Rect half = ok.GetRect();
    half.width /= 2;
    ok.SetRect(half);
    const auto after = Shoot("frame_narrow");
    // Across the middle row: the left edge and the right edge are the same pixels, only the middle shrank.
    const int32_t y = wide.y + wide.height / 2, edge = wide.height / 3;
    const int32_t narrowRight = wide.x + ok.GetScreenRect().width;
    // Columns are counted inwards from both ends. A button at x 100 that shrinks from 120 to 60
    // pixels has its last column at 219 before and at 159 after, and these two must match. The
    // left edge is expected to stay where it was.
    for (int32_t x = 0; x < edge; ++x) {
        EXPECT_EQ(PixelAt(before, wide.x + x, y), PixelAt(after, wide.x + x, y)) << x;
        EXPECT_EQ(PixelAt(before, wide.x + wide.width - 1 - x, y), PixelAt(after, narrowRight - 1 - x, y))
            << x;
    }
    manager->Hide(nullptr);
}

// One control of the sheet of states: where the pointer goes on it.
struct SheetRow {
    const char* name;
    // Turns the control's screen rectangle into the pixel that is hovered and pressed.
    std::function<std::pair<int32_t, int32_t>(const WK_UI::Rect&)> point;
};

TEST_P(ControlsPicture, ASheetShowsEachControlNormalHoveredPressedAndDisabled) {
    const auto root = LoadControls(kLayoutGoodSkin);
    ASSERT_TRUE(root);
    const auto centre = [](const WK_UI::Rect& r) { return std::pair{r.x + r.width / 2, r.y + r.height / 2}; };
    const SheetRow rows[] = {
        {"OK", centre},
        {"Sound",
         [](const WK_UI::Rect& r) {
             // Half a height in from the left, the middle of the square at the control's left end:
             // 10, 10 from the corner for a control of 200 by 20.
             return std::pair{r.x + r.height / 2, r.y + r.height / 2};
         }},
        {"Name", centre},
        {"Volume", centre},
        {"SavesBar",
         [](const WK_UI::Rect& r) {
             // Half a width above the bottom, the middle of the square at the bar's lower end: 8,
             // 192 for a bar of 16 by 200.
             return std::pair{r.x + r.width / 2, r.y + r.height - r.width / 2};
         }},
        {"Pages",
         [](const WK_UI::Rect& r) {
             // The middle of the last third: 250 for a width of 300.
             return std::pair{r.x + r.width * 5 / 6, r.y + r.height / 2};
         }},
        {"Speed",
         [](const WK_UI::Rect& r) {
             return std::pair{r.x + r.width / 2, r.y + r.height / 2};
         }},
    };
    Click(*root->FindChild("Speed")); // closed again
    const int32_t margin = 6, states = 4;
    std::vector<WK_UI::Rect> crops;
    int32_t cell = 0, height = margin;
    for (const SheetRow& row : rows) {
        const WK_UI::Rect r = root->FindChild(row.name)->GetScreenRect();
        crops.push_back({r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin});
        cell = std::max(cell, crops.back().width);
        height += crops.back().height + margin;
    }
    // All four columns are as wide as the widest crop, with a margin before, between and after
    // them. A widest crop of 200 gives 6 + 4 * 206 = 830.
    const int32_t width = margin + states * (cell + margin);
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 0);
    // The index steps over the alpha bytes, and the three bytes before each are that pixel's
    // colour. This paints the opaque background that shows in the margins and beside narrower
    // crops.
    for (size_t at = 3; at < sheet.size(); at += 4)
        sheet[at - 3] = 30, sheet[at - 2] = 37, sheet[at - 1] = 45, sheet[at] = 255;
    int32_t top = margin;
    for (size_t index = 0; index < std::size(rows); ++index) {
        WK_UI::IWindow& control = *root->FindChild(rows[index].name);
        const auto [x, y] = rows[index].point(control.GetScreenRect());
        std::vector<uint8_t> shots[states];
        manager->OnMouseMove(0, 0);
        shots[0] = Shoot("sheet_frame");
        manager->OnMouseMove(x, y);
        shots[1] = Shoot("sheet_frame");
        manager->OnMouseButton(kMousePrimary, true, x, y);
        shots[2] = Shoot("sheet_frame");
        manager->OnMouseButton(kMousePrimary, false, x, y);
        manager->OnMouseMove(0, 0);
        manager->OnMouseButton(kMousePrimary, true, 0, 0); // an opened drop-down closes
        manager->OnMouseButton(kMousePrimary, false, 0, 0);
        // Disabling comes last, after the release and the click in the corner, so the control is
        // idle in this shot. It is enabled again below so that the next control's frames are not
        // affected.
        control.SetProperty(WK_UI::kPropertyEnabled, 0);
        shots[3] = Shoot("sheet_frame");
        control.SetProperty(WK_UI::kPropertyEnabled, 1);
        const WK_UI::Rect crop = crops[index];
        for (int32_t state = 0; state < states; ++state) {
            // Compares whole frames around a ring: normal with hovered, hovered with pressed,
            // pressed with disabled, disabled with normal. Normal with pressed and hovered with
            // disabled are not compared.
            EXPECT_NE(shots[state], shots[(state + 1) % states]) << rows[index].name << " in state " << state;
            // Source rows are a screen apart and target rows a sheet apart, so the crop is copied
            // line by line. With a cell of 200, state 2 starts at column 6 + 2 * 206 = 418.
            // Nothing clips the crop, so each control must stand at least the margin away from the
            // screen's edges.
            for (int32_t row = 0; row < crop.height; ++row)
                std::memcpy(
                    &sheet[(static_cast<size_t>(top + row) * width + margin + state * (cell + margin)) * 4],
                    &shots[state][(static_cast<size_t>(crop.y + row) * GetParam().width + crop.x) * 4],
                    static_cast<size_t>(crop.width) * 4);
        }
        top += crop.height + margin;
    }
    // The single frames were only raw material for the sheet and all went under one name, so one
    // removal clears them.
    std::filesystem::remove(Platform::ExecutableFolder() / "screenshots" /
                            ("windows_sheet_frame_" + std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height) + ".png"));
    // The sheet has a size of its own, so it needs the overload that takes width and height.
    Save("windows_states_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height),
         sheet, width, height);
    manager->Hide(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsPicture, testing::Values(Screen{1024, 768}, Screen{2560, 1440}),
                         [](const auto& info) {
                             // Becomes the end of the test's name, such as 1024x768. gtest wants
                             // these names unique and free of spaces and punctuation.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
