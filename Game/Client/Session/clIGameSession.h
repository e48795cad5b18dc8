// The game session as the network client sees it: the program's picture of one game, which the server's
// packets change. The network client handles the wire protocol (states, handshake, lobby, the tick that
// closes each server step) and hands the session what the packets say.
//
//     net.Update();                       // reads, frames and dispatches what arrived
//     ...                                 // the session changed only at a PackTick, in whole steps
//
// All calls come from the main thread.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class clIGameSession {
public:
    // A numbered group of units that the player keys in.
    struct ControlGroup {
        uint32_t number;
        std::vector<uint32_t> units;
    };

    virtual ~clIGameSession() = default;

    // Player slots 0..32; slot 0 is the population. A slot number of 33 or more changes nothing.
    // AddPlayer replaces a record the slot holds already.
    virtual void AddPlayer(uint8_t slot, uint8_t side, const std::string& name, uint8_t lobbyFlags) = 0;
    virtual void RemovePlayer(uint8_t slot) = 0;
    virtual void ClearPlayers() = 0;
    // Empty for an empty slot.
    virtual std::string GetPlayerName(unsigned slot) const = 0;
    // The record's ARGB colour, 0xFFFFFFFF while it keeps the slot's default; none for an empty slot.
    virtual std::optional<uint32_t> GetPlayerColour(uint8_t slot) const = 0;

    // The login answer: the local player's slot and the map file of the game.
    virtual void SetLocalSlot(uint8_t slot) = 0;
    virtual uint8_t GetLocalSlot() const = 0;
    virtual void SetMapFileName(const std::string& mapFileName) = 0;
    // A login over the network also brings up the voice chat's client.
    virtual void StartVoiceClient() = 0;
    // The lobby of an accepted join shows the game's map (after the local player was added), and each
    // chat line that comes in before the level starts, with the sender's name.
    virtual void ShowLobbyMap(const std::string& mapFileName) = 0;
    virtual void AddLobbyChatLine(const std::string& sender, const std::string& text) = 0;

    // Loads the map of the game; `fromSave` when the server resumes a saved game. False when the level
    // cannot be loaded.
    virtual bool StartLevel(bool fromSave) = 0;
    // Every player has loaded and the game runs.
    virtual bool EnterGame() = 0;

    // A line of the on-screen messages of a running game.
    virtual void AddScreenMessage(const std::string& text, uint32_t colour) = 0;

    // The server writes a saved game, and its result.
    virtual void OnSaveGameStarted(const std::string& name) = 0;
    virtual void OnSaveGameFinished(uint8_t code, const std::string& message) = 0;

    // The game speed that the server set: 0 pauses, `playerId` paused or resumed, `quiet` asks for no
    // announcement. The speed is finite and at most the server's limit. A pause by the local player in
    // a multiplayer game counts towards GetLocalPauseCount.
    virtual void OnGameSpeed(float speed, uint8_t playerId, bool quiet) = 0;
    virtual float GetGameSpeed() const = 0;
    // Several programs play the game over the network.
    virtual bool IsMultiplayerGame() const = 0;
    virtual uint32_t GetLocalPauseCount() const = 0;
    // A text of the message catalogue on screen, at no map cell.
    virtual void ShowMessage(uint32_t messageId) = 0;

    // What a saved game keeps of the player's view: the selected units, the leading one first, and the
    // control groups in order.
    virtual std::vector<uint32_t> GetSelection() const = 0;
    virtual std::vector<ControlGroup> GetControlGroups() const = 0;
    // The game is over; `missionId` names what follows: a mission, or a target of the missions flow.
    virtual void OnGameOver(const std::string& missionId, bool won) = 0;

    // One packet about units, players and the view. The packets of a server step come at the step's
    // PackTick, in the order the server sent them; a sound (PackPlaySound) and the visited areas
    // (PackFogOfWar) come at once. The read position is at the start of the payload. False when the
    // packet cannot be processed, which ends the connection.
    virtual bool ApplyWorldPacket(kaNetPacket& packet) = 0;
};
