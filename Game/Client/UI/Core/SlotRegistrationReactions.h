// The catalogue's reactions through which the head-up display's slot windows make themselves known
// when its layout loads:
//
//     <button name="Inventory0" onLoad="RegisterInventorySlot"/>
//
// Each returns 1, except that an ability or production slot already registered gives 0.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Game/Client/UI/Core/CatalogueReaction.h"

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

// An ability slot of the command bar, the firing window; it is an action slot too.
SC_CATALOGUE_REACTION(clRegisterAbilitySlot, "RegisterAbilitySlot");
// A production slot, the firing window; the program's first one is also the last action slot.
SC_CATALOGUE_REACTION(clRegisterProductionSlot, "RegisterProductionSlot");
// The move/acquire slot, whose tooltip gains the price of acquiring the shown building.
SC_CATALOGUE_REACTION(clRegisterMoveAquireSlot, "RegisterMoveAquireSlot");

} // namespace WK_UI
