// What the server tells the session about players, messages, item slots, timers, saves, scores,
// objectives and abilities.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIFont.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Mission/HintBox.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstdlib>

namespace {

// Seconds a message line stays on the screen.
constexpr float kMessageSeconds = 15.0f;
// When a further line comes in, the oldest one is dropped.
constexpr uint32_t kMaxScreenMessages = 6;
constexpr const char* kMessageFontName = "arial";
constexpr uint32_t kMessageFontSize = 22;
// Pixels between the screen's edges and a wrapped message line.
constexpr uint32_t kMessageMargin = 20;
// Asks ShowMessageText for the catalogue's own colour. As bits it equals 0xFFFFFFFF, so that
// colour cannot be requested explicitly.
constexpr int32_t kCatalogueColour = -1;

// The message catalogue texts of the item slots: 50000 + 100 x slot when a slot empties, one of 20
// from 50001 + 100 x slot when it fills.
constexpr uint32_t kItemSlotClearedText = 50000;
constexpr uint32_t kItemSlotFilledText = 50001;
// Slot 2, for example, has 50200 for emptying and 50201 to 50220 for filling, so the ranges of two
// slots do not overlap.
constexpr uint32_t kItemSlotTextStride = 100;
constexpr int32_t kItemSlotFilledVariants = 20;

constexpr uint32_t kSaveStartedText = 20;
// The texts of the save results by code; 0 shows nothing.
constexpr uint32_t kSaveResultTexts[] = {21, 0, 23, 24, 25, 22, 26, 27};

// The key in PlayerTimers under which GetScoreStatus looks for the time limit.
constexpr int kTimeLimitTimer = 1;
constexpr uint32_t kEvenScoreColour = 0xFFFFFF00;
constexpr uint32_t kLeadingScoreColour = 0xFF00FF00;
constexpr uint32_t kTrailingScoreColour = 0xFFFF5000;

kaMessagesManager* Messages() {
    return g_main ? g_main->GetMessages() : nullptr;
}

WK_UI::MainIngameWnd* InGameWindow() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetMainWindow() : nullptr;
}

WK_UI::ObjectivesWindow* ObjectivesWindow() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetObjectivesWindow() : nullptr;
}

// The lines stand above the in-game window, or above the window's bottom edge while it has none.
uint32_t MessageAreaBottom(wkIGraphicsDevice* device) {
    WK_UI::MainIngameWnd* hud = InGameWindow();
    // The y is held at 0 or more because a negative one would turn into a huge number in the cast
    // to unsigned.
    if (WK_UI::IWindow* window = hud ? hud->GetWindow() : nullptr)
        return static_cast<uint32_t>(std::max(0, window->GetRect().y)) + kMessageMargin;
    return device ? device->GetHeight() : 0;
}

const char* SideName(bool good) {
    return good ? "Good" : "Evil";
}

} // namespace

void clClientHandler::SetPlayerStats(uint8_t slot, float money, float spirit, float food, uint32_t unitCap,
                                     uint32_t unitCount) {
    clPlayerInfo* player = FindPlayer(slot);
    if (!player)
        return;
    player->money = money;
    // Side 1 has its spirit rounded up and the other sides down: 12.3 is stored as 13 or as 12.
    player->spirit = player->side == 1 ? std::ceil(spirit) : std::floor(spirit);
    player->food = food;
    player->unitCap = unitCap;
    player->unitCount = unitCount;
}

// The colour is stored for whichever player has the slot, but the move marker is tinted only when
// the slot is the local one.
void clClientHandler::SetPlayerColour(uint32_t colour, uint8_t slot) {
    clPlayerInfo* player = FindPlayer(slot);
    // Colour 0 keeps what is stored and only shows it again.
    if (colour != 0 && player)
        player->colour = colour;
    const uint32_t shown = colour != 0 ? colour : GetPlayerColour(false, slot);
    if (slot != LocalSlot || !MoveMarkerMesh)
        return;
    // The colour is packed with alpha in the top byte, then red, green and blue, and the mesh
    // takes red, green, blue, alpha from 0 to 1. 0xFF00FF00 becomes 0, 1, 0, 1.
    MoveMarkerMesh->SetColour(
        {static_cast<float>(shown >> 16 & 0xFF) / 255.0f, static_cast<float>(shown >> 8 & 0xFF) / 255.0f,
         static_cast<float>(shown & 0xFF) / 255.0f, static_cast<float>(shown >> 24 & 0xFF) / 255.0f});
    MoveMarkerMesh->SetProperty(kEntityBlendMode, kBlendSeeThrough);
}

// An id that the catalogue does not know shows nothing and leaves LastEventCell as it was.
// ShowMessageText differs here: it shows its own text in any case.
void clClientHandler::ShowMessage(uint32_t messageId, bool inHintBox, NetPoint cell) {
    kaMessagesManager* messages = Messages();
    std::string text;
    int colour = 0;
    if (!messages || !messages->GetMessage(static_cast<int>(messageId), text, colour))
        return;
    const std::string sound = messages->GetMessageSound(static_cast<int>(messageId));
    // A hint goes to the interface's hint box; without one the text is a screen line.
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (WK_UI::HintBox* hints = inHintBox && ui ? ui->GetHintBox() : nullptr)
        hints->Show(text.c_str(), static_cast<int32_t>(messageId), sound.c_str(), false);
    else
        AddScreenMessage({kMessageSeconds, text, static_cast<uint32_t>(colour), 0}, sound);
    // GoToLastEvent jumps to this cell. Each message shown replaces it, also one that belongs to
    // no place, so an earlier event's cell is then forgotten.
    LastEventCell = cell;
    SC_LOG(app, Info) << text;
}

// The catalogue text comes first and the given text is appended to it, as when a save starts: text
// 20, then the name and " ...". With id 0 the catalogue is not asked, and the line has no sound.
void clClientHandler::ShowMessageText(const std::string& text, int32_t colour, uint32_t messageId,
                                      NetPoint cell) {
    kaMessagesManager* messages = Messages();
    std::string line;
    int catalogueColour = kaMessagesManager::kDefaultColour;
    if (messageId != 0 && messages)
        messages->GetMessage(static_cast<int>(messageId), line, catalogueColour);
    line += text;
    const std::string sound =
        messageId != 0 && messages ? messages->GetMessageSound(static_cast<int>(messageId)) : std::string();
    // Without a catalogue lookup catalogueColour is still kDefaultColour, so a request for the
    // catalogue's colour has a value in that case too.
    const int32_t used = colour == kCatalogueColour ? catalogueColour : colour;
    AddScreenMessage({kMessageSeconds, line, static_cast<uint32_t>(used), 0}, sound);
    LastEventCell = cell;
    SC_LOG(app, Info) << line;
}

// Index 0 is the newest line. If the same text arrives again, that line only gets its full time
// back; just the newest is compared, so an equal text further down does not stop a new line.
void clClientHandler::AddScreenMessage(clScreenMessage line, const std::string& sound) {
    if (!ScreenMessages.IsEmpty() && ScreenMessages[0].text == line.text) {
        ScreenMessages[0].secondsLeft = kMessageSeconds;
    } else {
        wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
        if (device && device->HasWindow())
            MessageFont = device->GetFont(kMessageFontName, kMessageFontSize);
        // The width is unsigned, so it must exceed both margins before they are subtracted, or the
        // result would wrap to a huge value. A screen 1024 wide wraps the text at 984. If this is
        // skipped, the line keeps the height it came with.
        if (MessageFont && device->GetWidth() > 2 * kMessageMargin) {
            const auto lines = MessageFont->Wrap(line.text, device->GetWidth() - 2 * kMessageMargin);
            line.height = static_cast<int32_t>(lines.size() * MessageFont->GetLineHeight());
        }
        // 0 means that the place is not known yet. Once it is set, later messages keep it, so a
        // window that moves afterwards does not change it here.
        if (MessageAreaTop == 0)
            MessageAreaTop = MessageAreaBottom(device);
        line.secondsLeft = kMessageSeconds;
        ScreenMessages.AppendSlot();
        // The shift runs from the new slot at the end towards the front, so each line is moved on
        // before its place is overwritten. Going the other way would lose the lines behind the
        // first.
        for (uint32_t i = ScreenMessages.GetCount() - 1; i > 0; --i)
            ScreenMessages[i] = std::move(ScreenMessages[i - 1]);
        ScreenMessages[0] = std::move(line);
        // One line is added at a time, so removing one is enough to get back to the limit.
        if (ScreenMessages.GetCount() > kMaxScreenMessages)
            ScreenMessages.RemoveLast();
    }
    // Outside the branches, so a repeated message is heard again although it adds no line. Flags
    // of 0 replace the sound still held on the message channel.
    if (!sound.empty())
        PlaySound(MessageChannel, sound, 0, 0, 0, 0);
}

// Adds a line without a sound and leaves LastEventCell alone.
void clClientHandler::AddScreenMessage(const std::string& text, uint32_t colour) {
    AddScreenMessage({kMessageSeconds, text, colour, 0}, std::string());
}

// Switching off, or naming a unit that is not found, leaves the selection empty.
void clClientHandler::SetRpgCameraUnit(uint32_t unitId, bool enable) {
    ClearSelection();
    if (kaRenderableUnit* unit = enable ? FindUnit(unitId) : nullptr) {
        unit->SetSelected(true);
        Selection.PushBack(unitId);
    }
    NotifySelectionChanged();
    // Has to come after the selection is set, because kNoUnit makes SetCameraFollowUnit read it:
    // with the unit selected the camera follows it, with nothing selected it stops following.
    SetCameraFollowUnit(kNoUnit);
}

void clClientHandler::OnItemSlotFilled(uint32_t slot) {
    clPlayerInfo* player = FindPlayer(LocalSlot);
    if (slot >= clPlayerInfo::kItemSlots || !player)
        return;
    // For slot 3 and a random 47 the text is 50001 + 300 + 7 = 50308.
    const uint32_t message = kItemSlotFilledText + kItemSlotTextStride * slot +
                             static_cast<uint32_t>(clRandom::Next() % kItemSlotFilledVariants);
    // A value other than 0 marks the slot as filled; OnItemSlotCleared depends on that.
    player->itemSlotMessages[slot] = message;
    ShowMessage(message, true, NetPoint::None());
    if (WK_UI::MainIngameWnd* window = InGameWindow())
        window->ShowScrollSlot(slot);
}

// The stored message tells whether the slot was filled. It is set to 0 here, so a second clear of
// the same slot shows nothing.
void clClientHandler::OnItemSlotCleared(uint32_t slot) {
    clPlayerInfo* player = FindPlayer(LocalSlot);
    if (slot >= clPlayerInfo::kItemSlots || !player || player->itemSlotMessages[slot] == 0)
        return;
    ShowMessage(kItemSlotClearedText + kItemSlotTextStride * slot, false, NetPoint::None());
    player->itemSlotMessages[slot] = 0;
    if (WK_UI::MainIngameWnd* window = InGameWindow())
        window->HideScrollSlot(slot);
}

// An existing timer with this key is replaced, and the new one starts with its full time left.
void clClientHandler::SetPlayerTimer(int32_t totalSeconds, int key) {
    PlayerTimers[key] = {totalSeconds, static_cast<float>(totalSeconds)};
}

void clClientHandler::OnTimerSync(float elapsedSeconds, int key) {
    const auto timer = PlayerTimers.find(key);
    if (timer == PlayerTimers.end())
        return;
    // Worked out from the total and not from the former rest, so deviations do not add up: 600
    // seconds with 45.5 elapsed leave 554.5. The result can fall below 0, which GetScoreStatus
    // evens out.
    timer->second.secondsLeft = static_cast<float>(timer->second.totalSeconds) - elapsedSeconds;
    SC_LOG(app, Debug) << "Client timer was syncronized. " << timer->second.secondsLeft << " seconds of "
                       << timer->second.totalSeconds << " left";
}

void clClientHandler::OnSaveGameStarted(const std::string& name) {
    SC_LOG(app, Info) << "Client: Starting saving game to '" << name << "'...";
    ShowMessageText(name + " ...", kCatalogueColour, kSaveStartedText, NetPoint::None());
}

void clClientHandler::OnSaveGameFinished(uint8_t code, const std::string& message) {
    SC_LOG(app, Info) << "Client: Finished saving game, error code = " << static_cast<int>(code)
                      << ", message: '" << message << "'.";
    // The code is the index into the table, so its range is tested first. Code 5 shows text 22;
    // code 1 and codes from 8 up show nothing and are only logged, as is the message string.
    if (code < std::size(kSaveResultTexts) && kSaveResultTexts[code] != 0)
        ShowMessage(kSaveResultTexts[code], false, NetPoint::None());
}

// The score is seen from the sender's side: above 0 that side leads, below 0 the other one does.
void clClientHandler::ShowScoresMessage(uint8_t slot, int32_t score, uint32_t secondScore) {
    clPlayerInfo* sender = FindPlayer(slot);
    if (!sender)
        return;
    sender->score = score;
    sender->secondScore = secondScore;
    clPlayerInfo* local = LocalSlot >= 1 ? FindPlayer(LocalSlot) : nullptr;
    // The local player's score is turned to his own view. A score of 30 from a player of another
    // side is stored as -30, and GetScoreStatus reads the leader from this sign.
    if (local)
        local->score = local->side == sender->side ? score : -score;
    // The scores above are stored in every game, but only a multiplayer game announces them.
    if (!IsMultiplayerGame())
        return;
    const bool senderGood = sender->side == 1;
    if (score == 0) {
        ShowMessageText("Sides Scores are Even!", static_cast<int32_t>(kEvenScoreColour), 0,
                        NetPoint::None());
        return;
    }
    const bool leads = score > 0;
    // A negative score names the opposite side and drops the sign: -15 from a good sender reads
    // "Side Evil is Leading with 15 Scores!"
    const std::string text = (boost::format("Side %1% is Leading with %2% Scores!") %
                              SideName(leads ? senderGood : !senderGood) % std::abs(score))
                                 .str();
    ShowMessageText(text, static_cast<int32_t>(leads ? kLeadingScoreColour : kTrailingScoreColour), 0,
                    NetPoint::None());
}

void clClientHandler::GetScoreStatus(int& side, int& difference, int& secondsLeft) const {
    const auto timer = PlayerTimers.find(kTimeLimitTimer);
    // -1 means that there is no time limit, as distinct from 0 for one that has run out. Fractions
    // are cut off, so 59.9 gives 59.
    secondsLeft = timer == PlayerTimers.end() ? -1 : std::max(0, static_cast<int>(timer->second.secondsLeft));
    const clPlayerInfo* local = LocalSlot >= 1 ? FindPlayer(LocalSlot) : nullptr;
    difference = local ? std::abs(local->score) : 0;
    if (!local || difference == 0) {
        // Side 3 stands for no leader, on an even score as well as without a local player.
        side = 3;
        return;
    }
    // The local score is positive when his own side leads. Side 1 with 20 gives 1, and side 2 with
    // -20 also gives 1, since both comparisons are then false; side 2 with 20 gives 2.
    side = (local->score > 0) == (local->side == 1) ? 1 : 2;
}

// Changes the first objective with this title and ignores an unknown title. An infoId of 0 keeps
// the present detail text.
void clClientHandler::SetObjectiveState(uint8_t state, uint32_t titleId, uint32_t infoId) {
    for (clObjective& objective : Objectives) {
        if (objective.titleId != static_cast<int32_t>(titleId))
            continue;
        // Compared before the new state is stored, so that a state sent again does not repeat the
        // sound.
        const bool changed = objective.state != state;
        objective.state = state;
        if (infoId != 0)
            objective.infoId = static_cast<int32_t>(infoId);
        if (changed && (state == clObjective::Completed || state == clObjective::Failed)) {
            const bool primary = objective.primary != 0;
            const char* sound =
                state == clObjective::Completed
                    ? (primary ? "objective_primary_complete" : "objective_secondary_complete")
                    : (primary ? "objective_primary_failed" : "objective_secondary_failed");
            PlaySound(ObjectiveChannel, sound, 0, 0, 0, 0);
        }
        // An open window shows the change at once; a closed one is filled anew when it opens.
        if (WK_UI::ObjectivesWindow* window = ObjectivesWindow())
            window->SetObjectiveState(state, objective.titleId);
        return;
    }
}

void clClientHandler::ToggleObjectivesWindow() {
    WK_UI::ObjectivesWindow* window = ObjectivesWindow();
    if (!window)
        return;
    if (window->IsShown()) {
        window->Hide();
        return;
    }
    // The window is emptied and filled from Objectives at each opening; without this, entries from
    // the last time would be listed again.
    window->ClearObjectives();
    const kaMessagesManager* messages = Messages();
    for (const clObjective& objective : Objectives) {
        std::string title;
        std::string detail;
        int colour = 0;
        // An objective whose title is not in the catalogue is left out. The detail text is
        // optional, as the result of its lookup is not tested.
        if (!messages || !messages->GetMessage(objective.titleId, title, colour))
            continue;
        messages->GetMessage(objective.infoId, detail, colour);
        window->AddObjective(objective.titleId, objective.primary != 0, title, detail);
        // The state is set by title id, so the entry has to be added first.
        window->SetObjectiveState(objective.state, objective.titleId);
    }
    window->Show();
}

// An unknown acting unit drops the call. An unknown target does not: the ability then gets a null
// target along with the cell, and must cope with that.
void clClientHandler::StartUnitAbility(const std::string& name, uint32_t targetId, NetPoint cell,
                                       uint32_t unitId) {
    if (kaRenderableUnit* unit = FindUnit(unitId))
        unit->StartAbility(name, FindUnit(targetId), {cell.x, cell.y});
}

void clClientHandler::StopUnitAbility(const std::string& name, uint32_t targetId, NetPoint cell,
                                      uint32_t unitId) {
    if (kaRenderableUnit* unit = FindUnit(unitId))
        unit->StopAbility(name, FindUnit(targetId), {cell.x, cell.y});
}

void clClientHandler::SyncUnitAbility(const std::string& name, float activeLeft, float cooldownLeft,
                                      uint32_t value, uint32_t targetId, NetPoint cell, bool finished,
                                      uint32_t unitId) {
    // SyncAbility takes its arguments in another order than this method: `finished` comes second
    // and `value` last. Bool, float and integer convert into each other silently, so a mix-up
    // could still compile.
    if (kaRenderableUnit* unit = FindUnit(unitId))
        unit->SyncAbility(name, finished, activeLeft, cooldownLeft, FindUnit(targetId), {cell.x, cell.y},
                          value);
}
