// What both deliverables know of one ability: its name, times, target kind and flags, and the timers and
// state that a use runs through. The server's and the program's ability classes derive from it.
#pragma once

#include <cstdint>
#include <string>

class wkIStream;

namespace Xml {
class Element;
}

enum class AbilityTarget : uint32_t { None = 0, Unit = 1, Point = 2 };

// 0 also counts as ready.
enum class AbilityState : uint32_t { Ready = 1, Active = 2, ActiveTimeOver = 3 };

class wkCommonUnitAbility {
public:
    // Reads the common attributes of an "ability" element; an unknown target is a warning and means none.
    explicit wkCommonUnitAbility(const Xml::Element& ability);
    wkCommonUnitAbility(const wkCommonUnitAbility& other) = default;
    wkCommonUnitAbility& operator=(const wkCommonUnitAbility&) = delete;
    virtual ~wkCommonUnitAbility() = default;

    // The id of AbilityTypeName; each ability kind returns its own.
    virtual uint32_t GetTypeId() const { return 0; }
    // Active left, cooldown left, value, state; a derived kind appends its own fields.
    virtual void Serialize(wkIStream& stream);
    virtual void SetValue(uint32_t newValue) { value = newValue; }

    bool IsReady() const { return state == 0 || state == static_cast<uint32_t>(AbilityState::Ready); }

    std::string name;
    float cooltime = 0; // seconds of cooldown after a use
    float acttime = 0;  // seconds that one use stays active
    float cooldownLeft = 0;
    float activeLeft = 0;
    uint32_t state = static_cast<uint32_t>(AbilityState::Ready);
    uint32_t targetKind = static_cast<uint32_t>(AbilityTarget::None);
    uint32_t canBeQueued = 0; // non-zero: a use may wait in the unit's command queue
    uint32_t value = 0;       // its meaning is the ability kind's
    bool continuous = false;
};
