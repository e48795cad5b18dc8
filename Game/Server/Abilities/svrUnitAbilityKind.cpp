/*
 * Reads the numeric settings of ability kinds, answers their shared questions about units and
 * supplies the steps that they combine in Start and Stop. Area visits pass each scanned unit
 * through position tests before the kind's own callback sees it. Influences are cloned from the
 * server's catalogue and handed over to the unit. The methods work for the owner that the base
 * class keeps, and the telling methods do nothing without one.
 */
#include "Game/Server/Abilities/svrUnitAbilityKind.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kServerElement = "server";
constexpr const char* kSpecialType = "Special";
constexpr float kUntouchableArmour = -1.0f;

} // namespace

// Each entry holds a reference to a member, so reading writes straight into the ability. Call it
// from the constructor's body: the members' default initialisers have run by then and cannot
// overwrite what was read.
void ReadAbilityParameters(const Xml::Element& ability,
                           std::initializer_list<svrAbilityParameter> parameters) {
    const Xml::Element server = ability.Child(kServerElement);
    if (!server)
        return;
    for (const svrAbilityParameter& parameter : parameters)
        ReadChildValueFloat(server, parameter.name, parameter.value);
}

namespace svrAbilityUnits {

bool IsContainer(const kaServerUnit& unit) {
    return unit.IsStatic() || unit.IsVehicle();
}

// Reads the template, not the current spirit: a unit driven down to 0 still counts as having
// spirit if its template gives it some.
float TemplateSpirit(const kaServerUnit& unit) {
    return unit.GetTemplate()->spirit;
}

bool IsUntouchable(const kaServerUnit& unit) {
    return unit.GetTemplate()->armor == kUntouchableArmour;
}

bool IsSpecial(const kaServerUnit& unit) {
    return unit.GetTemplate()->baseType == kSpecialType;
}

bool IsFullyHealed(const kaServerUnit& unit) {
    return unit.GetHealth() >= unit.GetTemplate()->hitPoints;
}

NetPoint ToNetPoint(UnitCell cell) {
    return {cell.x, cell.y};
}

} // namespace svrAbilityUnits

void svrAbilityKindBase::TellOwner(MessageId message, NetPoint cell) const {
    if (!owner)
        return;
    if (svrPlayer* player = owner->FindOwner())
        player->Tell(message, cell);
}

void svrAbilityKindBase::TellOwnerHere(MessageId message) const {
    // GetCell runs before TellOwner can make its own check, so the owner must be tested here too.
    if (owner)
        TellOwner(message, svrAbilityUnits::ToNetPoint(owner->GetCell()));
}

void svrAbilityKindBase::ForEachAround(UnitCell centre, float radius, const Visit& visit) const {
    const wkPoint3 middle = svrAbilityTargeting::CellCentre(centre);
    ScanArea(centre, [&](kaServerUnit& unit) {
        if (svrAbilityUnits::IsOutside(unit) && svrAbilityTargeting::IsInArea(unit, middle, radius))
            visit(unit);
    });
}

void svrAbilityKindBase::ForEachOtherAround(UnitCell centre, float radius, const Visit& visit) const {
    ForEachAround(centre, radius, [&](kaServerUnit& unit) {
        if (&unit != owner)
            visit(unit);
    });
}

bool svrAbilityKindBase::StartAndShow() {
    // The qualified call bypasses virtual dispatch. Kinds call this method from their own Start,
    // so a plain Start() would lead back here without end.
    svrUnitBaseAbility::Start();
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

void svrAbilityKindBase::StopShowing() const {
    SendEffectStop(-1, kaBaseUnit::kNoCell);
}

void svrAbilityKindBase::SendAttribute(const kaServerUnit& unit, UnitAttribute kind, double value) const {
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitAttribute(packet, static_cast<int32_t>(unit.GetId()), kind, value));
}

void svrAbilityKindBase::Enthral(kaServerUnit& unit) const {
    // A unit that did not take the influence gets neither the effect message nor "Listen".
    if (!ApplyOwnInfluence(unit))
        return;
    SendEffectStart(static_cast<int32_t>(unit.GetId()), kaBaseUnit::kNoCell);
    if (unit.GetSide() == SideNeutral)
        GiveInfluence(unit, svrAbilityUnits::kListenInfluence);
}

std::unique_ptr<kaInfluenceItem> svrAbilityKindBase::CloneInfluence(const std::string& influence) const {
    const kaInfluenceTemplateManager* influences = Server().GetInfluenceTemplates();
    return influences ? influences->CloneInfluence(influence) : nullptr;
}

bool svrAbilityKindBase::GiveInfluence(kaServerUnit& unit, const std::string& influence) const {
    std::unique_ptr<kaInfluenceItem> item = CloneInfluence(influence);
    // A null clone stops at the first operand and never reaches AddInfluence.
    return item && unit.AddInfluence(std::move(item), false);
}
