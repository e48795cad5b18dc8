/*
 * Swaps the unit's armour in Change and undoes it in ChangeBack, reporting the value the unit then
 * has after either step.
 */
#include "Game/Server/Influences/kaInfluenceArmor.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

kaInfluenceArmor::kaInfluenceArmor(svrServer* server, const Xml::Element& element)
    : kaInfluenceTimedChange(server, element), multiplier(kaInfluenceEffects::Number(element, "multiplier")) {
}

kaInfluenceArmor::kaInfluenceArmor(const kaInfluenceArmor& prototype)
    : kaInfluenceTimedChange(prototype), multiplier(prototype.multiplier) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceArmor::Clone() const {
    return CloneAs(*this);
}

void kaInfluenceArmor::Change(kaServerUnit& target) {
    savedArmour = target.GetArmor();
    target.SetArmor(Multiplies() ? savedArmour * multiplier : amount);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Armour, target.GetArmor());
}

void kaInfluenceArmor::ChangeBack(kaServerUnit& target) {
    // Dividing keeps what happened in between: armour 10 times 1.5 gives 15, and if that has
    // become 18 by the end, 12 remains. Multiplies() also rules out a zero divisor.
    target.SetArmor(Multiplies() ? target.GetArmor() / multiplier : savedArmour);
    kaInfluenceEffects::Report(*server, target, UnitAttribute::Armour, target.GetArmor());
}

void kaInfluenceArmor::Serialize(wkIStream& stream) {
    // Calls the kaInfluenceItem part directly, so duration and remaining are streamed here.
    kaInfluenceItem::Serialize(stream);
    kaStream::Serialize(stream, multiplier);
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
    kaStream::Serialize(stream, savedArmour);
}
