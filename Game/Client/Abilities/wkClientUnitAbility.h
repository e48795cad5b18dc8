// The program's picture of one special ability of one unit: the common part that both deliverables
// read (name, times, target kind), and what the program adds: the animation that a use plays, whether
// the ability takes part in automatic use, and the filter that chooses its targets. The abilities
// catalogue keeps one prototype per name; each unit owns clones of the prototypes its template names.
#pragma once

#include "Game/Common/Catalogues/wkCommonUnitAbility.h"

#include <cstdint>
#include <memory>
#include <string>

// How a use animates the unit.
enum class AbilityAnimationKind : uint32_t { None = 0, Single = 1, Continuous = 2 };

class wkClientUnitAbility : public wkCommonUnitAbility {
public:
    // The type id of the plain class, "Dummy".
    static constexpr uint32_t kTypeId = 1;

    // Reads the common attributes of the "ability" element and its "client" child, when there is one.
    explicit wkClientUnitAbility(const Xml::Element& ability);
    wkClientUnitAbility(const wkClientUnitAbility& other) = default;

    uint32_t GetTypeId() const override { return kTypeId; }
    // A deep copy of the same class.
    virtual std::unique_ptr<wkClientUnitAbility> Clone() const;

    uint32_t compareFunctionId = 0;
    AbilityAnimationKind animationKind = AbilityAnimationKind::None;
    std::string animationName;
    bool autostart = false;

private:
    void ReadAnimation(const Xml::Element& animation);
};
