/*
 * Holds a player's resources, score, items and list of units, and tells the clients about them.
 * Most resource setters store the new value and raise statsDirty only when the change would show,
 * so small steps cause no refresh. The unit map holds plain pointers filled by AddUnit and dropped
 * by OnUnitRemoved. The same map is walked at game start or after loading to announce what the
 * player has. Packets go either through Send, to this player alone, or through the server to all.
 */
#include "Game/Server/Players/svrPlayer.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerBuildingUnit.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Game/Server/Units/kaServerControllableUnit.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t DrawRandomValue() {
    const int32_t a = svrRandom::Next();
    const int32_t b = svrRandom::Next();
    return a * b;
}

} // namespace

svrPlayer::svrPlayer(svrServer& server, uint8_t id, uint8_t side) : server(server), id(id), side(side) {
    // Drawn once per object and not by the setters, so it stays the same while the player's
    // resources and units change.
    randomValue = DrawRandomValue();
    StartSpiritPeak();
}

// The evil side's peak of spirit is its lowest value, so it must start from the top.
void svrPlayer::StartSpiritPeak() {
    statistics.spiritMax = side == SideEvil ? static_cast<uint32_t>(kaBaseUnit::kMaxSpirit) : 0;
}

// These zeros replace the header's starting values, such as 10000 money, until Serialize reads the
// record. The side is still 0 here, so the spirit peak cannot be chosen yet and StartSpiritPeak is
// not called.
svrPlayer::svrPlayer(svrServer& server, ForLoading) : server(server) {
    randomValue = DrawRandomValue();
    nativeZone = 0;
    spirit = 0;
    maxCap = 0;
    money = 0;
    food = 0;
    specialCountdown = 0;
    spiritMul = 0;
    foodMul = 0;
}

svrPlayer::~svrPlayer() = default;

// A loaded game skips the restart of the peak, which would overwrite the value that came with the
// save.
void svrPlayer::OnGameStart() {
    // A network player may have changed its side in the lobby since it was made.
    if (!server.IsLoadedFromSave())
        StartSpiritPeak();
    for (const auto& [unitId, unit] : units) {
        const kaUnitTemplate& unitTemplate = *unit->GetTemplate();
        const NetPoint cell = {unit->GetCell().x, unit->GetCell().y};
        const auto direction = static_cast<uint8_t>(unit->GetDirection());
        kaNetPacket packet;
        // Scrolls are static too, so this test has to come before the plain static one. A scroll
        // is announced to this player alone; the other units go to everyone.
        if (unit->IsStatic() && unitTemplate.isScroll) {
            Send(BuildPackUnitCreate(packet, id, unit->GetId(), unitTemplate.id, cell, direction, kNoHistory,
                                     kOwnSide, kOwnSide));
        } else if (unit->IsStatic()) {
            // This packet carries no cell or direction, unlike the one for units that are not
            // static.
            server.SendToAll(BuildPackUnitAttach(packet, id, unitTemplate.id, unit->GetId()));
        } else {
            server.SendToAll(BuildPackUnitCreate(packet, id, unit->GetId(), unitTemplate.id, cell, direction,
                                                 unit->GetHistoryIndex(), unit->GetCreateFlagA(),
                                                 unit->GetCreateFlagB()));
        }
    }
}

void svrPlayer::OnGameLoaded() {
    for (const auto& [unitId, unit] : units)
        unit->SendFullState();
    // Each filled slot gets this player's colour, not its own. All clients know all colours only
    // after this has run for every player. Unlike SetColor, it sends a colour of 0 as well.
    for (uint32_t slot = 0; slot < svrServer::kPlayerSlots; ++slot) {
        if (svrPlayer* player = server.GetSlot(slot)) {
            kaNetPacket packet;
            player->Send(BuildPackPlayerColor(packet, id, colour));
        }
    }
}

// Only the pointer leaves the map; the unit itself is not destroyed here. An id that is not listed
// erases nothing but still sets unitsChanged.
void svrPlayer::OnUnitRemoved(int32_t unitId) {
    unitsChanged = true;
    units.erase(unitId);
}

void svrPlayer::AddUnit(kaServerUnit* unit) {
    if (!unit)
        return;
    unitsChanged = true;
    // A unit with an id already listed takes over that entry, so the map never holds two units
    // under one id.
    units[static_cast<int32_t>(unit->GetId())] = unit;
}

// Searches this player's own units only; null means the id is not among them.
kaServerUnit* svrPlayer::FindUnit(int32_t unitId) const {
    const auto found = units.find(unitId);
    return found == units.end() ? nullptr : found->second;
}

void svrPlayer::SetSpirit(float value) {
    // Whole parts are compared: 50.2 to 50.9 leaves statsDirty as it was, while 50.9 to 51.0 sets
    // it. The exact value is stored in both cases.
    if (std::floor(spirit) != std::floor(value))
        statsDirty = true;
    spirit = value;
}

void svrPlayer::SetMaxCap(int32_t value) {
    if (value != maxCap)
        statsDirty = true;
    maxCap = value;
}

void svrPlayer::SetColor(uint32_t value) {
    // Setting the same colour again returns early, so no packet goes out.
    if (value == 0 || value == colour)
        return;
    colour = value;
    kaNetPacket packet;
    server.SendToAll(BuildPackPlayerColor(packet, id, colour));
}

void svrPlayer::SetMoney(float value) {
    // Needs the old balance, so it must run before money is overwritten. A rise from 100 to 350
    // adds 250 to economyScores, a rise from 100.2 to 100.8 adds nothing, and spending never
    // lowers it.
    if (std::floor(money) != std::floor(value)) {
        statsDirty = true;
        if (value > money)
            statistics.economyScores += kaFloatToInt<uint32_t>(value - money);
    }
    money = value;
}

void svrPlayer::SetFood(float value) {
    if (std::floor(food) != std::floor(value))
        statsDirty = true;
    food = value;
}

void svrPlayer::SetCap(int32_t value) {
    if (value != cap)
        statsDirty = true;
    cap = value;
}

int32_t svrPlayer::GetScore() const {
    return server.GetScoreAgainst(scoreAbs, side);
}

bool svrPlayer::AddScore(int32_t points) {
    // The score is written first because GetScore and GetScoreAbs below must read the new totals
    // for the packet.
    server.SetSideScoreAbs(GetScoreAbs() + points, side);
    kaNetPacket packet;
    return server.SendToAll(BuildPackSideScores(packet, id, GetScore(), GetScoreAbs()));
}

// On false, out keeps whatever the caller had in it.
bool svrPlayer::GetItemName(int32_t slot, std::string& out) const {
    if (slot < 0 || slot >= static_cast<int32_t>(kItemSlots) || !itemSlots[slot])
        return false;
    out = itemSlots[slot]->GetTemplate().typeWord;
    return true;
}

bool svrPlayer::AddItem(int32_t slot) {
    // The range tests come first so that the array is never indexed with a bad slot.
    if (slot < 0 || slot >= static_cast<int32_t>(kItemSlots) || itemSlots[slot])
        return false;
    const kaItemTemplateManager* items = server.GetItemTemplates();
    const kaItemTemplate* found = items ? items->FindByAngelType(static_cast<uint32_t>(slot)) : nullptr;
    if (!found)
        return false;
    // If no item comes back, the slot stays empty and the call reports false, so it can be tried
    // again.
    itemSlots[slot] = found->CreateItem();
    return itemSlots[slot] != nullptr;
}

// Destroys the item, as the slot owns it. A negative number passed here turns into a huge unsigned
// one and is ignored.
void svrPlayer::RemoveItem(uint32_t slot) {
    if (slot < kItemSlots)
        itemSlots[slot].reset();
}

uint32_t svrPlayer::GetItemCount() const {
    return static_cast<uint32_t>(
        std::count_if(itemSlots.begin(), itemSlots.end(), [](const auto& item) { return !!item; }));
}

// The caller owns the result, which is not yet in the unit map. Any behaviour other than the two
// named words gives a controllable unit, the only kind told here whether its owner is scripted.
std::unique_ptr<kaServerUnit> svrPlayer::ConstructUnit(const kaUnitTemplate& unitTemplate, uint32_t unitId,
                                                       wkIEntity* entity) const {
    if (unitTemplate.behaviour == "building")
        return std::make_unique<kaServerBuildingUnit>(server, server.GetCore(), &unitTemplate, unitId, entity,
                                                      nullptr);
    if (unitTemplate.behaviour == "civilian")
        return std::make_unique<kaServerCivilianUnit>(server, server.GetCore(), &unitTemplate, unitId, entity,
                                                      nullptr);
    auto unit = std::make_unique<kaServerControllableUnit>(server, server.GetCore(), &unitTemplate, unitId,
                                                           entity, nullptr);
    unit->SetScriptedOwner(GetPlayerType() == static_cast<uint32_t>(PlayerType::Scripted));
    return unit;
}

// "Widow" must be the whole name, while "Woman" may stand anywhere in it; both are case-sensitive.
bool svrPlayer::IsFemaleUnit(const kaServerUnit& unit) {
    const std::string& name = unit.GetTemplate()->name;
    return name == "Widow" || name.find("Woman") != std::string::npos;
}

// For a kind of player that keeps the base Send, the text is dropped and the result is still true.
bool svrPlayer::Tell(MessageId message, NetPoint cell) {
    kaNetPacket packet;
    return Send(BuildPackMessage(packet, static_cast<uint32_t>(message), false, cell));
}
