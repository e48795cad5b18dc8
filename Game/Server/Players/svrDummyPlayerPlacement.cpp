// The map-scripted side's units from the map: which objects are the side's, what their optional
// properties say, and where their units find room, at the level's start and when a script event fires.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Players/svrMapObjectText.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Limits the cells that one search tests for one unit. Draws that hit the blocked list are not
// counted.
constexpr uint32_t kPlacementAttempts = 100;
// A unit with a footprint needs free cells this many half-sizes around its cell.
constexpr double kFootprintMargin = 1.5;
// An object with this bot value belongs to no scripted side, even if a side's own botId were the
// same.
constexpr int32_t kNoBot = -1;
// In a unit entry's name, this ending means that the value is a cell instead of a number of units.
constexpr const char* kExactCell = "_exact";
// The properties that may follow "playerside" and "bot", each at most once and in this order.
constexpr const char* kOptionalProperties[] = {"widowzone", "color", "walk_group", "spawn_on_event",
                                               "change_side_on_event"};

// A decimal integer with an optional sign and nothing else.
std::optional<int32_t> ParseWhole(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over by hand.
    if (first != last && *first == '+')
        ++first;
    int32_t value = 0;
    const auto [stop, error] = std::from_chars(first, last, value);
    // Empty text, a lone sign, a number beyond 32 bits and trailing characters all give no value:
    // for "12a" the parse stops at the "a", short of the end.
    if (first == last || error != std::errc() || stop != last)
        return std::nullopt;
    return value;
}

int32_t SideOfWord(const std::string& word) {
    if (word == "good")
        return SideGood;
    if (word == "evil")
        return SideEvil;
    if (word == "neutral")
        return SideNeutral;
    // Stands for no side, so an object with an unknown or differently capitalised word fails the
    // comparison in BelongsToSide.
    return -1;
}

bool Contains(const std::vector<UnitCell>& cells, UnitCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

int16_t Clamp(int32_t value, uint32_t size) {
    // With a size of 256, -3 becomes 0 and 300 becomes 255. The size must be at least 1, or the
    // bounds of std::clamp would be reversed.
    return static_cast<int16_t>(std::clamp(value, 0, static_cast<int32_t>(size) - 1));
}

int32_t Reach(int16_t half) {
    // The fraction is dropped: half-sizes 1, 2 and 3 reach 1, 3 and 4 cells.
    return static_cast<int32_t>(std::trunc(kFootprintMargin * half));
}

} // namespace

void svrDummyPlayer::OnGameStart() {
    svrPlayer::OnGameStart();
    // In a loaded game the units, their home areas and the event tables come from the saved
    // record; placing the objects again would double the units.
    if (server.IsLoadedFromSave())
        return;
    const wkIMap& map = *server.GetMap();
    for (int32_t index = map.FindNextObject(kMapObjectZone, 0); index >= 0;
         index = map.FindNextObject(kMapObjectZone, index + 1)) {
        const auto object = static_cast<uint32_t>(index);
        // The used mark is shared through the server, so an object that has been taken once is not
        // read a second time. Objects that wait for an event are marked as well.
        if (server.IsZoneUsed(index) || !BelongsToSide(object))
            continue;
        const ObjectSetup setup = ReadObject(object, false);
        server.MarkZoneUsed(index);
        // ReadObject has already put a waiting object into spawnOnEvent, from where OnSpawnEvent
        // makes its units later.
        if (!setup.hasSpawnEvent)
            PlaceStartUnits(object, setup);
    }
}

bool svrDummyPlayer::BelongsToSide(uint32_t object) const {
    const wkIMap& map = *server.GetMap();
    std::string name, value;
    // The two leading properties count by position: the side must stand at index 0 and the bot at
    // index 1. In any other order the object belongs to nobody here.
    if (!map.GetObjectProperty(object, 0, name, value) || name != "playerside" || SideOfWord(value) != side)
        return false;
    if (!map.GetObjectProperty(object, 1, name, value) || name != "bot")
        return false;
    const auto bot = ParseWhole(value);
    return bot && *bot != kNoBot && *bot == botId;
}

// At the start each property does its work; on an event the names are only passed over, and only the
// change-side event is taken.
svrDummyPlayer::ObjectSetup svrDummyPlayer::ReadObject(uint32_t object, bool onEvent) {
    const wkIMap& map = *server.GetMap();
    ObjectSetup setup;
    map.GetObjectArea(object, setup.a, setup.b);
    // At the start BelongsToSide has already found "playerside" and "bot" at 0 and 1. On an event
    // they are looked for again, and each moves the index on if it is there.
    uint32_t next = onEvent ? 0 : 2;
    if (onEvent)
        for (const char* leading : {"playerside", "bot"})
            if (std::string name, value; map.GetObjectProperty(object, next, name, value) && name == leading)
                ++next;
    // The index moves on only for a property that is taken, so absent ones cost nothing. With
    // "color" at 2 and "spawn_on_event" at 3, "widowzone" misses at 2, "color" leads to 3,
    // "walk_group" misses, "spawn_on_event" leads to 4, and the unit entries begin at 4. A name
    // out of order ends the optional part and is read as a unit entry.
    for (const char* optional : kOptionalProperties) {
        std::string name, value;
        if (!map.GetObjectProperty(object, next, name, value) || name != optional)
            continue;
        // On an event no value is applied, so the side's colour, widow zone and tables stay as the
        // start or the saved game set them.
        if (!onEvent && !ApplyOptionalProperty(object, name, value, setup))
            continue;
        // Taken in both cases because MakePlacedUnit copies it into the home area of each unit it
        // makes for the side.
        if (name == "change_side_on_event")
            setup.changeSideEvent = value;
        ++next;
    }
    setup.firstUnitEntry = next;
    return setup;
}

// False for a widow zone whose value is not 1: that property takes no index.
bool svrDummyPlayer::ApplyOptionalProperty(uint32_t object, const std::string& name, const std::string& value,
                                           ObjectSetup& setup) {
    // The walk group and the spawn event go into tables keyed by the object's index, since the
    // setup is gone by the time an event fires. The tables are also what a saved game keeps.
    const auto key = static_cast<int32_t>(object);
    if (name == "widowzone") {
        // An unreadable value gives an empty optional, which differs from 1 and is refused too.
        if (ParseWhole(value) != 1)
            return false;
        SetWidowZone(setup.a, setup.b);
    } else if (name == "color") {
        // A colour that cannot be read changes nothing, but the property still counts as taken.
        if (const auto colour = svrMapObjectText::ParseColor(value))
            SetColor(*colour);
    } else if (name == "walk_group") {
        walkGroups[key] = value;
    } else if (name == "spawn_on_event") {
        spawnOnEvent[key] = value;
        setup.hasSpawnEvent = true;
    }
    return true;
}

void svrDummyPlayer::PlaceStartUnits(uint32_t object, const ObjectSetup& setup) {
    const wkIMap& map = *server.GetMap();
    const wkMapSize size = map.GetSize();
    // One list serves all of the object's entries, so a blocked cell found for one unit is not
    // drawn again for the next.
    BlockedCells blocked;
    std::string name, value;
    for (uint32_t property = setup.firstUnitEntry; map.GetObjectProperty(object, property, name, value);
         ++property) {
        const size_t exact = name.find(kExactCell);
        const std::string templateName = exact == std::string::npos ? name : name.substr(0, exact);
        const kaUnitTemplate* unitTemplate =
            server.GetUnitTemplates()->FindByName(templateName, side == SideEvil);
        if (!unitTemplate)
            continue;
        if (exact != std::string::npos) {
            const auto given = svrMapObjectText::ParseCell(value);
            UnitCell cell;
            // A given cell on the map is used as it is, without the room and occupancy tests of
            // the search. If it is unreadable or off the map, the unit gets a drawn cell in the
            // object's area instead.
            if (given && given->x >= 0 && given->y >= 0 && static_cast<uint32_t>(given->x) < size.width &&
                static_cast<uint32_t>(given->y) < size.height)
                MakePlacedUnit(object, *unitTemplate,
                               {static_cast<int16_t>(given->x), static_cast<int16_t>(given->y)}, setup);
            else if (FindStartCell(*unitTemplate, setup, blocked, cell))
                MakePlacedUnit(object, *unitTemplate, cell, setup);
            continue;
        }
        // An unreadable count makes no units, and neither does a negative one.
        const int32_t count = ParseWhole(value).value_or(0);
        for (int32_t i = 0; i < count; ++i)
            if (UnitCell cell; FindStartCell(*unitTemplate, setup, blocked, cell))
                MakePlacedUnit(object, *unitTemplate, cell, setup);
    }
}

// A cell in the blocked list is drawn again without counting; once the list covers the whole
// rectangle no draw could ever count, so the search gives up.
bool svrDummyPlayer::FindStartCell(const kaUnitTemplate& unitTemplate, const ObjectSetup& setup,
                                   BlockedCells& blocked, UnitCell& cell) const {
    const wkIMap& map = *server.GetMap();
    for (uint32_t attempt = 0; attempt < kPlacementAttempts;) {
        // Tested before each draw, because redrawing a listed cell costs no attempt: with the
        // whole rectangle listed, the loop would not end.
        if (CoversArea(blocked, setup))
            return false;
        cell = DrawCell(setup);
        if (Contains(blocked, cell))
            continue;
        ++attempt;
        if (map.IsCellBlocked(cell.x, cell.y) || !HasFootprintRoom(unitTemplate, cell, blocked))
            continue;
        // An occupied cell uses up an attempt but does not join the list, so it may be drawn again
        // later.
        if (!map.IsAreaOccupied(unitTemplate.footprint, cell, unitTemplate.baseCat == "Airborne"))
            return true;
    }
    return false;
}

bool svrDummyPlayer::CoversArea(const BlockedCells& blocked, const ObjectSetup& setup) {
    // Both corners belong to the area: 10,20 to 12,21 is 3 * 2 = 6 cells.
    const int32_t cells = (setup.b.x - setup.a.x + 1) * (setup.b.y - setup.a.y + 1);
    // The list can hold cells beyond the rectangle, since a footprint may reach over its edge;
    // those must not count. HasFootprintRoom adds no cell twice, so the number found can be
    // compared with the area.
    const auto inside = std::count_if(blocked.begin(), blocked.end(), [&](UnitCell c) {
        return c.x >= setup.a.x && c.x <= setup.b.x && c.y >= setup.a.y && c.y <= setup.b.y;
    });
    return inside >= cells;
}

UnitCell svrDummyPlayer::DrawCell(const ObjectSetup& setup) {
    // Unlike DrawWithin, this includes the far corner: for 10 to 12 the remainder is 0 to 2. The
    // corners must be in order, as a b.x one below a.x would make the divisor zero.
    const auto x = static_cast<int16_t>(setup.a.x + svrRandom::Next() % (setup.b.x - setup.a.x + 1));
    const auto y = static_cast<int16_t>(setup.a.y + svrRandom::Next() % (setup.b.y - setup.a.y + 1));
    return {x, y};
}

// The first blocked cell within reach of the footprint joins the blocked list.
bool svrDummyPlayer::HasFootprintRoom(const kaUnitTemplate& unitTemplate, UnitCell cell,
                                      BlockedCells& blocked) const {
    const UnitCell half = unitTemplate.footprint;
    // A unit without a footprint needs no margin, and the list stays as it is.
    if (half.x <= 0 || half.y <= 0)
        return true;
    const wkIMap& map = *server.GetMap();
    const wkMapSize size = map.GetSize();
    // The range is cut off at the map's edge, so what lies beyond it does not count as blocked.
    // For a half-size of 2 at x = 1 the reach is 3, and -2 to 4 becomes 0 to 4.
    for (int32_t x = Clamp(cell.x - Reach(half.x), size.width);
         x <= Clamp(cell.x + Reach(half.x), size.width); ++x)
        for (int32_t y = Clamp(cell.y - Reach(half.y), size.height);
             y <= Clamp(cell.y + Reach(half.y), size.height); ++y)
            if (map.IsCellBlocked(x, y)) {
                const UnitCell found = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (!Contains(blocked, found))
                    blocked.push_back(found);
                return false;
            }
    return true;
}

// Every tried cell joins the list, so no two units of one object are tried on the same cell.
bool svrDummyPlayer::FindEventCell(const kaUnitTemplate& unitTemplate, const ObjectSetup& setup,
                                   BlockedCells& blocked, UnitCell& cell) const {
    const wkIMap& map = *server.GetMap();
    const wkMapSize size = map.GetSize();
    // This product is smaller than the number of cells that DrawCell can give, 2 * 1 against 6 for
    // 10,20 to 12,21. While the list is shorter than it, an unlisted cell remains and the
    // uncounted redraws come to an end.
    const auto area = static_cast<size_t>((setup.b.x - setup.a.x) * (setup.b.y - setup.a.y));
    // A half-size of 0 is raised to 1, so even a unit without a footprint has its corners tested
    // one cell away.
    const int32_t px = Reach(std::max<int16_t>(unitTemplate.footprint.x, 1));
    const int32_t py = Reach(std::max<int16_t>(unitTemplate.footprint.y, 1));
    uint32_t attempts = 0;
    while (blocked.size() < area && attempts < kPlacementAttempts) {
        cell = DrawCell(setup);
        if (Contains(blocked, cell))
            continue;
        ++attempts;
        blocked.push_back(cell);
        // The terrain is looked up at the four corners of the reach, not at the cells between as
        // in HasFootprintRoom. Half-sizes 2 and 1 give offsets of 3 and 1.
        const int32_t corners[4][2] = {{-px, -py}, {px, py}, {-px, py}, {px, -py}};
        const bool cornerBlocked = std::any_of(std::begin(corners), std::end(corners), [&](const int32_t* d) {
            return map.IsCellBlocked(Clamp(cell.x + d[0], size.width), Clamp(cell.y + d[1], size.height));
        });
        if (!cornerBlocked &&
            !map.IsAreaOccupied(unitTemplate.footprint, cell, unitTemplate.baseCat == "Airborne"))
            return true;
    }
    return false;
}

int32_t svrDummyPlayer::MakePlacedUnit(uint32_t object, const kaUnitTemplate& unitTemplate, UnitCell cell,
                                       const ObjectSetup& setup) {
    // The table was filled at the start or by loading, so units made on an event follow the
    // object's walk group too.
    const auto group = walkGroups.find(static_cast<int32_t>(object));
    int32_t id = -1;
    if (group == walkGroups.end()) {
        id = CreateUnit(unitTemplate.id, cell.x, cell.y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1, -1, kOwnSide,
                        kOwnSide);
    } else if (svrPlayer* population = server.FindPlayer(0)) {
        // Player 0, the population, makes and owns a walk group's units. Without that player
        // nothing is made and the id stays -1.
        id = population->CreateUnit(unitTemplate.id, cell.x, cell.y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1, -1,
                                    kOwnSide, kOwnSide);
        GiveRoad(id, group->second);
    }
    kaServerUnit* unit = server.GetUnit(id);
    // A walk group's units belong to the population; a home kept here for them would name a unit that
    // this side does not own, and no saved game of the side could then be read back.
    if (unit && FindUnit(id)) {
        auto home = std::make_unique<HomeArea>();
        home->a = setup.a;
        home->b = setup.b;
        home->changeSideEvent = setup.changeSideEvent;
        homeAreas[id] = std::move(home);
    }
    // The unit was looked up through the server, so this also reaches a controllable unit that the
    // population owns.
    if (unit && unit->GetUnitClass() == ServerUnitClass::Controllable) {
        unit->ChangeAutoAbilities(true);
        unit->ChangeAggressive(true);
    }
    SC_LOG(srv, Debug) << "Spawn " << unitTemplate.name << "(id=" << id << ") at " << cell.x << ", "
                       << cell.y;
    return id;
}

// Only a civilian roams a road.
void svrDummyPlayer::GiveRoad(int32_t unitId, const std::string& network) {
    uint32_t road = 0;
    kaServerUnit* unit = server.GetUnit(unitId);
    // The class must be tested before the cast below. If the map has no network of that name, the
    // unit is left without a road.
    if (unit && unit->GetUnitClass() == ServerUnitClass::Civilian &&
        server.GetMap()->FindRoadNetwork(network, road))
        static_cast<kaServerCivilianUnit*>(unit)->SetRoadNetwork(road);
}

void svrDummyPlayer::SpawnObjectOnEvent(uint32_t object, bool gotoArea, UnitCell from, UnitCell to, bool run,
                                        bool destinationIsNewHome) {
    const wkIMap& map = *server.GetMap();
    const ObjectSetup setup = ReadObject(object, true);
    // The list is new for each event and shared by the entries of this one object; units from
    // elsewhere are noticed through IsAreaOccupied.
    BlockedCells blocked;
    std::string name, value;
    for (uint32_t property = setup.firstUnitEntry; map.GetObjectProperty(object, property, name, value);
         ++property) {
        const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindByName(name, side == SideEvil);
        const int32_t count = ParseWhole(value).value_or(0);
        for (int32_t i = 0; unitTemplate && i < count; ++i) {
            UnitCell cell;
            // A failed search gives up this one unit. The next starts with fresh attempts but the
            // same list, until the list is as long as the area allows.
            if (!FindEventCell(*unitTemplate, setup, blocked, cell))
                continue;
            // FindUnit looks among this side's units, so those made for the population are not
            // sent off. MakePlacedUnit has to come first, as SendIntoArea can replace only a home
            // area that exists.
            kaServerUnit* unit = FindUnit(MakePlacedUnit(object, *unitTemplate, cell, setup));
            if (gotoArea && unit && unit->GetUnitClass() == ServerUnitClass::Controllable)
                SendIntoArea(*unit, from, to, run, destinationIsNewHome);
        }
    }
}
