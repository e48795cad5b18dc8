// The catalogue's small reactions of the head-up display: the tooltip window, the camera on the shown
// unit, the control-group badges, the units inside a building and their spirit bars, the pressed state
// of a clicked slot and the refresh of the selection's panel.
//
//     <button name="Inside0" onClick="SelectInside"/>
//     <progress name="Inside0Spirit" pull="SpiritPercentage"/>
#pragma once

#include "Game/Client/UI/Core/CatalogueReaction.h"

namespace WK_UI {

// The message's window becomes the window manager's tooltip window.
SC_CATALOGUE_REACTION(clRegisterToolTip, "RegisterToolTip");
SC_CATALOGUE_REACTION(clUnitFocusCamera, "FocusCamera");
// The control group whose number is the firing window's user value.
SC_CATALOGUE_REACTION(clGroupIconClick, "GroupIconClick");
SC_CATALOGUE_REACTION(clGroupIconDblClick, "GroupIconDblClick");
// The unit of the clicked inside slot: its upgrades and the items it may buy take the command bar.
SC_CATALOGUE_REACTION(clSelectUnitInside, "SelectInside");
// Fires the selection's event again, which refills the panel.
SC_CATALOGUE_REACTION(clRefreshSelectedUnitInfo, "RefreshSelectedUnitInfo");
// The spirit bar of an inside slot: 0 to 1000, and beyond either end for a unit far off its side.
SC_CATALOGUE_REACTION(clInsideUnitsSpirit, "SpiritPercentage");
// Keeps the message's window pressed.
SC_CATALOGUE_REACTION(clHighlightTypeSelection, "KeepClickIcon");
SC_CATALOGUE_REACTION(clRestoreDefaultIcon, "RestoreDefaultIcon");

} // namespace WK_UI
