// The catalogue's reactions of multiplayer games and of the version check: hosting, joining, the lobby's
// readiness test and leaving. The menu's layouts fire them by name:
//
//     <button name="CreateButton" enableIf="Create.GameIsOK" onClick="StartMultiPlayer"/>
//     <button name="StartButton" enableIf="IsEverybodyReady" onClick="LobbyStartGame"/>
//
// Each returns 1 but the condition "IsEverybodyReady", which answers 1 or 0.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

namespace WK_UI {

// On the host: every player of a side is ready, and each side has at least one player and no more than
// the map has starts for it.
class clLobbyIsEverybodyReady : public IEventReaction {
public:
    clLobbyIsEverybodyReady() : IEventReaction("IsEverybodyReady") {}
    int Execute(IWindow& window, Message& message) override;
};

// Leaves the lobby or the game; the host's server goes with it.
class clDisconnect : public IEventReaction {
public:
    clDisconnect() : IEventReaction("Disconnect") {}
    int Execute(IWindow& window, Message& message) override;
};

} // namespace WK_UI
