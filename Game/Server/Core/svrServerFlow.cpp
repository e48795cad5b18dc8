// The stages of a game: the lobby, the start of the level, the start of the game, speed and pause, the
// limits, and players leaving.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

Cfg::Var<bool> g_singleplayer_evil("g_singleplayer_evil", false, "Enables to start single game on evil side");

namespace {

constexpr double kMinGameSpeed = 0.001;
constexpr double kMaxGameSpeed = 1000.0;
constexpr int32_t kSecondsPerMinute = 60;
constexpr int64_t kMillisecondsPerMinute = 60000;
// The rounds of Shuffle per entry of the list.
constexpr uint32_t kShuffleRoundsPerEntry = 3;

enum class StartList { Generic, Top, Bottom };

// The properties of a map object that the level start reads for its scripted sides.
constexpr uint32_t kObjectPropertiesRead = 100;
constexpr const char* kScriptedSideName = "Dummy";

uint8_t SideOfWord(const std::string& word, uint8_t current) {
    if (word == "good")
        return SideGood;
    if (word == "evil")
        return SideEvil;
    if (word == "neutral")
        return SideNeutral;
    return current;
}

// Leading blanks and a sign are allowed, reading stops at the first other character, and a text
// without digits reads as 0. Values beyond 32 bits keep to the largest.
int32_t ReadLeadingInteger(const std::string& text) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
    return static_cast<int32_t>(negative ? -value : value);
}

// Odd slots play the good side and even ones the evil side. A single game started on the evil side puts
// its one network player, in slot 1, there; a second player then takes the good side.
uint8_t SideOfSlot(uint32_t slot) {
    const auto side = static_cast<uint8_t>(2 - slot % 2);
    if (!g_singleplayer_evil.Value())
        return side;
    return side == 1 ? 2 : 1;
}

} // namespace

bool svrServer::AddNetworkPlayer(svrIClientConnection* connection) {
    // A resumed game goes on with the players it stored; only its loader's client comes back.
    if (levelStarting || gameRunning || loadedFromSave)
        return false;
    // Slot 0 is the population spawner's. A seat that a player left is free again: the count of
    // players ever seated decides no refusal, or a lobby that saw 32 come and go would turn everyone
    // away with its seats empty.
    const uint32_t slot = FindFreeSlot();
    if (slot == kNoSlot)
        return false;
    // The allocation comes before the arguments, so a refusal for lack of memory leaves the connection
    // with the caller.
    std::unique_ptr<svrNetworkPlayer> player(new (std::nothrow) svrNetworkPlayer(
        *this, static_cast<uint8_t>(slot), wkOwned<svrIClientConnection>(connection), SideOfSlot(slot)));
    if (!player)
        return false;
    players[slot] = std::move(player);
    CountSeatedPlayer();
    reporter.StateChanged();
    return true;
}

uint32_t svrServer::FindFreeSlot() const {
    for (uint32_t slot = kFirstNetworkSlot; slot < kPlayerSlots; ++slot)
        if (!players[slot])
            return slot;
    return kNoSlot;
}

// The count stops at the number of slots: a saved game holds no more, and every id in use stays below
// it, as the walks over the ids need.
void svrServer::CountSeatedPlayer() {
    if (playerCount < kPlayerSlots)
        ++playerCount;
}

bool svrServer::StartLevel() {
    if (playerCount == 0 || gameRunning)
        return false;
    DropUnacceptedPlayers();
    levelStarting = true;
    if (!loadedFromSave) {
        reporter.MarkStarted();
        AssignStartPositions();
        CreateScriptedSides();
    }
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player)
            player->EnterGame();
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player)
            player->OnGameStart();
    if (loadedFromSave)
        for (std::unique_ptr<svrPlayer>& player : players)
            if (player)
                player->OnGameLoaded();
    return true;
}

// One map-scripted side for every distinct "bot" value, on the side of the first object that names it.
void svrServer::CreateScriptedSides() {
    for (uint32_t object = 0; object < map->GetObjectCount(); ++object) {
        int32_t type = -1;
        if (!map->GetObjectType(object, type) || type != kMapObjectZone)
            continue;
        uint8_t side = SideNeutral;
        std::string name;
        std::string value;
        for (uint32_t property = 0; property < kObjectPropertiesRead; ++property) {
            if (!map->GetObjectProperty(object, property, name, value))
                continue;
            if (name == "playerside")
                side = SideOfWord(value, side);
            else if (name == "bot")
                AddScriptedSide(ReadLeadingInteger(value), side);
        }
    }
}

void svrServer::AddScriptedSide(int32_t botId, uint8_t side) {
    for (const std::unique_ptr<svrPlayer>& player : players) {
        const auto* scripted = dynamic_cast<const svrDummyPlayer*>(player.get());
        if (scripted && scripted->GetBotId() == botId)
            return;
    }
    // A scripted side takes the id after every one seated so far; once the count has reached the last
    // slot, as after many joins and leaves in the lobby, a seat that a player left. A map with more
    // sides than free slots gets fewer.
    const uint32_t slot = playerCount < kPlayerSlots ? playerCount.load() : FindFreeSlot();
    if (slot == kNoSlot || players[slot])
        return;
    const auto id = static_cast<uint8_t>(slot);
    players[slot] = std::make_unique<svrDummyPlayer>(botId, *this, id, side, 0);
    CountSeatedPlayer();
    kaNetPacket packet;
    SendToAll(BuildPackLobbyPlayer(packet, id, side, 0, kScriptedSideName));
}

// A connection that never passed the handshake or the password has no place in the game, and a silent
// one would hold up the start for good.
void svrServer::DropUnacceptedPlayers() {
    for (std::unique_ptr<svrPlayer>& player : players) {
        if (!player || player->HasJoined())
            continue;
        player->Disconnect(DisconnectReason::Refused);
        RemovePlayer(player.get());
    }
}

void svrServer::Shuffle(kaArray<int32_t>& list) {
    const uint32_t size = list.GetCount();
    if (size < 2)
        return;
    for (uint32_t round = 0; round < kShuffleRoundsPerEntry * size; ++round) {
        const uint32_t a = static_cast<uint32_t>(svrRandom::Next()) % size;
        const uint32_t b = static_cast<uint32_t>(svrRandom::Next()) % size;
        if (a != b)
            std::swap(list[a], list[b]);
    }
}

void svrServer::AssignStartPositions() {
    svrRandom::Seed(static_cast<uint32_t>(core->GetTimer()->GetTimeMs()));
    kaArray<int32_t> lists[3];
    for (int32_t index = map->FindNextObject(kMapObjectZone, 0); index >= 0;
         index = map->FindNextObject(kMapObjectZone, index + 1)) {
        std::string name;
        std::string value;
        if (!map->GetObjectProperty(static_cast<uint32_t>(index), 0, name, value) || name != "playerside")
            continue;
        if (value == "multiplayer")
            lists[static_cast<int>(StartList::Generic)].PushBack(index);
        else if (value == "multiplayer_top")
            lists[static_cast<int>(StartList::Top)].PushBack(index);
        else if (value == "multiplayer_bottom")
            lists[static_cast<int>(StartList::Bottom)].PushBack(index);
    }
    for (kaArray<int32_t>& list : lists)
        Shuffle(list);
    uint32_t taken[3] = {0, 0, 0};
    std::vector<svrPlayer*> groups[3];
    for (std::unique_ptr<svrPlayer>& player : players) {
        if (!player || player->GetPlayerType() != static_cast<uint32_t>(PlayerType::Network))
            continue;
        const StartList order[3] = {player->GetSide() == 2 ? StartList::Bottom : StartList::Top,
                                    player->GetSide() == 2 ? StartList::Top : StartList::Bottom,
                                    StartList::Generic};
        const StartList* choice = nullptr;
        for (const StartList& candidate : order)
            if (taken[static_cast<int>(candidate)] < lists[static_cast<int>(candidate)].GetCount()) {
                choice = &candidate;
                break;
            }
        if (!choice)
            break;
        const int list = static_cast<int>(*choice);
        player->SetNativeZone(lists[list][taken[list]++]);
        groups[list].push_back(player.get());
    }
    for (const StartList grouped : {StartList::Top, StartList::Bottom})
        for (svrPlayer* member : groups[static_cast<int>(grouped)])
            for (svrPlayer* ally : groups[static_cast<int>(grouped)])
                member->AddAlly(ally->GetId());
}

bool svrServer::StartGame() {
    if (gameRunning)
        return true;
    gameRunning = true;
    paused = false;
    gameTimer.SetSpeed(1.0);
    statsTimer.SetSpeed(1.0);
    kaNetPacket packet;
    SendToAll(BuildPackGameStart(packet));
    BroadcastGameSpeed(gameTimer.GetSpeed(), 0, true);
    for (std::unique_ptr<svrPlayer>& player : players) {
        if (!player)
            continue;
        player->OnGameStarted();
        if (timeLimit > 0)
            player->SetClientCountdown(timeLimit * kSecondsPerMinute);
    }
    statsTimer.Reset();
    return true;
}

void svrServer::CheckAllLoaded() {
    if (!levelStarting || gameRunning)
        return;
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player && !player->IsLoaded())
            return;
    StartGame();
}

bool svrServer::IsTimeLimitReached() const {
    const int64_t limit = timeLimit;
    if (limit == 0)
        return false;
    const int64_t elapsed = kaFloatToInt<int64_t>(statsTimer.GetTotal() * kMillisecondsPerSecond);
    SC_LOG(srv, Debug) << "Checking time limit (" << limit * kMillisecondsPerMinute
                       << ") current time (GameStatsTimer): " << elapsed;
    return elapsed > limit * kMillisecondsPerMinute;
}

bool svrServer::IsPointsLimitReached() const {
    const int32_t limit = pointsLimit;
    if (limit == 0)
        return false;
    const svrPlayer* good = FindPlayerBySide(1);
    if (!good || !FindPlayerBySide(2))
        return false;
    const int64_t lead = std::llabs(static_cast<int64_t>(good->GetScore()));
    SC_LOG(srv, Debug) << "Checking points limit (" << limit
                       << ") via good player, which has (abs): " << lead;
    return lead > limit;
}

Cfg::Var<bool>* svrServer::CheatsVariable() {
    if (!cheatsLookedUp) {
        cheats = Cfg::FindVar<bool>("g_cheats_enabled");
        cheatsLookedUp = true;
    }
    return cheats;
}

bool svrServer::AreCheatsEnabled() {
    const Cfg::Var<bool>* allowed = CheatsVariable();
    return allowed && allowed->Value();
}

bool svrServer::SetGameSpeed(double speed) {
    if (paused || std::isnan(speed))
        return true;
    const Cfg::Var<bool>* allowed = CheatsVariable();
    if (!allowed || !allowed->Value() || speed == gameTimer.GetSpeed())
        return true;
    speed = std::clamp(speed, kMinGameSpeed, kMaxGameSpeed);
    gameTimer.SetSpeed(speed);
    statsTimer.SetSpeed(speed);
    BroadcastGameSpeed(speed, 0, false);
    return true;
}

bool svrServer::TogglePause(uint8_t playerId, bool quiet) {
    double speed = 0.0;
    if (paused) {
        speed = speedBeforePause;
    } else {
        speedBeforePause = gameTimer.GetSpeed();
    }
    paused = !paused;
    gameTimer.SetSpeed(speed);
    statsTimer.SetSpeed(speed);
    return quiet || BroadcastGameSpeed(speed, playerId, false);
}

bool svrServer::BroadcastGameSpeed(double speed, uint8_t playerId, bool start) {
    kaNetPacket packet;
    return SendToAll(BuildPackGameSpeed(packet, speed, playerId, start));
}

bool svrServer::RemovePlayer(svrPlayer* player) {
    SC_LOG(srv, Info) << "Player " << static_cast<int>(player->GetId()) << " (" << player->GetName()
                      << ") with native zone " << player->GetNativeZone() << " : Left game <SPCH>";
    if (player->GetPlayerType() == static_cast<uint32_t>(PlayerType::Network))
        onlineStats.PlayerLeft(*player);
    uint32_t slot = kNoSlot;
    for (uint32_t i = 0; i < kPlayerSlots; ++i)
        if (players[i].get() == player)
            slot = i;
    if (slot == kNoSlot)
        return false;
    std::vector<int32_t> owned;
    for (const auto& [id, unit] : units)
        if (unit->GetOwner() == player->GetId())
            owned.push_back(id);
    for (const int32_t id : owned) {
        RemoveUnit(id, false);
        NotifyUnitRemoved(true, id, false);
    }
    kaNetPacket packet;
    SendToAll(BuildPackPlayerLeft(packet, player->GetId()));
    players[slot].reset();
    // The one who left may have been the last to load.
    CheckAllLoaded();
    reporter.StateChanged();
    return true;
}
