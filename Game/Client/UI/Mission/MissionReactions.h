// The catalogue's reactions of the mission windows and of the way from one mission to the next: they
// bind the hint box, the objectives, the help highlights, the game-over, statistics and navigator
// windows when the in-game layout loads, close hints, and carry out the player's choice at the end of a
// mission (the next mission through the clue screen, the same mission again, the menu) or in a
// tutorial. Every choice ends in the missions flow, whose target clMain then goes to.
//
//     <window name="GameOver" onLoad="RegisterGameOverWindow">
//       <button name="GameOverNextButton" onClick="GameOverNext"/>
//     </window>
//
// Each is stateless and returns 1.
#pragma once

#include "Game/Client/UI/Core/CatalogueReaction.h"

namespace WK_UI {

// The in-game layout binds its mission windows.
SC_CATALOGUE_REACTION(clRegisterStatisticsWindow, "RegisterStatisticsWindow");
SC_CATALOGUE_REACTION(clRegisterHintBox, "RegisterHintBox");
// The same in a tutorial mission only, whose own hint window then takes the hints.
SC_CATALOGUE_REACTION(clRegisterTutorialHintBox, "RegisterTutorialHintBox");
SC_CATALOGUE_REACTION(clRegisterObjectives, "RegisterObjectivesWindow");
SC_CATALOGUE_REACTION(clRegisterUIHelp, "RegisterHelpWindow");
SC_CATALOGUE_REACTION(clRegisterGameOverWnd, "RegisterGameOverWindow");
SC_CATALOGUE_REACTION(clRegisterTutorialNavigatorWnd, "RegisterTutorialNavigatorWindow");

// The hint box's buttons: the two ways of closing a hint, and its voice once more.
SC_CATALOGUE_REACTION(clHideHintBox, "HideHintBox");
SC_CATALOGUE_REACTION(clHideHintBoxAlt, "HideHintBoxAlt");
SC_CATALOGUE_REACTION(clReplayHintAudio, "ReplayHintAudio");

// The objectives window: closing it lets a paused game go on; a click on a row shows its detail.
SC_CATALOGUE_REACTION(clHideObjectives, "HideObjectivesWindow");
SC_CATALOGUE_REACTION(clShowObjectiveDetails, "ShowObjectiveDetails");

// The tutorial navigator's questions, and the choices they confirm.
SC_CATALOGUE_REACTION(clTutorialNavigatorNext, "TutorialNavigatorNext");
SC_CATALOGUE_REACTION(clTutorialNavigatorClose, "TutorialNavigatorClose");
SC_CATALOGUE_REACTION(clTutorialNavigatorReload, "TutorialNavigatorReload");
SC_CATALOGUE_REACTION(clTutorialNavigatorNextConfirmed, "TutorialNavigatorNextConfirmed");
SC_CATALOGUE_REACTION(clTutorialNavigatorCloseConfirmed, "TutorialNavigatorCloseConfirmed");
SC_CATALOGUE_REACTION(clTutorialNavigatorReloadConfirmed, "TutorialNavigatorReloadConfirmed");
// Asks before the player leaves a running game for the menu.
SC_CATALOGUE_REACTION(clConfirmReturn2MainMenu, "ConfirmReturn2MainMenu");

// The clue screen: on to the next mission, and the clue's player.
SC_CATALOGUE_REACTION(clClueNext, "ClueNext");
SC_CATALOGUE_REACTION(clCluePlay, "CluePlay");
SC_CATALOGUE_REACTION(clCluePause, "CluePause");
SC_CATALOGUE_REACTION(clClueRewind, "ClueRewind");
SC_CATALOGUE_REACTION(clClueFastForward, "ClueFastForward");

// The game-over window's buttons.
SC_CATALOGUE_REACTION(clGameOverNext, "GameOverNext");
SC_CATALOGUE_REACTION(clGameOverReplay, "GameOverReplay");
SC_CATALOGUE_REACTION(clGameOverMenu, "GameOverMenu");
SC_CATALOGUE_REACTION(clGameOverShowSummary, "GameOverShowSummary");

} // namespace WK_UI
