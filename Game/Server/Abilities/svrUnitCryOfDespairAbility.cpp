// The cry of despair: the strike that the units around its user carry out.
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Abilities/svrUnitStrikeAbilities.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;

// An area missing from the ability's parameters presumably matters less than its order here: the
// member already holds its default before ReadParameters is given a reference to it.
svrUnitCryOfDespairAbility::svrUnitCryOfDespairAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAimingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

void svrUnitCryOfDespairAbility::Serialize(wkIStream& stream) {
    svrUnitBaseAbility::Serialize(stream);
    kaStream::Serialize(stream, victimId);
    SerializeU32Array(stream, attackers);
}

bool svrUnitCryOfDespairAbility::Start() {
    // A missing or static target is refused silently, one of the user's own player with a message.
    // Both checks come before any unit loses its orders.
    if (!targetUnit || targetUnit->IsStatic())
        return false;
    if (targetUnit->GetOwner() == owner->GetOwner()) {
        TellOwner(AbilityMessage::OwnUnitTargeted);
        return false;
    }
    const kaServerUnit* victim = targetUnit;
    victimId = victim->GetId();
    // The victim must not shoot at itself, so it is left out along with buildings, vehicles and
    // neutral units. Its own comrades are not spared: they are turned against it too.
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        if (&unit == victim || IsContainer(unit) || unit.GetSide() == SideNeutral)
            return;
        unit.ClearCommands();
        unit.QueueCommand(std::make_unique<svrUnitShootCommand>(unit, victim->GetId(), true));
        // Ids are kept instead of pointers, so that Stop can look up which attackers still exist.
        attackers.PushBack(unit.GetId());
    });
    SendEffectStart(static_cast<int32_t>(victimId), kaBaseUnit::kNoCell);
    svrUnitBaseAbility::Start();
    return true;
}

void svrUnitCryOfDespairAbility::Stop() {
    if (!owner)
        return;
    svrServer& server = Server();
    // An attacker that has died since gives null and is passed over; the others drop whatever
    // orders they have by now.
    for (uint32_t i = 0; i < attackers.GetCount(); ++i)
        if (kaServerUnit* attacker = server.GetUnit(static_cast<int32_t>(attackers[i])))
            attacker->ClearCommands();
    // The effect message carries -1 when the victim no longer exists, otherwise its id.
    const bool victimAlive = server.GetUnit(static_cast<int32_t>(victimId)) != nullptr;
    SendEffectStop(victimAlive ? static_cast<int32_t>(victimId) : -1, kaBaseUnit::kNoCell);
}
