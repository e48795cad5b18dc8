// The server's units as their common base, kept apart from the program's unit declarations: both
// sides name the unit states that they add.
#pragma once

#include <cstdint>

class kaBaseUnit;
class svrServer;

namespace Tests {

// Null when the server has no unit of that id.
kaBaseUnit* ServerUnitById(const svrServer& server, uint32_t id);

} // namespace Tests
