/*
 * Fills a list widget with the maps of one kind, shows the text of the picked one and starts a
 * game from it. The layout drives it through four reactions: Register finds the widgets,
 * ReloadMaps fills the list, SelectionChanged updates the texts and StartGame hands a map file to
 * the session. Register has to run first, since the others reach the widgets through the pointers
 * it stores. Row numbers in the widget are indices into the stored map list, so the two must be
 * refilled together.
 */
#include "Game/Client/UI/Menu/MapSelectDlg.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

constexpr const char* kTutorialScreen = "LoadingScreens/tutorial.xml";
constexpr const char* kStorylineScreen = "LoadingScreens/storyline.xml";

const kaMissionsFlowManager* MissionsFlow() {
    return g_main ? g_main->GetMissionsFlow() : nullptr;
}

// Every kind but the tutorial gets the storyline's entry mission; without a missions flow the
// result is empty.
std::string EntryMission(int mode) {
    const kaMissionsFlowManager* flow = MissionsFlow();
    if (!flow)
        return {};
    return mode == MapKindTutorial ? flow->GetTutorialEntry() : flow->GetStorylineEntry();
}

template <typename Handler>
void RegisterHandler(MapSelectDlg* dialog, const char* base, int mode, Handler handler) {
    // Joins the base and the kind with a dot, so "ReloadMaps" for the single-player kind becomes
    // "ReloadMaps.Singleplayer". The suffix keeps the dialogs of different kinds from answering
    // each other's reactions.
    const std::string name = (boost::format("%1%.%2%") % base % MapSelectDlg::ModeName(mode)).str();
    g_core->GetReactionRegistry()->Register(new StdHandlerDelegate<MapSelectDlg>(name, dialog, handler));
}

} // namespace

const char* MapSelectDlg::ModeName(int mode) {
    switch (mode) {
    case MapKindTutorial:
        return "Tutorial";
    case MapKindStoryline:
        return "Storyline";
    case MapKindSinglePlayer:
        return "Singleplayer";
    case MapKindMultiplayer:
        return "Multiplayer";
    default:
        return "";
    }
}

MapSelectDlg::MapSelectDlg(int mode) : mode(mode) {
    RegisterHandler(this, "MapSelectionChanged", mode, &MapSelectDlg::SelectionChanged);
    RegisterHandler(this, "MapSelectionStartGame", mode, &MapSelectDlg::StartGame);
    RegisterHandler(this, "ReloadMaps", mode, &MapSelectDlg::ReloadMaps);
    RegisterHandler(this, "RegisterSelectDlg", mode, &MapSelectDlg::Register);
}

int MapSelectDlg::Register(IWindow& window, Message&) {
    // The pointers are borrowed from the layout and stay null for children it lacks. A later call
    // replaces them all.
    dialogWindow = &window;
    mapsList = dynamic_cast<IRadioGroup*>(window.FindChild("MapsListBox"));
    mapName = window.FindChild("MapName");
    mapDescription = window.FindChild("MapDescription");
    return 1;
}

// The index must be within the map list; it is not checked here. A first map called "Hills" reads
// "1. Hills" in the tutorial and storyline lists, "Hills (4)" in the multiplayer list if it has
// four player starts, and plain "Hills" otherwise.
std::string MapSelectDlg::RowText(uint32_t index) const {
    const kaMapInfo& map = maps[index];
    switch (mode) {
    case MapKindTutorial:
    case MapKindStoryline:
        return (boost::format("%1%. %2%") % (index + 1) % map.name).str();
    case MapKindMultiplayer:
        return (boost::format("%1% (%2%)") % map.name % map.players.size()).str();
    default:
        return (boost::format("%1%") % map.name).str();
    }
}

int MapSelectDlg::ReloadMaps(IWindow& window, Message& message) {
    // Emptied first, so that without a missions flow the list ends up empty instead of keeping the
    // old maps.
    maps.clear();
    if (const kaMissionsFlowManager* flow = MissionsFlow())
        flow->BuildMapList(mode, maps);
    if (!mapsList)
        return 1;
    const auto count = static_cast<uint32_t>(maps.size());
    for (uint32_t i = 0; i < count; ++i)
        mapsList->SetRow(static_cast<int32_t>(i), i == 0 ? -1 : static_cast<int32_t>(i), RowText(i));
    // Setting the count after the rows drops those left over from a longer list. The selection is
    // cleared too, since the same row may now stand for another map.
    mapsList->SetRowCount(static_cast<int32_t>(count));
    mapsList->SetSelection(-1);
    // The texts are emptied here because SelectionChanged leaves them untouched when nothing valid
    // is selected, which is the state just set.
    if (mapName)
        mapName->SetText("");
    if (mapDescription)
        mapDescription->SetText("");
    return SelectionChanged(window, message);
}

bool MapSelectDlg::HasValidSelection() const {
    if (!mapsList)
        return false;
    const int32_t selection = mapsList->GetSelection();
    // With three maps, 0 to 2 are valid, while -1 (no pick) and 3 are not.
    return selection >= 0 && static_cast<size_t>(selection) < maps.size();
}

int MapSelectDlg::SelectionChanged(IWindow&, Message&) {
    if (!HasValidSelection())
        return 1;
    const kaMapInfo& map = maps[static_cast<size_t>(mapsList->GetSelection())];
    if (mapName)
        mapName->SetText(map.name);
    if (mapDescription)
        mapDescription->SetText(map.description);
    return 1;
}

// The reference points into the stored list or at the default map, so one into the list must not
// be kept across ReloadMaps. Without a valid pick this gives the first row, whereas
// GetSelectedMapFile gives the entry mission; the two can then name different maps.
const kaMapInfo& MapSelectDlg::GetSelectedMap() const {
    if (!mapsList || maps.empty())
        return defaultMap;
    return HasValidSelection() ? maps[static_cast<size_t>(mapsList->GetSelection())] : maps.front();
}

std::string MapSelectDlg::GetSelectedMapFile() const {
    if (HasValidSelection())
        return maps[static_cast<size_t>(mapsList->GetSelection())].file;
    return EntryMission(mode);
}

int MapSelectDlg::StartGame(IWindow&, Message&) {
    const bool tutorial = mode == MapKindTutorial;
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (LoadingScreen* screen = ui ? ui->GetLoadingScreen() : nullptr)
        screen->SetLayout(tutorial ? kTutorialScreen : kStorylineScreen);
    // The tutorial and storyline lists start the picked map, or their entry mission without a pick; the
    // single-player and multiplayer lists always start the storyline's entry mission.
    const bool picked = mode == MapKindTutorial || mode == MapKindStoryline;
    const std::string file = picked ? GetSelectedMapFile() : EntryMission(MapKindStoryline);
    // The file goes to the session before the start, because the StartGame call below is not given
    // it.
    if (clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr)
        session->SetMapFileName(file);
    if (g_main)
        g_main->StartGame(false, clMain::GameSinglePlayer, "");
    return 1;
}

} // namespace WK_UI
