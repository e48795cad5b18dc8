// A model instance that no map has placed: it stands at the origin, and the server makes one to learn
// the size of a unit's model.
#pragma once

#include "Engine/Api/wkIEntity.h"

#include <string>

class wkModelEntity final : public wkIEntity {
public:
    wkModelEntity(std::string meshName, const wkBox& box) : meshName(std::move(meshName)), box(box) {}

    uint32_t GetId() const override { return 0; }
    wkIMap* GetMap() const override { return nullptr; }
    UnitCell GetCell() const override { return {}; }
    // At the origin model space and world space are one.
    wkBox GetBoundingBox(bool) const override { return box; }

    void Attach(wkIMapUnit* user) override { unit = user; }
    void Detach() override { unit = nullptr; }
    wkIMapUnit* GetUnit() const override { return unit; }

    const std::string& GetUnitName() const override { return unitName; }
    const std::string& GetMeshName() const override { return meshName; }
    void Release() override { delete this; }

private:
    ~wkModelEntity() override = default;

    const std::string unitName; // a model instance names no unit template
    const std::string meshName;
    const wkBox box;
    wkIMapUnit* unit = nullptr;
};
