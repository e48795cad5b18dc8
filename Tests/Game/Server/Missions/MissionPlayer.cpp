/*
 * Plays a mission from the client's end of the connection. Orders leave as packets through
 * `player`, and results, texts, objectives and unit lists are rebuilt by rereading the packets
 * received so far. Begin has to run first, because it sets the `player` pointer that the other
 * methods dereference. The Play and Defend loops turn the ticks and stop early once Result holds a
 * value. OwnOf, AttackNearest and UnitsNow also look into the server's own unit table, for health,
 * state and template that the packets read here don't give.
 */
#include "MissionPlayer.h"

#include "Game/Client/Net/clRequestBuilders.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace Tests {
namespace {

// PackClientEvent's code of the keypad's 0; the digits follow.
constexpr uint8_t kNumpadDigit0 = 6;
// Compared with GetSide, so it is a side and not an owner slot such as UnitsOf takes.
constexpr int32_t kEvil = 2;
constexpr const char* kMedic = "Medic";
// The health below which a unit falls back to the medic, and at which it fights again.
constexpr float kWounded = 40;
constexpr float kHealed = 80;
// How the program's orders of a clicked button or a right click are sent: replacing what the unit does.
constexpr uint8_t kReplace = 1;
constexpr uint8_t kWhateverTheUnitDoes = 0;
// PackUnitEnterRequest's flag of a right click on the unit to enter.
constexpr uint8_t kRightClick = 1;
// PackUseAbilityRequest's target kind of an ability aimed at a unit.
constexpr uint8_t kAbilityAtUnit = 1;

} // namespace

void MissionPlayer::Begin() {
    TakePopulationSlot();
    player = &Join("Warden");
    StartGame();
    Tick(kTicksPerSecond);
}

void MissionPlayer::TakePopulationSlot() {
    ASSERT_TRUE(Server().PutPlayer(std::make_unique<svrAIPlayer>(Server(), 0, true)));
}

// Removals are collected first, so that a creation can be dropped by its id alone. The cell comes
// from the creation packet and doesn't follow the unit when it moves.
std::vector<MissionPlayer::Seen> MissionPlayer::UnitsOf(uint8_t owner, bool removedToo) const {
    std::set<uint32_t> removed;
    for (const auto& received : player->Of(PackUnitRemove)) {
        kaNetPacket packet = received.Packet();
        packet.ReadU8();
        removed.insert(packet.ReadU32());
    }
    std::vector<Seen> units;
    for (const auto& received : player->Of(PackUnitCreate)) {
        kaNetPacket packet = received.Packet();
        const bool owned = packet.ReadU8() == owner;
        const uint32_t id = packet.ReadU32();
        // Read only to move past the field between the id and the cell; fields come out in the
        // order they were written.
        packet.ReadU32();
        const NetPoint cell = packet.ReadPoint();
        if (owned && (removedToo || !removed.count(id)))
            units.push_back({id, cell});
    }
    return units;
}

// The last game-over packet counts. Its text has to be read before the result byte behind it can
// be reached.
std::optional<uint8_t> MissionPlayer::Result() const {
    const auto results = player->Of(PackGameOverText);
    if (results.empty())
        return std::nullopt;
    kaNetPacket packet = results.back().Packet();
    packet.ReadString();
    return packet.ReadU8();
}

std::optional<uint8_t> MissionPlayer::PlayFor(int seconds) {
    // `!Result()` asks whether a result exists, not whether it is 0: a lost game gives an optional
    // holding 0, which still ends the loop. Five seconds are at most 50 ticks, and none if the
    // game is already over.
    for (int tick = 0; tick < seconds * kTicksPerSecond && !Result(); ++tick)
        Tick();
    return Result();
}

void MissionPlayer::SendAllTo(NetPoint cell) {
    for (const Seen& unit : OwnUnits())
        player->MoveRequest(unit.id, cell);
}

// One request goes out per unit. Only the byte after the cell tells an attacking move from a plain
// one.
void MissionPlayer::SendTo(const std::vector<Seen>& units, NetPoint cell, bool attack) {
    for (const Seen& unit : units) {
        kaNetPacket packet;
        packet.Begin(PackUnitMoveRequest);
        packet.WriteU32(unit.id);
        packet.WriteU8(1);
        packet.WriteU8(0);
        packet.WritePoint(cell);
        packet.WriteU8(attack ? 1 : 0);
        packet.WriteU16(1);
        player->Send(packet);
    }
}

void MissionPlayer::MakeReady(const std::vector<Seen>& units) {
    for (const Seen& unit : units)
        for (const PacketType toggle : {PackUnitAggressive, PackUnitAutoAbilities}) {
            kaNetPacket packet;
            packet.Begin(toggle);
            packet.WriteU32(unit.id);
            packet.WriteU8(1);
            player->Send(packet);
        }
}

// Starts from the units the player was shown and drops those that the server no longer holds or
// that have no health left.
std::vector<MissionPlayer::Seen> MissionPlayer::OwnOf(const std::string& templateName, bool others) const {
    std::vector<Seen> units;
    for (const Seen& own : OwnUnits()) {
        const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(own.id));
        // `others` flips the name test: for a medic asked for as "Medic" with `others` set, true
        // != true is false, so it is left out.
        if (unit && unit->GetHealth() > 0 && (unit->GetTemplate()->name == templateName) != others)
            units.push_back(own);
    }
    return units;
}

void MissionPlayer::AttackNearest(NetPoint place, int reach) {
    const auto distance = [](UnitCell a, UnitCell b) {
        // Diagonal steps count as one, so the cells within reach form a square: from (28, 28) to
        // (24, 22) is max(4, 6) = 6.
        return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    };
    const UnitCell centre{static_cast<int16_t>(place.x), static_cast<int16_t>(place.y)};
    for (const Seen& own : OwnOf(kMedic, true)) {
        const kaServerUnit* unit = Server().GetUnit(static_cast<int32_t>(own.id));
        if (!unit)
            continue;
        // Comes before the check for idleness, so a unit is pulled out in mid-fight. Membership in
        // `resting` makes the walk back a single order instead of one each second. The gap between
        // the limits stops a unit from wavering: at health 60 it goes on resting if it fell back,
        // and goes on fighting if it didn't.
        if (fallback && unit->GetHealth() < kWounded && !resting.count(own.id)) {
            resting.insert(own.id);
            SendTo({own}, *fallback, false);
        }
        // A unit healed by now can get a target in this same pass.
        if (resting.count(own.id) && unit->GetHealth() >= kHealed)
            resting.erase(own.id);
        // A busy unit keeps its present order; only state 0 gets a new one.
        if (resting.count(own.id) || unit->GetState() != 0)
            continue;
        const kaServerUnit* nearest = nullptr;
        // Reach is measured from the place, but nearness from the unit itself. On a tie the enemy
        // met first stays chosen.
        for (const auto& [id, other] : Server().GetUnits())
            if (other->GetSide() == kEvil && other->GetHealth() > 0 &&
                distance(other->GetCell(), centre) <= reach &&
                (!nearest ||
                 distance(other->GetCell(), unit->GetCell()) < distance(nearest->GetCell(), unit->GetCell())))
                nearest = other;
        if (!nearest)
            continue;
        kaNetPacket packet;
        packet.Begin(PackUnitAttackRequest);
        packet.WriteU32(own.id);
        packet.WriteU32(nearest->GetId());
        packet.WriteU8(1);
        player->Send(packet);
    }
}

std::optional<uint8_t> MissionPlayer::DefendFor(NetPoint place, int reach, int seconds) {
    // The result is looked at once a second, so a game that ends within a second still plays that
    // second out.
    for (int second = 0; second < seconds && !Result(); ++second) {
        AttackNearest(place, reach);
        Tick(kTicksPerSecond);
    }
    return Result();
}

bool MissionPlayer::DefendUntilShown(NetPoint place, int reach, uint32_t text, int seconds) {
    // Counting from here makes an earlier showing not matter: a text already shown twice ends the
    // loop at its third.
    const size_t before = TimesShown(text);
    for (int second = 0; second < seconds && !Result() && TimesShown(text) == before; ++second) {
        AttackNearest(place, reach);
        Tick(kTicksPerSecond);
    }
    // Asks for the text and not the result, so a text that arrives in the same second as the end
    // of the game still counts.
    return TimesShown(text) > before;
}

size_t MissionPlayer::TimesShown(uint32_t text) const {
    const std::vector<uint32_t> ids = Texts();
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), text));
}

// Gives no orders while it waits, unlike DefendUntilShown; the units act on what they were last
// told.
bool MissionPlayer::PlayUntilShown(uint32_t text, int seconds) {
    const size_t before = TimesShown(text);
    // Looks once a second: the texts are searched among everything the player received.
    for (int second = 0; second < seconds && !Result() && TimesShown(text) == before; ++second)
        Tick(kTicksPerSecond);
    return TimesShown(text) > before;
}

bool MissionPlayer::PlayUntil(const std::function<bool()>& done, int seconds) {
    // `done` is asked before the first tick, so a condition that already holds costs no game time.
    // It is asked again for the return value, so it must bear repeated calls.
    for (int tick = 0; tick < seconds * kTicksPerSecond && !done() && !Result(); ++tick)
        Tick();
    return done();
}

void MissionPlayer::PressNumpad(uint8_t digit) {
    kaNetPacket packet;
    // Digit 3 is sent as 6 + 3 = 9. The keypad shares its packet with the events of Report, whose
    // codes 1 to 4 lie below these.
    player->Send(BuildPackClientEvent(packet, static_cast<uint8_t>(kNumpadDigit0 + digit), 0));
}

void MissionPlayer::Report(ClientEvent event, uint32_t unitId) {
    kaNetPacket packet;
    player->Send(BuildPackClientEvent(packet, event, unitId));
}

void MissionPlayer::Upgrade(uint32_t unitId, uint32_t choice) {
    kaNetPacket packet;
    player->Send(BuildPackUnitUpgradeRequest(packet, unitId, choice, static_cast<uint8_t>(player->GetId())));
}

void MissionPlayer::Train(uint32_t buildingId, uint32_t choice) {
    kaNetPacket packet;
    player->Send(BuildPackTrainUnitRequest(packet, buildingId, choice));
}

// As the program sends an ability that the player arms and aims at a unit.
void MissionPlayer::UseAbility(uint32_t unitId, const std::string& ability, uint32_t targetId) {
    kaNetPacket packet;
    packet.Begin(PackUseAbilityRequest);
    packet.WriteU32(unitId);
    packet.WriteU8(kWhateverTheUnitDoes);
    packet.WriteString(ability);
    packet.WriteU8(kAbilityAtUnit);
    packet.WriteU32(targetId);
    player->Send(packet);
}

// Goes out whatever the unit is doing, without AttackNearest's checks for rest and idleness.
void MissionPlayer::Attack(uint32_t unitId, uint32_t targetId) {
    kaNetPacket packet;
    player->Send(BuildPackUnitAttackRequest(packet, unitId, targetId, kReplace));
}

void MissionPlayer::Enter(uint32_t unitId, uint32_t targetId) {
    kaNetPacket packet;
    player->Send(BuildPackUnitEnterRequest(packet, unitId, static_cast<uint8_t>(player->GetId()), targetId,
                                           kReplace, kRightClick));
}

// Health isn't checked, so a unit at zero health is listed for as long as the server holds it.
std::vector<uint32_t> MissionPlayer::UnitsNow(const std::string& name, uint8_t side) const {
    std::vector<uint32_t> ids;
    for (const auto& [id, unit] : Server().GetUnits())
        if (unit->GetSide() == side && unit->GetTemplate() && unit->GetTemplate()->name == name)
            ids.push_back(static_cast<uint32_t>(id));
    return ids;
}

// Repeats are kept, which TimesShown relies on to notice a new showing.
std::vector<uint32_t> MissionPlayer::Texts() const {
    std::vector<uint32_t> ids;
    for (const auto& received : player->Of(PackMessage))
        ids.push_back(received.Packet().ReadU32());
    return ids;
}

// Looks back over the whole game, so a text from long before also counts.
bool MissionPlayer::Shown(uint32_t text) const {
    const std::vector<uint32_t> ids = Texts();
    return std::find(ids.begin(), ids.end(), text) != ids.end();
}

// Empty when the server never set this objective. A state set twice appears twice, so comparing
// with a one-element list also proves that it was set just once.
std::vector<uint8_t> MissionPlayer::ObjectiveStates(uint32_t id) const {
    std::vector<uint8_t> states;
    for (const auto& received : player->Of(PackObjectiveSet)) {
        kaNetPacket packet = received.Packet();
        if (packet.ReadU32() == id)
            states.push_back(packet.ReadU8());
    }
    return states;
}

} // namespace Tests
