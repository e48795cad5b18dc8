// The creation of a player's units, new or in place of a unit that changes its kind, and the pick of a
// new unit's life story.
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <boost/random/linear_congruential.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <atomic>
#include <climits>
#include <ctime>
#include <optional>

namespace {

// As a unit id this asks for a fresh unit; any other value makes CreateUnit treat the unit as a
// replacement that takes over saved state.
constexpr int32_t kNewUnit = -1;
// The road network on which the neutral population walks.
constexpr const char* kWalkNetwork = "walk";
// The life stories' generator is seeded below its modulus, 2^31 - 1.
constexpr std::time_t kMinstdModulus = 2147483647;

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

// Kinds refused here never reach PickHistory, so they use up no story of the pools.
bool HasLifeStory(const kaServerUnit& unit, const kaUnitTemplate& unitTemplate) {
    return !unit.IsVehicle() && unitTemplate.baseType != "Demon" && !unitTemplate.isScroll && !unit.IsAngel();
}

// The catalogue answers a shared empty record past the end of a list.
uint32_t CountStories(const kaHistoriesManager& histories, uint8_t side, bool female, bool hero) {
    // The end is recognised by the record's address, not its contents, so a blank story inside a
    // list would still count. With three stories, indexes 0 to 2 give other addresses and index 3
    // gives the shared one, so the count is 3.
    const UnitHistoryRecord* pastEnd = &histories.GetHistory(side, UINT32_MAX, female, hero);
    uint32_t count = 0;
    while (&histories.GetHistory(side, count, female, hero) != pastEnd)
        ++count;
    return count;
}

// Heroes are looked up in one list, under the neutral side and the male flag, whatever the side
// and sex of the unit that asks.
int32_t FindHero(const kaHistoriesManager& histories, const std::string& name) {
    const uint32_t heroes = CountStories(histories, SideNeutral, false, true);
    for (uint32_t i = 0; i < heroes; ++i)
        if (histories.GetHistory(SideNeutral, i, false, true).name == name)
            return static_cast<int32_t>(i);
    return svrPlayer::kNoHistory;
}

// The catalogue lives as long as the library, its pools only as long as a game. Set by the server
// thread's picks, cleared by the creation of the next server.
std::atomic<bool> g_poolsOfThisGame{false};

// Starts empty, so that SeedHistoryPicks can set the seed before the first draw; without it
// RandomIndex seeds from the clock. There is no lock, so draws and seeding must not overlap.
std::optional<boost::random::minstd_rand>& HistoryGenerator() {
    static std::optional<boost::random::minstd_rand> generator;
    return generator;
}

} // namespace

// Returns the unit's id, or -1 if the template is unknown or the unit cannot be built; in both
// cases nothing has been registered or announced yet.
int32_t svrPlayer::CreateUnit(uint32_t templateId, int16_t x, int16_t y, int32_t unitId, float health,
                              float spirit, float experience, float worth, int32_t containerId,
                              int32_t historyIndex, uint8_t createFlagA, uint8_t createFlagB) {
    const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindById(templateId);
    if (!unitTemplate)
        return -1;
    std::unique_ptr<kaServerUnit> made = ConstructUnit(*unitTemplate, static_cast<uint32_t>(unitId), nullptr);
    if (!made)
        return -1;
    // From here on the smart pointer no longer frees the unit. It must reach the server's registry
    // below, and the player's own list holds just a plain pointer.
    kaServerUnit* unit = made.release();
    unit->SetMap(server.GetMap());
    unit->SetCell(x, y);
    unit->SetOwner(id);
    unit->SetSide(side);
    // kOwnSide in the second flag is resolved to this player's side; the first flag is passed on
    // as it came.
    unit->SetCreateFlags(createFlagA, createFlagB == kOwnSide ? side : createFlagB);
    unit->RandomizeDirection();
    // Both registrations come before the messages and script calls, so a script that receives the
    // id can already look the unit up.
    units[static_cast<int32_t>(unit->GetId())] = unit;
    server.AddUnit(unit);
    if (unitId == kNewUnit) {
        // The server's copy of the histories is read through its engine core when first used.
        kaHistoriesManager::SetSource(server.GetCore());
        // The story has to be picked before the announcement, which carries its index to the
        // clients. The pick reads the unit's side, so SetSide must have run.
        if (HasLifeStory(*unit, *unitTemplate))
            unit->SetHistoryIndex(
                PickHistory(unit->GetSide(), IsFemaleUnit(*unit), unitTemplate->forcedName));
        AnnounceNewUnit(*unit, *unitTemplate);
        g_scriptManager.OnUnitSpawned(static_cast<int32_t>(unit->GetId()));
    } else {
        ApplyReplacement(*unit, health, spirit, experience, worth, containerId, historyIndex);
    }
    if (unit->HasAutoAbilities())
        unit->ChangeAutoAbilities(true);
    if (unit->IsAggressive())
        unit->ChangeAggressive(true);
    return static_cast<int32_t>(unit->GetId());
}

void svrPlayer::AnnounceNewUnit(kaServerUnit& unit, const kaUnitTemplate& unitTemplate) {
    kaNetPacket packet;
    const auto direction = static_cast<uint8_t>(unit.GetDirection());
    // A scroll is announced to this player alone and without a story; other units are announced to
    // everyone.
    if (unitTemplate.isScroll) {
        Send(BuildPackUnitCreate(packet, id, unit.GetId(), unitTemplate.id, ToNet(unit.GetCell()), direction,
                                 kNoHistory, kOwnSide, kOwnSide));
        return;
    }
    server.SendToAll(BuildPackUnitCreate(packet, id, unit.GetId(), unitTemplate.id, ToNet(unit.GetCell()),
                                         direction, unit.GetHistoryIndex(), kOwnSide, kOwnSide));
}

// The unit that took over an id keeps the state of the unit it replaces. The container's leave order
// that would let a replaced occupant out belongs to the building commands.
void svrPlayer::ApplyReplacement(kaServerUnit& unit, float health, float spirit, float experience,
                                 float worth, int32_t containerId, int32_t historyIndex) {
    unit.SetHealth(health);
    // A negative spirit means "not given": the unit keeps the spirit it was built with, though the
    // message below still carries the negative value.
    if (spirit >= 0)
        unit.ChangeSpirit(spirit, 0);
    unit.SetExperience(experience);
    unit.SetWorth(worth);
    unit.SetHistoryIndex(historyIndex);
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitReplace(packet, unit.GetId(), id, unit.GetTemplate()->id,
                                          ToNet(unit.GetCell()), health, spirit, experience));
    if (containerId != -1)
        unit.SetContainerId(static_cast<uint32_t>(containerId));
    // Only neutral civilians are set walking, and only on a map that has the walking network. This
    // covers units that have just turned neutral.
    uint32_t network = 0;
    if (unit.GetUnitClass() == ServerUnitClass::Civilian && unit.GetSide() == SideNeutral &&
        server.GetMap()->FindRoadNetwork(kWalkNetwork, network))
        unit.StartRoaming(network);
    // Called last, so the script sees the unit with its health, story and container already set.
    g_scriptManager.OnUnitChanged(static_cast<int32_t>(unit.GetId()));
}

// Builds a unit around an entity that the map already holds, so it takes no cell. The id argument
// selects between a new unit and a replacement; only a replacement takes the given health and
// worth.
int32_t svrPlayer::CreateUnitFromMapObject(uint32_t templateId, wkIEntity* entity, int32_t unitId,
                                           float health, float worth) {
    const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindById(templateId);
    if (!unitTemplate || !entity)
        return -1;
    if (unitId == kNewUnit)
        entity->Detach();
    std::unique_ptr<kaServerUnit> made = ConstructUnit(*unitTemplate, kaBaseUnit::kNoId, entity);
    if (!made)
        return -1;
    kaServerUnit* unit = made.release();
    unit->SetSide(side);
    unit->SetOwner(id);
    units[static_cast<int32_t>(unit->GetId())] = unit;
    server.AddUnit(unit);
    kaNetPacket packet;
    if (unitId == kNewUnit) {
        server.SendToAll(BuildPackUnitAttach(packet, id, templateId, unit->GetId()));
        g_scriptManager.OnUnitSpawned(static_cast<int32_t>(unit->GetId()));
    } else {
        unit->SetHealth(health);
        unit->SetWorth(worth);
        server.SendToAll(BuildPackUnitAttachReplace(packet, id, templateId, unit->GetId(), health));
        g_scriptManager.OnUnitChanged(static_cast<int32_t>(unit->GetId()));
    }
    entity->Attach(unit);
    return static_cast<int32_t>(unit->GetId());
}

// Deals stories like cards: each pick leaves its pool, so a story does not come twice until the
// pool is used up. A forced name skips the pools and leaves them untouched.
int32_t PickHistory(uint8_t side, bool female, const std::string& forcedName) {
    kaHistoriesManager& histories = kaHistories::Instance();
    if (!forcedName.empty())
        return FindHero(histories, forcedName);
    // The side is added to an enumerator below, so a value past the evil side has to be turned
    // away first.
    if (side > SideEvil)
        return svrPlayer::kNoHistory;
    // The exchange returns the old value, so the first pick of a game refills the pools and later
    // ones do not.
    if (!g_poolsOfThisGame.exchange(true))
        histories.RefillPools();
    // Relies on the order of the enumerators: the pools of each sex must follow one another in the
    // order of the side numbers.
    const auto pool = static_cast<kaHistoriesManager::Pool>(
        (female ? kaHistoriesManager::FemaleNeutral : kaHistoriesManager::MaleNeutral) + side);
    kaArray<int32_t>& left = histories.GetPool(pool);
    if (left.IsEmpty()) {
        const uint32_t stories = CountStories(histories, side, female, false);
        // With the pool used up, stories may repeat. The - 1 is needed because RandomIndex
        // includes its upper bound: four stories give 0 to 3.
        return stories == 0 ? svrPlayer::kNoHistory : RandomIndex(static_cast<int32_t>(stories) - 1);
    }
    const auto i = static_cast<uint32_t>(RandomIndex(static_cast<int32_t>(left.GetCount()) - 1));
    // Must be read before the removal, which takes this entry out of the array.
    const int32_t story = left[i];
    left.RemoveAt(i);
    return story;
}

// Draws from 0 to n, both included, so n must not be negative; callers pass a count less one and
// rule out a count of zero.
int32_t RandomIndex(int32_t n) {
    std::optional<boost::random::minstd_rand>& generator = HistoryGenerator();
    if (!generator)
        generator.emplace(static_cast<uint32_t>(std::time(nullptr) % kMinstdModulus));
    boost::random::uniform_int_distribution<int32_t> pick(0, n);
    return pick(*generator);
}

// Replaces a generator already in use. The same seed repeats the same picks only if the pools and
// the order of the calls are the same too.
void SeedHistoryPicks(uint32_t seed) {
    HistoryGenerator().emplace(seed);
}

// Refills nothing itself; the next pick from a pool does that. The generator keeps running and is
// not seeded again.
void RestartHistoryPicks() {
    g_poolsOfThisGame = false;
}
