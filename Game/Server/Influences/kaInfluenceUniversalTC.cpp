/*
 * Raises the spirit of idle units inside a building and charges the building's owner for it. Work
 * runs once a period, goes through the units inside and sums the prices that Teach returns, then
 * writes the owner's money back once.
 */
#include "Game/Server/Influences/kaInfluenceUniversalTC.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSecondsPerMinute = 60;

bool CanLearn(const kaServerUnit& unit) {
    return unit.GetState() == StateIdle && unit.GetTemplate()->spirit > 0;
}

} // namespace

std::unique_ptr<kaInfluenceItem> kaInfluenceUniversalTC::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceUniversalTC::Work(kaServerUnit& building) {
    if (building.IsTraining())
        return true;
    svrPlayer* owner = FindOwner(building);
    if (!owner)
        return true;
    float money = owner->GetMoney();
    for (kaServerUnit* student : FindUnitsInside(building)) {
        if (CanLearn(*student))
            money -= Teach(*student);
    }
    owner->SetMoney(money);
    return true;
}

float kaInfluenceUniversalTC::Teach(kaServerUnit& student) const {
    const kaUnitTemplate& lessons = *student.GetTemplate();
    const float spirit = student.GetSpirit();
    const float value =
        std::clamp(spirit + lessons.spm / kSecondsPerMinute * duration, 0.0f, kaBaseUnit::kMaxSpirit);
    float price = 0;
    // Clients and the owner's purse see whole points only. At 6 spirit a minute and a 5-second
    // period a lesson adds 0.5: from 10 to 10.5 is free and unreported, from 10.5 to 11 is
    // reported and costs one period's price. At full spirit nothing changes, so nothing is
    // charged.
    if (std::floor(value) != std::floor(spirit)) {
        kaInfluenceEffects::Report(*server, student, UnitAttribute::Spirit, value);
        price = lessons.ppm / kSecondsPerMinute * duration;
    }
    student.ChangeSpirit(value, 0);
    return price;
}

void kaInfluenceUniversalTC::Serialize(wkIStream& stream) {
    kaInfluenceItem::Serialize(stream);
    SerializeTimes(stream);
}
