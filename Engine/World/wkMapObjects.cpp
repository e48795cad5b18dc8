// The named objects and the placed entities of the map.
#include "Engine/World/wkMap.h"

// On an index past the end, `type` is left as it was.
bool wkMap::GetObjectType(uint32_t index, int32_t& type) const {
    if (index >= data->objects.size())
        return false;
    type = data->objects[index].type;
    return true;
}

// Looks from `start` onward, inclusive, so a caller steps through the objects of one type by
// passing the last result plus one. With types 2, 5, 2, a search for 2 from index 1 gives 2, and
// from 3 gives -1. A negative start means 0.
int32_t wkMap::FindNextObject(int32_t type, int32_t start) const {
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < data->objects.size(); ++i) {
        if (data->objects[i].type == type)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool wkMap::GetObjectProperty(uint32_t index, uint32_t property, std::string& name,
                              std::string& value) const {
    // The object index is tested first, since the second test already reads that object.
    if (index >= data->objects.size() || property >= data->objects[index].properties.size())
        return false;
    name = data->objects[index].properties[property].first;
    value = data->objects[index].properties[property].second;
    return true;
}

bool wkMap::GetObjectArea(uint32_t index, UnitCell& a, UnitCell& b, std::string* name) const {
    if (index >= data->objects.size())
        return false;
    const wkMapObject& object = data->objects[index];
    a = object.a;
    b = object.b;
    if (name)
        *name = object.name;
    return true;
}

// Where several objects share a name, the one with the lowest index is found.
int32_t wkMap::FindArea(const std::string& name) const {
    for (size_t i = 0; i < data->objects.size(); ++i) {
        if (data->objects[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Accepts FindArea's result as it is: -1 gives false and leaves the outputs untouched.
bool wkMap::GetAreaRect(int32_t index, UnitCell& a, UnitCell& b, std::string* name) const {
    return index >= 0 && GetObjectArea(static_cast<uint32_t>(index), a, b, name);
}

wkIEntity* wkMap::GetObjectById(uint32_t id) const {
    for (wkIEntity* entity : entities) {
        if (entity->GetId() == id)
            return entity;
    }
    return nullptr;
}
