// The catalogue of named reactions that GameUI registers once, before any layout loads.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/CommandBarReactions.h"
#include "Game/Client/UI/Core/FindUnitReactions.h"
#include "Game/Client/UI/Core/GameFlowReactions.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/HudReactions.h"
#include "Game/Client/UI/Core/MultiplayerReactions.h"
#include "Game/Client/UI/Core/SlotRegistrationReactions.h"
#include "Game/Client/UI/Dialogs/ReplayDialogReactions.h"
#include "Game/Client/UI/Dialogs/SaveLoadReactions.h"
#include "Game/Client/UI/Mission/MissionReactions.h"
#include "Stockpile/Log.h"

namespace WK_UI {

namespace {

// The registry's interface state while the menus run.
const std::string kMenuState = "menu";

// Gives each reaction type a plain function without parameters, so that different classes fit into
// one table of equal function pointers. A type listed there must have a default constructor and
// convert to IEventReaction; a new reaction needs its include and one line in the table.
template <typename Reaction>
IEventReaction* Make() {
    // The bare pointer goes straight into Register in InstanceEventHandlers; nothing on this side
    // keeps or deletes it.
    return new Reaction();
}

// In registration order.
constexpr IEventReaction* (*kCatalogue[])() = {
    Make<clCheatMoney>,
    Make<clCheatFood>,
    Make<clCheatSpirit>,
    Make<clCheatCap>,
    Make<clRegisterFindUnitWnd>,
    Make<clInitUnitTypesSlots>,
    Make<clRegisterLoadDlg>,
    Make<clRegisterSaveDlg>,
    Make<clHideLoadDlg>,
    Make<clFillUnitSelect>,
    Make<clFindUnitSelectionChanged>,
    Make<clRegisterToolTip>,
    Make<clUnitFocusCamera>,
    Make<clGroupIconClick>,
    Make<clGroupIconDblClick>,
    Make<clSelectUnitInside>,
    Make<clRegisterInventorySlot>,
    Make<clRegisterScrollSlot>,
    Make<clRegisterAbilitySlot>,
    Make<clRefreshSelectedUnitInfo>,
    Make<clRegisterMoveAquireSlot>,
    Make<clRegisterProductionSlot>,
    Make<clInsideUnitsSpirit>,
    Make<clRegisterStatisticsWindow>,
    Make<clFindUnit>,
    Make<clFindShowUnitStory>,
    Make<clHighlightTypeSelection>,
    Make<clRegisterHintBox>,
    Make<clHideHintBox>,
    Make<clReplayHintAudio>,
    Make<clHideHintBoxAlt>,
    Make<clRegisterTutorialHintBox>,
    Make<clRegisterObjectives>,
    Make<clHideObjectives>,
    Make<clShowObjectiveDetails>,
    Make<clRegisterUIHelp>,
    Make<clRegisterGameOverWnd>,
    Make<clRegisterTutorialNavigatorWnd>,
    Make<clTutorialNavigatorNext>,
    Make<clTutorialNavigatorClose>,
    Make<clTutorialNavigatorReload>,
    Make<clTutorialNavigatorNextConfirmed>,
    Make<clTutorialNavigatorCloseConfirmed>,
    Make<clTutorialNavigatorReloadConfirmed>,
    Make<clConfirmReturn2MainMenu>,
    Make<clClueNext>,
    Make<clCluePlay>,
    Make<clCluePause>,
    Make<clClueRewind>,
    Make<clClueFastForward>,
    Make<clGameOverNext>,
    Make<clGameOverReplay>,
    Make<clGameOverMenu>,
    Make<clGameOverShowSummary>,
    Make<clHideMe>,
    Make<clHideParent>,
    Make<clUseScroll>,
    Make<clShowUnitsStory>,
    Make<clShowInGameMenu>,
    Make<clRestoreDefaultIcon>,
    Make<clRegisterOptionsDlg>,
    Make<clReloadOptions>,
    Make<clUnitActionsIcons>,
    Make<clUnitMove>,
    Make<clUnitAttack>,
    Make<clUnitPatrol>,
    Make<clUnitStop>,
    Make<clUnitAutoAbilities>,
    Make<clUnitAggressive>,
    Make<clUnitSpecialAbility>,
    Make<clUnitFollow>,
    Make<clUnitLeave>,
    Make<clUnitLeaveAll>,
    Make<clLeaveQuickly>,
    Make<clUnitSpecialAbilities>,
    Make<clUnitUseItem>,
    Make<clItemIsReady>,
    Make<clBuildingUpgrade>,
    Make<clBuildingAbandon>,
    Make<clUnitCancelAction>,
    Make<clCancelUpgradeOrProduce>,
    Make<clUnitIsScroll>,
    Make<clBuildingRepair>,
    Make<clBuildingNeedRepair>,
    Make<clBuildingProduce>,
    Make<clItemProduceDelayed>,
    Make<clUnitBackMenu>,
    Make<clBuildingMayAcquire>,
    Make<clBuildingIsMine>,
    Make<clBuildingCanAbandon>,
    Make<clBuildingCanAcquire>,
    Make<clExitGame>,
    Make<clCheckForPatch>,
    Make<clStartFadeTransition>,
    Make<clCaptureCurrentWindows>,
    Make<clLoadNStartSinglePlayer>,
    Make<clLoadNStartTutorial>,
    Make<clLoadNStartMultiPlayer>,
    Make<clStartNetworkClient>,
    Make<clDropdown>,
    Make<clLobbyIsEverybodyReady>,
    Make<clDisconnect>,
    Make<clLoadSavedGame>,
    Make<clConfirmLoadingSave>,
    Make<clValidSaveFileNameInput>,
    Make<clSaveGame>,
    Make<clDoSaveGame>,
    Make<clDeleteSave>,
    Make<clDoDeleteSave>,
    Make<clSetRally>,
    Make<clResetRally>,
    Make<clGameOverSaveReplay>,
    Make<clRegisterSaveReplayDlg>,
    Make<clReplayLoadDeleteConfirmed>,
    Make<clReplaySaveDeleteConfirmed>,
    Make<clReplaySaveConfirmed>,
};

} // namespace

// Walks the table, makes one object per entry and hands it to the registry, then sets the
// interface state and preloads icons. GameUI finds reactions by a text name, such as
// "ItemProduceDelayed", and not by class, so a lookup made before this has run cannot rely on
// them. The method has a single path and returns true at its end.
bool GameUI::InstanceEventHandlers() {
    // Both g_core and its registry must exist by now, as the pointer is dereferenced without a
    // test.
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    SC_LOG(app, Info) << "Instancing event handlers";
    // The objects come into being here and not at program load: the table holds just function
    // addresses, which need no reaction's constructor to run beforehand. A second call would make
    // and register a second set of objects, so one run is the rule.
    for (auto make : kCatalogue)
        registry.Register(make());
    SC_LOG(app, Info) << "Loading States";
    // The state is set after the loop, when the whole catalogue is registered, so whatever the
    // menu state brings into play can already find its reactions.
    registry.SetState(kMenuState);
    PreloadIcons("common", 0);
    return true;
}

} // namespace WK_UI
