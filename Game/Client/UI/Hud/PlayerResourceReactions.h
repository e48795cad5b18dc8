// The head-up display's read-outs of the local player's resources. The layout fires them every frame on
// the label that shows the value; each rewrites the label only when the value has changed:
//
//     <label name="Money" onRefresh="PlayerMoney"/>
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

#include <cstdint>

struct clPlayerInfo;

namespace WK_UI {

// A whole-number resource of the player, shown with "%i".
class clShowPlayerValue : public IEventReaction {
public:
    using Getter = float (*)(const clPlayerInfo& player);
    clShowPlayerValue(const char* name, Getter getter) : IEventReaction(name), getter(getter) {}
    int Execute(IWindow& window, Message& message) override;

private:
    Getter getter;
    int32_t lastValue = -1;
};

class clShowPlayerSpirit : public clShowPlayerValue {
public:
    clShowPlayerSpirit();
};

class clShowPlayerMoney : public clShowPlayerValue {
public:
    clShowPlayerMoney();
};

class clShowPlayerFood : public clShowPlayerValue {
public:
    clShowPlayerFood();
};

// Population over housing capacity, red while the population is above it.
class clShowPlayerHousing : public IEventReaction {
public:
    clShowPlayerHousing() : IEventReaction("PlayerHousing") {}
    int Execute(IWindow& window, Message& message) override;

    static constexpr uint32_t kOverCapacity = 0xFFFF0000;
    static constexpr uint32_t kWithinCapacity = 0xFFFFFFFF;

private:
    int32_t lastPopulation = -1;
    int64_t lastCapacity = -1;
};

} // namespace WK_UI
