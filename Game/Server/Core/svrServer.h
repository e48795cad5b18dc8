// The game server: owns everything of one running game on the server side (the data catalogues, the map,
// the 33 player slots, the unit registry, the scheduled events, the watchdog) and runs it on its own
// thread, one tick about every 100 ms. The library's one export builds it and hands it to the program as
// svrIServer; code without a server pointer of its own reaches it through CurrentServer().
//
// Its source is split by topic: svrServer.cpp (creation and the settings), svrServerThread.cpp (the
// thread and the tick), svrServerLoading.cpp (map and data), svrServerFlow.cpp (lobby to game over),
// svrServerPlayers.cpp and svrServerUnits.cpp (the registry), svrScheduledEvent*.cpp (deferred changes).
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Util/kaArray.h"
#include "Game/Common/Util/kaScaledTimer.h"
#include "Game/Common/Util/wkThread.h"
#include "Game/Common/svrIServer.h"
#include "Game/Server/Core/svrOnlineReporter.h"
#include "Game/Server/Core/svrOnlineStats.h"
#include "Game/Server/Core/svrScheduledEventList.h"
#include "Game/Server/Core/svrWatchDog.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class kaInfluenceTemplateManager;
class kaItemTemplateManager;
class kaServerUnit;
class kaUnitTemplateManager;
class wkIReadFileStream;
class wkIWriteFileStream;
class wkServerAbilitiesManager;
class svrIClientConnection;
class svrPlayer;
class svrScheduledEvent;
class svrVoiceServer;
class wkIMap;

namespace Cfg {
template <typename T>
class Var;
}

// The player kinds that svrPlayer::GetPlayerType answers.
enum class PlayerType : uint32_t { Plain = 0, Network = 1, Spawner = 2, Scripted = 3 };

class svrServer final : public svrIServer, public wkThread {
public:
    // Player slots; the slot index is the player id, and slot 0 holds the population spawner.
    static constexpr uint32_t kPlayerSlots = 33;
    // The first slot that a connection can take.
    static constexpr uint32_t kFirstNetworkSlot = 1;
    // The answer of FindPlayer when no slot holds the player.
    static constexpr uint32_t kNoSlot = kPlayerSlots;
    // The owner byte of PackUnitRemove for a unit that is no longer registered.
    static constexpr uint8_t kNoOwner = 255;
    static constexpr double kMillisecondsPerSecond = 1000.0;
    // The period of the server loop.
    static constexpr int32_t kLoopPeriodMs = 100;
    // How often a server that resumes a saved game looks for its client.
    static constexpr uint32_t kLoaderPollMs = 10;

    using UnitMap = std::map<int32_t, kaServerUnit*>;

    // The steps of the library's export: builds a server, makes it the current one and hands it out, or
    // null, with the reasons in the srv log.
    static svrIServer* Create(wkICore* core, svrIServerConnection* serverConnection, const char* gameFileName,
                              bool localGame, bool reportStats, bool loadSavegame);

    // Who turns the ticks: the server's own thread, or the caller through Tick, as simulation tests do
    // on a hand-set clock.
    enum class Ticking { OwnThread, ByCaller };

    // The same for a server whose ticks the caller turns; its thread never runs.
    static svrServer* CreateTickedByCaller(wkICore* core, svrIServerConnection* serverConnection,
                                           const char* gameFileName, bool localGame,
                                           bool loadSavegame = false, bool reportStats = false);

    // Builds the server and, unless the caller ticks it, starts its thread; `ok` tells whether it is
    // fit to run. Logs every failure on srv. A server that is not ok is released by its creator.
    svrServer(wkICore* core, svrIServerConnection* serverConnection, const std::string& gameFileName,
              bool localGame, bool reportStats, bool& ok, bool loadSavegame,
              Ticking ticking = Ticking::OwnThread);
    ~svrServer() override;

    // svrIServer
    int Release() override;
    bool Tick() override;
    bool IsLocalGame() const override { return localGame; }
    void SetPassword(const std::string& value) override;
    std::string GetPassword() const override;
    void SetGameName(const std::string& value) override;
    std::string GetGameName() const override;
    void SetMapName(const std::string& value) override;
    std::string GetMapName() const override;
    void SetTimeLimit(int32_t minutes) override { timeLimit = minutes; }
    void SetPointsLimit(int32_t points) override { pointsLimit = points; }
    void SetHeroes(bool value) override { heroes = value; }
    void SetMaxPlayers(int32_t players) override { maxPlayers = static_cast<uint8_t>(players & 0xFF); }
    uint8_t GetMaxPlayers() const override { return maxPlayers; }
    std::string GetMapFileName() const override;
    bool IsRunning() const override { return running; }
    uint32_t GetPlayerCount() const override { return playerCount; }
    void Serialize(wkIStream& stream) override;
    void SetGameOver() override { gameOver = true; }

    // Saved games (Saves/svrServerSaveGame.cpp). A saved game name is a file name of the save folder,
    // extension included.
    static bool IsValidSaveGameName(const std::string& name);
    // A map file name that a saved game may name: no rooted name, drive or ".." part.
    static bool IsSafeMapFileName(const std::string& name);
    // Writes the file and tells every player how it went; false on any failure, and then an earlier file
    // of that name stays as it was.
    bool SaveGame(const std::string& name);
    // Reads the file into this server; false, with the reason in the srv log, on any failure.
    bool LoadGame(const std::string& name);
    // A non-empty name to load when the first connection comes; the empty name clears the request.
    void SetSavegameToLoad(const std::string& name);
    bool IsLoadPending() const { return loadPending; }
    // The saved game failed to load: the server takes no more connections and runs no game.
    bool HasLoadFailed() const { return loadFailed; }

    // The mission scripts' questions.
    bool IsTimeLimitReached() const;
    bool IsPointsLimitReached() const;
    bool GetHeroes() const { return heroes; }

    // Map and data (svrServerLoading.cpp).
    // Reads the buildings table, then starts the mission scripts.
    bool LoadBuildings();
    bool IsKnownBuilding(const std::string& mesh) const;
    // False, `type` unchanged, for a mesh that is no building.
    bool FindBuildingType(const std::string& mesh, std::string& type) const;
    // The mission script that the map names; empty without a map.
    std::string GetScriptName() const;
    // The checksum of the map's files that a joining client compares with its own.
    int32_t GetMapChecksum() const;
    // The files of the map named `mapFileName` and script `scriptName`, in checksum order.
    static std::vector<std::string> MapFiles(const std::string& mapFileName, const std::string& scriptName);

    // Game flow (svrServerFlow.cpp).
    // Takes the connection as a new network player; false refuses it, and the caller still owns it.
    bool AddNetworkPlayer(svrIClientConnection* connection);
    bool StartLevel();
    void AssignStartPositions();
    // Shuffles in place with the server's generator.
    static void Shuffle(kaArray<int32_t>& list);
    // Every player has loaded: the game runs. Nothing when it already runs.
    bool StartGame();
    // A request that is ignored still answers true, so the client that asked stays connected.
    bool SetGameSpeed(double speed);
    bool TogglePause(uint8_t playerId, bool quiet);
    bool RemovePlayer(svrPlayer* player);
    // A network player reports its level loaded; starts the game once every player has.
    void CheckAllLoaded();
    // Indices of the map objects that players have taken; MarkZoneUsed adds one once.
    void MarkZoneUsed(int32_t index) { usedMapObjects.AddUnique(index); }
    bool IsZoneUsed(int32_t index) const { return usedMapObjects.IndexOf(index) >= 0; }
    // One game update (svrServerThread.cpp).
    void UpdateGame();

    // Players (svrServerPlayers.cpp).
    // The first player with that id and its slot; (null, kNoSlot) for none.
    svrPlayer* FindPlayer(uint8_t id, uint32_t* slot = nullptr) const;
    svrPlayer* FindPlayerBySide(uint8_t side) const;
    svrPlayer* GetPlayer(int32_t value, bool byNativeZone) const;
    // Takes the player into the slot of its id and counts it; false, and the player is gone, when that
    // slot is taken or past the last.
    bool PutPlayer(std::unique_ptr<svrPlayer> player);
    // The player in that slot, or null; slots past the last are empty.
    svrPlayer* GetSlot(uint32_t slot) const { return slot < kPlayerSlots ? players[slot].get() : nullptr; }
    int32_t CountNetworkPlayers() const;
    // Every occupied slot in slot order, each tried; false when any send failed.
    bool SendToAll(const kaNetPacket& packet) const;
    bool SendPings() const;
    void RequestClientEvents(int32_t mask);
    bool AddObjectiveToAll(bool primary, uint32_t id, uint32_t infoId, uint8_t done);
    bool SetObjectiveToAll(uint32_t id, uint8_t state, uint32_t info);
    void SetSideScoreAbs(int32_t value, uint8_t side);
    int32_t GetScoreAgainst(int32_t value, uint8_t side) const;
    void RecalcScores();

    // Units (svrServerUnits.cpp). The registry owns every unit of the game; lookups of -1 or of an
    // unregistered id give null, and operations on them do nothing.
    void AddUnit(kaServerUnit* unit);
    kaServerUnit* GetUnit(int32_t id) const;
    UnitMap::const_iterator GetUnitsBegin() const { return units.begin(); }
    UnitMap::const_iterator GetUnitsEnd() const { return units.end(); }
    const UnitMap& GetUnits() const { return units; }
    // `quiet`: the other units are not told, as when a unit is replaced under the same id.
    void RemoveUnit(int32_t id, bool quiet);
    bool NotifyUnitRemoved(bool removed, int32_t id, bool flag);
    bool NotifyUnitAttack(int32_t attackerId, int32_t targetId, NetPoint cell);
    void NotifyUnitsOfUnit(int32_t id);
    void SendUnitChanged(int32_t id, uint8_t newOwner);
    void ScheduleChangeUnit(int32_t id, uint8_t newOwner);
    // The nearest free unit of the owner with that template name, or with `byClass` that base category
    // (its class word), within the squared cell distance `limit`.
    kaServerUnit* FindNearestUnitByTemplate(const std::string& name, UnitCell cell, int32_t limit,
                                            uint8_t owner, bool byClass) const;
    // The line-of-fire test; `range` in cells, 0 for any distance.
    bool IsPathClear(const kaServerUnit& unit, const kaServerUnit& target, float range) const;
    uint32_t GetGameTimeMs() const;

    // Whether the program's g_cheats_enabled exists and is set; looked up by name once.
    bool AreCheatsEnabled();

    // Scheduled events: the server owns the event from here on. False when it was refused or could not
    // be placed, and then it is gone.
    bool ScheduleEvent(std::unique_ptr<svrScheduledEvent> event);

    wkICore* GetCore() const { return core; }
    wkIMap* GetMap() const { return map.get(); }
    kaScaledTimer& GetGameTimer() { return gameTimer; }
    const kaScaledTimer& GetGameTimer() const { return gameTimer; }
    kaScaledTimer& GetGameStatsTimer() { return statsTimer; }
    const kaUnitTemplateManager* GetUnitTemplates() const { return unitTemplates.get(); }
    const kaItemTemplateManager* GetItemTemplates() const { return itemTemplates.get(); }
    const kaInfluenceTemplateManager* GetInfluenceTemplates() const { return influenceTemplates.get(); }
    const wkServerAbilitiesManager* GetAbilities() const { return abilities.get(); }
    // Milliseconds of the previous loop iteration, the tick length that clients synchronise to.
    int32_t GetLastLoopTime() const { return lastLoopTime; }
    bool IsLevelStarting() const { return levelStarting; }
    bool IsGameRunning() const { return gameRunning; }
    bool IsGameOver() const { return gameOver; }
    bool IsPaused() const { return paused; }
    bool IsLoadedFromSave() const { return loadedFromSave; }
    svrScheduledEventList& GetScheduledEvents() { return scheduledEvents; }
    // The online listing and statistics; they run only for a new hosted game.
    svrOnlineReporter& GetReporter() { return reporter; }
    svrOnlineStats& GetOnlineStats() { return onlineStats; }

protected:
    // The server thread.
    int Run() override;

private:
    using PlayerSlots = std::array<std::unique_ptr<svrPlayer>, kPlayerSlots>;

    static svrServer* CreateCurrent(wkICore* core, svrIServerConnection* serverConnection,
                                    const char* gameFileName, bool localGame, bool reportStats,
                                    bool loadSavegame, Ticking ticking);
    bool LoadCatalogues();
    // The first connection of a server that resumes a saved game: it loads the game, or is refused
    // with PackDisconnect reason 11 when the file cannot be read. False when the load failed.
    bool ResumeSavedGame(svrIClientConnection* connection);
    // Waits on the thread for that first connection; false when a stop came first.
    bool WaitForLoader();
    bool FinishSave(uint32_t code, const std::string& message);
    bool WriteSaveGame(wkIWriteFileStream& stream, const std::string& path);
    bool ReadSaveGame(wkIReadFileStream& stream, const std::string& path);
    // The parts of Serialize (Saves/svrServerSerialize.cpp).
    void SerializeHeader(wkIStream& stream);
    void PrepareForLoading(wkIStream& stream);
    void SerializeUnitTable(wkIStream& stream);
    void ReadUnitEntry(wkIStream& stream);
    void SerializePlayers(wkIStream& stream);
    std::unique_ptr<svrPlayer> MakeLoadingPlayer(wkIStream& stream, uint32_t type);
    bool LoadNewGameMap(const std::string& gameFileName);
    void RunLoop(kaScaledTimer& loopTimer);
    void AcceptConnections();
    static void Refuse(svrIClientConnection& connection);
    void UpdatePlayers(float dt);
    bool BroadcastGameSpeed(double speed, uint8_t playerId, bool start);
    void DropUnacceptedPlayers();
    // The first empty slot after the population spawner's; kNoSlot when every one is taken.
    uint32_t FindFreeSlot() const;
    void CountSeatedPlayer();
    void CreateScriptedSides();
    void AddScriptedSide(int32_t botId, uint8_t side);
    void TakePopulationSlot();
    void DeleteUnits();
    void RemoveFromContainer(kaServerUnit& unit);
    // What a unit's death in place sets off around it.
    void OnUnitDying(kaServerUnit& unit);
    void ScareCivilians(kaServerUnit& attacker);
    Cfg::Var<bool>* CheatsVariable();
    void StartOnlineServices(bool reportStats);

    wkICore* core;
    kaScaledTimer gameTimer;
    bool paused = false;
    double speedBeforePause = 1.0;
    std::atomic<uint8_t> maxPlayers{kPlayerSlots};
    std::atomic<bool> running{false};
    const bool localGame;
    wkOwned<wkIMap> map;
    UnitMap units;
    svrScheduledEventList scheduledEvents;
    svrIServerConnection* serverConnection;
    PlayerSlots players;
    // Players ever seated, not lowered when one leaves; it stops at kPlayerSlots.
    std::atomic<uint32_t> playerCount{0};

    // The settings that the program's thread writes while the server thread reads them.
    mutable std::mutex settingsLock;
    std::string mapFileName;
    std::string password;
    std::string gameName;
    std::string mapName;
    std::atomic<int32_t> timeLimit{0};
    std::atomic<int32_t> pointsLimit{0};
    std::atomic<bool> heroes{false};

    std::unique_ptr<kaUnitTemplateManager> unitTemplates;
    std::unique_ptr<kaItemTemplateManager> itemTemplates;
    std::unique_ptr<wkServerAbilitiesManager> abilities;
    std::unique_ptr<kaInfluenceTemplateManager> influenceTemplates;
    bool gameRunning = false;
    std::atomic<bool> gameOver{false};
    bool levelStarting = false;
    std::map<std::string, std::string> buildings;
    std::atomic<int32_t> lastLoopTime{0};
    const bool loadedFromSave;
    std::atomic<bool> loadPending{false};
    // A server made to resume a saved game, until its first connection has taken the game up. Only
    // this waits for a loader: a client's load request later sets no more than the pending name.
    bool awaitingLoader = false;
    bool loadFailed = false;
    // Under settingsLock.
    std::string savegameName;
    // The connection that resumes the saved game, until its network player takes it.
    wkOwned<svrIClientConnection> loaderConnection;
    kaArray<int32_t> usedMapObjects;
    kaScaledTimer statsTimer;
    Cfg::Var<bool>* cheats = nullptr;
    bool cheatsLookedUp = false;
    svrWatchDog watchdog;
    svrOnlineReporter reporter;
    std::unique_ptr<svrVoiceServer> voiceServer;
    svrOnlineStats onlineStats;
};

// The server of this library while one exists, and the engine core given to the last creation.
svrServer* CurrentServer();
wkICore* CurrentCore();
