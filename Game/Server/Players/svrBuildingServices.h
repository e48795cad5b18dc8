// The services of a human player's buildings: a building of one of these base categories carries the
// influence named beside it for as long as it is the player's.
#pragma once

namespace svrBuildingServices {

struct Service {
    const char* category;
    const char* influence;
};

inline constexpr Service kServices[] = {
    {"FoodProd", "cook"},
    {"Financial", "bank"},
    {"Medical", "heal"},
    {"UniversalTC", "UniversalTC"},
};

} // namespace svrBuildingServices
