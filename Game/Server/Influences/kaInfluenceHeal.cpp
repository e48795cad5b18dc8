/*
 * Heals in rounds: Work goes through the units inside once, gathering the wounded and adding up
 * the staff's care, then gives each patient the whole multiplied sum. Work answers true on every
 * path, so a building without patients or staff does not end the influence. The staff table links
 * a template name to the amount it contributes.
 */
#include "Game/Server/Influences/kaInfluenceHeal.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Influences/kaInfluenceEffects.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

struct MedicalStaff {
    std::string_view templateName;
    size_t rank; // which amount the template adds
};

constexpr MedicalStaff kMedicalStaff[] = {
    {"Medic", 0}, {"MedicWoman", 0}, {"Nurse", 1}, {"NurseWoman", 1}, {"Doctor", 2}, {"DoctorWoman", 2},
};

bool IsWounded(const kaServerUnit& unit) {
    return unit.GetHealth() < unit.GetTemplate()->hitPoints;
}

} // namespace

kaInfluenceHeal::kaInfluenceHeal(svrServer* server, const Xml::Element& element)
    : kaInfluenceBuildingWork(server, element), amounts(ReadByDegree(element, "amount")),
      multipliers(ReadByDegree(element, "buildmul")) {}

std::unique_ptr<kaInfluenceItem> kaInfluenceHeal::Clone() const {
    return CloneAs(*this);
}

bool kaInfluenceHeal::Work(kaServerUnit& building) {
    if (building.IsTraining())
        return true;
    std::vector<kaServerUnit*> patients;
    float care = 0;
    for (kaServerUnit* occupant : FindUnitsInside(building)) {
        if (IsWounded(*occupant))
            patients.push_back(occupant);
        care += CareOf(*occupant);
    }
    if (care <= 0)
        return true;
    // The sum is not shared out among the patients: a Medic with an amount of 2 and a Doctor with
    // 6 give 8, and with a multiplier of 1.5 each patient gets 12.
    care *= Pick(multipliers, building.GetTemplate()->degree, kFirstDegree, 1.0f);
    for (kaServerUnit* patient : patients)
        Heal(*patient, care);
    return true;
}

float kaInfluenceHeal::CareOf(const kaServerUnit& occupant) const {
    const std::string& name = occupant.GetTemplate()->name;
    for (const MedicalStaff& staff : kMedicalStaff) {
        if (staff.templateName == name)
            return amounts[staff.rank];
    }
    return 0;
}

void kaInfluenceHeal::Heal(kaServerUnit& patient, float care) const {
    const float value = std::min(patient.GetHealth() + care, patient.GetTemplate()->hitPoints);
    // Clients hear only of a change in whole hit points: 10.25 to 10.75 is stored silently, 10.75
    // to 11.25 is sent. The comparison needs the old health, so SetHealth comes after it.
    if (std::floor(value) != std::floor(patient.GetHealth()))
        kaInfluenceEffects::Report(*server, patient, UnitAttribute::HitPoints, value);
    patient.SetHealth(value);
}

void kaInfluenceHeal::Serialize(wkIStream& stream) {
    // The common record is called directly, because the times go between the two sets of values
    // here.
    kaInfluenceItem::Serialize(stream);
    SerializeByDegree(stream, amounts);
    SerializeTimes(stream);
    SerializeByDegree(stream, multipliers);
}
