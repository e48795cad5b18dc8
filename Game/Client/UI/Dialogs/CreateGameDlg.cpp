/*
 * Holds the choices of a new multiplayer game and answers the events of the dialog's layout. The
 * constructor registers the handlers by name, Register then looks up the controls, and MapSelected
 * fills the lists from the chosen map. Each selection handler copies the list's row into an index,
 * and the getters turn that index into a value. Controls may be absent from a layout, so every use
 * tests the pointer. The two limits watch each other, so that a game has at least one of them.
 */
#include "Game/Client/UI/Dialogs/CreateGameDlg.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clRegistryKey.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/MapSelectDlg.h"
#include "Stockpile/CfgVar.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

// Minutes; 0 for no limit.
const std::vector<CreateGameDlg::Choice> kTimeLimits = {
    {20, "20 minutes"}, {30, "30 minutes"}, {60, "1 hour"},   {90, "90 minutes"},
    {120, "2 hours"},   {180, "3 hours"},   {240, "4 hours"}, {0, "No limit"},
};
// As in the time table, the entry without a limit stands last, and ValueAt falls back to it for an
// index out of range.
const std::vector<CreateGameDlg::Choice> kPointsLimits = {
    {40, "40 points"}, {75, "75 points"}, {120, "120 points"}, {175, "175 points"}, {0, "No limit"},
};
// The fall-backs when both limits would be none: 40 points, 30 minutes.
constexpr int kFallbackPointsIndex = 0;
constexpr int kFallbackTimeIndex = 1;
constexpr int kFewestPlayers = 2;

template <typename Handler>
void RegisterStd(CreateGameDlg* dialog, const char* name, Handler handler) {
    // For handlers that take the window and the message; RegisterNoparams serves those without
    // arguments. The delegate gets the dialog's bare pointer, so the dialog must live as long as
    // its names can be fired.
    g_core->GetReactionRegistry()->Register(new StdHandlerDelegate<CreateGameDlg>(name, dialog, handler));
}

template <typename Handler>
void RegisterNoparams(CreateGameDlg* dialog, const char* name, Handler handler) {
    g_core->GetReactionRegistry()->Register(
        new NoparamsHandlerDelegate<CreateGameDlg>(name, dialog, handler));
}

template <typename T>
T* FindAs(IWindow& window, const char* name) {
    // A missing child and a child of another type both give null.
    return dynamic_cast<T*>(window.FindChild(name));
}

} // namespace

std::string ConfiguredNickname() {
    // Looked up on first use: the setting belongs to the network library, whose statics may come later.
    static Cfg::Var<std::string>* nickname = Cfg::FindVar<std::string>("cl_player_nickname");
    // The lookup runs once and its result is kept, even a null one, after which the name stays
    // "Player". The value itself is read on each call, so a changed setting shows.
    return nickname ? nickname->Value() : std::string("Player");
}

// Each dialog works on its own copies of the two limit tables. The control pointers are not set
// here but by Register, once the layout's window fires it.
CreateGameDlg::CreateGameDlg() : timeLimits(kTimeLimits), pointsLimits(kPointsLimits) {
    RegisterStd(this, "CreateGame.Register", &CreateGameDlg::Register);
    RegisterNoparams(this, "CreateGame.SetLANGameType", &CreateGameDlg::SetLanGameType);
    RegisterNoparams(this, "CreateGame.SetInetGameType", &CreateGameDlg::SetInetGameType);
    RegisterNoparams(this, "CreateGame.MapSelected", &CreateGameDlg::MapSelected);
    RegisterNoparams(this, "CreateGame.TimeLimitSelected", &CreateGameDlg::TimeLimitSelected);
    RegisterNoparams(this, "CreateGame.PointsLimitSelected", &CreateGameDlg::PointsLimitSelected);
    RegisterNoparams(this, "CreateGame.PlayersCountSelected", &CreateGameDlg::PlayersCountSelected);
    RegisterNoparams(this, "CreateGame.Reset", &CreateGameDlg::Reset);
    RegisterNoparams(this, "Create.GameIsOK", &CreateGameDlg::GameIsOK);
    RegisterNoparams(this, "Create.IsMapSelected", &CreateGameDlg::IsMapSelected);
    RegisterStd(this, "CreateGame.ValidateGameName", &CreateGameDlg::ValidateGameName);
}

// Overwrites all control pointers, so firing it again binds the dialog to the new window's
// children.
int CreateGameDlg::Register(IWindow& window, Message&) {
    gameTypesList = FindAs<IRadioGroup>(window, "CreateGame.GameTypesList");
    playersCountsList = FindAs<IRadioGroup>(window, "CreateGame.PlayersCountsList");
    timeLimitsList = FindAs<IRadioGroup>(window, "CreateGame.TimeLimitsList");
    pointsLimitsList = FindAs<IRadioGroup>(window, "CreateGame.PointsLimitsList");
    gameNameEdit = FindAs<ITextEdit>(window, "CreateGame.GameName");
    passwordEdit = FindAs<ITextEdit>(window, "CreateGame.Password");
    playerNameEdit = FindAs<ITextEdit>(window, "CreateGame.PlayerName");
    playersCountLabel = window.FindChild("CreateGame.PlayersCount");
    timeLimitLabel = window.FindChild("CreateGame.TimeLimit");
    pointsLimitLabel = window.FindChild("CreateGame.PointsLimit");
    createButton = window.FindChild("CreateButton");
    heroesBox = FindAs<ICheckBox>(window, "CreateGame.Heroes");

    // Row 1 is the local network game, row 0 the internet game.
    if (gameTypesList)
        gameTypesList->SetSelection(localNetworkGame ? 1 : 0);
    // The name offered is the one GetGameName stored last.
    if (gameNameEdit) {
        std::string stored;
        RegistryKey key;
        key.Open(kRegistryKey, RegistryRoot::CurrentUser);
        key.GetString(kGameNameValue, stored);
        gameNameEdit->SetText(stored);
    }
    if (playerNameEdit)
        playerNameEdit->SetText(ConfiguredNickname());
    // Sets the button's first state; after that ValidateGameName keeps it in step with typing.
    if (createButton && gameNameEdit)
        EnableCreateButton(!gameNameEdit->GetText().empty());
    return 1;
}

int CreateGameDlg::SetLanGameType() {
    localNetworkGame = true;
    return 1;
}

int CreateGameDlg::SetInetGameType() {
    localNetworkGame = false;
    return 1;
}

bool CreateGameDlg::HasMultiplayerMapList() const {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui && ui->GetMapSelectDlg(MapKindMultiplayer);
}

int CreateGameDlg::ReadIndex(const IRadioGroup* list, const std::vector<Choice>& choices) {
    const int selection = list ? list->GetSelection() : -1;
    // No list, no selection and a row past the end all give 0. With eight time limits, row 7 is
    // kept, while 8 and -1 become 0. The answer is 0 for an empty table too, so it is no proof
    // that an entry exists.
    return selection < 0 || static_cast<size_t>(selection) >= choices.size() ? 0 : selection;
}

void CreateGameDlg::ShowChoice(IWindow* label, const std::vector<Choice>& choices, int index) {
    if (!label)
        return;
    // An index out of range clears the label, so no text of an earlier choice stays on it.
    const bool within = index >= 0 && static_cast<size_t>(index) < choices.size();
    label->SetText(within ? choices[static_cast<size_t>(index)].text : std::string());
}

// The list keeps its place and grows to one row height per entry.
void CreateGameDlg::FillList(IRadioGroup* list, const std::vector<Choice>& choices, int selection) const {
    if (!list)
        return;
    const auto count = static_cast<int32_t>(choices.size());
    if (const IWindow* first = list->GetRow(0)) {
        Rect rect = list->GetRect();
        // The first row serves as the measure: five entries at a row height of 20 make the list
        // 100 high. Without a first row the size stays as it was.
        rect.height = count * first->GetRect().height;
        list->SetRect(rect);
    }
    for (int32_t i = 0; i < count; ++i)
        list->SetRow(i, i == 0 ? -1 : i, choices[static_cast<size_t>(i)].text);
    list->SetRowCount(count);
    // Set last, when the rows and their count match the choices the index refers to.
    list->SetSelection(selection);
}

int CreateGameDlg::MapSelected() {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (MapSelectDlg* maps = ui ? ui->GetMapSelectDlg(MapKindMultiplayer) : nullptr)
        chosenMap = maps->GetSelectedMap();
    // Rebuilt for each map, as the possible player counts depend on it.
    playerCounts.clear();
    // Runs up to the number of the map's player entries: four entries give the choices 2, 3 and 4,
    // while one entry or none leaves the list empty.
    for (int n = kFewestPlayers; static_cast<size_t>(n - 1) < chosenMap.players.size(); ++n)
        playerCounts.push_back({n, (boost::format("%1%") % n).str()});
    // An earlier choice is kept if the new map still has that row; otherwise the largest count is
    // taken. Row 4 on a map with three choices becomes row 2, and an empty list gives -1.
    if (playersIndex < 0 || static_cast<size_t>(playersIndex) >= playerCounts.size())
        playersIndex = static_cast<int>(playerCounts.size()) - 1;

    FillList(playersCountsList, playerCounts, playersIndex);
    // Read back from the control, so index and label follow what the list really shows. An empty
    // list turns the -1 into 0 here.
    playersIndex = ReadIndex(playersCountsList, playerCounts);
    ShowChoice(playersCountLabel, playerCounts, playersIndex);
    FillList(timeLimitsList, timeLimits, timeIndex);
    // Goes through the handler instead of just setting the label, so that the rule against two
    // missing limits holds after a refill as well.
    TimeLimitSelected();
    FillList(pointsLimitsList, pointsLimits, pointsIndex);
    PointsLimitSelected();
    return 1;
}

// The limit just chosen stands and the other one gives way. Choosing no time limit while the
// points have none either moves the points to row 0, 40 points. The nested PointsLimitSelected
// then finds a limit and does not call back, which ends the recursion.
int CreateGameDlg::TimeLimitSelected() {
    timeIndex = ReadIndex(timeLimitsList, timeLimits);
    ShowChoice(timeLimitLabel, timeLimits, timeIndex);
    if (ValueAt(timeLimits, timeIndex) == 0 && ValueAt(pointsLimits, pointsIndex) == 0) {
        if (pointsLimitsList)
            pointsLimitsList->SetSelection(kFallbackPointsIndex);
        PointsLimitSelected();
    }
    return 1;
}

// The mirror of TimeLimitSelected: no points limit on top of no time limit sets the time to row 1,
// 30 minutes. A fall-back row must hold a value other than 0, or the two handlers would call each
// other without end.
int CreateGameDlg::PointsLimitSelected() {
    pointsIndex = ReadIndex(pointsLimitsList, pointsLimits);
    ShowChoice(pointsLimitLabel, pointsLimits, pointsIndex);
    if (ValueAt(timeLimits, timeIndex) == 0 && ValueAt(pointsLimits, pointsIndex) == 0) {
        if (timeLimitsList)
            timeLimitsList->SetSelection(kFallbackTimeIndex);
        TimeLimitSelected();
    }
    return 1;
}

int CreateGameDlg::PlayersCountSelected() {
    playersIndex = ReadIndex(playersCountsList, playerCounts);
    ShowChoice(playersCountLabel, playerCounts, playersIndex);
    return 1;
}

// Leaves the game name, the game type and both limits as they are. Dropping the map makes
// IsMapSelected answer 0 until MapSelected takes one again.
int CreateGameDlg::Reset() {
    if (passwordEdit)
        passwordEdit->SetText("");
    if (playerNameEdit)
        playerNameEdit->SetText(ConfiguredNickname());
    chosenMap = kaMapInfo{};
    return 1;
}

int CreateGameDlg::GameIsOK() {
    if (!IsMapSelected())
        return 0;
    // A control the layout does not have cannot be filled in, so it counts as named.
    const bool playerNamed = !playerNameEdit || !playerNameEdit->GetText().empty();
    const bool gameNamed = !gameNameEdit || !gameNameEdit->GetText().empty();
    return playerNamed && gameNamed ? 1 : 0;
}

int CreateGameDlg::IsMapSelected() {
    // Needs the multiplayer map dialog as well as a map: a chosen map alone is not enough.
    return HasMultiplayerMapList() && !chosenMap.file.empty() ? 1 : 0;
}

void CreateGameDlg::EnableCreateButton(bool enable) {
    if (createButton)
        createButton->SetProperty(kPropertyEnabled, enable ? 1 : 0);
}

int CreateGameDlg::ValidateGameName(IWindow&, Message& message) {
    // The decision comes from the message's param3; the edit's own text is not read here.
    EnableCreateButton(message.param3 != 0);
    return 1;
}

// More than a getter: each call also writes the name to the registry, from where Register offers
// it next time. Without the edit an empty name is stored.
std::string CreateGameDlg::GetGameName() {
    const std::string name = gameNameEdit ? gameNameEdit->GetText() : std::string();
    RegistryKey key;
    key.Open(kRegistryKey, RegistryRoot::CurrentUser);
    key.SetString(kGameNameValue, name);
    return name;
}

std::string CreateGameDlg::GetPassword() const {
    return passwordEdit ? passwordEdit->GetText() : std::string();
}

std::string CreateGameDlg::GetPlayerName() const {
    // The configured nickname stands in only for a missing edit; an edit left empty gives an empty
    // name, which GameIsOK refuses.
    return playerNameEdit ? playerNameEdit->GetText() : ConfiguredNickname();
}

// An empty table gives 1 instead of 0, since 0 would mean no limit to the limit handlers. An index
// outside the table gives the last entry: -1 in the time limits reads as no limit.
int CreateGameDlg::ValueAt(const std::vector<Choice>& choices, int index) {
    if (choices.empty())
        return 1;
    if (index < 0 || static_cast<size_t>(index) >= choices.size())
        return choices.back().value;
    return choices[static_cast<size_t>(index)].value;
}

// With the choices 2, 3 and 4, row 2 gives 4. Before a map has filled the list the answer is 1.
int CreateGameDlg::GetPlayersCount() const {
    return ValueAt(playerCounts, playersIndex);
}

// In minutes, with 0 for no limit.
int CreateGameDlg::GetTimeLimit() const {
    return ValueAt(timeLimits, timeIndex);
}

int CreateGameDlg::GetPointsLimit() const {
    return ValueAt(pointsLimits, pointsIndex);
}

bool CreateGameDlg::GetHeroes() const {
    // A layout without the box plays without heroes.
    return heroesBox && heroesBox->IsChecked();
}

} // namespace WK_UI
