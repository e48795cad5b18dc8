// The head-up display tests' reach into the server, apart from the program's unit headers.
#pragma once

#include <cstdint>

class svrServer;

namespace Tests {

// The attacker opens fire on the target.
void OrderShot(svrServer& server, uint32_t attackerId, uint32_t targetId);

} // namespace Tests
