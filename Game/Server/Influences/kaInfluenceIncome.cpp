/*
 * Pays the owner once a round through the derived kind's Pay; a building that trains or has no
 * owner passes the round unpaid, and the influence goes on.
 */
#include "Game/Server/Influences/kaInfluenceIncome.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Units/kaServerUnit.h"

kaInfluenceIncome::kaInfluenceIncome(svrServer* server, const Xml::Element& element)
    : kaInfluenceBuildingWork(server, element), amounts(ReadByDegree(element, "amount")) {}

bool kaInfluenceIncome::Work(kaServerUnit& building) {
    if (building.IsTraining())
        return true;
    if (svrPlayer* owner = FindOwner(building))
        Pay(*owner, Pick(amounts, building.GetTemplate()->degree, kFirstDegree));
    return true;
}

void kaInfluenceIncome::Serialize(wkIStream& stream) {
    // The common record is called directly, because the times follow the amounts here.
    kaInfluenceItem::Serialize(stream);
    SerializeByDegree(stream, amounts);
    SerializeTimes(stream);
}
