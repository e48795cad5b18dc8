// The map objects that a network player takes when its level starts: its start object and the free
// objects before it, whose properties set its colour, allies, widow zone and scroll zones and spawn its
// first units.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrMapObjectText.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

namespace {

// An object whose property 0 has this name is a start object; the property's value is a side word.
constexpr const char* kStartObject = "playerside";
// Follows a template name whose value is a cell instead of a number of units.
constexpr const char* kExactCell = "_exact";
// Placement attempts for one unit at a random cell of its object.
constexpr int32_t kPlacementAttempts = 100;
// A footprint keeps this much room around it from blocked cells.
constexpr float kFootprintMargin = 1.5f;

// The words as a start object's value spells them. Any other side gives null, which
// IsOwnStartObject treats as no match.
const char* SideWord(uint8_t side) {
    switch (side) {
    case 0:
        return "neutral";
    case 1:
        return "good";
    case 2:
        return "evil";
    default:
        return nullptr;
    }
}

constexpr uint8_t kEvilSide = 2;

// The whole text must be a number in range: "12" gives 12, while "12x", " 12" and an empty text
// give nothing.
std::optional<int32_t> ParseInteger(const std::string& value) {
    try {
        return boost::lexical_cast<int32_t>(value);
    } catch (const boost::bad_lexical_cast&) {
        return std::nullopt;
    }
}

} // namespace

// A resumed player takes no map objects, since that would spawn its first units a second time. It
// sends its allies before the base class starts.
void svrNetworkPlayer::OnGameStart() {
    const bool resumed = server.IsLoadedFromSave();
    if (resumed)
        SendAllies();
    svrPlayer::OnGameStart();
    if (!resumed)
        TakeMapObjects();
}

void svrNetworkPlayer::TakeMapObjects() {

    // Walks the objects in index order and takes the free ones up to and including its own start
    // object. If 1 is another player's start and 3 its own, it takes 0, 2 and 3; 1 and 4 stay free
    // for the players after it. Without a start object of its own it takes every free plain
    // object.
    const wkIMap& map = *server.GetMap();
    for (int32_t index = map.FindNextObject(0, 0); index >= 0; index = map.FindNextObject(0, index + 1)) {
        if (server.IsZoneUsed(index))
            continue;
        std::string name, value;
        const bool hasFirst = map.GetObjectProperty(static_cast<uint32_t>(index), 0, name, value);
        if (hasFirst && name == kStartObject) {
            if (!IsOwnStartObject(index, value))
                continue;
            // Property 0 is the start marker itself. Applied like the others, it would be looked
            // up as a unit template.
            ApplyMapObject(index, 1);
            return;
        }
        ApplyMapObject(index, 0);
    }
}

bool svrNetworkPlayer::IsOwnStartObject(int32_t index, const std::string& value) const {
    // A native zone, when set, decides alone and the side is not looked at. With -1, the first
    // unused start object of the player's side is taken.
    if (GetNativeZone() != -1)
        return GetNativeZone() == index;
    const char* side = SideWord(GetSide());
    return side && value == side;
}

void svrNetworkPlayer::ApplyMapObject(int32_t index, uint32_t firstProperty) {

    const wkIMap& map = *server.GetMap();
    server.MarkZoneUsed(index);
    UnitCell a, b;
    map.GetObjectArea(static_cast<uint32_t>(index), a, b);
    // The list belongs to one object: it is shared by all units that the object's properties
    // spawn, and must not carry over to the next area.
    rejectedCells.Clear();
    std::string name, value;
    // Properties apply in map order, and the first index without one ends the loop.
    for (uint32_t property = firstProperty;
         map.GetObjectProperty(static_cast<uint32_t>(index), property, name, value); ++property)
        ApplyProperty(name, value, a, b);
}

void svrNetworkPlayer::ApplyProperty(const std::string& name, const std::string& value, UnitCell a,
                                     UnitCell b) {
    // The fixed words are tested first; any other name is taken as a unit template and ends in
    // SpawnUnits.
    if (name == "scrollzone")
        return AddScrollZoneFrom(value);
    if (name == "color") {
        if (const auto colour = svrMapObjectText::ParseColor(value))
            SetColor(*colour);
        return;
    }
    if (name == "visibleids") {
        if (const auto ids = svrMapObjectText::ParseVisibleIds(value))
            for (const uint8_t id : *ids)
                ShareVisionWith(id);
        return;
    }
    // The client learns of its allies before any unit of this object appears.
    SendAllies();
    if (name == "widowzone") {
        // Only the integer 1 sets the zone. Text that is no number compares unequal and is
        // ignored.
        if (ParseInteger(value) == 1)
            SetWidowZone(a, b);
        return;
    }
    SpawnUnits(name, value, a, b);
}

void svrNetworkPlayer::AddScrollZoneFrom(const std::string& value) {
    const auto parsed = svrMapObjectText::ParseScrollZone(value);
    const wkMapSize size = server.GetMap()->GetSize();
    // On a map 128 cells wide, x may be 0 to 127. A bad value is dropped before a slot is
    // appended, so no half-filled zone remains.
    if (!parsed || parsed->x < 0 || parsed->y < 0 || static_cast<uint32_t>(parsed->x) >= size.width ||
        static_cast<uint32_t>(parsed->y) >= size.height)
        return;
    ScrollZone& zone = *scrollZones.AppendSlot();
    zone.armed = true;
    zone.armedTime = 0;
    zone.cell = {static_cast<int16_t>(parsed->x), static_cast<int16_t>(parsed->y)};
    zone.delay = parsed->delayMs;
    zone.lifetime = parsed->lifetimeMs;
    zone.threshold = static_cast<float>(parsed->threshold);
    zone.minUnits = static_cast<uint32_t>(parsed->minUnits);
    for (const std::string& name : parsed->templateNames)
        zone.templateNames.PushBack(name);
}

// Reads two forms. A plain template name with value 3 spawns three units at random cells of the
// object; a name with the exact suffix spawns one unit at the cell given as value.
void svrNetworkPlayer::SpawnUnits(const std::string& name, const std::string& value, UnitCell a, UnitCell b) {
    const wkMapSize size = server.GetMap()->GetSize();
    const size_t exact = name.find(kExactCell);
    std::string templateName = name;
    int32_t count = 1;
    std::optional<UnitCell> cell;
    if (exact != std::string::npos) {
        templateName = name.substr(0, exact);
        const auto given = svrMapObjectText::ParseCell(value);
        // A cell that cannot be read or lies off the map leaves the optional empty, and the single
        // unit is then placed at random within the object.
        if (given && given->x >= 0 && given->y >= 0 && static_cast<uint32_t>(given->x) < size.width &&
            static_cast<uint32_t>(given->y) < size.height)
            cell = UnitCell{static_cast<int16_t>(given->x), static_cast<int16_t>(given->y)};
    } else {
        const auto parsed = ParseInteger(value);
        if (!parsed)
            return;
        count = *parsed;
    }
    const kaUnitTemplate* unitTemplate =
        server.GetUnitTemplates()->FindByName(templateName, GetSide() == kEvilSide);
    if (!unitTemplate || count <= 0)
        return;
    for (int32_t unit = 0; unit < count; ++unit) {
        // A given cell is used without the blocked and footprint tests of PlaceUnit, and the unit
        // does not start aggressive.
        if (cell)
            CreateSpawnedUnit(*unitTemplate, *cell, false);
        else
            PlaceUnit(*unitTemplate, a, b);
    }
}

// Draws random cells until one fits, and creates the unit there. After 100 counted attempts it
// gives up, and SpawnUnits goes on with the next unit.
bool svrNetworkPlayer::PlaceUnit(const kaUnitTemplate& unitTemplate, UnitCell a, UnitCell b) {
    const wkIMap& map = *server.GetMap();
    // Both corners belong to the area, so x from 4 to 6 is 3 cells wide. The check below also
    // keeps the remainders from dividing by zero.
    const int32_t width = b.x - a.x + 1;
    const int32_t height = b.y - a.y + 1;
    if (width <= 0 || height <= 0)
        return false;
    for (int32_t attempt = 0; attempt < kPlacementAttempts;) {
        // A rejected cell is drawn again without counting, so once every cell is rejected no draw can
        // ever count.
        if (CountRejectedWithin(a, b) >= width * height)
            return false;
        // With a.x 10 and width 3, a draw of 7 leaves 1 and gives x 11. Each try uses two draws, x
        // before y; swapping them changes every placement for a given random sequence.
        const int32_t x = svrRandom::Next() % width + a.x;
        const int32_t y = svrRandom::Next() % height + a.y;
        const UnitCell cell{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (rejectedCells.IndexOf(cell) >= 0)
            continue;
        ++attempt;
        if (map.IsCellBlocked(x, y) || !IsFootprintFree(unitTemplate, cell))
            continue;
        CreateSpawnedUnit(unitTemplate, cell, GetSide() == kEvilSide);
        return true;
    }
    return false;
}

// Cells outside the area are left out, because a footprint's margin can reach past the object and
// add some. AddUnique stores no cell twice, so the result can be compared with the size of the
// area.
int32_t svrNetworkPlayer::CountRejectedWithin(UnitCell a, UnitCell b) const {
    int32_t count = 0;
    for (const UnitCell cell : rejectedCells)
        count += cell.x >= a.x && cell.x <= b.x && cell.y >= a.y && cell.y <= b.y ? 1 : 0;
    return count;
}

bool svrNetworkPlayer::IsFootprintFree(const kaUnitTemplate& unitTemplate, UnitCell cell) {
    const wkIMap& map = *server.GetMap();
    const UnitCell half = unitTemplate.footprint;
    // A template without extent in either direction skips the search for blocked cells and is only
    // tested against occupied areas.
    if (half.x > 0 && half.y > 0) {
        const wkMapSize size = map.GetSize();
        // The reach is cut to whole cells: a half size of 1 gives 1, 2 gives 3 and 3 gives 4.
        const auto reachX = static_cast<int32_t>(kFootprintMargin * half.x);
        const auto reachY = static_cast<int32_t>(kFootprintMargin * half.y);
        const int32_t lastX = static_cast<int32_t>(size.width) - 1;
        const int32_t lastY = static_cast<int32_t>(size.height) - 1;
        // The square is clipped to the map: at x 1 with reach 3 it covers 0 to 4.
        for (int32_t y = std::max(cell.y - reachY, 0); y <= std::min(cell.y + reachY, lastY); ++y)
            for (int32_t x = std::max(cell.x - reachX, 0); x <= std::min(cell.x + reachX, lastX); ++x)
                if (map.IsCellBlocked(x, y)) {
                    // The blocked cell that was found is remembered, not the cell being tried, and
                    // the search stops at the first one.
                    rejectedCells.AddUnique({static_cast<int16_t>(x), static_cast<int16_t>(y)});
                    return false;
                }
    }
    // An occupied area fails this attempt only; nothing is added to the rejected cells.
    return map.IsAreaOccupied(half, cell, unitTemplate.baseCat == "Airborne") == nullptr;
}

void svrNetworkPlayer::CreateSpawnedUnit(const kaUnitTemplate& unitTemplate, UnitCell cell, bool aggressive) {
    const int32_t id = CreateUnit(static_cast<int32_t>(unitTemplate.id), cell.x, cell.y, -1, 0.0f, -1.0f,
                                  0.0f, 0.0f, -1, -1, 3, 3);
    SC_LOG(srv, Debug) << "Spawn " << unitTemplate.name << "(id=" << id << ") at " << cell.x << ", "
                       << cell.y;
    if (!aggressive)
        return;
    // The unit is looked up by its new id, and when none is found there is nothing to make
    // aggressive.
    if (kaServerUnit* unit = server.GetUnit(id))
        unit->ChangeAggressive(true);
}
