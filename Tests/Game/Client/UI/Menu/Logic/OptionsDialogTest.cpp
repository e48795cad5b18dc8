// The options window of the shipped main menu under its dialog: the controls show the settings, Apply
// and OK write them back and into user.cfg, a new screen mode waits for the next start, the volume
// sliders act at once and come back, and restoring the defaults removes the file.
#include "Tests/Game/Client/UI/Logic/InterfaceTest.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/UI/Core/GameFlowReactions.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Menu/wkOptionsDlg.h"
#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tests {
namespace {

using WK_UI::ICheckBox;
using WK_UI::IRadioGroup;
using WK_UI::ISlider;
using WK_UI::kPropertyVisible;
using WK_UI::wkOptionsDlg;

// Hands out the live variable itself, so what a test sets here is what the dialog reads. A name
// that FindVar does not know throws with the name in the message, which fails the test at that
// spot and not later on a null pointer.
template <typename T>
Cfg::Var<T>& Setting(const char* name) {
    Cfg::Var<T>* found = Cfg::FindVar<T>(name);
    if (!found)
        throw std::runtime_error(std::string("no setting ") + name);
    return *found;
}

// Gives a setting a value for one test and its old one back afterwards.
template <typename T>
class Scoped {
public:
    // Members are initialised in the order of their declaration, so setting has to stay declared
    // above old, which reads through it. The old value is copied out before the new one goes in.
    Scoped(const char* name, T value) : setting(Setting<T>(name)), old(setting.Value()) {
        setting.Set(value);
    }
    // Runs at the end of the test body, also after a failed ASSERT, while the fixture and its
    // dialog still exist. A direct Set made during the test is undone as well, since old was taken
    // before it.
    ~Scoped() { setting.Set(old); }

private:
    Cfg::Var<T>& setting;
    T old;
};

std::filesystem::path UserConfig() {
    return Folders::UserFolder() / wkOptionsDlg::kUserConfigFile;
}

// A file that is missing or cannot be opened gives an empty string, so a search for a line in it
// fails the test that expected the line.
std::string ReadUserConfig() {
    std::ifstream file(UserConfig());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test gets the shipped options layout with the dialog bound to it and already shown. The
// controls are therefore filled before the test body starts: a test that changes a setting and
// wants to see it in a control has to call Show or Reload again.
class OptionsDialog : public InterfaceTest {
protected:
    OptionsDialog() {
        Registry().Register(new WK_UI::clDropdown());
        // A file left by an earlier run would make the checks for its existence and content pass
        // for the wrong reason.
        std::filesystem::remove(UserConfig());
        // The layout has to be loaded before its OptionsWindow can be found and registered, and
        // the dialog needs that window before it is shown. EXPECT is used because the ASSERT
        // macros return from their function, which a constructor does not allow.
        EXPECT_TRUE(menu.LoadLayout("options.xml"));
        menu.Show();
        dialog.Register(&Find(menu.GetWindowSet(), "OptionsWindow"));
        dialog.Show(true);
    }
    ~OptionsDialog() override { std::filesystem::remove(UserConfig()); }

    template <typename T = WK_UI::IWindow>
    T& Control(const char* name) {
        // The search starts at the dialog's window, so the message box, which BoxShows looks up in
        // the menu's whole window set, is not reached this way.
        return Find<T>(dialog.GetWindow(), name);
    }
    ISlider& Slider(const char* name) { return Control<ISlider>(name); }
    ICheckBox& Check(const char* name) { return Control<ICheckBox>(name); }
    static bool Visible(const WK_UI::IWindow& window) { return window.GetProperty(kPropertyVisible) == 1; }
    // The text has to match exactly, and it counts only while the box is busy, so words left in
    // the label do not pass for an open box.
    bool BoxShows(const std::string& text) {
        return box.IsBusy() && Find(menu.GetWindowSet(), "MessageBoxText").GetText() == text;
    }
    // The player opens the list beside the face and picks a row.
    void Pick(const char* face, const char* list, int32_t row) {
        // A failed ASSERT in here leaves only Pick and not the test that called it. Rows count
        // from zero: row 3 of the four shadow rows is the last.
        ASSERT_TRUE(Click(Control(face)));
        auto& rows = Control<IRadioGroup>(list);
        ASSERT_TRUE(Visible(rows)) << list << " did not open";
        ASSERT_TRUE(Click(*rows.GetRow(row)));
    }

    // Stays declared first, because the menu and the dialog are both given its address. Members
    // are destroyed in reverse order, so the box outlives them.
    WK_UI::wkMessageBox box;
    WK_UI::Options menu{&box};
    wkOptionsDlg dialog{&box};
};

TEST(OptionsVolume, EachSliderPositionGivesItsAttenuationAndComesBack) {
    struct Case {
        int32_t position;
        int32_t volume;
    };
    for (const Case& c :
         {Case{0, -5000}, Case{9, -2300}, Case{10, -2000}, Case{55, -1000}, Case{99, -22}, Case{100, 0}}) {
        EXPECT_EQ(wkOptionsDlg::VolumeFromSlider(c.position), c.volume) << c.position;
        EXPECT_EQ(wkOptionsDlg::SliderFromVolume(c.volume), c.position) << c.volume;
    }
    // The way back works only while no two positions share a volume after rounding; with steps of
    // about 22 at the least they stay apart.
    for (int32_t position = 0; position <= 100; ++position)
        EXPECT_EQ(wkOptionsDlg::SliderFromVolume(wkOptionsDlg::VolumeFromSlider(position)), position);
    // Values outside the range are held at its ends: -3 counts as 0, and a volume above 0 as
    // position 100.
    EXPECT_EQ(wkOptionsDlg::VolumeFromSlider(-3), -5000);
    EXPECT_EQ(wkOptionsDlg::SliderFromVolume(600), 100);
}

TEST(OptionsResolutions, TheRunningSizeJoinsTheDisplaysInItsSortedPlace) {
    using R = wkOptionsDlg::Resolution;
    // Sizes are ordered by width and then by height, which puts 1280 x 720 before 1280 x 1024.
    EXPECT_EQ(wkOptionsDlg::SortedResolutions({{1280, 1024}, {1024, 768}, {1280, 720}}, {1000, 700}),
              (std::vector<R>{{1000, 700}, {1024, 768}, {1280, 720}, {1280, 1024}}));
    // A running size that the display already lists appears once, and with no listed sizes at all
    // it is the only entry.
    EXPECT_EQ(wkOptionsDlg::SortedResolutions({{1920, 1080}, {1024, 768}}, {1024, 768}),
              (std::vector<R>{{1024, 768}, {1920, 1080}}));
    EXPECT_EQ(wkOptionsDlg::SortedResolutions({}, {800, 600}), (std::vector<R>{{800, 600}}));
}

TEST_F(OptionsDialog, TheControlsThatActOnNothingAreHidden) {
    for (const char* name : {"OptionsGamma", "OptionsBloom", "OptionsAmbientSounds", "OptionsGameSpeed"})
        EXPECT_FALSE(Visible(Control(name))) << name;
}

TEST_F(OptionsDialog, TheTabsShowOnePageAtATimeAndTheTabOfThePageStaysPressed) {
    // Which tab button looks pressed: video, sound, game.
    const auto held = [&] {
        // One string for all three buttons lets a single comparison catch a second button that
        // stayed pressed as well as a missing one.
        std::string marks;
        for (const char* tab : {"OptionsTabVideoButton", "OptionsTabAudioButton", "OptionsTabGameButton"})
            marks += Control(tab).GetButtonState() == WK_UI::kButtonHeld ? 'x' : '-';
        return marks;
    };
    ASSERT_TRUE(Visible(Control("OptionsTabVideo")));
    EXPECT_EQ(held(), "x--");
    ASSERT_TRUE(Click(Control("OptionsTabAudioButton")));
    EXPECT_TRUE(Visible(Control("OptionsTabAudio")));
    EXPECT_FALSE(Visible(Control("OptionsTabVideo")));
    EXPECT_FALSE(Visible(Control("OptionsTabGame")));
    EXPECT_EQ(held(), "-x-");
    ASSERT_TRUE(Click(Control("OptionsTabGameButton")));
    EXPECT_TRUE(Visible(Control("OptionsTabGame")));
    EXPECT_FALSE(Visible(Control("OptionsTabAudio")));
    EXPECT_EQ(held(), "--x");
}

TEST_F(OptionsDialog, ShowingFillsEachControlFromItsSetting) {
    Scoped<bool> bump("r_bump_enabled", false);
    Scoped<bool> lightMap("r_light_map_enabled", true);
    Scoped<bool> shadows("r_shadows_enabled", true);
    Scoped<bool> global("r_global_dynamic_shadows", false);
    Scoped<unsigned> detail("r_detail_level", 1);
    Scoped<float> scroll("cl_camera_edge_scroll_speed", 0.25f);
    Scoped<int> music("cl_volume_music", -1000);
    Scoped<std::string> name("cl_player_nickname", "Mara Vell");
    Scoped<bool> tips("g_tooltips_enabled", false);
    Scoped<bool> hints("g_hints_enabled", false);
    // The fixture showed the dialog before these values were set, so it has to be shown again to
    // take them in.
    dialog.Show(true);

    EXPECT_FALSE(Check("OptionsBump").IsChecked());
    // Two flags make one entry: shadows on with the global ones off is Medium. With both on it is
    // High, as the Apply test picks it.
    EXPECT_EQ(Control("OptionsShadows").GetText(), "Medium");
    EXPECT_FALSE(Visible(Control("OptionsShadowsList"))) << "the list closes once its face shows the pick";
    EXPECT_EQ(Control<IRadioGroup>("OptionsShadowsList").GetRowCount(), 4);
    // The sliders have different scales: the detail level is the position itself, the scroll speed
    // is multiplied by 100 (0.25 gives 25), and the volume goes through SliderFromVolume (-1000
    // gives 55).
    EXPECT_EQ(Slider("OptionsPerformanceQuality").GetPosition(), 1.0f);
    EXPECT_EQ(Slider("OptionsScrollSpeed").GetPosition(), 25.0f);
    EXPECT_EQ(Slider("OptionsMusicVolume").GetPosition(), 55.0f);
    EXPECT_EQ(Control("OptionsPlayerName").GetText(), "Mara Vell");
    EXPECT_FALSE(Check("OptionsTooltips").IsChecked());
    EXPECT_FALSE(Check("OptionsNarrations").IsChecked());
    const std::string running = std::to_string(Setting<unsigned>("r_width").Value()) + " x " +
                                std::to_string(Setting<unsigned>("r_height").Value());
    EXPECT_EQ(Control("OptionsResolution").GetText(), running)
        << "the running size, which no display lists here";
}

TEST_F(OptionsDialog, ApplyWritesEveryControlIntoItsSettingAndTheFile) {
    // Apart from r_shadows_enabled, each setting starts at a value other than the one expected
    // below, so a control that Apply skipped would show.
    Scoped<bool> bump("r_bump_enabled", true);
    Scoped<unsigned> detail("r_detail_level", 2);
    Scoped<unsigned> texture("r_texture_quality", 1);
    Scoped<bool> heavy("cl_skip_heavy_effects", false);
    Scoped<bool> lightMap("r_light_map_enabled", true);
    Scoped<bool> shadows("r_shadows_enabled", true);
    Scoped<bool> global("r_global_dynamic_shadows", false);
    Scoped<float> scroll("cl_camera_edge_scroll_speed", 1.0f);
    Scoped<int> music("cl_volume_music", 0);
    Scoped<int> effects("cl_volume_effects", 0);
    Scoped<std::string> name("cl_player_nickname", "Player");
    Scoped<bool> tips("g_tooltips_enabled", true);
    Scoped<bool> hints("g_hints_enabled", true);
    dialog.Show(true);

    ASSERT_TRUE(Click(Check("OptionsBump")));
    Pick("OptionsShadows", "OptionsShadowsList", 3);
    EXPECT_EQ(Control("OptionsShadows").GetText(), "High");
    Slider("OptionsPerformanceQuality").SetPosition(0.0f);
    // On the scale where 25 stands for 0.25 this would be 0.03, but the low end does not follow
    // the scale and 0.01 is expected.
    Slider("OptionsScrollSpeed").SetPosition(3.0f);
    Slider("OptionsMusicVolume").SetPosition(55.0f);
    Slider("OptionsEffectsVolume").SetPosition(99.0f);
    // The quotes test that a name containing the character survives both the setting and the line
    // written to the file.
    Control("OptionsPlayerName").SetText("Quick \"Ash\"");
    Check("OptionsTooltips").SetChecked(false);
    Check("OptionsNarrations").SetChecked(false);
    ASSERT_TRUE(Click(Control("OptionsApplyButton")));

    EXPECT_FALSE(Setting<bool>("r_bump_enabled").Value());
    // The light map, the texture quality and the heavy effects are not set by a control of their
    // own above; their values follow from the controls that were changed.
    EXPECT_FALSE(Setting<bool>("r_light_map_enabled").Value());
    EXPECT_TRUE(Setting<bool>("r_shadows_enabled").Value());
    EXPECT_TRUE(Setting<bool>("r_global_dynamic_shadows").Value());
    EXPECT_EQ(Setting<unsigned>("r_detail_level").Value(), 0u);
    EXPECT_EQ(Setting<unsigned>("r_texture_quality").Value(), 8u);
    EXPECT_TRUE(Setting<bool>("cl_skip_heavy_effects").Value());
    EXPECT_FLOAT_EQ(Setting<float>("cl_camera_edge_scroll_speed").Value(), 0.01f)
        << "the slowest is 5 of 100";
    EXPECT_EQ(Setting<int>("cl_volume_music").Value(), -1000);
    EXPECT_EQ(Setting<int>("cl_volume_effects").Value(), -22);
    EXPECT_EQ(Setting<std::string>("cl_player_nickname").Value(), "Quick \"Ash\"");
    EXPECT_FALSE(Setting<bool>("g_tooltips_enabled").Value());
    EXPECT_FALSE(Setting<bool>("g_hints_enabled").Value());
    EXPECT_FALSE(box.IsBusy()) << "the screen stayed as it was";

    const std::string file = ReadUserConfig();
    // The expected lines are built by ConfigLine, so the test does not repeat the format or the
    // quoting rules of the file.
    EXPECT_NE(file.find(Cfg::ConfigLine("cl_volume_music", "-1000")), std::string::npos) << file;
    EXPECT_NE(file.find(Cfg::ConfigLine("cl_player_nickname", "Quick \"Ash\"")), std::string::npos) << file;
    EXPECT_NE(file.find(Cfg::ConfigLine("r_bump_enabled", "false")), std::string::npos) << file;
}

TEST_F(OptionsDialog, EveryVolumeSliderPositionComesBackAfterAReload) {
    const char* const sliders[] = {"OptionsOverallVolume", "OptionsMusicVolume", "OptionsEffectsVolume",
                                   "OptionsVoiceVolume"};
    Scoped<int> master("cl_volume_master", 0);
    Scoped<int> music("cl_volume_music", 0);
    Scoped<int> effects("cl_volume_effects", 0);
    Scoped<int> units("cl_volume_units", 0);
    for (int32_t position = 0; position <= 100; ++position) {
        // The sliders are kept 25 apart and wrap at 101, so each runs through 0 to 100 while no
        // two hold the same position. At 80 they stand at 80, 4, 29 and 54, and two volumes
        // swapped by Apply or Reload would be noticed.
        for (size_t i = 0; i < std::size(sliders); ++i)
            Slider(sliders[i]).SetPosition(static_cast<float>((position + 25 * i) % 101));
        ASSERT_TRUE(dialog.Apply());
        // Fills the sliders from the settings again, so each position has gone through the
        // conversion to a volume and back.
        dialog.Reload();
        for (size_t i = 0; i < std::size(sliders); ++i)
            ASSERT_EQ(Slider(sliders[i]).GetPosition(), static_cast<float>((position + 25 * i) % 101))
                << sliders[i];
    }
}

TEST_F(OptionsDialog, ANewScreenModeShowsTheRestartBoxAndWaitsInTheFileForTheNextStart) {
    Scoped<bool> fullscreen("r_fullscreen", false);
    ASSERT_TRUE(Click(Check("OptionsFullscreen")));
    ASSERT_TRUE(Click(Control("OptionsApplyButton")));
    EXPECT_TRUE(BoxShows(wkOptionsDlg::kRestartText));
    EXPECT_FALSE(Setting<bool>("r_fullscreen").Value()) << "the running program keeps its screen";
    EXPECT_NE(ReadUserConfig().find(Cfg::ConfigLine("r_fullscreen", "true")), std::string::npos);
    // The file now says true and the setting still false; the reload follows the setting.
    dialog.Reload();
    EXPECT_FALSE(Check("OptionsFullscreen").IsChecked()) << "a reload shows the running mode again";
}

TEST_F(OptionsDialog, ANewResolutionShowsTheRestartBoxAndIsWrittenWhileTheRunningOneStays) {
    // Without a window the device offers no sizes, so the list is filled while the setting names the
    // size to pick, and the program then runs at another.
    Scoped<unsigned> width("r_width", 1280);
    Scoped<unsigned> height("r_height", 800);
    // Has to come before the two Set calls: it fills the list with 1280 x 800 as its only row.
    // Filled after them, row 0 would be the running 1024 x 768 and picking it would change
    // nothing.
    dialog.Reload();
    Setting<unsigned>("r_width").Set(1024);
    Setting<unsigned>("r_height").Set(768);

    Pick("OptionsResolution", "OptionsResolutionsList", 0);
    EXPECT_EQ(Control("OptionsResolution").GetText(), "1280 x 800");
    EXPECT_FALSE(Visible(Control("OptionsResolutionsList")));
    ASSERT_TRUE(Click(Control("OptionsApplyButton")));
    EXPECT_TRUE(BoxShows(wkOptionsDlg::kRestartText));
    EXPECT_EQ(Setting<unsigned>("r_width").Value(), 1024u);
    EXPECT_EQ(Setting<unsigned>("r_height").Value(), 768u);
    const std::string file = ReadUserConfig();
    EXPECT_NE(file.find(Cfg::ConfigLine("r_width", "1280")), std::string::npos) << file;
    EXPECT_NE(file.find(Cfg::ConfigLine("r_height", "800")), std::string::npos) << file;
}

TEST_F(OptionsDialog, OkWithoutChangesWritesTheFileAndHidesTheWindowWithoutABox) {
    ASSERT_TRUE(Click(Control("OptionsOKButton")));
    EXPECT_FALSE(box.IsBusy());
    EXPECT_FALSE(dialog.IsVisible());
    // The fixture removed the file beforehand, so finding it shows that OK wrote it even though
    // nothing had changed.
    EXPECT_TRUE(std::filesystem::exists(UserConfig()));
}

TEST_F(OptionsDialog, TheVolumeSlidersActAtOnceWhileShownAndCancelTakesThemBack) {
    Scoped<int> music("cl_volume_music", -2000);
    // Shows the dialog with -2000 in place, the value that Cancel has to bring back.
    dialog.Show(true);
    Slider("OptionsMusicVolume").SetPosition(100.0f);
    // The reaction is run by name after the slider was moved. It returns 1 when it took the
    // position over, and 0 further down, where the window is hidden.
    EXPECT_EQ(Registry().Execute("Options.UpdateMusicVolume", dialog.GetWindow(), WK_UI::Message()), 1);
    EXPECT_EQ(Setting<int>("cl_volume_music").Value(), 0);
    EXPECT_EQ(Registry().Execute("Options.Cancel", dialog.GetWindow(), WK_UI::Message()), 1);
    EXPECT_EQ(Setting<int>("cl_volume_music").Value(), -2000);

    dialog.Show(false);
    // Position 100 would mean volume 0, so the -2000 at the end shows that a hidden dialog's
    // slider leaves the setting alone.
    Slider("OptionsMusicVolume").SetPosition(100.0f);
    for (const char* update : {"Options.UpdateOverallVolume", "Options.UpdateMusicVolume",
                               "Options.UpdateUnitsVolume", "Options.UpdateEffectsVolume"})
        EXPECT_EQ(Registry().Execute(update, dialog.GetWindow(), WK_UI::Message()), 0) << update;
    EXPECT_EQ(Setting<int>("cl_volume_music").Value(), -2000);
}

TEST_F(OptionsDialog, RestoringTheDefaultsRemovesTheFileAndKeepsTheRunningValues) {
    Scoped<int> music("cl_volume_music", -1000);
    dialog.Show(true);
    // Creates the file, so that its removal can be seen.
    ASSERT_TRUE(dialog.Apply());
    ASSERT_TRUE(std::filesystem::exists(UserConfig()));
    // Moved but not applied: if restoring took this position over, the music would drop to -5000
    // and the slider would stay at 0.
    Slider("OptionsMusicVolume").SetPosition(0.0f);
    ASSERT_TRUE(Click(Control("OptionsDefaults")));
    EXPECT_FALSE(std::filesystem::exists(UserConfig()));
    EXPECT_EQ(Setting<int>("cl_volume_music").Value(), -1000);
    EXPECT_EQ(Slider("OptionsMusicVolume").GetPosition(), 55.0f) << "the controls show the running values";
}

} // namespace
} // namespace Tests
