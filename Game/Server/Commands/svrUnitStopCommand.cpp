/*
 * Halts the unit in Start and keeps no state of its own.
 */
#include "Game/Server/Commands/svrUnitStopCommand.h"

#include "Game/Server/Units/kaServerUnit.h"

bool svrUnitStopCommand::Start() {
    unit->StopMoving(1, true);
    return true;
}
