/*
 * Connects the layout's controls to the connection manager's game query. Register finds the
 * controls, and the methods that use one test it for null first or rely on their caller's test.
 * SetGameType and InitNetworkQuery choose the network that is searched. ServerSelected is the
 * clock of the dialog: its polling sends new queries and calls RefreshServersList, which copies
 * the query's results into servers and redraws the rows. Row i shows servers[i], so the list's
 * selection serves directly as an index into servers.
 */
#include "Game/Client/UI/Dialogs/JoinDlg.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Dialogs/CreateGameDlg.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

// The row's children: the map, the players, the ping.
constexpr uint32_t kMapChild = 0;
constexpr uint32_t kPlayersChild = 1;
constexpr uint32_t kPingChild = 2;

// Null until the main object exists; the callers test for it, so the dialog can be used without a
// network.
clConnectionManager* Connections() {
    return g_main ? g_main->GetConnectionManager() : nullptr;
}

clNetGameQuery* Query() {
    clConnectionManager* connections = Connections();
    return connections ? &connections->GetNetGameQuery() : nullptr;
}

template <typename Handler>
void RegisterNoparams(JoinDlg* dialog, const char* name, Handler handler) {
    g_core->GetReactionRegistry()->Register(new NoparamsHandlerDelegate<JoinDlg>(name, dialog, handler));
}

// The index is checked before GetChild, so a row layout with fewer children simply goes without
// that column.
void SetChildText(IWindow& row, uint32_t index, const std::string& text) {
    if (IWindow* child = index < row.GetChildCount() ? row.GetChild(index) : nullptr)
        child->SetText(text);
}

} // namespace

// Register alone needs the window and the message; the other handlers take no parameters and go
// through RegisterNoparams.
JoinDlg::JoinDlg() {
    g_core->GetReactionRegistry()->Register(
        new StdHandlerDelegate<JoinDlg>("Join.Register", this, &JoinDlg::Register));
    RegisterNoparams(this, "Join.RefreshServersList", &JoinDlg::RefreshServersList);
    RegisterNoparams(this, "Join.SetGameType", &JoinDlg::SetGameType);
    RegisterNoparams(this, "Join.InitNetworkQuery", &JoinDlg::InitNetworkQuery);
    RegisterNoparams(this, "Join.Reset", &JoinDlg::Reset);
    RegisterNoparams(this, "Join.ServerSelected", &JoinDlg::ServerSelected);
}

int JoinDlg::Register(IWindow& window, Message&) {
    // A dynamic_cast gives null both for a child that is missing and for one of another kind, so a
    // layout may leave controls out.
    serversList = dynamic_cast<IRadioGroup*>(window.FindChild("Join.ServersList"));
    gameTypesList = dynamic_cast<IRadioGroup*>(window.FindChild("Join.GameTypesList"));
    passwordEdit = dynamic_cast<ITextEdit*>(window.FindChild("Join.Password"));
    playerNameEdit = dynamic_cast<ITextEdit*>(window.FindChild("Join.PlayerName"));
    scrollBar = dynamic_cast<ISlider*>(window.FindChild("Join.ServersList.Scrollbar"));
    // The game type outlives the layout, so the new list is set to the remembered type.
    if (gameTypesList)
        gameTypesList->SetSelection(gameType);
    return 1;
}

// Drops the selection together with the rows. The entries of servers stay until the next refresh,
// but with the selection at -1 none of them counts as selected.
void JoinDlg::ClearRows() {
    if (!serversList)
        return;
    serversList->SetSelection(-1);
    serversList->SetRowCount(0);
}

int JoinDlg::Reset() {
    ClearRows();
    if (passwordEdit)
        passwordEdit->SetText("");
    if (playerNameEdit)
        playerNameEdit->SetText(ConfiguredNickname());
    return 1;
}

int JoinDlg::SetGameType() {
    // Without a game types list the choice falls back to the local network.
    const int chosen = gameTypesList ? gameTypesList->GetSelection() : kLocalNetwork;
    if (chosen == gameType)
        return 1;
    // InitNetworkQuery reads gameType, so the new type must be stored before the call.
    gameType = chosen;
    InitNetworkQuery();
    ClearRows();
    return 1;
}

int JoinDlg::InitNetworkQuery() {
    clConnectionManager* connections = Connections();
    if (!connections)
        return 1;
    // A join needs no listener of its own; the call also lets the last game's objects go.
    connections->CreateNetworkTransports(svrTcpServerConnection::Reach::LoopbackOnly);
    clNetGameQuery& query = connections->GetNetGameQuery();
    query.Start();
    const bool internet = gameType == kInternet;
    // The browser is made anew only when the kind of network changes; a further call for the same
    // kind keeps the present one.
    if (query.IsInternet() != internet) {
        query.SetInternet(internet);
        query.RecreateBrowser();
    }
    query.SetInternet(internet);
    return 1;
}

// The program clock: the menu's accumulated frame time.
uint32_t JoinDlg::Now() {
    // The game time is in seconds, so 12.5 becomes 12500.
    return g_main ? static_cast<uint32_t>(g_main->GetGameTime() * 1000.0) : 0;
}

bool JoinDlg::SelectionIsWithinServers() const {
    if (!serversList)
        return false;
    const int32_t selection = serversList->GetSelection();
    // The sign is tested before the cast to size_t. The upper bound matters because the list's
    // rows and servers are changed in separate steps.
    return selection >= 0 && static_cast<size_t>(selection) < servers.size();
}

int JoinDlg::ServerSelected() {
    const uint32_t now = Now();
    // A query also restarts the refresh period, which gives the answers time to arrive. With a
    // query at 20001, the redraw below is skipped, and the next one comes with the first poll
    // after 22223.
    if (now > lastQuery + kQueryPeriodMs) {
        if (clNetGameQuery* query = Query())
            query->Refresh();
        lastQuery = lastRefresh = now;
    }
    if (now > lastRefresh + kRefreshPeriodMs) {
        RefreshServersList();
        lastRefresh = now;
    }
    // This comes after the refresh, which may have replaced servers and moved or dropped the
    // selection.
    if (!SelectionIsWithinServers())
        return 0;
    const clNetGameServerInfo& server = *servers[static_cast<size_t>(serversList->GetSelection())];
    // A game with 3 of 4 players gives 1, one with 4 of 4 gives 0.
    return server.players < server.maxPlayers ? 1 : 0;
}

// The result refers to a member that the next call rewrites, so a caller that needs the address
// for longer must copy it.
const std::string& JoinDlg::GetSelectedServer() {
    selectedAddress.clear();
    if (SelectionIsWithinServers())
        selectedAddress = servers[static_cast<size_t>(serversList->GetSelection())]->address;
    return selectedAddress;
}

// "a.b.c.d:port" becomes "a.b.c.d"; an address without a colon stays as it is.
void JoinDlg::StripPort(std::string& address) {
    const size_t colon = address.find(':');
    if (colon != std::string::npos)
        address.erase(colon);
}

// Needs a servers list; RefreshServersList has tested for it. The index is passed as both the
// row's position and its value.
void JoinDlg::FillRow(int32_t index, const clNetGameServerInfo& server) {
    serversList->SetRow(index, index, "");
    IWindow* row = serversList->GetRow(index);
    if (!row)
        return;
    row->SetText(server.hostName.empty() ? kNoName : server.hostName);
    SetChildText(*row, kMapChild, server.mapName.empty() ? kNoMap : server.mapName);
    SetChildText(*row, kPlayersChild, (boost::format("%i/%i") % server.players % server.maxPlayers).str());
    SetChildText(*row, kPingChild, (boost::format("%i") % server.ping).str());
}

int JoinDlg::RefreshServersList() {
    if (!serversList || serversList->GetChildCount() == 0)
        return 0;
    // The address is copied before the selection and servers are replaced, since a row index means
    // nothing in the new list. The scroll area is measured here for the same reason: the old
    // position is needed later.
    const std::string remembered = GetSelectedServer();
    IWindow* area = serversList->GetScrollArea();
    const Rect oldArea = area ? area->GetScreenRect() : Rect{};
    serversList->SetSelection(-1);

    std::vector<clNetGameServerInfo> copies;
    // Without a query the copies stay empty and the list ends up with no rows.
    if (const clNetGameQuery* query = Query())
        query->GetServers(copies);
    servers.clear();
    for (clNetGameServerInfo& each : copies)
        servers.push_back(std::make_unique<clNetGameServerInfo>(std::move(each)));

    const auto count = static_cast<int32_t>(servers.size());
    for (int32_t i = 0; i < count; ++i) {
        FillRow(i, *servers[static_cast<size_t>(i)]);
        // The same game may now be in another row. If it has gone, the selection stays at -1. The
        // test for an empty address keeps "nothing selected" from matching a game without an
        // address.
        if (!remembered.empty() && remembered == servers[static_cast<size_t>(i)]->address)
            serversList->SetSelection(i);
    }
    const int32_t rowsBefore = serversList->GetRowCount(true);
    // Rows left over from a longer result go here: with 5 games before and 3 now, the list shrinks
    // to 3.
    serversList->SetRowCount(count);
    KeepScrollPosition(oldArea, area != nullptr);
    if (rowsBefore != count)
        serversList->SetProperty(kPropertyVisible, 1);
    return 1;
}

// The rows may have moved the scroll area; the slider follows, so the player's view stays put.
void JoinDlg::KeepScrollPosition(const Rect& oldArea, bool hadArea) {
    IWindow* area = serversList->GetScrollArea();
    // Without an area before and after, or with an old one of no height, there is no movement to
    // measure.
    if (!hadArea || oldArea.height <= 0 || !area || !scrollBar)
        return;
    const int32_t moved = oldArea.y - area->GetScreenRect().y;
    if (moved == 0)
        return;
    const Rect list = serversList->GetScreenRect();
    const Rect visible = serversList->GetVisibleRect(list);
    // The slider moves by the shift's share of the hidden height. If the area went from y 100 to
    // 80 in a list 500 high with 300 visible, the value drops by 20 / 200 = 0.1. A list that fits
    // completely has no hidden height to divide by and is left alone.
    if (list.height > visible.height)
        scrollBar->SetValue(scrollBar->GetValue() -
                            static_cast<float>(moved) / static_cast<float>(list.height - visible.height));
}

std::string JoinDlg::GetPassword() const {
    return passwordEdit ? passwordEdit->GetText() : emptyPassword;
}

std::string JoinDlg::GetPlayerName() const {
    return playerNameEdit ? playerNameEdit->GetText() : ConfiguredNickname();
}

} // namespace WK_UI
