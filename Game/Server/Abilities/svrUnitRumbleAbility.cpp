// The rumble: the user's player's thieves and thugs around it come to it.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitAreaAbilities.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;

namespace {

// The template names of the units that a rumble calls.
constexpr const char* kThief = "Thief";
constexpr const char* kThug = "Thug";
constexpr float kCallDistance = 1.0f;

} // namespace

bool svrUnitRumbleAbility::Start() {
    owner->StopMoving(1, false);
    ScanArea(owner->GetCell(), [&](kaServerUnit& unit) {
        const std::string& kind = unit.GetTemplate()->name;
        if (&unit == owner || unit.IsStatic() || unit.GetOwner() != owner->GetOwner() || !IsOutside(unit) ||
            (kind != kThief && kind != kThug))
            return;
        unit.ClearCommands();
        unit.QueueCommand(std::make_unique<svrUnitEnterToCommand>(unit, owner->GetId(), true, kCallDistance));
    });
    return StartAndShow();
}
