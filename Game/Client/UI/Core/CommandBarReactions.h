// The catalogue's reactions of the head-up display's command bar: the order buttons of the selected
// units, the buttons of a selected building, the conditions with which the layout enables and shows
// them, and the cheat buttons.
//
//     <button name="Move" onClick="UnitMove"/>
//     <button name="Repair" showIf="BuildingNeedRepair" onClick="BuildingRepair"/>
//
// A button that needs a place on the map arms a map-click target (MapClickTargets.h) and sends
// nothing until the player clicks there.
#pragma once

#include "Game/Client/UI/Core/CatalogueReaction.h"

namespace WK_UI {

// Resources for nothing while g_cheats_enabled is on: a secondary click takes away.
SC_CATALOGUE_REACTION(clCheatMoney, "CheatMoney");
SC_CATALOGUE_REACTION(clCheatFood, "CheatFood");
SC_CATALOGUE_REACTION(clCheatSpirit, "CheatSpirit");
SC_CATALOGUE_REACTION(clCheatCap, "CheatCap");

// The icon set of a unit (param4): the layout's turret, vehicle or regular sets.
SC_CATALOGUE_REACTION(clUnitActionsIcons, "UnitActionsIcons");
SC_CATALOGUE_REACTION(clUnitMove, "UnitMove");
SC_CATALOGUE_REACTION(clUnitAttack, "UnitAttack");
SC_CATALOGUE_REACTION(clUnitPatrol, "UnitPatrol");
SC_CATALOGUE_REACTION(clUnitStop, "UnitStop");
SC_CATALOGUE_REACTION(clUnitAutoAbilities, "UnitAutoAbilities");
SC_CATALOGUE_REACTION(clUnitAggressive, "UnitAggressive");
// The clicked ability slot; an ability that waits for a target arms the ability target.
SC_CATALOGUE_REACTION(clUnitSpecialAbility, "UseSpecialAbility");
SC_CATALOGUE_REACTION(clUnitFollow, "UnitFollow");
SC_CATALOGUE_REACTION(clUnitLeave, "UnitLeave");
SC_CATALOGUE_REACTION(clUnitLeaveAll, "UnitLeaveAll");
SC_CATALOGUE_REACTION(clLeaveQuickly, "LeaveQuickly");
// The ability icons of a unit (param4): the layout's "<template>Abilities" set, after a prayer or an
// oath; the evil side's own set "Bad<template>Abilities" first.
SC_CATALOGUE_REACTION(clUnitSpecialAbilities, "SpecialAbilities");
SC_CATALOGUE_REACTION(clUnitUseItem, "UseItem");
SC_CATALOGUE_REACTION(clItemIsReady, "ItemIsReady");
SC_CATALOGUE_REACTION(clBuildingUpgrade, "UnitUpgrade");
SC_CATALOGUE_REACTION(clBuildingAbandon, "BuildingAbandon");
SC_CATALOGUE_REACTION(clUnitCancelAction, "DoCancel");
// Cancels the queue entry that the clicked window's user value names.
SC_CATALOGUE_REACTION(clCancelUpgradeOrProduce, "CancelUpgradeOrProduce");
SC_CATALOGUE_REACTION(clUnitIsScroll, "SelectedUnitIsScroll");
SC_CATALOGUE_REACTION(clBuildingRepair, "BuildingRepair");
SC_CATALOGUE_REACTION(clBuildingNeedRepair, "BuildingNeedRepair");
// Trains the clicked production slot's unit, or buys its item for the picked inside unit.
SC_CATALOGUE_REACTION(clBuildingProduce, "BuildingProduce");
SC_CATALOGUE_REACTION(clItemProduceDelayed, "ItemProduceDelayed");
SC_CATALOGUE_REACTION(clUnitBackMenu, "DoBack");
SC_CATALOGUE_REACTION(clBuildingMayAcquire, "BuildingIsNeutral");
SC_CATALOGUE_REACTION(clBuildingIsMine, "BuildingIsMine");
SC_CATALOGUE_REACTION(clBuildingCanAbandon, "CanAbandon");
SC_CATALOGUE_REACTION(clBuildingCanAcquire, "CanAcquire");
SC_CATALOGUE_REACTION(clUseScroll, "UseScroll");
SC_CATALOGUE_REACTION(clSetRally, "SetRally");
SC_CATALOGUE_REACTION(clResetRally, "ResetRally");

} // namespace WK_UI
