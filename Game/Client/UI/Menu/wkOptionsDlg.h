// The options window: three tab pages (video, audio, game) whose controls show and edit the settings
// of the picture, the sound and the game, an OK and an Apply button. The window's layout binds it and
// refills it by name:
//
//     <window name="Options" onLoad="RegisterOptionsDlg"> ... </window>
//     <button name="Back" onClick="Options.Cancel;GetBack"/>
//
// Showing the window fills the controls from the settings; Apply (and OK, which then hides the window)
// writes them back and saves the user configuration "user.cfg". A new resolution or screen mode goes to
// the file only and holds from the next start, which the message box tells the player. The volume
// sliders act at once while the window is up, and "Options.Cancel" takes them back. GameUI owns the one
// instance. Main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Stockpile/CfgVar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace WK_UI {

class ICheckBox;
class IRadioGroup;
class ISlider;
class ITextEdit;
class wkMessageBox;

class wkOptionsDlg {
public:
    struct Resolution {
        uint32_t width = 0;
        uint32_t height = 0;
        bool operator==(const Resolution&) const = default;
    };
    // Bits of a shadow level's flags.
    enum ShadowFlags : uint8_t {
        kLightMap = 0x01,
        kShadows = 0x02,
        kGlobalDynamicShadows = 0x10,
    };
    struct ShadowLevel {
        uint8_t flags = 0;
        std::string name;
    };

    // Finds the settings by name and registers the dialog's six reactions; the restart notice goes to the
    // message box, when there is one. Needs g_core.
    explicit wkOptionsDlg(wkMessageBox* messageBox = nullptr);
    virtual ~wkOptionsDlg();
    wkOptionsDlg(const wkOptionsDlg&) = delete;
    wkOptionsDlg& operator=(const wkOptionsDlg&) = delete;

    // The click handler of the tab, OK and Apply buttons and of the two drop-down lists; always 0.
    virtual int OnEvent(IWindow& window, Message& message);
    // Shows (and fills) or hides the window.
    virtual void Show(bool show);
    // "RegisterOptionsDlg": the window and its controls; a later window replaces them all.
    virtual void Register(IWindow* window);
    virtual bool IsVisible();
    // "ReloadOptions": every control from its settings; true.
    virtual bool Reload();
    // The settings from the controls, written to user.cfg; false only without a user folder.
    bool Apply();

    // The reactions' members.
    int LoadDefaults();
    int Cancel();
    int UpdateOverallVolume();
    int UpdateMusicVolume();
    int UpdateUnitsVolume();
    int UpdateEffectsVolume();

    // The handler installed on the controls: the dialog's OnEvent, 0 while there is none.
    static int EventCallback(IWindow& window, Message& message);

    // Slider positions 0 to 100 and attenuations -5000 to 0 (hundredths of a decibel); every position
    // comes back unchanged from the two.
    static int32_t VolumeFromSlider(int32_t position);
    static int32_t SliderFromVolume(int32_t volume);
    // The display's sizes with the running one added when missing, ascending by width, then height.
    static std::vector<Resolution> SortedResolutions(std::vector<Resolution> offered, Resolution current);

    const std::vector<Resolution>& GetResolutions() const { return resolutions; }
    IWindow* GetWindow() const { return window; }

    static constexpr const char* kRestartText =
        "Resolution and screen mode settings will take effect after game restart";
    static constexpr const char* kUserConfigFile = "user.cfg";

private:
    // A volume slider with its setting and the value the setting had at the last Reload or Apply.
    struct Volume {
        ISlider* slider = nullptr;
        Cfg::Var<int>* setting = nullptr;
        int32_t remembered = 0;
    };
    enum VolumeKind { kOverall, kMusic, kEffects, kUnits, kVolumeKinds };

    void FindControls();
    void InstallCallbacks();
    // The tab button of the page on show keeps its pressed look, the others their own.
    void HoldShownTab();
    void ReloadShadows();
    void ReloadResolutions();
    void ReloadVolumes();
    void ApplyShadows();
    void ApplyQuality();
    // Runs the click of a list's row as the player's pick would, so that its face shows it.
    void AnnounceSelection(IRadioGroup& list);
    void FitListHeight(IRadioGroup& list, int32_t rows);
    int UpdateVolume(VolumeKind kind);
    void ApplyMusicVolume();
    void PlaySample(const char* name, int32_t group);

    wkMessageBox* messageBox; // GameUI's; not owned
    IWindow* window = nullptr;
    IWindow* videoPage = nullptr;
    IWindow* audioPage = nullptr;
    IWindow* gamePage = nullptr;
    IWindow* videoTab = nullptr;
    IWindow* audioTab = nullptr;
    IWindow* gameTab = nullptr;
    IWindow* okButton = nullptr;
    IWindow* applyButton = nullptr;
    ISlider* gamma = nullptr;
    IWindow* resolutionFace = nullptr;
    IWindow* shadowsFace = nullptr;
    ICheckBox* fullscreen = nullptr;
    ICheckBox* bloom = nullptr;
    ICheckBox* bump = nullptr;
    ISlider* quality = nullptr;
    ICheckBox* ambientSounds = nullptr;
    ITextEdit* playerName = nullptr;
    ISlider* gameSpeed = nullptr;
    ISlider* scrollSpeed = nullptr;
    ICheckBox* tooltips = nullptr;
    ICheckBox* narrations = nullptr;
    IRadioGroup* resolutionsList = nullptr;
    IRadioGroup* shadowsList = nullptr;

    Cfg::Var<bool>* lightMapEnabled;
    Cfg::Var<bool>* shadowsEnabled;
    Cfg::Var<bool>* bumpEnabled;
    Cfg::Var<bool>* fullscreenSetting;
    Cfg::Var<unsigned>* width;
    Cfg::Var<unsigned>* height;
    Cfg::Var<bool>* globalDynamicShadows;
    Cfg::Var<unsigned>* detailLevel;
    Cfg::Var<unsigned>* textureQuality;
    Cfg::Var<bool>* skipHeavyEffects;
    Cfg::Var<float>* edgeScrollSpeed;
    Cfg::Var<std::string>* nickname;
    Cfg::Var<bool>* tooltipsEnabled;
    Cfg::Var<bool>* hintsEnabled;
    Volume volumes[kVolumeKinds];

    std::vector<Resolution> resolutions;
    std::vector<ShadowLevel> shadowLevels;
};

} // namespace WK_UI
