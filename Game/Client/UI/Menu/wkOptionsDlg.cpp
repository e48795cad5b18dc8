/*
 * Carries settings between configuration variables and the controls of the options window, in both
 * directions. The constructor looks the variables up, Register finds the controls by name, and
 * showing the window runs Reload, which copies values into the controls; Apply copies them back
 * and writes the file. Clicks arrive through one static callback that forwards to the current
 * dialog's OnEvent, while volume slider moves arrive as named reactions. Reload also builds the
 * resolution and shadow tables whose indices match the list rows, so Apply can turn a selected row
 * into values only after a Reload. Volume changes are provisional until Apply moves the remembered
 * values that Cancel restores.
 */
#include "Game/Client/UI/Menu/wkOptionsDlg.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/CfgFile.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace WK_UI {

namespace {

// The one dialog, whose OnEvent the controls' callback reaches.
wkOptionsDlg* current = nullptr;

constexpr int32_t kVolumeMin = -5000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kSliderMax = 100;
// Below this position the slider covers the quiet end, -5000 to -2000, in ten steps.
constexpr int32_t kQuietPositions = 10;
// The two spans and the position counts describe one curve whose halves meet at position 10 and
// volume -2000: 3000 is the distance from -5000 to -2000, 2000 that from -2000 to 0, and 90 the
// positions from 10 to 100. Change them together, or the slider jumps at the joint.
constexpr double kQuietSpan = 3000.0;
constexpr double kLoudSpan = 2000.0;
constexpr double kLoudPositions = 90.0;
constexpr int32_t kLoudFloor = -2000;
// A speed of 1.0 sits at the middle of its slider; the slider shows the square root.
constexpr double kSpeedScale = 50.0;
constexpr int32_t kSlowestScrollPosition = 5;
constexpr int32_t kQualityPositions = 4;
constexpr const char* kMessageBoxDummy = "MessageBox.Dummy";
constexpr int32_t kUnitsSoundGroup = 3;
constexpr int32_t kEffectsSoundGroup = 1;

// What each position of the performance quality slider sets.
struct QualityStep {
    unsigned detailLevel;
    unsigned textureQuality;
    bool skipHeavyEffects;
};
// The row index is the slider position. In the first three rows it also equals detailLevel, which
// Reload relies on to find the position again. The last two rows differ in textureQuality alone,
// so Reload tells them apart by that value.
constexpr QualityStep kQuality[kQualityPositions] = {
    {0, 8, true}, {1, 4, true}, {2, 2, false}, {2, 1, false}};

// The order is the order of the list rows. Reload selects a row only when its flags equal the
// settings' combination exactly: 0x03 is "Medium" and 0x12 is "High", while 0x13 matches no row.
const wkOptionsDlg::ShadowLevel kShadowLevels[] = {
    {0x00, "Off"},
    {wkOptionsDlg::kLightMap, "Low"},
    {wkOptionsDlg::kLightMap | wkOptionsDlg::kShadows, "Medium"},
    {wkOptionsDlg::kShadows | wkOptionsDlg::kGlobalDynamicShadows, "High"},
};

// Null covers three cases alike: no window, no child of that name, or a child of another control
// type, since dynamic_cast then yields null. Callers therefore test a single pointer, and a layout
// may leave a control out.
template <typename T>
T* As(IWindow* window, const char* name) {
    return window ? dynamic_cast<T*>(window->FindChild(name)) : nullptr;
}

int32_t Position(const ISlider& slider) {
    return kaFloatToInt<int32_t>(slider.GetPosition());
}

// Each slider that Reload fills starts at 0, so a position can serve directly as a table index or
// as the input of the volume and speed formulas.
void SetRange(ISlider& slider, float maximum) {
    slider.SetMinimum(0.0f);
    slider.SetMaximum(maximum);
}

// The user folder: the documents folder's folder of the game, made when missing.
bool UserFolder(Strings::ci_string& path) {
    // False means that there is no folder to work in; Apply then writes no file and LoadDefaults
    // deletes none.
    return CreateShellFolderPath(ShellFolderDocuments, GetGameDynamicDataFolderName(), path);
}

std::string UserConfigPath(const Strings::ci_string& folder) {
    return std::string(folder.c_str()) + "/" + wkOptionsDlg::kUserConfigFile;
}

} // namespace

// A setting that is not found leaves a null pointer here, so code that uses one has to test it
// first. The volumes are filled in the body because each array element pairs a setting with a
// slider that is found only later, in FindControls.
wkOptionsDlg::wkOptionsDlg(wkMessageBox* messageBox)
    : messageBox(messageBox), lightMapEnabled(Cfg::FindVar<bool>("r_light_map_enabled")),
      shadowsEnabled(Cfg::FindVar<bool>("r_shadows_enabled")),
      bumpEnabled(Cfg::FindVar<bool>("r_bump_enabled")),
      fullscreenSetting(Cfg::FindVar<bool>("r_fullscreen")), width(Cfg::FindVar<unsigned>("r_width")),
      height(Cfg::FindVar<unsigned>("r_height")),
      globalDynamicShadows(Cfg::FindVar<bool>("r_global_dynamic_shadows")),
      detailLevel(Cfg::FindVar<unsigned>("r_detail_level")),
      textureQuality(Cfg::FindVar<unsigned>("r_texture_quality")),
      skipHeavyEffects(Cfg::FindVar<bool>("cl_skip_heavy_effects")),
      edgeScrollSpeed(Cfg::FindVar<float>("cl_camera_edge_scroll_speed")),
      nickname(Cfg::FindVar<std::string>("cl_player_nickname")),
      tooltipsEnabled(Cfg::FindVar<bool>("g_tooltips_enabled")),
      hintsEnabled(Cfg::FindVar<bool>("g_hints_enabled")) {
    volumes[kOverall].setting = Cfg::FindVar<int>("cl_volume_master");
    volumes[kMusic].setting = Cfg::FindVar<int>("cl_volume_music");
    volumes[kEffects].setting = Cfg::FindVar<int>("cl_volume_effects");
    volumes[kUnits].setting = Cfg::FindVar<int>("cl_volume_units");
    // The newest dialog receives the control clicks.
    current = this;

    // These names are what a layout writes in its onClick and similar attributes, so renaming one
    // means changing the layouts too.
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    using Delegate = NoparamsHandlerDelegate<wkOptionsDlg>;
    registry.Register(new Delegate("Options.LoadDefaults", this, &wkOptionsDlg::LoadDefaults));
    registry.Register(new Delegate("Options.Cancel", this, &wkOptionsDlg::Cancel));
    registry.Register(new Delegate("Options.UpdateOverallVolume", this, &wkOptionsDlg::UpdateOverallVolume));
    registry.Register(new Delegate("Options.UpdateMusicVolume", this, &wkOptionsDlg::UpdateMusicVolume));
    registry.Register(new Delegate("Options.UpdateUnitsVolume", this, &wkOptionsDlg::UpdateUnitsVolume));
    registry.Register(new Delegate("Options.UpdateEffectsVolume", this, &wkOptionsDlg::UpdateEffectsVolume));
}

wkOptionsDlg::~wkOptionsDlg() {
    // The test matters when a second dialog was made before this one goes: the callback then
    // belongs to the newer one and must stay with it.
    if (current == this)
        current = nullptr;
}

// Controls take a plain function without an object, hence the detour through the file's pointer.
int wkOptionsDlg::EventCallback(IWindow& window, Message& message) {
    return current ? current->OnEvent(window, message) : 0;
}

// Two straight lines give the quiet end coarse steps of 300 and the loud end fine steps of about
// 22. Position 1 gives 300 - 5000 = -4700, position 10 gives -2000, and position 100 gives 0.
// Position 11 gives 22.2 - 2000 = -1977.8, truncated to -1977. Positions outside 0 to 100 are
// clamped to the end volumes.
int32_t wkOptionsDlg::VolumeFromSlider(int32_t position) {
    // The whole result is truncated, not the quotient: only so does each position come back whole.
    const double volume = position < kQuietPositions
                              ? position * kQuietSpan / kQuietPositions + kVolumeMin
                              : (position - kQuietPositions) * kLoudSpan / kLoudPositions + kLoudFloor;
    return std::clamp(kaFloatToInt<int32_t>(volume), kVolumeMin, kVolumeMax);
}

// The inverse of VolumeFromSlider, with the same joint: -2000 lies 3000 above the minimum and so
// takes the loud branch, giving 10. For -1977 it computes 23 * 90 / 2000 + 10 = 11.035, truncated
// to 11. Had the volume been rounded down to -1978, the result would be 10.99 and the slider would
// slip back to 10.
int32_t wkOptionsDlg::SliderFromVolume(int32_t volume) {
    const int32_t aboveMin = volume - kVolumeMin;
    const double position = aboveMin < kQuietSpan
                                ? aboveMin * static_cast<double>(kQuietPositions) / kQuietSpan
                                : (volume - kLoudFloor) * kLoudPositions / kLoudSpan + kQuietPositions;
    return std::clamp(kaFloatToInt<int32_t>(position), 0, kSliderMax);
}

std::vector<wkOptionsDlg::Resolution> wkOptionsDlg::SortedResolutions(std::vector<Resolution> offered,
                                                                      Resolution running) {
    // The running size needs a row of its own, otherwise ReloadResolutions would find nothing to
    // select for it. This also keeps the list from being empty when the device offers no modes.
    if (std::find(offered.begin(), offered.end(), running) == offered.end())
        offered.push_back(running);
    // Height decides only between equal widths: 1280 x 720 comes before 1280 x 1024, and both
    // before 1920 x 1080. Sizes offered twice are kept twice.
    std::sort(offered.begin(), offered.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return offered;
}

// Binds the controls without filling them; their values come with Show(true) or Reload.
void wkOptionsDlg::Register(IWindow* registered) {
    window = registered;
    if (!window)
        return;
    FindControls();
    InstallCallbacks();
    // The tab buttons' group is reached through the video button's parent; a parent of another
    // type is simply left alone.
    IRadioGroup* tabs = videoTab ? dynamic_cast<IRadioGroup*>(videoTab->GetParent()) : nullptr;
    if (tabs)
        tabs->SetSelection(0);
    HoldShownTab();
}

// Derives each button's look from the visibility of its page, so it has to run after the pages
// have been switched. A button without a page gets the normal look.
void wkOptionsDlg::HoldShownTab() {
    const std::pair<IWindow*, IWindow*> tabs[] = {
        {videoTab, videoPage}, {audioTab, audioPage}, {gameTab, gamePage}};
    for (const auto& [button, page] : tabs)
        if (button)
            button->SetButtonState(page && page->GetProperty(kPropertyVisible) == 1 ? kButtonHeld
                                                                                    : kButtonNormal);
}

// Runs before InstallCallbacks, which hooks the pointers found here. Controls missing from the
// layout become null.
void wkOptionsDlg::FindControls() {
    videoPage = window->FindChild("OptionsTabVideo");
    audioPage = window->FindChild("OptionsTabAudio");
    gamePage = window->FindChild("OptionsTabGame");
    videoTab = window->FindChild("OptionsTabVideoButton");
    audioTab = window->FindChild("OptionsTabAudioButton");
    gameTab = window->FindChild("OptionsTabGameButton");
    okButton = window->FindChild("OptionsOKButton");
    applyButton = window->FindChild("OptionsApplyButton");
    gamma = As<ISlider>(window, "OptionsGamma");
    resolutionFace = window->FindChild("OptionsResolution");
    shadowsFace = window->FindChild("OptionsShadows");
    fullscreen = As<ICheckBox>(window, "OptionsFullscreen");
    bloom = As<ICheckBox>(window, "OptionsBloom");
    bump = As<ICheckBox>(window, "OptionsBump");
    quality = As<ISlider>(window, "OptionsPerformanceQuality");
    volumes[kOverall].slider = As<ISlider>(window, "OptionsOverallVolume");
    volumes[kEffects].slider = As<ISlider>(window, "OptionsEffectsVolume");
    volumes[kUnits].slider = As<ISlider>(window, "OptionsVoiceVolume");
    volumes[kMusic].slider = As<ISlider>(window, "OptionsMusicVolume");
    ambientSounds = As<ICheckBox>(window, "OptionsAmbientSounds");
    playerName = As<ITextEdit>(window, "OptionsPlayerName");
    gameSpeed = As<ISlider>(window, "OptionsGameSpeed");
    scrollSpeed = As<ISlider>(window, "OptionsScrollSpeed");
    tooltips = As<ICheckBox>(window, "OptionsTooltips");
    narrations = As<ICheckBox>(window, "OptionsNarrations");
    resolutionsList = As<IRadioGroup>(window, "OptionsResolutionsList");
    shadowsList = As<IRadioGroup>(window, "OptionsShadowsList");
}

// Only controls whose clicks OnEvent handles are hooked. Check boxes and the other sliders are
// read when Apply runs, and the volume sliders work through their reactions.
void wkOptionsDlg::InstallCallbacks() {
    IWindow* const withCallback[] = {videoTab,    audioTab,        gameTab,    okButton,
                                     applyButton, resolutionsList, shadowsList};
    for (IWindow* control : withCallback)
        if (control)
            control->SetEventCallback(&wkOptionsDlg::EventCallback);
}

// Hiding writes nothing back; the OK path calls Apply itself before it hides. Showing again
// refills the controls from the settings, so edits that were not applied disappear from them.
void wkOptionsDlg::Show(bool show) {
    if (!window)
        return;
    window->SetProperty(kPropertyVisible, show ? 1 : 0);
    if (show)
        Reload();
}

bool wkOptionsDlg::IsVisible() {
    return window && window->GetProperty(kPropertyVisible) == 1;
}

// Buttons are recognised by the id in param1, the two lists by the id of the window that sent the
// event. The value 0 is returned for handled and ignored events alike.
int wkOptionsDlg::OnEvent(IWindow& source, Message& message) {
    if (message.type != kEventActivated)
        return 0;
    const int32_t clicked = message.param1;
    const std::pair<IWindow*, IWindow*> tabs[] = {
        {videoTab, videoPage}, {audioTab, audioPage}, {gameTab, gamePage}};
    const bool onTab = std::any_of(std::begin(tabs), std::end(tabs), [&](const auto& tab) {
        return tab.first && tab.first->GetId() == clicked;
    });
    // Pages are touched only for a click on a tab; without this test a click on OK or Apply would
    // match no button and hide all three pages. A click on the audio tab sets video, audio and
    // game to 0, 1 and 0.
    if (onTab) {
        for (const auto& [button, page] : tabs)
            if (page)
                page->SetProperty(kPropertyVisible, button && button->GetId() == clicked ? 1 : 0);
        HoldShownTab();
    }
    if (okButton && clicked == okButton->GetId()) {
        Apply();
        Show(false);
    }
    if (applyButton && clicked == applyButton->GetId())
        Apply();
    const std::pair<IRadioGroup*, IWindow*> lists[] = {{resolutionsList, resolutionFace},
                                                       {shadowsList, shadowsFace}};
    // A pick in a drop-down copies the row's text to the face and closes the list. The settings
    // stay as they are until Apply.
    for (const auto& [list, face] : lists) {
        if (list && face && source.GetId() == list->GetId()) {
            face->SetText(list->GetSelectedText());
            list->SetProperty(kPropertyVisible, 0);
        }
    }
    return 0;
}

// Passes the list itself as the source, because that is what OnEvent compares for lists. The call
// therefore updates the face and also leaves the list closed after a Reload.
void wkOptionsDlg::AnnounceSelection(IRadioGroup& list) {
    Message click(kEventActivated, list.GetId(), 0, 0, 0);
    click.SetWindow(&list);
    OnEvent(list, click);
}

// The row count is set first so that row 0 can be measured. Its height stands for all rows: four
// rows of 20 give a list height of 80. Without a first row the rectangle stays unchanged.
void wkOptionsDlg::FitListHeight(IRadioGroup& list, int32_t rows) {
    list.SetRowCount(rows);
    const IWindow* row = list.GetRow(0);
    if (!row)
        return;
    Rect rect = list.GetRect();
    rect.height = rows * row->GetRect().height;
    list.SetRect(rect);
}

// A control is filled only when both it and its setting exist, so an incomplete layout still gets
// the rest.
bool wkOptionsDlg::Reload() {
    if (bump && bumpEnabled)
        bump->SetChecked(bumpEnabled->Value());
    if (fullscreen && fullscreenSetting)
        fullscreen->SetChecked(fullscreenSetting->Value());
    ReloadShadows();
    ReloadResolutions();
    if (quality) {
        SetRange(*quality, static_cast<float>(kQualityPositions - 1));
        // Detail levels 0, 1 and 2 serve as the position directly. Level 2 is shared by positions
        // 2 and 3, so a textureQuality of 1 moves it on to 3, while 2 leaves it at 2. Without a
        // detail setting the slider shows the top position.
        int32_t position = detailLevel ? static_cast<int32_t>(detailLevel->Value()) : kQualityPositions - 1;
        if (detailLevel && textureQuality && detailLevel->Value() == kQuality[3].detailLevel &&
            textureQuality->Value() == kQuality[3].textureQuality)
            position = kQualityPositions - 1;
        quality->SetPosition(static_cast<float>(position));
    }
    ReloadVolumes();
    if (playerName && nickname)
        playerName->SetText(nickname->Value());
    if (gameSpeed && g_main) {
        SetRange(*gameSpeed, kSliderMax);
        // The square root spreads slow speeds over more of the slider: 0.25 stands at 25, 1.0 at
        // 50 and 4.0 at 100.
        gameSpeed->SetPosition(
            static_cast<float>(kaFloatToInt<int32_t>(std::sqrt(g_main->GetGameSpeed()) * kSpeedScale)));
    }
    if (scrollSpeed && edgeScrollSpeed) {
        SetRange(*scrollSpeed, kSliderMax);
        scrollSpeed->SetPosition(
            static_cast<float>(kaFloatToInt<int32_t>(std::sqrt(edgeScrollSpeed->Value()) * kSpeedScale)));
    }
    if (tooltips && tooltipsEnabled)
        tooltips->SetChecked(tooltipsEnabled->Value());
    if (narrations && hintsEnabled)
        narrations->SetChecked(hintsEnabled->Value());
    return true;
}

// Packs the separate settings into one flags byte to compare with the table. A missing global
// dynamic setting counts as off here.
void wkOptionsDlg::ReloadShadows() {
    if (!shadowsList || !lightMapEnabled || !shadowsEnabled)
        return;
    shadowLevels.assign(std::begin(kShadowLevels), std::end(kShadowLevels));
    const uint8_t flags = (lightMapEnabled->Value() ? kLightMap : 0) |
                          (shadowsEnabled->Value() ? kShadows : 0) |
                          (globalDynamicShadows && globalDynamicShadows->Value() ? kGlobalDynamicShadows : 0);
    const auto count = static_cast<int32_t>(shadowLevels.size());
    FitListHeight(*shadowsList, count);
    for (int32_t i = 0; i < count; ++i) {
        // The row gets its text before it is selected and announced, because announcing copies the
        // selected text to the face.
        shadowsList->SetRow(i, i, (boost::format("%1%") % shadowLevels[i].name).str());
        if (shadowLevels[i].flags == flags) {
            shadowsList->SetSelection(i);
            AnnounceSelection(*shadowsList);
        }
    }
}

// Row i and resolutions[i] must describe the same size, since Apply uses the selected row as an
// index into that vector.
void wkOptionsDlg::ReloadResolutions() {
    if (!resolutionsList || !width || !height)
        return;
    std::vector<Resolution> offered;
    // Without a graphics device the list holds just the size from the settings.
    if (wkIGraphicsDevice* device = g_core->GetGraphicsDevice())
        for (const wkDisplayMode& mode : device->GetDisplayModes())
            offered.push_back({mode.width, mode.height});
    const Resolution running{width->Value(), height->Value()};
    resolutions = SortedResolutions(std::move(offered), running);
    const auto count = static_cast<int32_t>(resolutions.size());
    FitListHeight(*resolutionsList, count);
    for (int32_t i = 0; i < count; ++i) {
        const Resolution& each = resolutions[i];
        resolutionsList->SetRow(i, i, (boost::format("%1% x %2%") % each.width % each.height).str());
        if (each == running) {
            resolutionsList->SetSelection(i);
            AnnounceSelection(*resolutionsList);
        }
    }
}

void wkOptionsDlg::ReloadVolumes() {
    for (Volume& volume : volumes) {
        if (!volume.slider || !volume.setting)
            continue;
        // This is the value that Cancel returns to, taken before the player can move the slider.
        volume.remembered = volume.setting->Value();
        SetRange(*volume.slider, kSliderMax);
        volume.slider->SetPosition(static_cast<float>(SliderFromVolume(volume.remembered)));
    }
}

// The order is essential: note the old screen values, set everything, compare, write the file,
// then put the old screen values back.
bool wkOptionsDlg::Apply() {
    const bool oldFullscreen = fullscreenSetting && fullscreenSetting->Value();
    const unsigned oldWidth = width ? width->Value() : 0;
    const unsigned oldHeight = height ? height->Value() : 0;
    if (bump && bumpEnabled)
        bumpEnabled->Set(bump->IsChecked());
    if (resolutionsList && width && height) {
        const int32_t row = resolutionsList->GetSelection();
        // A selection outside the table, such as none at all, leaves the size settings as they
        // were.
        if (row >= 0 && row < static_cast<int32_t>(resolutions.size())) {
            width->Set(resolutions[row].width);
            height->Set(resolutions[row].height);
        }
    }
    if (fullscreen && fullscreenSetting)
        fullscreenSetting->Set(fullscreen->IsChecked());
    ApplyShadows();
    ApplyQuality();
    if (scrollSpeed && edgeScrollSpeed) {
        // Undoes the square root of Reload: position 50 gives 1.0 and position 100 gives 4.0.
        // Positions below 5 count as 5, which gives 0.1 * 0.1 = 0.01, so the stored speed never
        // becomes zero.
        const double x = std::max(Position(*scrollSpeed), kSlowestScrollPosition) / kSpeedScale;
        edgeScrollSpeed->Set(static_cast<float>(x * x));
    }
    for (Volume& volume : volumes) {
        if (!volume.slider || !volume.setting)
            continue;
        volume.setting->Set(VolumeFromSlider(Position(*volume.slider)));
        // Moves the point that Cancel returns to; a later Cancel keeps what was applied here.
        volume.remembered = volume.setting->Value();
    }
    if (playerName && nickname)
        nickname->Set(playerName->GetText());
    if (tooltips && tooltipsEnabled)
        tooltipsEnabled->Set(tooltips->IsChecked());
    if (narrations && hintsEnabled)
        hintsEnabled->Set(narrations->IsChecked());

    // Has to be evaluated while the settings still hold the new values, as they are put back
    // further down. Choosing the size already in use brings up no notice.
    const bool screenChanged = (fullscreenSetting && fullscreenSetting->Value() != oldFullscreen) ||
                               (width && width->Value() != oldWidth) ||
                               (height && height->Value() != oldHeight);
    if (screenChanged && messageBox)
        messageBox->Show(kRestartText, kMessageBoxDummy, "");

    Strings::ci_string folder;
    if (!UserFolder(folder)) {
        SC_LOG(app, Error) << "Cannot save user config file";
        return false;
    }
    // Written while the settings hold the player's choice. With 1024 x 768 running and 1920 x 1080
    // picked, the file gets 1920 and 1080, and the settings in memory then return to 1024 and 768.
    Cfg::WriteConfig(UserConfigPath(folder));
    // The running program keeps its screen: the new values hold from the next start.
    if (fullscreenSetting)
        fullscreenSetting->Set(oldFullscreen);
    if (width)
        width->Set(oldWidth);
    if (height)
        height->Set(oldHeight);
    return true;
}

// A level is a combination of three settings, so nothing is written unless all three exist.
void wkOptionsDlg::ApplyShadows() {
    if (!shadowsList || !lightMapEnabled || !shadowsEnabled || !globalDynamicShadows)
        return;
    const int32_t row = shadowsList->GetSelection();
    if (row < 0 || row >= static_cast<int32_t>(shadowLevels.size()))
        return;
    const uint8_t flags = shadowLevels[row].flags;
    lightMapEnabled->Set((flags & kLightMap) != 0);
    shadowsEnabled->Set((flags & kShadows) != 0);
    globalDynamicShadows->Set((flags & kGlobalDynamicShadows) != 0);
}

void wkOptionsDlg::ApplyQuality() {
    if (!quality)
        return;
    // The position indexes kQuality, so anything outside 0 to 3 is dropped.
    const int32_t position = Position(*quality);
    if (position < 0 || position >= kQualityPositions)
        return;
    const QualityStep& step = kQuality[position];
    if (detailLevel)
        detailLevel->Set(step.detailLevel);
    if (textureQuality)
        textureQuality->Set(step.textureQuality);
    if (skipHeavyEffects)
        skipHeavyEffects->Set(step.skipHeavyEffects);
}

int wkOptionsDlg::LoadDefaults() {
    Strings::ci_string folder;
    if (!UserFolder(folder))
        return 1;
    std::error_code error;
    // The error_code overload reports failure through its argument instead of throwing, and a file
    // that does not exist is no error. The path is converted first because std::filesystem is
    // called directly here.
    std::filesystem::remove(Folders::NativePath(UserConfigPath(folder)), error);
    Reload();
    return 1;
}

// Takes back what UpdateVolume wrote since the last Reload or Apply. Other controls need no
// undoing, because their settings change only in Apply.
int wkOptionsDlg::Cancel() {
    for (Volume& volume : volumes)
        if (volume.setting)
            volume.setting->Set(volume.remembered);
    return 1;
}

// Writes the setting but leaves the remembered value alone, which is what makes Cancel possible.
// With the window hidden it returns 0, and the callers then skip their sound as well.
int wkOptionsDlg::UpdateVolume(VolumeKind kind) {
    if (!IsVisible())
        return 0;
    const Volume& volume = volumes[kind];
    if (volume.slider && volume.setting)
        volume.setting->Set(VolumeFromSlider(Position(*volume.slider)));
    return 1;
}

// The music player is reached through the client session, so without a main object, a session or a
// player there is nothing to do.
void wkOptionsDlg::ApplyMusicVolume() {
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (wkMusicPlayer* music = session ? session->GetMusicPlayer() : nullptr)
        music->ApplyVolume();
}

// Called after the setting has been written. When no sound system can be had, the volume change
// stands and no sample is heard.
void wkOptionsDlg::PlaySample(const char* name, int32_t group) {
    wkOwned<wkISoundSystem> sound;
    if (g_core->GetSoundSystem(sound) >= 0 && sound)
        sound->PlaySound(name, group);
}

// Also refreshes the music, as UpdateMusicVolume does, but plays no sample.
int wkOptionsDlg::UpdateOverallVolume() {
    if (!UpdateVolume(kOverall))
        return 0;
    ApplyMusicVolume();
    return 1;
}

int wkOptionsDlg::UpdateMusicVolume() {
    if (!UpdateVolume(kMusic))
        return 0;
    ApplyMusicVolume();
    return 1;
}

// Units and effects have no lasting sound to judge by, so a short sample is played at each change
// of the slider.
int wkOptionsDlg::UpdateUnitsVolume() {
    if (!UpdateVolume(kUnits))
        return 0;
    PlaySample("options_units_sample", kUnitsSoundGroup);
    return 1;
}

int wkOptionsDlg::UpdateEffectsVolume() {
    if (!UpdateVolume(kEffects))
        return 0;
    PlaySample("options_effects_sample", kEffectsSoundGroup);
    return 1;
}

} // namespace WK_UI
