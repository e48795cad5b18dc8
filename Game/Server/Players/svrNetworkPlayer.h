// The server end of one client connection: a player that reads its client's bytes once per tick, cuts
// them into packets and handles each by the connection's state. A client walks the states in order:
//
//     Connected --PackHello--> VersionChecked --10 x PackClockSync--> ClockSynchronised
//         --PackJoinRequest--> Lobby --StartLevel--> InGame
//
// (a local or resumed game goes from the join straight into the game). A packet that its state does not
// take, a handler that fails or a read past a payload ends the connection with PackDisconnect, and the
// server removes the player at its next update.
//
// Its source is split by topic: svrNetworkPlayer.cpp (the connection, the tick and the dispatch),
// svrNetworkPlayerLobby.cpp (handshake, clock, join, lobby and chat), svrNetworkPlayerStart.cpp (the
// map objects it takes when the level starts), svrNetworkPlayerRequests*.cpp (requests in the game: the
// orders, the buildings' production and upgrades, items and abilities, the cheats) and
// svrNetworkPlayerHousing.cpp (the housing capacity that follows the player's residences).
#pragma once

#include "Engine/Api/wkOwned.h"
#include "Game/Common/Net/kaNetReceiveBuffer.h"
#include "Game/Common/Net/svrIClientConnection.h"
#include "Game/Common/Units/FOWVisitedAreas.h"
#include "Game/Common/Util/kaScaledTimer.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrClockSync.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Players/svrPlayerRules.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class kaUnitTemplate;
class svrServer;

// The protocol state of a player's connection, kept in svrPlayer's state. The other kinds of player stand
// in Lobby until the level starts and in InGame after.
enum class NetworkPlayerState : uint32_t {
    Connected = 0,         // only PackHello is expected
    VersionChecked = 1,    // the clock rounds run
    ClockSynchronised = 2, // only PackJoinRequest is expected
    Lobby = 3,
    InGame = 4,
};

// What a network player keeps of its client's state for a saved game and for re-sending it
// (svrNetworkPlayerSaved.cpp).
struct PlayerObjective {
    uint8_t state = 0;
    bool primary = false;
    uint32_t messageId = 0;
    uint32_t infoId = 0;
};

// A countdown shown on the client, in seconds: above 0 it runs down to 0, below 0 up to 0, 0 stands.
struct ClientTimer {
    int32_t seconds = 0;
    float remaining = 0;
};

struct ControlGroup {
    uint32_t id = 0;
    kaArray<uint32_t> units;
};

class svrNetworkPlayer : public svrPlayer {
public:
    // The client timer that the scripts set, and the time-limit countdown.
    static constexpr uint32_t kScriptTimer = 0;
    static constexpr uint32_t kCountdownTimer = 1;

    // A new connection of a new game. The player owns the connection from here on.
    svrNetworkPlayer(svrServer& server, uint8_t id, wkOwned<svrIClientConnection> connection, uint8_t side);
    // A player about to be read from a saved game; its client goes through the handshake again on the
    // connection given.
    svrNetworkPlayer(svrServer& server, ForLoading, wkOwned<svrIClientConnection> connection);
    ~svrNetworkPlayer() override;

    uint32_t GetPlayerType() const override { return static_cast<uint32_t>(PlayerType::Network); }
    void OnGameStart() override;
    // The level starts: the client is told to load it, and the fog-of-war memory takes the map's size.
    void EnterGame() override;
    // Reads and handles what the client sent, pings, and in game runs the player.
    void Update(float dt) override;
    // Until the join is accepted only the packets of the handshake go out; the others count as sent.
    bool Send(const kaNetPacket& packet) override;
    int32_t GetClockOffset() const override { return clock.GetClockOffset(); }
    int32_t GetLatency() const override { return clock.GetLatency(); }
    uint32_t GetClockDrift() const override { return static_cast<uint32_t>(clock.GetClockDrift()); }
    bool HasRequestedStart() const override { return startRequested; }
    bool IsLoaded() const override { return levelLoaded; }
    bool IsConnected() const override;
    // What the unit sees enters the player's fog-of-war memory.
    void UpdateFogOfWar(kaServerUnit& unit) override;
    const FOWVisitedAreas& GetVisitedAreas() const { return visited; }
    const kaArray<ScrollZone>& GetScrollZones() const { return scrollZones; }
    uint32_t GetAllies() const override { return allies; }
    // Ids of 32 and more lie outside the set and are ignored, as is the own id.
    void AddAlly(uint8_t id) override;
    // PackGameClock with the statistics clock's seconds.
    void SendGameClock() override;
    // The end of the game: the sums become averages and the scores are worked out, then the record goes
    // to the online statistics (svrNetworkPlayerStatistics.cpp).
    void SubmitStatistics() override;
    // Index 0 combat, 1 civil, 2 neutral.
    float GetKillPenalty(int32_t index) const override { return rules.GetKillPenalty(index); }
    // A building of the player took a new template: its service, or more housing.
    void OnBuildingAcquired(kaServerUnit& building, const std::string& previousTemplate) override;
    // A residence that goes takes its housing with it.
    void OnUnitRemoved(int32_t unitId) override;
    // The housing that a residence of that template gives.
    int32_t HousingOf(const kaUnitTemplate& residence) const;

    // Sends PackDisconnect with the reason and closes the connection.
    void Disconnect(DisconnectReason reason) override;
    // Only tells the client why: the connection stays open for the final reason that follows.
    void SendDisconnect(DisconnectReason reason);
    // True once the accepted PackJoinReply went out: the player passed the handshake and the password.
    bool HasJoined() const override { return joinAccepted; }
    // Tells the client its allies when it has any.
    void SendAllies();
    const svrPlayerRules& GetRules() const { return rules; }
    NetworkPlayerState GetNetworkState() const { return static_cast<NetworkPlayerState>(state); }

    // The kept view, groups, hints, timers and objectives (svrNetworkPlayerSaved.cpp).
    void Serialize(wkIStream& stream) override;
    // The resumed player's client hears again of its items, timers, selection, scores and objectives.
    void OnGameLoaded() override;
    void SetRequestedClientEvents(int32_t mask) override;
    // The hints that were on screen, then whether the client reports its interface events.
    void OnGameStarted() override;
    void AddObjective(bool resendAll, bool primary, uint32_t id, uint32_t infoId, uint8_t done) override;
    void SetObjectiveState(uint32_t id, uint8_t state, uint32_t info) override;
    void SetClientCountdown(int32_t seconds) override { SetClientTimerOf(kCountdownTimer, seconds); }
    void SetClientTimer(int32_t seconds) override { SetClientTimerOf(kScriptTimer, seconds); }
    // Camera x, y, z and the two view angles, as PackCameraPosition carries them.
    const std::array<float, 5>& GetCamera() const { return camera; }
    const kaArray<uint32_t>& GetSelection() const { return selection; }
    const kaArray<ControlGroup>& GetControlGroups() const { return controlGroups; }
    const std::vector<uint32_t>& GetActiveHints() const { return activeHints; }
    const std::map<uint32_t, ClientTimer>& GetClientTimers() const { return clientTimers; }
    const kaArray<PlayerObjective>& GetObjectives() const { return objectives; }

protected:
    // The dispatch by state and type; false ends the connection.
    bool ProcessPacket(kaNetPacket& packet);
    // The in-game packets; unknown types are ignored.
    bool ProcessGamePacket(kaNetPacket& packet);

    bool OnPackHello(kaNetPacket& packet);
    bool OnPackPingReply(kaNetPacket& packet);
    bool OnPackJoinRequest(kaNetPacket& packet);
    bool OnPackStartGameRequest(kaNetPacket& packet);
    bool OnPackLobbyPlayer(kaNetPacket& packet);
    bool OnPackChat(kaNetPacket& packet);
    bool OnPackClockSync(kaNetPacket& packet);
    bool OnPackLevelLoaded(kaNetPacket& packet);
    // The orders that move a unit or stop it (svrUnitOrders.h).
    bool OnPackUnitMoveRequest(kaNetPacket& packet);
    bool OnPackUnitPatrolRequest(kaNetPacket& packet);
    bool OnPackUnitStopRequest(kaNetPacket& packet);
    bool OnPackUnitFollowRequest(kaNetPacket& packet);
    // Orders to attack, enter and leave (svrNetworkPlayerRequestsOrders.cpp).
    bool OnPackUnitAttackRequest(kaNetPacket& packet);
    bool UnitEnterRequest(kaNetPacket& packet);
    bool UnitLeaveRequest(kaNetPacket& packet);
    // Production, upgrades, repair, abandon and the rally point (svrNetworkPlayerRequestsBuildings.cpp).
    bool UnitUpgradeRequest(kaNetPacket& packet);
    bool OnPackUnitCancelRequest(kaNetPacket& packet);
    bool OnPackAbandonRequest(kaNetPacket& packet);
    bool OnPackRepairRequest(kaNetPacket& packet);
    bool OnPackTrainUnitRequest(kaNetPacket& packet);
    bool OnPackUnitRallyRequest(kaNetPacket& packet);
    // Items and abilities (svrNetworkPlayerRequestsItems.cpp).
    bool OnPackUseItemRequest(kaNetPacket& packet);
    bool OnPackBuyItemRequest(kaNetPacket& packet);
    bool OnPackUseItemAtPointRequest(kaNetPacket& packet);
    bool OnPackUseAbilityRequest(kaNetPacket& packet);
    bool OnPackUnitAutoAbilities(kaNetPacket& packet);
    bool OnPackUnitAggressive(kaNetPacket& packet);
    // Honoured only while the program's g_cheats_enabled is set (svrNetworkPlayerRequestsCheats.cpp).
    bool UnitChangeRequest(kaNetPacket& packet);
    bool OnPackCheatResources(kaNetPacket& packet);
    bool OnPackClientEvent(kaNetPacket& packet);
    // The server's own rules decide whether the speed changes; false only when telling the players failed.
    bool OnPackGameSpeedRequest(kaNetPacket& packet);
    bool OnPackPauseRequest(kaNetPacket& packet);
    // The saved game (svrNetworkPlayerSaved.cpp).
    bool OnPackSaveGameRequest(kaNetPacket& packet);
    bool OnPackLoadGameRequest(kaNetPacket& packet);
    bool OnPackActiveHints(kaNetPacket& packet);

private:
    // Receive time of a packet loop: what is left waits for the next tick.
    static constexpr uint32_t kPacketBudgetMs = 20;
    static constexpr int kReceiveBytes = 0x4000;
    // Bytes received and not yet handled that a player may have waiting: sixteen whole reads, where a
    // real client's orders of a tick fill a few hundred bytes. A client that sends faster than the server
    // handles its packets is let go when it passes this.
    static constexpr uint32_t kUnreadLimit = 16 * kReceiveBytes;
    static constexpr uint32_t kPingIntervalMs = 2000;
    static constexpr float kGameClockInterval = 5.0f; // seconds of game updates

    // The order preamble of the requests: the unit of that id, counted as an order of its owner; null
    // when there is none or it is not this player's.
    kaServerUnit* FindOrderedUnit(uint32_t unitId);
    void CountOrder(const kaServerUnit& unit);
    // PackMessage to this player with the unit's cell.
    void TellAt(MessageId message, const kaServerUnit& unit);
    // The upgrade request's two cases (svrNetworkPlayerRequestsUpgrade.cpp).
    void UpgradeBuilding(kaServerUnit& building, const kaUnitTemplate& next);
    void UpgradeUnitIn(kaServerUnit& container, kaServerUnit& unit, const kaUnitTemplate& next);
    void PayForUpgrade(kaServerUnit& unit, const kaUnitTemplate& next);
    // Sends the nearest free builder to do the upgrade; false when there is none.
    bool CallBuilder(kaServerUnit& building, const kaUnitTemplate& next, bool withTime);
    bool RefusesToAbandon(kaServerUnit& building);
    void RemoveByCheat(kaServerUnit& unit);
    // Places the unit of a player's item at the cell or near it; false when there is no room.
    bool PlaceItemUnit(const kaUnitTemplate& placed, UnitCell target);

    // False when the connection ended: nothing else runs in this tick.
    bool ReceiveBytes();
    void ProcessReceived();
    // Ends the connection for a packet that could not be handled, with the log text given.
    void Reject(const char* what, const char* why);
    void UpdateInGame(float dt);
    // The client timers run by dt game seconds; nothing is sent.
    void UpdateClientTimers(float dt);
    void SetClientTimerOf(uint32_t key, int32_t seconds);
    // A resumed player's client gets its camera and its fog of war with the level.
    void SendSavedView();
    void SendFogOfWar();
    void SendControlGroups();
    void SerializeObjectives(wkIStream& stream);
    void SerializeClientTimers(wkIStream& stream);
    void SerializeControlGroups(wkIStream& stream);
    void SerializeActiveHints(wkIStream& stream);
    void SetNetworkState(NetworkPlayerState value) { state = static_cast<uint32_t>(value); }
    static bool IsInLobby(const svrPlayer& player);
    // "a.b.c.d:port" of the peer, for the log.
    std::string DescribePeer() const;

    bool AcceptJoin();
    void ExchangeLobbyEntries();
    void AnnounceLobbyEntry();
    bool SendChatTo(uint8_t playerId, uint8_t senderId, const std::string& text);

    // Map objects (svrNetworkPlayerStart.cpp).
    void TakeMapObjects();
    bool IsOwnStartObject(int32_t index, const std::string& value) const;
    void ApplyMapObject(int32_t index, uint32_t firstProperty);
    void ApplyProperty(const std::string& name, const std::string& value, UnitCell a, UnitCell b);
    void AddScrollZoneFrom(const std::string& value);
    // A map object's "visibleids" may name the player itself; ids of 32 and more are ignored.
    void ShareVisionWith(uint8_t id);
    void SpawnUnits(const std::string& name, const std::string& value, UnitCell a, UnitCell b);
    bool PlaceUnit(const kaUnitTemplate& unitTemplate, UnitCell a, UnitCell b);
    bool IsFootprintFree(const kaUnitTemplate& unitTemplate, UnitCell cell);
    int32_t CountRejectedWithin(UnitCell a, UnitCell b) const;
    void CreateSpawnedUnit(const kaUnitTemplate& unitTemplate, UnitCell cell, bool aggressive);

    float gameClockSeconds = 0.0f;
    wkOwned<svrIClientConnection> connection;
    kaScaledTimer pingTimer;
    kaNetReceiveBuffer received{kUnreadLimit};
    svrClockSync clock;
    bool startRequested = false;
    svrPlayerRules rules;
    bool levelLoaded = false;
    bool levelLoadedProbeSent = false;
    bool joinAccepted = false;
    uint32_t allies = 0;
    FOWVisitedAreas visited;
    std::array<float, 5> camera{};
    bool clientEventsRequested = false;
    std::vector<uint32_t> activeHints;
    kaArray<PlayerObjective> objectives;
    std::map<uint32_t, ClientTimer> clientTimers;
    kaArray<uint32_t> selection;
    kaArray<ControlGroup> controlGroups;
    // Cells of the map object being applied that lie under a blocked footprint.
    kaArray<UnitCell> rejectedCells;
};
