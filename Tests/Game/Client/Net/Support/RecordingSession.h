// A game session that keeps what the network client told it, in order, for tests of the client's
// protocol. The world packets are kept whole, as they were applied.
#pragma once

#include "Game/Client/Session/clIGameSession.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

class RecordingSession : public clIGameSession {
public:
    struct Player {
        uint8_t side;
        std::string name;
        uint8_t flags;
    };

    struct WorldPacket {
        PacketType type;
        std::vector<uint8_t> payload;
        // The packet as it was applied, read from the start of its payload.
        kaNetPacket Packet() const;
    };

    void AddPlayer(uint8_t slot, uint8_t side, const std::string& name, uint8_t lobbyFlags) override;
    void RemovePlayer(uint8_t slot) override { players.erase(slot); }
    void ClearPlayers() override { players.clear(); }
    std::string GetPlayerName(unsigned slot) const override;
    std::optional<uint32_t> GetPlayerColour(uint8_t slot) const override;
    void SetLocalSlot(uint8_t slot) override { localSlot = slot; }
    uint8_t GetLocalSlot() const override { return localSlot; }
    void SetMapFileName(const std::string& name) override { mapFileName = name; }
    void StartVoiceClient() override { ++voiceClientsStarted; }
    void ShowLobbyMap(const std::string& name) override { lobbyMaps.push_back(name); }
    void AddLobbyChatLine(const std::string& sender, const std::string& text) override {
        lobbyChat.emplace_back(sender, text);
    }
    bool StartLevel(bool fromSave) override;
    bool EnterGame() override;
    void AddScreenMessage(const std::string& text, uint32_t colour) override;
    void OnSaveGameStarted(const std::string& name) override { saves.push_back(name); }
    void OnSaveGameFinished(uint8_t code, const std::string& message) override;
    void OnGameSpeed(float speed, uint8_t playerId, bool quiet) override;
    float GetGameSpeed() const override { return gameSpeed; }
    bool IsMultiplayerGame() const override { return multiplayer; }
    uint32_t GetLocalPauseCount() const override { return pauseCount; }
    void ShowMessage(uint32_t messageId) override { shownMessages.push_back(messageId); }
    std::vector<uint32_t> GetSelection() const override { return selection; }
    std::vector<ControlGroup> GetControlGroups() const override { return groups; }
    void OnGameOver(const std::string& missionId, bool won) override;
    bool ApplyWorldPacket(kaNetPacket& packet) override;

    // Types of the world packets applied so far, in order.
    std::vector<PacketType> WorldTypes() const;
    std::vector<WorldPacket> Of(PacketType type) const;
    // The ids of the units whose creation came for that owner, in order.
    std::vector<uint32_t> UnitsCreatedFor(uint8_t owner) const;

    std::map<uint8_t, Player> players;
    std::map<uint8_t, uint32_t> colours;
    uint8_t localSlot = 0;
    std::string mapFileName;
    int voiceClientsStarted = 0;
    std::vector<std::string> lobbyMaps;
    std::vector<std::pair<std::string, std::string>> lobbyChat;
    bool levelLoads = true;
    std::vector<bool> levelStarts;
    int gamesEntered = 0;
    std::vector<std::pair<std::string, uint32_t>> screenMessages;
    std::vector<std::string> saves;
    std::vector<std::pair<uint8_t, std::string>> savesFinished;
    float gameSpeed = 1.0f;
    bool multiplayer = false;
    uint32_t pauseCount = 0;
    std::vector<uint32_t> shownMessages;
    std::vector<uint32_t> selection;
    std::vector<ControlGroup> groups;
    std::vector<std::string> gameOvers;
    // A world packet of this type is refused.
    std::optional<PacketType> refused;
    std::vector<WorldPacket> world;
};

} // namespace Tests
