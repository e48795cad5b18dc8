// A loaded map: its cells, the units standing on it, path search, road networks, named objects and
// placed entities. Server and program each load their own map and use it from one thread.
//
// Every operation bears any cell, however far off the map: there every cell is blocked, and only the
// units that a script put there stand there. Units and placed entities share one id space; no id is 0.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wkIEntity;
class wkIMapUnit;
class wkIStream;

// A candidate test of the unit searches: (asker, candidate, distance between their world positions in
// world units). Answers false for a candidate that fits, true for one to pass over.
using wkUnitFilter = std::function<bool(wkIMapUnit& asker, wkIMapUnit& candidate, float distance)>;

// The kind of a map object that GetObjectType gives.
enum wkMapObjectType : int32_t {
    kMapObjectZone = 0,
};

// Bits of PlanPath's options.
enum wkPathOption : uint32_t {
    // Plan around terrain and buildings only, as when only their reach is asked.
    kPathIgnoreUnits = 1u << 0,
};

class wkIMap {
public:
    // Units.

    // A unit id that no unit or placed entity of this map has had, also across a saved game.
    virtual uint32_t NewUnitId() = 0;
    // An id for an entity that only the program shows (a rider, a mark), which no unit id of the server
    // ever meets: it lies above the signed 32-bit range of unit ids and is never -1.
    virtual uint32_t NewEntityId() = 0;
    // Files the unit by its cell. Adding it again changes nothing. False when the unit has no id, or
    // when another unit holds its id.
    virtual bool AddUnit(wkIMapUnit& unit) = 0;
    // A unit that this map does not hold is ignored.
    virtual void RemoveUnit(wkIMapUnit& unit) = 0;
    // Refiles a unit whose cell changed from `oldCell` to its current one.
    virtual void UnitMoved(wkIMapUnit& unit, UnitCell oldCell) = 0;
    // Forgets the placed entity of that id; GetEntities and GetObjectById no longer give it.
    virtual void RemoveEntity(uint32_t id) = 0;

    // Cells.

    virtual wkMapSize GetSize() const = 0;
    // Terrain and buildings, not units; true off the map. It also decides line of fire.
    virtual bool IsCellBlocked(int32_t x, int32_t y) const = 0;
    // The first unit on the map of that kind (ground or air) whose footprint overlaps cell +/-
    // halfSize, or null. Static units, and units inside a building or vehicle (not IsOnMap), never
    // occupy an area.
    virtual wkIMapUnit* IsAreaOccupied(UnitCell halfSize, UnitCell cell, bool airborne) const = 0;
    // The unit that would stand in `unit`'s way were it at `cell`: IsAreaOccupied with its footprint
    // and kind, the unit itself left out.
    virtual wkIMapUnit* FindUnitAt(wkIMapUnit& unit, UnitCell cell) const = 0;
    // Up to `max` units, nearest first, whose footprints come within one cell of `asker`'s footprint
    // at `cell`; the asker is left out.
    virtual void GetUnitsNear(wkIMapUnit& asker, UnitCell cell, std::vector<wkIMapUnit*>& out,
                              uint32_t max = 10) const = 0;
    // The units filed in sector (x, y) of kSectorCells x kSectorCells cells, buildings included, in id
    // order. `out` is a copy, so it may be walked while units are created and moved.
    virtual void GetSectorUnits(std::vector<wkIMapUnit*>& out, int32_t x, int32_t y) const = 0;

    // Heights in world units: at a cell, and at a world point between cells.
    virtual float GetHeight(int32_t x, int32_t y) const = 0;
    virtual float GetHeightAt(float x, float z) const = 0;

    // Searches.

    // The nearest unit around `asker` that the filter fits (answers false for), never the asker; null
    // when none. The search covers the 3 x 3 sectors around the asker.
    virtual wkIMapUnit* FindNearUnit(wkIMapUnit& asker, const wkUnitFilter& filter) const = 0;
    // The cell of the nearest fitting unit within `radius` world units of the asker.
    virtual bool FindTargetCell(wkIMapUnit& asker, const wkUnitFilter& filter, float radius,
                                UnitCell& cell) const = 0;
    // Plans a path for the unit from its cell to `goal` in eight directions, without cutting corners,
    // with room for its footprint and around standing units of its kind (aircraft pass over ground
    // units, but not over blocked cells). A goal that is occupied or blocked gives a path that ends
    // beside it; a walled-in goal gives none. `options` holds wkPathOption bits; `effort` bounds the turn
    // points that the search may expand (0: no bound). False when there is no path, also for a unit
    // whose cell lies off the map.
    virtual bool PlanPath(wkIMapUnit& unit, UnitCell goal, uint32_t options = 0, uint32_t effort = 0) = 0;
    // PlanPath to the target's cell, which the target itself holds: the path ends beside it.
    virtual bool PlanPathToUnit(wkIMapUnit& unit, wkIMapUnit& target, uint32_t options = 0) = 0;
    // The directions (0 to 7) of the last planned path, kept until the next search.
    virtual const std::vector<uint8_t>& GetPlannedPath() const = 0;

    // Roads. Node ids are integers; -1 means none.

    virtual bool FindRoadNetwork(const std::string& name, uint32_t& network) const = 0;
    // A start node of the network whose selector value is `value` and that has room for a footprint of
    // `halfSize`; successive calls take turns among the fitting nodes.
    virtual bool FindStartNode(uint32_t network, int32_t value, int32_t& node, UnitCell halfSize) = 0;
    // The node of the network nearest to the point (x, y) in cells; -1 for an empty network.
    virtual int32_t FindNearestNode(uint32_t network, int32_t x, int32_t y) const = 0;
    // The node of the network nearest to `cell` that lies in node direction `direction` from it: the
    // angle of atan2 (dx, dy) in eighths of a turn, 0 toward +y, 2 toward +x, as the civilians reckon.
    virtual bool FindDirectionalNode(uint32_t network, UnitCell cell, uint32_t direction,
                                     int32_t& node) const = 0;
    // The cell of a node; (-1, -1) for an unknown one.
    virtual UnitCell GetNodeCell(int32_t node) const = 0;
    // The node that follows along the road; where the road branches, successive calls take turns.
    virtual bool GetNextNode(int32_t node, int32_t& next) = 0;
    // The i-th node that may follow `node` along the road (i from 0), or -1 past the last.
    virtual int32_t GetNodeNeighbour(int32_t node, uint32_t i) const = 0;
    // Spawn entry `index` (from 0); false past the last.
    virtual bool GetSpawnEntry(uint32_t index, std::string& templateName, std::string& network,
                               std::string& selector, int32_t& value, uint32_t& maxCount) const = 0;
    // The present value of the named map event; false for an unknown name.
    virtual bool GetEventValue(const std::string& selector, int32_t& value) const = 0;

    // Objects: named rectangles with ordered properties, by index from 0.

    virtual uint32_t GetObjectCount() const = 0;
    virtual bool GetObjectType(uint32_t index, int32_t& type) const = 0;
    // The first object of that type at `start` or after it, or -1.
    virtual int32_t FindNextObject(int32_t type, int32_t start) const = 0;
    // Property `property` of the object; false past its last. Names may repeat.
    virtual bool GetObjectProperty(uint32_t index, uint32_t property, std::string& name,
                                   std::string& value) const = 0;
    // The inclusive rectangle a..b of the object, and its name when `name` is given.
    virtual bool GetObjectArea(uint32_t index, UnitCell& a, UnitCell& b,
                               std::string* name = nullptr) const = 0;
    // The index of the object of that name, or -1.
    virtual int32_t FindArea(const std::string& name) const = 0;
    // GetObjectArea by another name, as the scripts call it.
    virtual bool GetAreaRect(int32_t index, UnitCell& a, UnitCell& b, std::string* name = nullptr) const = 0;
    // IsAreaOccupied by another name, as the scripts call it.
    virtual wkIMapUnit* IsPlaceBlocked(UnitCell halfSize, UnitCell cell, bool airborne) const = 0;
    // The placed entity of that id, or null.
    virtual wkIEntity* GetObjectById(uint32_t id) const = 0;
    // The placed entities in the map file's order.
    virtual const std::vector<wkIEntity*>& GetEntities() const = 0;

    // Advances the map's events by `dt` seconds.
    virtual void Update(float dt) = 0;
    // The mission script that the map names ("scripts/%1%"); empty for none.
    virtual const std::string& GetScriptName() const = 0;
    // The map's own part of a saved game: the id counter, the events' clock and the road turns.
    virtual void Serialize(wkIStream& stream) = 0;
    virtual void Release() = 0;

protected:
    virtual ~wkIMap() = default;
};
