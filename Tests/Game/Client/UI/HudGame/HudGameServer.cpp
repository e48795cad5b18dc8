#include "HudGameServer.h"

#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <memory>

namespace Tests {

void OrderShot(svrServer& server, uint32_t attackerId, uint32_t targetId) {
    kaServerUnit& attacker = *server.GetUnit(static_cast<int32_t>(attackerId));
    attacker.QueueCommand(std::make_unique<svrUnitShootCommand>(attacker, targetId, true));
}

} // namespace Tests
