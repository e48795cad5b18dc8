// What every kind of ability spells out alike: its type id, its copy for a new unit, the numbers that its
// "server" element may give, and the few questions about units that the kinds keep asking. A kind
// derives from svrUnitAbilityKind<itself, its type id>, keeps its numbers as members with their defaults
// and names them once in its constructor:
//
//     svrUnitHealAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
//         : svrUnitAbilityKind(manager, ability) {
//         ReadParameters(ability, {{"hp", hp}, {"time", time}});
//     }
#pragma once

#include "Game/Common/Net/NetPoint.h"
#include "Game/Server/Abilities/svrAbilityTargeting.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class kaInfluenceItem;
enum class MessageId : uint32_t;

namespace Xml {
class Element;
}

// The texts of the client's message catalogue that abilities send to their user's player.
namespace AbilityMessage {
constexpr MessageId NothingToBuild{12};
constexpr MessageId CannotBuildThere{13};
constexpr MessageId SpiritTooWeak{35};
constexpr MessageId TooFarToAttack{39};
constexpr MessageId CannotRecruitThat{58};
constexpr MessageId NeedsNoHealing{60};
constexpr MessageId CannotHealThat{63};
constexpr MessageId CannotRecruitSelf{64};
constexpr MessageId OwnUnitTargeted{65};
constexpr MessageId CannotAttackThat{68};
constexpr MessageId GiftOfGoods{70};
constexpr MessageId GiftOfSpirit{71};
constexpr MessageId GiftOfHealth{72};
constexpr MessageId GiftOfSight{73};
} // namespace AbilityMessage

// One number of a kind: the child element of "server" that names it, and the member that keeps it.
struct svrAbilityParameter {
    const char* name;
    float& value;
};

// Reads each number from the "server" child of the ability element; one that is missing or is no
// number keeps its default.
void ReadAbilityParameters(const Xml::Element& ability,
                           std::initializer_list<svrAbilityParameter> parameters);

// Questions about a unit that the kinds share.
namespace svrAbilityUnits {
// The unit states that abilities set and test beside those of the unit: praying, and busy with an
// ability (the number of a turret being built).
constexpr uint32_t kStatePraying = 15;
constexpr uint32_t kStatePerforming = StateMounting;

// The influence that makes a neutral unit stop and listen.
constexpr const char* kListenInfluence = "Listen";

using svrAbilityTargeting::Distance;
using svrAbilityTargeting::IsOutside;
// A building or a vehicle, whose occupants an area reaches instead of it.
bool IsContainer(const kaServerUnit& unit);
// The template's spirit; a unit whose template has none takes no spirit changes.
float TemplateSpirit(const kaServerUnit& unit);
// A template armour of exactly -1 marks a unit that strikes and angels leave alone.
bool IsUntouchable(const kaServerUnit& unit);
// Its template's base type is "Special".
bool IsSpecial(const kaServerUnit& unit);
bool IsFullyHealed(const kaServerUnit& unit);
// A cell as the packets carry it.
NetPoint ToNetPoint(UnitCell cell);
} // namespace svrAbilityUnits

class svrAbilityKindBase : public svrUnitBaseAbility {
protected:
    using svrUnitBaseAbility::svrUnitBaseAbility;

    static void ReadParameters(const Xml::Element& ability,
                               std::initializer_list<svrAbilityParameter> parameters) {
        ReadAbilityParameters(ability, parameters);
    }
    using Visit = std::function<void(kaServerUnit&)>;

    // A message without a cell, or at `cell`, to the owner's player; nothing without one.
    void TellOwner(MessageId message, NetPoint cell = NetPoint::None()) const;
    // The same at the owner's cell.
    void TellOwnerHere(MessageId message) const;
    // Each unit outside any building or vehicle strictly within `radius` cells of the centre, once. The
    // Other form passes the owner over.
    void ForEachAround(UnitCell centre, float radius, const Visit& visit) const;
    void ForEachOtherAround(UnitCell centre, float radius, const Visit& visit) const;
    // The base Start (timers, the scripts' event), then an effect message without target or cell; true.
    bool StartAndShow();
    // The effect's stop message without target or cell.
    void StopShowing() const;
    // PackUnitAttribute to every player.
    void SendAttribute(const kaServerUnit& unit, UnitAttribute kind, double value) const;
    // The influence of the ability's name goes onto the unit, with an effect message naming it; a neutral
    // unit that took it also gets "Listen" and stops to listen.
    void Enthral(kaServerUnit& unit) const;
    // A new influence of that name from the catalogue; null when it has none.
    std::unique_ptr<kaInfluenceItem> CloneInfluence(const std::string& influence) const;
    // The influence of that name from the catalogue goes onto the unit; false when the catalogue has
    // none or the unit refused it.
    bool GiveInfluence(kaServerUnit& unit, const std::string& influence) const;
};

// `Base` is svrAbilityKindBase or a family's class derived from it that holds the family's steps.
template <typename Self, uint32_t TypeId, typename Base = svrAbilityKindBase>
class svrUnitAbilityKind : public Base {
public:
    static constexpr uint32_t kTypeId = TypeId;

    uint32_t GetTypeId() const override { return TypeId; }
    // Every field of the kind is copied with it; null when memory runs out.
    std::unique_ptr<svrUnitBaseAbility> Clone() const override {
        return svrUnitBaseAbility::CloneAs(static_cast<const Self&>(*this));
    }

protected:
    using Base::Base;
};

// A kind that uses itself on the nearest unit that the test lets through.
template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test,
          typename Base = svrAbilityKindBase>
class svrUnitSeekingAbilityKind : public svrUnitAbilityKind<Self, TypeId, Base> {
public:
    bool FindTarget(wkIMap& map, kaServerUnit& user, kaServerUnit*& target, UnitCell&) override {
        return svrAbilityTargeting::FindUnit(map, user, Test, target);
    }

protected:
    using svrUnitAbilityKind<Self, TypeId, Base>::svrUnitAbilityKind;
};

// A kind that aims itself at a cell among the units that the test lets through.
template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test,
          typename Base = svrAbilityKindBase>
class svrUnitAimingAbilityKind : public svrUnitAbilityKind<Self, TypeId, Base> {
public:
    bool FindTarget(wkIMap& map, kaServerUnit& user, kaServerUnit*&, UnitCell& cell) override {
        return svrAbilityTargeting::FindCell(map, user, Test, cell);
    }

protected:
    using svrUnitAbilityKind<Self, TypeId, Base>::svrUnitAbilityKind;
};
