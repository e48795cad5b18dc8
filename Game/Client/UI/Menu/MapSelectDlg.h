// The map selection dialog: a list of the maps of one kind (tutorial, storyline, single-player or
// multiplayer), the name and description of the picked one, and the start of a single-player game.
// GameUI makes one per kind; each registers its reactions under the kind's name, so one layout may hold
// a list of every kind:
//
//     <list name="MapsListBox" onLoad="RegisterSelectDlg.Singleplayer;ReloadMaps.Singleplayer"
//           onChange="MapSelectionChanged.Singleplayer"/>
//     <button name="Start" onClick="MapSelectionStartGame.Singleplayer"/>
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Catalogues/kaMapInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace WK_UI {

class MapSelectDlg {
public:
    // `mode` is a kaMapKind, 1 to 4. Registers "MapSelectionChanged.<kind>",
    // "MapSelectionStartGame.<kind>", "ReloadMaps.<kind>" and "RegisterSelectDlg.<kind>". Needs g_core.
    explicit MapSelectDlg(int mode);
    MapSelectDlg(const MapSelectDlg&) = delete;
    MapSelectDlg& operator=(const MapSelectDlg&) = delete;

    // The handlers of the four reactions; each returns 1.
    int Register(IWindow& window, Message& message);
    int ReloadMaps(IWindow& window, Message& message);
    int SelectionChanged(IWindow& window, Message& message);
    int StartGame(IWindow& window, Message& message);

    // The picked map; a selection out of range counts as the first row, an empty list gives the default
    // map, whose file is empty.
    const kaMapInfo& GetSelectedMap() const;
    // The picked map's file; without a valid pick the entry mission of the tutorial (mode 1) or of the
    // storyline.
    std::string GetSelectedMapFile() const;

    int GetMode() const { return mode; }
    const std::vector<kaMapInfo>& GetMaps() const { return maps; }
    // The kind's name in the reaction names: "Tutorial", "Storyline", "Singleplayer", "Multiplayer".
    static const char* ModeName(int mode);

private:
    std::string RowText(uint32_t index) const;
    bool HasValidSelection() const;

    IWindow* dialogWindow = nullptr; // the layout's; not owned
    IRadioGroup* mapsList = nullptr;
    IWindow* mapName = nullptr;
    IWindow* mapDescription = nullptr;
    int mode;
    std::vector<kaMapInfo> maps;
    kaMapInfo defaultMap{}; // every text empty, kind and icon 0
};

} // namespace WK_UI
