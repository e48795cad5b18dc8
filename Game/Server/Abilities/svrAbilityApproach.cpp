// The approach chain of the abilities that act on a unit they must first walk up to. A file of its own,
// so that only the kinds that queue commands bring the command classes along.
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Units/kaServerUnit.h"

void svrUnitBaseAbility::QueueApproach(const kaServerUnit& target, float distance,
                                       std::unique_ptr<svrUnitBaseCommand> action) {
    if (!owner)
        return;
    constexpr bool kRun = true;
    owner->ClearCommands();
    owner->QueueCommand(std::make_unique<svrUnitEnterToCommand>(*owner, target.GetId(), kRun, distance));
    owner->QueueCommand(std::make_unique<svrUnitStopCommand>(*owner));
    owner->QueueCommand(std::move(action));
}
