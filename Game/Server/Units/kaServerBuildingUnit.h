// A building: a server unit that stands where the map placed it. Its production runs in the server
// unit's update; it has no ways of its own.
#pragma once

#include "Game/Server/Units/kaServerUnit.h"

class kaServerBuildingUnit final : public kaServerUnit {
public:
    using kaServerUnit::kaServerUnit;

    ServerUnitClass GetUnitClass() const override { return ServerUnitClass::Building; }
};
