/*
 * Looks the unit up in the server, casting the unsigned id to the signed type that GetUnit takes.
 */
#include "ServerUnits.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace Tests {

kaBaseUnit* ServerUnitById(const svrServer& server, uint32_t id) {
    return server.GetUnit(static_cast<int32_t>(id));
}

} // namespace Tests
