// What the map needs to know of a unit. The game's base unit implements it; the map never owns a unit,
// it only files the ones that are added to it by their cell.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>

class wkIMapUnit {
public:
    // The id in the map's id space, shared with the placed entities; never 0.
    virtual uint32_t GetId() const = 0;
    virtual UnitCell GetCell() const = 0;
    // Half-size of the unit's footprint in cells: the unit covers cell +/- footprint on each axis.
    virtual UnitCell GetFootprint() = 0;
    // An aircraft, landed or not. Aircraft and ground units never stand in each other's way.
    virtual bool IsAirborne() const = 0;
    // False while the unit is inside a building or a vehicle.
    virtual bool IsOnMap() const = 0;
    // Buildings and map-placed objects. They stand in nobody's way: their cells are blocked terrain.
    virtual bool IsStatic() const = 0;

protected:
    virtual ~wkIMapUnit() = default;
};
