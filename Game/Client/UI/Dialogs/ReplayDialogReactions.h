// The catalogue reactions of the save-replay and load-replay dialogs: binding the save dialog to its
// layout, showing it after a game, and the answers of the dialogs' questions.
#pragma once

#include "Game/Client/UI/Core/CatalogueReaction.h"

namespace WK_UI {

// Binds the save dialog to the firing window.
SC_CATALOGUE_REACTION(clRegisterSaveReplayDlg, "RegisterSaveReplayDlg");
// Shows the save dialog.
SC_CATALOGUE_REACTION(clGameOverSaveReplay, "GameOverSaveReplay");
// OK on the question whether to replace a replay: keeps the last one under the entered name.
SC_CATALOGUE_REACTION(clReplaySaveConfirmed, "ReplaySaveConfirmed");
// OK on the delete questions of the two dialogs.
SC_CATALOGUE_REACTION(clReplaySaveDeleteConfirmed, "ReplaySaveDeleteConfirmed");
SC_CATALOGUE_REACTION(clReplayLoadDeleteConfirmed, "ReplayLoadDeleteConfirmed");

} // namespace WK_UI
