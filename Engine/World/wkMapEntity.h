// An object placed by a map file: a building or a small object such as a scroll. The map owns it; a
// unit may use it as its body for a while.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/World/wkMapData.h"

class wkMapEntity final : public wkIEntity {
public:
    wkMapEntity(uint32_t id, wkIMap& map, const wkPlacedEntity& placed);

    uint32_t GetId() const override { return id; }
    wkIMap* GetMap() const override { return &map; }
    UnitCell GetCell() const override;
    wkBox GetBoundingBox(bool worldSpace = true) const override;
    void Attach(wkIMapUnit* user) override { unit = user; }
    void Detach() override { unit = nullptr; }
    wkIMapUnit* GetUnit() const override { return unit; }
    const std::string& GetUnitName() const override { return placed.unitName; }
    const std::string& GetMeshName() const override { return placed.mesh; }
    void Release() override { Detach(); }

private:
    uint32_t id;
    wkIMap& map;
    wkPlacedEntity placed;
    wkIMapUnit* unit = nullptr;
};
