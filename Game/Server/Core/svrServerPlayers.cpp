// The player slots: lookups, broadcasts and scores.
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The bonus of RecalcScores for the only side that still has units.
constexpr int32_t kSoleSideBonus = 100;

} // namespace

// Takes ownership in every case: a player that is refused, because its id is out of range or its
// slot is taken, is destroyed on return. The player's own id picks the slot, so index and id
// agree.
bool svrServer::PutPlayer(std::unique_ptr<svrPlayer> player) {
    if (!player)
        return false;
    const uint32_t slot = player->GetId();
    if (slot >= kPlayerSlots || players[slot])
        return false;
    players[slot] = std::move(player);
    CountSeatedPlayer();
    return true;
}

// The result stays owned by its slot and is valid only until that slot is reset. On a miss, a
// caller that passed slot gets kNoSlot in it.
svrPlayer* svrServer::FindPlayer(uint8_t id, uint32_t* slot) const {
    for (uint32_t i = 0; i < kPlayerSlots; ++i) {
        if (players[i] && players[i]->GetId() == id) {
            if (slot)
                *slot = i;
            return players[i].get();
        }
    }
    if (slot)
        *slot = kNoSlot;
    return nullptr;
}

// With several players on one side, the one in the lowest slot is returned, whatever its type.
svrPlayer* svrServer::FindPlayerBySide(uint8_t side) const {
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player && player->GetSide() == side)
            return player.get();
    return nullptr;
}

svrPlayer* svrServer::GetPlayer(int32_t value, bool byNativeZone) const {
    if (!byNativeZone)
        return FindPlayer(static_cast<uint8_t>(value & 0xFF));
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player && player->GetNativeZone() == value)
            return player.get();
    return nullptr;
}

int32_t svrServer::CountNetworkPlayers() const {
    int32_t count = 0;
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player && player->GetPlayerType() == static_cast<uint32_t>(PlayerType::Network))
            ++count;
    return count;
}

// One failed send makes the result false but does not stop the others. With no players seated the
// result is true.
bool svrServer::SendToAll(const kaNetPacket& packet) const {
    bool sent = true;
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player)
            sent = player->Send(packet) && sent;
    return sent;
}

bool svrServer::SendPings() const {
    bool sent = true;
    for (const std::unique_ptr<svrPlayer>& player : players) {
        if (!player)
            continue;
        // Each player needs its own packet, since the ping carries that player's clock drift.
        kaNetPacket packet;
        sent = player->Send(BuildPackPing(packet, player->GetClockDrift())) && sent;
    }
    return sent;
}

void svrServer::RequestClientEvents(int32_t mask) {
    kaNetPacket packet;
    SendToAll(BuildPackRequestClientEvents(packet, mask));
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player)
            player->SetRequestedClientEvents(mask);
}

bool svrServer::AddObjectiveToAll(bool primary, uint32_t id, uint32_t infoId, uint8_t done) {
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player)
            player->AddObjective(false, primary, id, infoId, done);
    return true;
}

bool svrServer::SetObjectiveToAll(uint32_t id, uint8_t state, uint32_t info) {
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player)
            player->SetObjectiveState(id, state, info);
    return true;
}

void svrServer::SetSideScoreAbs(int32_t value, uint8_t side) {
    for (std::unique_ptr<svrPlayer>& player : players)
        if (player && player->GetPlayerType() == static_cast<uint32_t>(PlayerType::Network) &&
            player->GetSide() == side)
            player->SetScoreAbs(value);
}

// With a value of 50 and an opposing network player at 30 the result is 20. Without such an
// opponent the value comes back unchanged. Any side other than 2 is measured against side 2.
int32_t svrServer::GetScoreAgainst(int32_t value, uint8_t side) const {
    const uint8_t other = side == 2 ? 1 : 2;
    for (const std::unique_ptr<svrPlayer>& player : players)
        if (player && player->GetPlayerType() == static_cast<uint32_t>(PlayerType::Network) &&
            player->GetSide() == other)
            return value - player->GetScoreAbs();
    return value;
}

// Passes each player on side 1 or 2 its number of non-static units as points, then gives a bonus
// if just one of the sides has such units. With three mobile units on the good side and only
// static ones on the evil side, the good player is given 3 and then 100.
void svrServer::RecalcScores() {
    bool goodHasUnits = false;
    bool evilHasUnits = false;
    for (std::unique_ptr<svrPlayer>& player : players) {
        if (!player || player->GetSide() == 0)
            continue;
        const uint8_t side = player->GetSide();
        int32_t count = 0;
        if (side == 1 || side == 2)
            for (const auto& [id, unit] : units)
                if (unit->GetOwner() == player->GetId() && !unit->IsStatic())
                    ++count;
        if (count <= 0)
            continue;
        player->AddScore(count);
        (side == 1 ? goodHasUnits : evilHasUnits) = true;
    }
    // Equal flags mean that both sides or neither have mobile units, so there is no bonus.
    if (goodHasUnits == evilHasUnits)
        return;
    // The bonus goes to one player, the first of that side in slot order, and is not shared out.
    if (svrPlayer* winner = FindPlayerBySide(goodHasUnits ? 1 : 2))
        winner->AddScore(kSoleSideBonus);
}
