// The catalogue's reactions of multiplayer games and of the version check: hosting, joining, the lobby's
// readiness test and leaving. The menu's layouts fire them by name:
//
//     <button name="CreateButton" enableIf="Create.GameIsOK" onClick="StartMultiPlayer"/>
//     <button name="StartButton" enableIf="IsEverybodyReady" onClick="LobbyStartGame"/>
//
// Each returns 1 but the condition "IsEverybodyReady", which answers 1 or 0.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

#include <string>

namespace WK_UI {

// Fired by the "Check4Update" button: asks whether a newer version exists and tells the player. Fired by
// the message box's OK: opens the patch's web address and ends the program.
class clCheckForPatch : public IEventReaction {
public:
    static constexpr const char* kCheckButton = "Check4Update";

    clCheckForPatch() : IEventReaction("CheckForPatch") {}
    int Execute(IWindow& window, Message& message) override;

private:
    // The web address of a patch found by the last check, until it is opened.
    std::string patchLocation;
};

// Hosts the game set up in the create-game dialog and enters its lobby.
class clLoadNStartMultiPlayer : public IEventReaction {
public:
    clLoadNStartMultiPlayer() : IEventReaction("StartMultiPlayer") {}
    int Execute(IWindow& window, Message& message) override;
};

// Joins the game selected in the join dialog and enters its lobby.
class clStartNetworkClient : public IEventReaction {
public:
    clStartNetworkClient() : IEventReaction("StartNetworkClient") {}
    int Execute(IWindow& window, Message& message) override;
};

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
