// The root of the program's interface. clMain builds exactly one during start-up and deletes it at
// shutdown. GameUI owns every screen object (the loading screen, the main-menu manager, the message box,
// the map selection dialogs and, per loaded map, the main in-game window), registers the catalogue of
// named reactions, takes the game side's events through a queue that it handles once per frame, and
// decides what a lost connection shows.
//
// The game side talks to it by message:
//
//     g_main->GetGameUI()->PostMessage(WK_UI::Message(WK_UI::kGameUnitSelected, -1, 0, 0, leaderId));
//
// Everything here runs on the main thread.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/UI/Message.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class kaUnitTemplate;
class wkIBaseUnit;
class wkIReactionRegistry;

namespace WK_UI {

class FaderWnd;
class GameOverWnd;
class HintBox;
class HouseOfWisdomWnd;
class Console;
class FindUnitWnd;
class FloatingTooltip;
class LoadingScreen;
class MainIngameWnd;
class LoadDlg;
class MapSelectDlg;
class ObjectivesWindow;
class Options;
class ScoreWindow;
class SaveDlg;
class StatisticsWindow;
class TutorialNavigatorWnd;
class UIHelp;
class wkClueScreen;
class wkMessageBox;
class wkSaveReplay;
class wkLoadReplay;
class wkOptionsDlg;

// The game events that GameUI handles (HandleMessage); the unit concerned travels in param4.
enum GameEventType : int32_t {
    kGameSelectionCleared = 19,
    kGameUnitSelected = 20,
    kGameUnitRemoved = 21,           // param3 the unit, param4 1 when it was static
    kGameBuildingUpgradeQueued = 22, // param3 the template, param4 the building
    kGameUnitChanged = 23,
    kGameAbilityCooldown = 25,         // param3: bits 0-15 progress in thousandths, 16-23 slot, 24-31 value
    kGameUnitEntered = 26,             // param3 the unit, param4 the building
    kGameUnitLeft = 27,                // param3 the unit, param4 the building
    kGameProductionDelayed = 28,       // param3 the production slot or -1
    kGameInsideUnitUpgradeQueued = 30, // param3 the template
    kGameProductionQueued = 31,        // param3 the queue entry's index
    kGameProductionStarted = 32,
    kGameProductionFinished = 33, // param3 minus the finished entry's key
};

class GameUI {
public:
    // One action slot: its window and the index of the upgrade it shows in the template's "upgrades"
    // list, -1 for none.
    struct ActionSlot {
        int32_t windowId;
        int32_t upgradeIndex;
        bool operator==(const ActionSlot&) const = default;
    };

    // The map selection dialogs by the kind of maps they list.
    enum MapSelectMode : int32_t {
        kMapSelectTutorial = 1,
        kMapSelectStoryline = 2,
        kMapSelectSinglePlayer = 3,
        kMapSelectMultiplayer = 4,
    };

    // Needs g_core: registers the reaction catalogue and sets the registry's state "menu".
    GameUI();
    virtual ~GameUI();
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    // Queues a game event for the next frame.
    virtual void PostMessage(const Message& message);
    // Handles the queue, oldest first; what is posted meanwhile is handled in the same walk.
    void ProcessMessages();
    // The game-event switch: 1 for the types it knows, 0 for every other.
    int HandleMessage(Message message);
    // Per frame, from the game view's drawing, right before the windows are drawn.
    void Update();
    // Builds the in-game windows for the local player's side after a map has loaded; always true.
    bool LoadInGameUI();
    void PreloadIcons(const std::string& group, int flag);
    // The network client has lost its connection: shows why in the way that fits the screen. False
    // tells clMain to end the program.
    bool HandleConnectionState();
    // The action lists are reaction names; see wkMessageBox::Show.
    void ShowMessageBox(const std::string& text, const std::string& okActions,
                        const std::string& cancelActions);
    // Shows or hides the control-group icon "MainInGame.Group<group>Icon" of the in-game window.
    void ShowGroupIcon(int group, bool visible);

    // The reaction catalogue, registered once at the end of construction.
    bool InstanceEventHandlers();

    // The action icon slots of the in-game window.
    bool AddActionSlot(int windowId);
    IWindow* GetSlotWindow(unsigned index);
    void SetDisplayedUnit(wkIBaseUnit* unit);
    int SelectInsideUnit(int unitId);
    int ShowBuildingUpgradesNProductions(IWindow& window, Message& message);
    void FillActionIcon(IWindow* slot, const ActionTooltip& text, int iconId, bool unitIcon);
    void ShowItemProductions(wkIBaseUnit* building);
    void HideActionSlotsFrom(unsigned first);
    void HideProductionSlotsFrom(unsigned first);
    void FillUpgradeSlot(kaUnitTemplate* unitTemplate, unsigned upgrade, unsigned slot);
    void MarkKeepClickIcon(IWindow* slot);
    void UpdateAcquireCostTooltip(wkIBaseUnit* unit);

    // The screen objects; null where none exists (the in-game window before the first map).
    MainIngameWnd* GetMainWindow() const { return mainWindow.get(); }
    FloatingTooltip* GetFloatingTooltip() const { return floatingTooltip.get(); }
    FindUnitWnd* GetFindUnitWnd() const { return findUnitWnd.get(); }
    LoadingScreen* GetLoadingScreen() const { return loadingScreen.get(); }
    Options* GetOptions() const { return mainMenu.get(); }
    wkMessageBox* GetMessageBox() const { return messageBox.get(); }
    Console* GetConsole() const { return console.get(); }
    wkOptionsDlg* GetOptionsDlg() const { return optionsDlg.get(); }
    ScoreWindow* GetScoreWindow() const { return scoreWindow.get(); }
    MapSelectDlg* GetMapSelectDlg(int32_t mode) const;
    LoadDlg* GetLoadDlg() const { return loadDlg.get(); }
    SaveDlg* GetSaveDlg() const { return saveDlg.get(); }
    // The mission windows. The hint box, the tutorial navigator, the help highlights and the fader are
    // made anew at every map load and null before the first; the others live as long as GameUI.
    HintBox* GetHintBox() const { return hintBox.get(); }
    ObjectivesWindow* GetObjectivesWindow() const { return objectivesWindow.get(); }
    HouseOfWisdomWnd* GetHouseOfWisdom() const { return houseOfWisdom.get(); }
    UIHelp* GetHelp() const { return help.get(); }
    GameOverWnd* GetGameOverWindow() const { return gameOverWindow.get(); }
    wkClueScreen* GetClueScreen() const { return clueScreen.get(); }
    TutorialNavigatorWnd* GetTutorialNavigator() const { return tutorialNavigator.get(); }
    StatisticsWindow* GetStatisticsWindow() const { return statisticsWindow.get(); }
    FaderWnd* GetFader() const { return fader.get(); }
    wkSaveReplay* GetSaveReplayDlg() const { return saveReplayDlg.get(); }
    wkLoadReplay* GetLoadReplayDlg() const { return loadReplayDlg.get(); }

    // The unit picked among those inside the shown building; -1 when none.
    int32_t selectedInsideUnitId = -1;
    // The item slot that "UseScroll" chose for the next map click.
    int32_t pendingItemSlot = -1;
    kaArray<ActionSlot> actionSlots;
    // The move/acquire slot's window; kNoSlotWindow while none registered.
    int32_t moveAcquireSlotId = kNoSlotWindow;
    kaArray<int32_t> abilitySlotIds;
    kaArray<int32_t> productionSlotIds;
    // The ability slot that "UseSpecialAbility" chose for the next map click.
    int32_t pendingAbilitySlot = -1;
    // Until the first production slot registers, which also becomes the last action slot. GameUI lives
    // as long as the program, so this happens once a run, not once a game.
    bool firstProductionSlot = true;

    static constexpr int32_t kNoSlotWindow = -1;

private:
    void RegisterOwnDelegates(wkIReactionRegistry& registry);
    void HandleUnitSelected(const Message& message);
    void HandleUnitChanged(const Message& message);
    void HandleBuildingUpgradeQueued(const Message& message);
    void HandleProductionQueued(const Message& message);
    void HandleAbilityCooldown(const Message& message);
    void HandleProductionDelayed(const Message& message);
    void HandleInsideUnitUpgradeQueued(const Message& message);
    void HandleProductionFinished(const Message& message);
    // The shown unit of the in-game window; -1 when none.
    int32_t ShownUnitId() const;
    // The unit that production and upgrade messages must concern: the picked inside unit, else the shown.
    bool ConcernsSelectedUnit(int32_t unitId) const;
    int32_t Fire(const std::string& reaction, const Message& message);
    // The mission windows (GameUIMission.cpp): made with GameUI, the per-map ones replaced at every map
    // load, and their per-frame steps.
    void CreateMissionWindows();
    void ReplacePerMapMissionWindows();
    void UpdateMissionWindows();

    std::unique_ptr<MainIngameWnd> mainWindow;
    std::unique_ptr<FloatingTooltip> floatingTooltip;
    std::unique_ptr<LoadingScreen> loadingScreen;
    std::unique_ptr<ScoreWindow> scoreWindow;
    std::unique_ptr<Options> mainMenu;
    std::unique_ptr<FindUnitWnd> findUnitWnd;
    std::unique_ptr<LoadDlg> loadDlg;
    std::unique_ptr<SaveDlg> saveDlg;
    std::list<Message> messageQueue;
    std::unique_ptr<wkMessageBox> messageBox;
    std::map<int32_t, std::unique_ptr<MapSelectDlg>> mapSelectDlgs;
    std::unique_ptr<HintBox> hintBox;
    std::unique_ptr<ObjectivesWindow> objectivesWindow;
    std::unique_ptr<HouseOfWisdomWnd> houseOfWisdom;
    std::unique_ptr<UIHelp> help;
    std::unique_ptr<GameOverWnd> gameOverWindow;
    std::unique_ptr<wkClueScreen> clueScreen;
    std::unique_ptr<TutorialNavigatorWnd> tutorialNavigator;
    std::unique_ptr<StatisticsWindow> statisticsWindow;
    std::unique_ptr<FaderWnd> fader;
    std::unique_ptr<Console> console;
    std::unique_ptr<wkOptionsDlg> optionsDlg;
    std::unique_ptr<wkSaveReplay> saveReplayDlg;
    std::unique_ptr<wkLoadReplay> loadReplayDlg;
};

} // namespace WK_UI
