// A scene entity: a model instance, or an object placed on a map (a building, a scroll). On a map its
// id lies in the map's id space and is the same on every load. An entity outlives the unit that uses it
// as its body, and can be attached to another one.
//
// None of this needs a window: the server creates entities to learn the size of a unit's model.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>

class wkIMap;
class wkIMapUnit;

class wkIEntity {
public:
    // The map id of a placed entity; 0 for a model instance that no map has numbered.
    virtual uint32_t GetId() const = 0;
    // The map that placed the entity, or null.
    virtual wkIMap* GetMap() const = 0;
    // The cell under the entity's centre.
    virtual UnitCell GetCell() const = 0;
    // World units. In world space for a placed entity; a model instance stands at the origin either way.
    virtual wkBox GetBoundingBox(bool worldSpace = true) const = 0;

    // Makes the unit the entity's user; null leaves it without one.
    virtual void Attach(wkIMapUnit* unit) = 0;
    // Leaves the entity without a user, as Attach (null) does.
    virtual void Detach() = 0;
    virtual wkIMapUnit* GetUnit() const = 0;

    // The unit template that a placed object names; empty when the map gives none.
    virtual const std::string& GetUnitName() const = 0;
    // The model's name, without folder or extension.
    virtual const std::string& GetMeshName() const = 0;

    // Frees a model instance. A placed entity belongs to its map, which frees it; there Release does
    // nothing more than Detach.
    virtual void Release() = 0;

protected:
    virtual ~wkIEntity() = default;
};

class wkIEntityFactory {
public:
    // A new model instance of the named model ("RallyFlag", any extension), or null when there is none.
    // The caller releases it.
    virtual wkIEntity* CreateEntity(const std::string& model) = 0;

protected:
    virtual ~wkIEntityFactory() = default;
};
