// The dialog in which the player sets up a multiplayer game to host: Internet or local network, the map
// (from the multiplayer map list), the number of players, the time and points limits, heroes, the game's
// name and password and the player's own name. The layout's controls fire its reactions; the hosting
// start reads the chosen values through the getters:
//
//     <list name="CreateGame.TimeLimitsList" onChange="CreateGame.TimeLimitSelected"/>
//     <button name="CreateButton" enableIf="Create.GameIsOK" onClick="StartMultiPlayer"/>
//
// The choices stay between visits of the dialog; "CreateGame.Reset" forgets the map and the password. The
// dialog never offers a game without both a time limit and a points limit. Main thread only.
#pragma once

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Catalogues/kaMapInfo.h"

#include <string>
#include <vector>

namespace WK_UI {

class CreateGameDlg {
public:
    struct Choice {
        int value;
        std::string text;
    };

    // The registry key and value under which the last game name is kept.
    static constexpr const char* kRegistryKey = "SOFTWARE\\Quillmoor\\Sablecrest\\";
    static constexpr const char* kGameNameValue = "MultiplayerGameName";

    // Registers the dialog's reactions. Needs g_core.
    CreateGameDlg();
    CreateGameDlg(const CreateGameDlg&) = delete;
    CreateGameDlg& operator=(const CreateGameDlg&) = delete;

    int Register(IWindow& window, Message& message);
    int SetLanGameType();
    int SetInetGameType();
    int MapSelected();
    int TimeLimitSelected();
    int PointsLimitSelected();
    int PlayersCountSelected();
    int Reset();
    // Conditions: 1 or 0.
    int GameIsOK();
    int IsMapSelected();
    // Enables the create button when the message's third parameter is not 0.
    int ValidateGameName(IWindow& window, Message& message);

    // The game name edit's text, which is also stored in the registry for the next run.
    std::string GetGameName();
    std::string GetPassword() const;
    // The player name edit's text, else the configured nickname.
    std::string GetPlayerName() const;
    // The value of the selected entry; the last entry's for a selection outside the list; 1 for an empty
    // list. Time in minutes, 0 for none; points 0 for none.
    int GetPlayersCount() const;
    int GetTimeLimit() const;
    int GetPointsLimit() const;
    bool GetHeroes() const;

    bool IsLocalNetworkGame() const { return localNetworkGame; }
    const kaMapInfo& GetChosenMap() const { return chosenMap; }
    const std::vector<Choice>& GetPlayerCounts() const { return playerCounts; }
    IRadioGroup* GetGameTypesList() const { return gameTypesList; }
    IRadioGroup* GetPlayersCountsList() const { return playersCountsList; }
    IRadioGroup* GetTimeLimitsList() const { return timeLimitsList; }
    IRadioGroup* GetPointsLimitsList() const { return pointsLimitsList; }
    ITextEdit* GetGameNameEdit() const { return gameNameEdit; }
    ITextEdit* GetPasswordEdit() const { return passwordEdit; }
    ITextEdit* GetPlayerNameEdit() const { return playerNameEdit; }
    IWindow* GetCreateButton() const { return createButton; }
    ICheckBox* GetHeroesBox() const { return heroesBox; }

private:
    bool HasMultiplayerMapList() const;
    void FillList(IRadioGroup* list, const std::vector<Choice>& choices, int selection) const;
    static int ReadIndex(const IRadioGroup* list, const std::vector<Choice>& choices);
    static int ValueAt(const std::vector<Choice>& choices, int index);
    static void ShowChoice(IWindow* label, const std::vector<Choice>& choices, int index);
    void EnableCreateButton(bool enable);

    std::vector<Choice> timeLimits;
    std::vector<Choice> pointsLimits;
    std::vector<Choice> playerCounts;
    IRadioGroup* gameTypesList = nullptr;
    IRadioGroup* playersCountsList = nullptr;
    IRadioGroup* timeLimitsList = nullptr;
    IRadioGroup* pointsLimitsList = nullptr;
    ITextEdit* gameNameEdit = nullptr;
    ITextEdit* passwordEdit = nullptr;
    ITextEdit* playerNameEdit = nullptr;
    IWindow* playersCountLabel = nullptr;
    IWindow* timeLimitLabel = nullptr;
    IWindow* pointsLimitLabel = nullptr;
    IWindow* createButton = nullptr;
    ICheckBox* heroesBox = nullptr;
    bool localNetworkGame = true;
    int playersIndex = -1;
    int timeIndex = 1;
    int pointsIndex = 4;
    kaMapInfo chosenMap{};
};

// The configured player nickname, "Player" before anyone chose one.
std::string ConfiguredNickname();

} // namespace WK_UI
