// The engine's map: the loaded files, the units filed by sector, the path grid that mirrors both, and
// the map's own running state (the id counter, the events' clock, the turns taken at road branches).
//
// The operations are split by topic: units and cells here and in wkMap.cpp, searches in
// wkMapSearch.cpp, roads in wkMapRoads.cpp, objects in wkMapObjects.cpp, the saved record in
// wkMapSerialize.cpp.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/World/Path/wkPathFinder.h"
#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/wkMapData.h"
#include "Engine/World/wkUnitHolds.h"
#include "Engine/World/wkUnitSectors.h"

#include <functional>
#include <memory>

class wkMap final : public wkIMap {
public:
    // Unit ids travel as signed 32-bit numbers, -1 for none.
    static constexpr uint32_t kLargestUnitId = INT32_MAX;
    // The ids of NewEntityId lie above every unit id and below -1.
    static constexpr uint32_t kFirstLocalEntityId = 0x80000000u;
    static constexpr uint32_t kLastLocalEntityId = 0xFFFFFFFEu;

    // Makes the entity of a placed object, already numbered and on the map; the map holds it until it
    // goes. The program's world makes drawn ones.
    using EntityMaker =
        std::function<std::shared_ptr<wkIEntity>(uint32_t id, wkMap& map, const wkPlacedEntity& placed)>;
    // Without a maker the placed objects are plain entities with the box of their footprint.
    explicit wkMap(std::unique_ptr<wkMapData> data, const EntityMaker& maker = {});
    // A placed object that nothing draws, with the box of its footprint: what a map makes without a
    // maker.
    static std::shared_ptr<wkIEntity> MakePlainEntity(uint32_t id, wkMap& map, const wkPlacedEntity& placed);
    ~wkMap() override;
    wkMap(const wkMap&) = delete;
    wkMap& operator=(const wkMap&) = delete;

    // Units.
    uint32_t NewUnitId() override;
    uint32_t NewEntityId() override;
    bool AddUnit(wkIMapUnit& unit) override;
    void RemoveUnit(wkIMapUnit& unit) override;
    void UnitMoved(wkIMapUnit& unit, UnitCell oldCell) override;
    void RemoveEntity(uint32_t id) override;

    // Cells.
    wkMapSize GetSize() const override { return {data->width, data->height}; }
    bool IsCellBlocked(int32_t x, int32_t y) const override { return grid.IsBlocked({x, y}); }
    wkIMapUnit* IsAreaOccupied(UnitCell halfSize, UnitCell cell, bool airborne) const override;
    wkIMapUnit* FindUnitAt(wkIMapUnit& unit, UnitCell cell) const override;
    void GetUnitsNear(wkIMapUnit& asker, UnitCell cell, std::vector<wkIMapUnit*>& out,
                      uint32_t max = 10) const override;
    void GetSectorUnits(std::vector<wkIMapUnit*>& out, int32_t x, int32_t y) const override;
    float GetHeight(int32_t x, int32_t y) const override;
    float GetHeightAt(float x, float z) const override;

    // Searches.
    wkIMapUnit* FindNearUnit(wkIMapUnit& asker, const wkUnitFilter& filter) const override;
    bool FindTargetCell(wkIMapUnit& asker, const wkUnitFilter& filter, float radius,
                        UnitCell& cell) const override;
    bool PlanPath(wkIMapUnit& unit, UnitCell goal, uint32_t options = 0, uint32_t effort = 0) override;
    bool PlanPathToUnit(wkIMapUnit& unit, wkIMapUnit& target, uint32_t options = 0) override;
    const std::vector<uint8_t>& GetPlannedPath() const override { return plannedPath; }

    // Roads.
    bool FindRoadNetwork(const std::string& name, uint32_t& network) const override;
    bool FindStartNode(uint32_t network, int32_t value, int32_t& node, UnitCell halfSize) override;
    int32_t FindNearestNode(uint32_t network, int32_t x, int32_t y) const override;
    bool FindDirectionalNode(uint32_t network, UnitCell cell, uint32_t direction,
                             int32_t& node) const override;
    UnitCell GetNodeCell(int32_t node) const override;
    bool GetNextNode(int32_t node, int32_t& next) override;
    int32_t GetNodeNeighbour(int32_t node, uint32_t i) const override;
    bool GetSpawnEntry(uint32_t index, std::string& templateName, std::string& network, std::string& selector,
                       int32_t& value, uint32_t& maxCount) const override;
    bool GetEventValue(const std::string& selector, int32_t& value) const override;

    // Objects.
    uint32_t GetObjectCount() const override { return static_cast<uint32_t>(data->objects.size()); }
    bool GetObjectType(uint32_t index, int32_t& type) const override;
    int32_t FindNextObject(int32_t type, int32_t start) const override;
    bool GetObjectProperty(uint32_t index, uint32_t property, std::string& name,
                           std::string& value) const override;
    bool GetObjectArea(uint32_t index, UnitCell& a, UnitCell& b, std::string* name = nullptr) const override;
    int32_t FindArea(const std::string& name) const override;
    bool GetAreaRect(int32_t index, UnitCell& a, UnitCell& b, std::string* name = nullptr) const override;
    wkIMapUnit* IsPlaceBlocked(UnitCell halfSize, UnitCell cell, bool airborne) const override {
        return IsAreaOccupied(halfSize, cell, airborne);
    }
    wkIEntity* GetObjectById(uint32_t id) const override;
    const std::vector<wkIEntity*>& GetEntities() const override { return entities; }

    void Update(float dt) override;
    const std::string& GetScriptName() const override { return data->scriptName; }
    void Serialize(wkIStream& stream) override;
    void Release() override;

private:
    void PlaceEntities(const EntityMaker& maker);
    void BlockTerrain();
    bool IsNode(int32_t node) const { return node >= 0 && static_cast<uint32_t>(node) < data->nodes.size(); }
    bool IsNetwork(uint32_t network) const { return network < data->networks.size(); }
    template <typename Fits>
    wkIMapUnit* FindNearest(wkIMapUnit& asker, Fits&& fits) const;

    std::unique_ptr<wkMapData> data;
    std::vector<std::shared_ptr<wkIEntity>> placed; // by id - 1; kept while units may use them
    std::vector<wkIEntity*> entities;               // those not removed, in the file's order
    wkUnitSectors units;
    wkPathGrid grid;
    wkUnitHolds holds;
    wkPathFinder finder;
    std::vector<uint8_t> plannedPath;

    uint32_t nextId;
    uint32_t nextLocalId = kFirstLocalEntityId;
    double eventClock = 0;            // seconds of game time
    std::vector<uint32_t> nodeTurns;  // per node: the branch that GetNextNode takes next
    std::vector<uint32_t> startTurns; // per network: the start node that FindStartNode tries first
};
