// The catalogue's reactions of the find-unit panel and of the unit story window:
//
//     <window name="FindUnit" onLoad="RegisterFindUnit">
//       <window name="UnitTypeSlots" onLoad="InitUnitTypesSlots">
//         <button name="TypeSlot0" onClick="FillUnitSelect"/> ...
//       <list name="UnitSelect" onChange="UnitSelectionChanged"/>
//       <button name="FindUnitButton" onClick="FindUnit"/>
//       <button name="FindStoryButton" onClick="FindShowUnitStory"/>
//
// Each returns 1.
#pragma once

#include "Game/Client/UI/Core/CatalogueReaction.h"

namespace WK_UI {

// The message's window becomes the find-unit panel.
SC_CATALOGUE_REACTION(clRegisterFindUnitWnd, "RegisterFindUnit");
// The message's window holds the panel's type slots, in rows by the top of each.
SC_CATALOGUE_REACTION(clInitUnitTypesSlots, "InitUnitTypesSlots");
// The units of the message's slot window in the panel's list.
SC_CATALOGUE_REACTION(clFillUnitSelect, "FillUnitSelect");
SC_CATALOGUE_REACTION(clFindUnitSelectionChanged, "UnitSelectionChanged");
// Closes the panel, selects the chosen unit (its building when it is inside one) and looks at it.
SC_CATALOGUE_REACTION(clFindUnit, "FindUnit");
// Opens or closes the story window for the unit chosen in the panel.
SC_CATALOGUE_REACTION(clFindShowUnitStory, "FindShowUnitStory");
// Opens or closes the story window for the selection, or for the panel's unit while it is shown.
SC_CATALOGUE_REACTION(clShowUnitsStory, "ShowUnitsStory");

} // namespace WK_UI
