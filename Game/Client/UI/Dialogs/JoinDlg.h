// The list of multiplayer games that can be joined, on the local network or on the Internet. While the
// dialog is on screen the layout polls "Join.ServerSelected", which also keeps the list fresh: a new
// query every 20 s, the rows redrawn every 2.2 s, the selection kept on the same game by its address.
//
//     <list name="Join.ServersList" .../>
//     <button name="JoinButton" enableIf="Join.ServerSelected" onClick="StartNetworkClient"/>
//
// The join itself ("StartNetworkClient") takes the selected address from GetSelectedServer and the
// password and player name from the edits. Main thread only.
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Net/clNetGameQuery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace WK_UI {

class JoinDlg {
public:
    // Game types, as the rows of the game types list.
    static constexpr int kInternet = 0;
    static constexpr int kLocalNetwork = 1;
    // Program clock milliseconds.
    static constexpr uint32_t kQueryPeriodMs = 20000;
    static constexpr uint32_t kRefreshPeriodMs = 2222;

    // Registers the dialog's reactions. Needs g_core.
    JoinDlg();
    JoinDlg(const JoinDlg&) = delete;
    JoinDlg& operator=(const JoinDlg&) = delete;

    int Register(IWindow& window, Message& message);
    // 0 without a servers list or when it has no child windows.
    int RefreshServersList();
    int SetGameType();
    int InitNetworkQuery();
    int Reset();
    // 1 when the selected game has room; also runs the periodic query and refresh.
    int ServerSelected();

    // The selected game's address ("a.b.c.d:port"), empty when none.
    const std::string& GetSelectedServer();
    // Cuts the address at its first colon.
    static void StripPort(std::string& address);

    ITextEdit* GetPasswordEdit() const { return passwordEdit; }
    ITextEdit* GetPlayerNameEdit() const { return playerNameEdit; }
    const std::string& GetEmptyPassword() const { return emptyPassword; }
    // The password edit's text, else none; the player name edit's text, else the configured nickname.
    std::string GetPassword() const;
    std::string GetPlayerName() const;
    int GetGameType() const { return gameType; }
    const std::vector<std::unique_ptr<clNetGameServerInfo>>& GetServers() const { return servers; }

    // Shown for a game that gives no name or no map.
    static constexpr const char* kNoName = "(NO NAME)";
    static constexpr const char* kNoMap = "(NO MAP)";

private:
    bool SelectionIsWithinServers() const;
    void ClearRows();
    void FillRow(int32_t index, const clNetGameServerInfo& server);
    void KeepScrollPosition(const Rect& oldArea, bool hadArea);
    static uint32_t Now();

    std::vector<std::unique_ptr<clNetGameServerInfo>> servers;
    IRadioGroup* serversList = nullptr;
    IRadioGroup* gameTypesList = nullptr;
    ITextEdit* passwordEdit = nullptr;
    ITextEdit* playerNameEdit = nullptr;
    ISlider* scrollBar = nullptr;
    std::string selectedAddress;
    int gameType = kLocalNetwork;
    uint32_t lastQuery = 0;
    uint32_t lastRefresh = 0;
    const std::string emptyPassword;
};

} // namespace WK_UI
