// The map-scripted side's life after its units are placed: the update, the script's events, the walk
// home and the saved record.
#include "Game/Server/Players/svrDummyPlayer.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kUnknownUnitText =
    "Cannot find unit, maybe savegame file or other game data is invalid";
// Written in place of a unit id, it marks a home area record that ends there, with no area after
// it.
constexpr int32_t kNoRecord = -1;

// A coordinate inside low..high, exclusive of high, or low when they are equal.
int16_t DrawWithin(int16_t low, int16_t high) {
    // The test for equal bounds keeps the divisor from being zero. For 10 and 14 the remainder is
    // 0 to 3, so the result is 10 to 13.
    return high == low ? low : static_cast<int16_t>(low + svrRandom::Next() % (high - low));
}

// Both corners count as inside, so a cell that DrawWithin picks between the same corners passes as
// home.
bool IsOutside(UnitCell cell, const HomeArea& home) {
    return cell.x < home.a.x || cell.y < home.a.y || cell.x > home.b.x || cell.y > home.b.y;
}

void SerializeTable(wkIStream& stream, std::map<int32_t, std::string>& table) {
    auto count = static_cast<uint32_t>(table.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (auto& [key, value] : table) {
            int32_t index = key;
            kaStream::Serialize(stream, index);
            kaStream::Serialize(stream, value);
        }
        return;
    }
    table.clear();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t index = 0;
        std::string value;
        kaStream::Serialize(stream, index);
        kaStream::Serialize(stream, value);
        // An index that occurs twice is refused: a table written from a map holds each key once.
        if (!table.emplace(index, std::move(value)).second)
            kaStream::FailInvalidData(stream);
    }
}

} // namespace

svrDummyPlayer::svrDummyPlayer(int32_t botId, svrServer& server, uint8_t id, uint8_t side, uint32_t /*flags*/)
    : svrPlayer(server, id, side), botId(botId) {
    state = kLobby;
}

svrDummyPlayer::svrDummyPlayer(svrServer& server, ForLoading) : svrPlayer(server, ForLoading{}) {
    state = kLobby;
}

svrDummyPlayer::~svrDummyPlayer() = default;

uint32_t svrDummyPlayer::GetPlayerType() const {
    return static_cast<uint32_t>(PlayerType::Scripted);
}

const HomeArea* svrDummyPlayer::FindHomeArea(int32_t unitId) const {
    const auto found = homeAreas.find(unitId);
    return found == homeAreas.end() ? nullptr : found->second.get();
}

void svrDummyPlayer::Update(float dt) {
    if (state != kInGame)
        return;
    unitsChanged = false;
    auto it = units.begin();
    while (it != units.end()) {
        kaServerUnit* unit = it->second;
        // Empty entries and units that have another owner are passed over: they get no update,
        // conversion or walk home here.
        if (!unit || unit->GetOwner() != id) {
            ++it;
            continue;
        }
        unit->Update(dt);
        // A change to the unit table during the update may have removed the unit or invalidated
        // the iterator, so neither is used again: the walk starts over at the first unit.
        if (unitsChanged) {
            unitsChanged = false;
            it = units.begin();
            continue;
        }
        if (unit->GetTemplate()->spirit > 0)
            CheckUnitConversion(unit);
        if (const auto home = homeAreas.find(it->first); home != homeAreas.end())
            SendHome(*unit, *home->second, dt);
        ++it;
    }
}

// A unit that stands idle outside its area for a while is sent back once; being busy starts it anew.
void svrDummyPlayer::SendHome(kaServerUnit& unit, HomeArea& home, float dt) {
    if (!IsOutside(unit.GetCell(), home))
        return;
    if (unit.GetState() != StateIdle) {
        home.idleTimer = 0;
        return;
    }
    // A timer at zero means a new stretch of idling, which allows one more order. With a dt of 1
    // second the sum must exceed 5, so the sixth idle update sends the unit, and sentHome stops
    // the ones after it.
    if (home.idleTimer <= 0)
        home.sentHome = false;
    home.idleTimer += dt;
    if (!(home.idleTimer > kIdleBeforeHome) || home.sentHome)
        return;
    home.sentHome = true;
    const int16_t x = DrawWithin(home.a.x, home.b.x);
    const int16_t y = DrawWithin(home.a.y, home.b.y);
    unit.QueueCommand(std::make_unique<svrUnitWalkAttackCommand>(unit, UnitCell{x, y}, false));
    unit.MoveTo({x, y}, false, 0, 0);
}

void svrDummyPlayer::OnSpawnEvent(const std::string& event, bool gotoArea, UnitCell from, UnitCell to,
                                  bool run, bool destinationIsNewHome) {
    // The events' objects are copied out, since making units may run scripts that fire events again.
    std::vector<int32_t> objects;
    // Entries stay in the table after use, so an event that fires again makes the objects' units
    // again.
    for (const auto& [object, name] : spawnOnEvent)
        if (name == event)
            objects.push_back(object);
    for (const int32_t object : objects)
        SpawnObjectOnEvent(static_cast<uint32_t>(object), gotoArea, from, to, run, destinationIsNewHome);
}

void svrDummyPlayer::SendIntoArea(kaServerUnit& unit, UnitCell from, UnitCell to, bool run,
                                  bool destinationIsNewHome) {
    if (destinationIsNewHome)
        if (const auto home = homeAreas.find(static_cast<int32_t>(unit.GetId())); home != homeAreas.end()) {
            // The stored area is changed in place, so its change-side event and idle timer stay.
            // SendHome then measures against the new corners; with the old ones it would call the
            // unit back from its destination.
            home->second->a = from;
            home->second->b = to;
        }
    const int16_t y = DrawWithin(from.y, to.y);
    const int16_t x = DrawWithin(from.x, to.x);
    unit.QueueCommand(std::make_unique<svrUnitWalkAttackCommand>(unit, UnitCell{x, y}, run));
}

void svrDummyPlayer::OnChangeSideEvent(const std::string& event, uint8_t playerId) {
    // The ids are collected first, so that nothing ScheduleChangeUnit does can disturb the walk
    // over the units. A unit without a home area has no event to match and stays.
    std::vector<int32_t> handed;
    for (const auto& [unitId, unit] : units) {
        const HomeArea* home = FindHomeArea(unitId);
        if (home && home->changeSideEvent == event)
            handed.push_back(unitId);
    }
    for (const int32_t unitId : handed)
        server.ScheduleChangeUnit(unitId, playerId);
}

void svrDummyPlayer::OnUnitRemoved(int32_t unitId) {
    // An area that outlived its unit would be saved with an id that FindUnit cannot resolve on
    // loading, and the load would fail.
    homeAreas.erase(unitId);
    svrPlayer::OnUnitRemoved(unitId);
}

void svrDummyPlayer::Serialize(wkIStream& stream) {
    // Reading and writing share this sequence, so its order is the saved format. The base record
    // goes first because reading the home areas looks up their units with FindUnit.
    svrPlayer::Serialize(stream);
    kaStream::Serialize(stream, botId);
    SerializeTable(stream, spawnOnEvent);
    SerializeTable(stream, walkGroups);
    SerializeHomeAreas(stream);
}

void svrDummyPlayer::SerializeHomeAreas(wkIStream& stream) {
    auto count = static_cast<uint32_t>(homeAreas.size());
    kaStream::Serialize(stream, count);
    if (stream.IsWriting()) {
        for (auto& [key, home] : homeAreas) {
            // A key of 0 or an empty pointer is still part of the count, so it is written as the
            // lone marker to keep the number of records right.
            int32_t unitId = key != 0 && home ? key : kNoRecord;
            kaStream::Serialize(stream, unitId);
            if (unitId != kNoRecord)
                SerializeHomeArea(stream, *home);
        }
        return;
    }
    homeAreas.clear();
    for (uint32_t i = 0; i < count; ++i) {
        int32_t unitId = kNoRecord;
        kaStream::Serialize(stream, unitId);
        if (unitId == kNoRecord)
            continue;
        if (!FindUnit(unitId)) {
            stream.ReportError(kUnknownUnitText);
            throw wkStreamExceptionReport();
        }
        auto home = std::make_unique<HomeArea>();
        SerializeHomeArea(stream, *home);
        if (!homeAreas.emplace(unitId, std::move(home)).second)
            kaStream::FailMalloc(stream);
    }
}

void svrDummyPlayer::SerializeHomeArea(wkIStream& stream, HomeArea& home) {
    // The timer and the flag are saved too, so a unit in the middle of its wait goes on from there
    // after loading.
    kaStream::Serialize(stream, home.idleTimer);
    kaStream::Serialize(stream, home.sentHome);
    kaStream::Serialize(stream, home.a);
    kaStream::Serialize(stream, home.b);
    kaStream::Serialize(stream, home.changeSideEvent);
}
