/*
 * Runs a repeating countdown for influences on buildings and calls the derived class's Work
 * whenever it reaches zero. Apply fills the countdown, Update lowers it by the game step, and the
 * remaining methods help derived classes find the owner and occupants, read values by degree and
 * stream them.
 */
#include "Game/Server/Influences/kaInfluenceBuildingWork.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <string>

kaInfluenceBuildingWork::kaInfluenceBuildingWork(svrServer* server, const Xml::Element& element)
    : kaInfluenceItem(server, element), duration(kaInfluenceEffects::Number(element, "duration")) {}

kaInfluenceBuildingWork::kaInfluenceBuildingWork(const kaInfluenceBuildingWork& prototype)
    : kaInfluenceItem(prototype), duration(prototype.duration) {}

bool kaInfluenceBuildingWork::Apply(kaServerUnit* building, bool isPermanent) {
    if (!building)
        return false;
    remaining = duration;
    return kaInfluenceItem::Apply(building, isPermanent);
}

// Time stands still until Apply has succeeded, and unit is not touched before then.
bool kaInfluenceBuildingWork::Update() {
    if (!applied)
        return true;
    remaining -= kaInfluenceEffects::GameStep(*server);
    if (remaining > 0)
        return kaInfluenceItem::Update();
    // Clearing applied along with returning false makes any further Update do nothing.
    if (!Work(*unit)) {
        applied = false;
        return false;
    }
    // Overshoot is dropped: with a duration of 5, a countdown that ends at -0.3 restarts at 5, not
    // 4.7. At most one round runs per Update.
    remaining = duration;
    return kaInfluenceItem::Update();
}

svrPlayer* kaInfluenceBuildingWork::FindOwner(const kaServerUnit& building) const {
    return server->FindPlayer(building.GetOwner());
}

std::vector<kaServerUnit*> kaInfluenceBuildingWork::FindUnitsInside(const kaServerUnit& building) const {
    std::vector<kaServerUnit*> inside;
    for (uint32_t i = 0; i < building.GetInsideCount(); ++i) {
        // Occupants are held by id, so an id the registry no longer knows is skipped and the
        // result can be shorter than GetInsideCount().
        if (kaServerUnit* occupant = server->GetUnit(static_cast<int32_t>(building.GetInsideUnit(i))))
            inside.push_back(occupant);
    }
    return inside;
}

float kaInfluenceBuildingWork::Pick(const ByDegree& values, int32_t degree, int32_t first, float otherwise) {
    // With first = 2, degree 4 gives index 2, the third value; degrees 1 and 5 give -1 and 3 and
    // so yield otherwise.
    const int32_t index = degree - first;
    const bool known = index >= 0 && index < static_cast<int32_t>(values.size());
    return known ? values[static_cast<size_t>(index)] : otherwise;
}

kaInfluenceBuildingWork::ByDegree kaInfluenceBuildingWork::ReadByDegree(const Xml::Element& element,
                                                                        const char* prefix) {
    ByDegree values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = kaInfluenceEffects::Number(element, (prefix + std::to_string(i + 1)).c_str());
    return values;
}

void kaInfluenceBuildingWork::SerializeByDegree(wkIStream& stream, ByDegree& values) {
    for (float& value : values)
        kaStream::Serialize(stream, value);
}

void kaInfluenceBuildingWork::SerializeTimes(wkIStream& stream) {
    kaStream::Serialize(stream, duration);
    kaStream::Serialize(stream, remaining);
}
