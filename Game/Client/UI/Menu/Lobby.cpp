/*
 * Keeps the lobby's players in a map by slot and redraws the player list from it whenever a player
 * comes, changes or goes. LoadLayout finds the widgets once and keeps plain pointers into the
 * window; until it has run they are null and the display steps do nothing. Filling the local
 * player's row also picks up the ready box and the side list, on which the request handlers
 * depend. Requests go out through the client session or the network client, and the rows change
 * when the answer arrives through UpdatePlayer.
 */
#include "Game/Client/UI/Menu/Lobby.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/Units/DefaultPlayerColor.h"
#include "Stockpile/Log.h"

#include <boost/algorithm/string/predicate.hpp>

namespace WK_UI {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
// The layout's panel below its clear screen; the host and join panels show it.
constexpr const char* kPanelName = "Lobby";
// Scan codes of the two Enter keys.
constexpr int32_t kEnterKey = 28;
constexpr int32_t kKeypadEnterKey = 156;
// A chat event with no key: the send button.
constexpr int32_t kNoKey = 0;

// Looked up on every call instead of being kept, so a handler works with the current session. Null
// without g_main or while it has no session, and callers have to test for that.
clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

template <typename Handler>
void RegisterStd(Lobby* lobby, const char* name, Handler handler) {
    g_core->GetReactionRegistry()->Register(new StdHandlerDelegate<Lobby>(name, lobby, handler));
}

// For handlers that need neither the window nor the message; this lets Leave call Reset directly,
// with nothing to make up for the arguments.
template <typename Handler>
void RegisterNoparams(Lobby* lobby, const char* name, Handler handler) {
    g_core->GetReactionRegistry()->Register(new NoparamsHandlerDelegate<Lobby>(name, lobby, handler));
}

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

} // namespace

Lobby::Lobby() {
    RegisterStd(this, "Lobby.SendChatMessage", &Lobby::SendChatMessage);
    RegisterStd(this, "Lobby.RequestSideChange", &Lobby::RequestSideChange);
    RegisterStd(this, "Lobby.RequestReadyChange", &Lobby::RequestReadyChange);
    RegisterNoparams(this, "Lobby.ShowMapInfo", &Lobby::ShowMapInfo);
    RegisterNoparams(this, "Lobby.Reset", &Lobby::Reset);
    RegisterNoparams(this, "LobbyStartGame", &Lobby::StartGame);
}

Lobby::~Lobby() {
    if (!window || !g_core)
        return;
    // The manager lets go of the window before it is unloaded; the other order would leave it
    // showing a window that is being taken down.
    g_core->GetWindowManager()->Hide(window.get());
    g_core->GetWindowUnloader()->Unload(window);
}

bool Lobby::LoadLayout() {
    std::shared_ptr<IWindow> loaded;
    const bool ok = g_core->GetWindowLoader()->Load(InterfaceLayoutPath(kLayout), loaded, 0, 0);
    window = std::move(loaded);
    if (!ok || !window)
        return false;
    hosting = false;
    // These pointers are borrowed from the window's tree and are good only while the member holds
    // that window. A missing child gives null, and so does dynamic_cast for a child of another
    // type, so each use tests its pointer.
    chat = window->FindChild("Lobby.Chat");
    chatInput = dynamic_cast<ITextEdit*>(window->FindChild("Lobby.ChatInput"));
    mapName = window->FindChild("Lobby.MapName");
    mapDescription = window->FindChild("Lobby.MapDescription");
    mapImage = window->FindChild("Lobby.MapImage");
    playersList = dynamic_cast<IRadioGroup*>(window->FindChild("Lobby.PlayersList"));
    // These two belong to the local player's row, which does not exist until players arrive;
    // FillRow sets them.
    readyBox = nullptr;
    sidesList = nullptr;
    return true;
}

// Touches the data and the chat widgets but not the player rows; Reset redraws those afterwards.
void Lobby::Clear() {
    startRequested = false;
    players.clear();
    if (chat)
        chat->SetText("");
    if (chatInput)
        chatInput->SetText("");
}

void Lobby::Leave() {
    Reset();
    // Hides the panel inside the window, not the window itself, which stays loaded for the next
    // game.
    SetVisible(window ? window->FindChild(kPanelName) : nullptr, false);
}

int Lobby::Reset() {
    Clear();
    RebuildPlayerRows();
    return 1;
}

bool Lobby::UpdatePlayer(uint8_t id, const char* name, bool good, bool ready) {
    if (id == 0)
        return false;
    // Adds the slot or replaces all that was known of it, so a repeated update for slot 2 changes
    // its row and never makes a second one. A null name is stored as empty text, since std::string
    // must not be built from null.
    players[id] = Player{name ? name : "", static_cast<uint8_t>(good), static_cast<uint8_t>(ready)};
    RebuildPlayerRows();
    return false;
}

void Lobby::RemovePlayer(uint8_t id) {
    players.erase(id);
    RebuildPlayerRows();
}

// A colour of its own, else the slot's default; white for a slot the session does not know.
uint32_t Lobby::NameColour(uint8_t id) {
    const clClientHandler* session = Session();
    const auto colour = session ? session->GetPlayerColour(id) : std::nullopt;
    if (!colour)
        return kWhite;
    return *colour == clPlayerInfo::kDefaultColour ? DefaultPlayerColor(id) : *colour;
}

// Rows follow the map's order, which is by slot, and are numbered without gaps: slots 2 and 5
// become rows 0 and 1. A row index is therefore not a slot number, and it may change when another
// player leaves.
void Lobby::RebuildPlayerRows() {
    if (!playersList)
        return;
    playersList->SetRowCount(0);
    int32_t index = 0;
    for (const auto& [id, player] : players) {
        playersList->SetRow(index, index, "");
        if (IWindow* row = playersList->GetRow(index))
            FillRow(*row, id, player, index);
        ++index;
    }
    playersList->SetRowCount(index);
    if (sidesList)
        sidesList->SetSelection(-1);
}

// Each row holds two groups of widgets, one the player can operate and one for display. The local
// player's row shows the first and the other rows show the second; without a session no row counts
// as local.
void Lobby::FillRow(IWindow& row, uint8_t id, const Player& player, int32_t index) {
    if (IWindow* name = row.FindChild("Lobby.Player.Name")) {
        name->SetText(player.name);
        name->SetTextColor(NameColour(id));
    }
    const clClientHandler* session = Session();
    const bool local = session && id == session->GetLocalSlot();
    IWindow* enabledSet = row.FindChild("Lobby.Player.EnabledSet");
    IWindow* disabledSet = row.FindChild("Lobby.Player.DisabledSet");
    SetVisible(enabledSet, local);
    SetVisible(disabledSet, !local);
    if (local) {
        row.SetProperty(kPropertyEnabled, 1);
        if (enabledSet)
            enabledSet->SetProperty(kPropertyEnabled, 1);
        playersList->SetSelection(index);
        // Kept beyond this call: RequestReadyChange does nothing without the ready box, and
        // RequestSideChange nothing without the side list.
        readyBox =
            enabledSet ? dynamic_cast<ICheckBox*>(enabledSet->FindChild("Lobby.Player.Ready")) : nullptr;
        sidesList = enabledSet ? dynamic_cast<IRadioGroup*>(enabledSet->FindChild("Lobby.Player.SidesList"))
                               : nullptr;
        if (readyBox)
            readyBox->SetProperty(kPropertyEnabled, 1);
        if (sidesList)
            sidesList->SetProperty(kPropertyEnabled, 1);
    }
    // Both groups use the same child names for the side and the ready mark, so the search starts
    // from the group in use; starting from the row could find the hidden twin.
    IWindow* inUse = local ? enabledSet : disabledSet;
    if (!inUse)
        return;
    if (IWindow* side = inUse->FindChild("Lobby.Player.Side"))
        side->SetText(player.good ? "Good" : "Evil");
    IWindow* ready = inUse->FindChild("Lobby.Player.Ready");
    // The local player has a check box that stays visible and shows either state; for the others
    // the mark itself appears or disappears.
    if (local) {
        if (auto* box = dynamic_cast<ICheckBox*>(ready))
            box->SetChecked(player.ready != 0);
    } else {
        SetVisible(ready, player.ready != 0);
    }
}

int Lobby::RequestSideChange(IWindow& window, Message&) {
    // The clicked window carries its check box as its first child. The child count is tested
    // first, so an item without children ends in a null box and no request.
    auto* box = dynamic_cast<ICheckBox*>(window.GetChildCount() > 0 ? window.GetChild(0) : nullptr);
    if (!sidesList || !box)
        return 1;
    clClientHandler* session = Session();
    if (!session) {
        SC_LOG(app, Error) << "Lobby::RequestSideChange failed: NULL ClientHandler";
        return 1;
    }
    // The box's state is the value requested, so it has to be read before the box is cleared for
    // the next click. The side text in the row stays as it is until UpdatePlayer redraws it.
    session->RequestSideChange(box->IsChecked());
    box->SetChecked(false);
    return 1;
}

int Lobby::RequestReadyChange(IWindow&, Message&) {
    if (!readyBox)
        return 1;
    clClientHandler* session = Session();
    if (!session) {
        SC_LOG(app, Error) << "Lobby::RequestReadyChange failed: NULL ClientHandler";
        return 1;
    }
    // The box shows the server's answer when the player comes back, not the click.
    session->RequestReadyChange();
    return 1;
}

int Lobby::SendChatMessage(IWindow&, Message& message) {
    if (message.type != kEventShown)
        return 1;
    const int32_t key = message.param3;
    // Enter first sends a click to the message's window and then goes on to send the text, as the
    // event without a key does. Any other key returns 0 here and sends nothing.
    if (key == kEnterKey || key == kKeypadEnterKey) {
        if (IWindow* target = message.GetWindow()) {
            Message click(kEventClick, -1);
            click.SetWindow(target);
            target->SendMessage(click);
        }
    } else if (key != kNoKey) {
        return 0;
    }
    clClientHandler* session = Session();
    // The input is emptied only when SendChat reports success, so a line that could not be sent
    // stays there for another try. Empty text is never sent.
    if (chatInput && !chatInput->GetText().empty() && session &&
        session->SendChat(kChannelEverybody, chatInput->GetText()))
        chatInput->SetText("");
    return 1;
}

void Lobby::AppendChatLine(const std::string& sender, const std::string& text) {
    if (!chat)
        return;
    std::string lines = chat->GetText();
    // The break goes in front of a new line, and only when there is text already, so the chat
    // neither starts nor ends with an empty line.
    if (!lines.empty())
        lines += "\n";
    chat->SetText(lines + sender + ": " + text);
}

void Lobby::SetMap(const std::string& mapFile) {
    const kaMissionsFlowManager* flow = g_main ? g_main->GetMissionsFlow() : nullptr;
    if (!flow)
        return;
    std::vector<kaMapInfo> maps;
    flow->BuildMapList(MapKindMultiplayer, maps);
    for (const kaMapInfo& each : maps)
        if (boost::algorithm::iequals(each.file, mapFile)) {
            // Copied, because the list is local to this call. The name, description and picture on
            // screen stay the same until ShowMapInfo runs.
            map = each;
            return;
        }
}

int Lobby::ShowMapInfo() {
    if (mapName)
        mapName->SetText(map.name);
    if (mapDescription)
        mapDescription->SetText(map.description);
    if (!mapImage)
        return 1;
    if (map.image.empty()) {
        SetVisible(mapImage, false);
        return 1;
    }
    SetVisible(mapImage, true);
    // The picture's data is replaced only if it is empty or already a texture; another kind is
    // left alone. The pointer form of any_cast returns null on a different type, whereas the value
    // form used below would throw, so this test must come first.
    const std::any& data = mapImage->GetRenderData();
    if (data.has_value() && !std::any_cast<TextureRenderData>(&data))
        return 1;
    // Starts from a copy of the present data so that fields other than the image and the rectangle
    // survive. The rectangle from 0 to 1 covers the whole image.
    TextureRenderData picture =
        data.has_value() ? std::any_cast<TextureRenderData>(data) : TextureRenderData{};
    picture.image = map.image;
    picture.rect = TextureRect{0.0f, 0.0f, 1.0f, 1.0f};
    mapImage->SetRenderData(picture);
    return 1;
}

// Sends at most one request until Clear resets the flag, however often the button is pressed. Only
// a host with both a server and a network client sends it, but the flag is set in every case.
int Lobby::StartGame() {
    const clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    if (hosting && !startRequested && connections && connections->GetServer() &&
        connections->GetNetworkClient())
        connections->GetNetworkClient()->SendStartGameRequest();
    startRequested = true;
    return 1;
}

// Counts exact matches: with starts of sides 1, 1, 2 and 3, side 1 gives 2 and side 3 gives 1. A
// start open to either side is not added to the good or the evil count.
int Lobby::CountMapStartsOfSide(uint8_t side) const {
    int count = 0;
    for (const kaMapPlayerStart& start : map.players)
        count += start.side == side ? 1 : 0;
    return count;
}

} // namespace WK_UI
