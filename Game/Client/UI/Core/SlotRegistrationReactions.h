// The catalogue's reactions through which the head-up display's slot windows make themselves known
// when its layout loads:
//
//     <button name="Inventory0" onLoad="RegisterInventorySlot"/>
//
// Each returns 1.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

namespace WK_UI {

// An inventory slot of the in-game window: the firing window.
class clRegisterInventorySlot : public IEventReaction {
public:
    clRegisterInventorySlot() : IEventReaction("RegisterInventorySlot") {}
    int Execute(IWindow& window, Message& message) override;
};

// A scroll slot of the in-game window: the message's window.
class clRegisterScrollSlot : public IEventReaction {
public:
    clRegisterScrollSlot() : IEventReaction("RegisterScrollSlot") {}
    int Execute(IWindow& window, Message& message) override;
};

} // namespace WK_UI
