// The multiplayer lobby: the players who have joined, their sides and ready marks, a chat, and the map of
// the game with its name, description and picture. Between an accepted join and the level's start it is
// the program's whole picture of the game: the network client and the session feed it players, chat lines
// and the map; it sends the local player's side and ready choices, chat lines and, on the host, the start
// request back through them.
//
//     lobby.UpdatePlayer(2, "Ana", true, false);     // a lobby player packet
//     lobby.AppendChatLine("Ana", "ready?");
//
// The main-menu manager loads the window once and shows it with the menu. Main thread only.
#pragma once

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Catalogues/kaMapInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace WK_UI {

class Lobby {
public:
    struct Player {
        std::string name;
        uint8_t good;
        uint8_t ready;
    };

    static constexpr const char* kLayout = "lobby.xml";
    // Chat channel of a line to everybody.
    static constexpr uint8_t kChannelEverybody = 2;

    // Registers the lobby's reactions. Needs g_core.
    Lobby();
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // Loads the window; false when the layout does not load.
    bool LoadLayout();
    // Forgets the players, the chat and a start request; the map and the hosting flag stay.
    void Clear();
    // The player is out of the lobby, back from its game: the rows are emptied and the panel hidden.
    void Leave();
    // Slot 0 is the population and never listed. Returns false.
    bool UpdatePlayer(uint8_t id, const char* name, bool good, bool ready);
    void RemovePlayer(uint8_t id);
    void AppendChatLine(const std::string& sender, const std::string& text);
    // The map of the multiplayer list with that file, ignoring case; an unknown file keeps the old map.
    void SetMap(const std::string& mapFile);
    // The number of the map's player starts of that side (1 good, 2 evil, 3 either).
    int CountMapStartsOfSide(uint8_t side) const;

    // Reactions.
    int SendChatMessage(IWindow& window, Message& message);
    int RequestSideChange(IWindow& window, Message& message);
    int RequestReadyChange(IWindow& window, Message& message);
    int ShowMapInfo();
    int Reset();
    int StartGame();

    IWindow* GetWindow() const { return window.get(); }
    const std::shared_ptr<IWindow>& GetWindowHolder() const { return window; }
    bool IsShown() const { return shown; }
    void SetShown(bool value) { shown = value; }
    bool IsHosting() const { return hosting; }
    void SetHosting(bool value) { hosting = value; }
    bool IsStartRequested() const { return startRequested; }
    const std::map<uint8_t, Player>& GetPlayers() const { return players; }
    const kaMapInfo& GetMap() const { return map; }
    ICheckBox* GetReadyBox() const { return readyBox; }
    IRadioGroup* GetSidesList() const { return sidesList; }

private:
    void RebuildPlayerRows();
    void FillRow(IWindow& row, uint8_t id, const Player& player, int32_t index);
    static uint32_t NameColour(uint8_t id);

    std::shared_ptr<IWindow> window;
    bool shown = false;
    bool hosting = false;
    bool startRequested = false;
    IWindow* chat = nullptr;
    ITextEdit* chatInput = nullptr;
    IRadioGroup* playersList = nullptr;
    IWindow* mapImage = nullptr;
    IWindow* mapName = nullptr;
    IWindow* mapDescription = nullptr;
    ICheckBox* readyBox = nullptr;
    IRadioGroup* sidesList = nullptr;
    std::map<uint8_t, Player> players;
    kaMapInfo map{};
};

} // namespace WK_UI
