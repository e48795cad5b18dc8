// One participant of a game on the server: the side's resources (money, food, spirit, population), its
// units, its six item slots, its colour, its score and its statistics for the end of the game. The kinds
// (network player, population spawner, map-scripted side) derive from it; the server keeps them in its
// 33 slots, the slot index being the player id, and reaches them through the virtual operations below.
//
// The units listed here also stand in the server's registry, which owns them. svrPlayer.cpp holds the
// plain operations, svrPlayerUnits.cpp the creation of units, svrPlayerUpdate.cpp the tick and the
// statistics, svrPlayerSerialize.cpp the saved record.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Net/NetPoint.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Game/Common/Util/kaArray.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class kaNetPacket;
class kaServerUnit;
class kaUnitTemplate;
class svrServer;
class wkIEntity;
class wkIStream;
enum class DisconnectReason : uint8_t;

// Texts of the client's message catalogue that the server's units and orders send.
enum class MessageId : uint32_t {
    ResidenceFull = 8,   // abandoning a residence whose housing is all taken
    ResidenceNeeded = 9, // abandoning it would leave too little housing
    CannotAbandon = 10,  // the building is marked "noabandon"
    AbilityActive = 29,
    CannotFollowStatic = 33,
    NoRecruitCandidate = 36,
    BuilderInTheWay = 37,
    NoRoomToTrain = 38,   // a trained unit found no room beside its building
    BuildingWorking = 40, // a unit's upgrade waits for its building
    QueueNotEmpty = 41,   // a building's upgrade waits for its production
    TurretCellTaken = 42,
    CannotHoldKind = 43,
    PlaceBlocked = 45, // an item's unit cannot stand there
    OccupantTraining = 46,
    ItemSlotTaken = 47,
    OccupantWorking = 48,
    NoPath = 49,
    NotEnoughMoney = 50,
    NoHousing = 52,
    ItemNotReady = 53,
    AbilityNotReady = 54,
    NoFreeItemSlot = 55,
    CannotMove = 56,
    BuildingFull = 57,
    CannotBeRecruited = 58,
    NoFood = 59,
    FullHealth = 60, // a heal for a unit that lacks nothing
    ThiefCaught = 61,
    VehicleFull = 62,
    BuildersNeeded = 66, // not enough builders inside for the upgrade; one is called
    NoBuilder = 67,
    AfflictionFailed = 68,
    ForeignTeleport = 69,
    HeistDone = 74,
    PocketPicked = 75,
    TurretInterrupted = 76,
    TurretBuilt = 79,
    UnitRecruited = 80,
    BuildingBought = 81,
    BuilderOnTheWay = 82,
};

// The end-of-game counters, in the order the saved game keeps them (but for gameTime, see Serialize).
struct PlayerStatistics {
    uint32_t numRecruited = 0, numTrained = 0, numBattleTrained = 0, numUpgraded = 0, maxUnitsNum = 0;
    uint32_t producedNum = 0, killed = 0, lostUnits = 0, scrollsPicked = 0, scrollsUsed = 0;
    uint32_t buildingsAcquired = 0, buildingsRemodeled = 0, buildingsLost = 0;
    uint32_t spiritAvg = 0, spiritMax = 0, foodAvg = 0, foodMax = 0, moneyAvg = 0, moneyMax = 0;
    uint32_t capAvg = 0, capMax = 0;
    float gameTime = 0; // seconds
    uint32_t gameUnits = 0, gameScores = 0, unitScores = 0, economyScores = 0, battleScores = 0;
    uint32_t apmAvg = 0; // orders; the end of the game makes it a rate per minute

    void Serialize(wkIStream& stream);
};

// A spawn point of scrolls, read from a map object. Only armed, armedTime, cell, templateNames and delay
// are saved; a loaded zone keeps the defaults of the others.
struct ScrollZone {
    bool armed = false;
    uint32_t armedTime = 0; // game ms when last armed
    UnitCell cell;
    kaArray<std::string> templateNames; // empty: one of the side's five scrolls
    int32_t delay = 0;                  // ms after armedTime; only a zone above 0 is re-armed by a pick-up
    int32_t spawnedUnit = -1;           // the scroll that will expire, -1 none
    uint32_t spawnTime = 0;             // game ms of that spawn
    int32_t lifetime = 0;               // ms an evil side's scroll stays
    float threshold = 0;                // spirit level, see svrPlayer::UpdateScrollZones
    uint32_t minUnits = 0;              // counted units the side needs

    void Serialize(wkIStream& stream);
};

class svrPlayer {
public:
    static constexpr uint32_t kItemSlots = 6;
    // The start position of a player that has none.
    static constexpr int32_t kNoZone = -1;
    // The life-story index of a unit without one.
    static constexpr int32_t kNoHistory = -1;
    // The creation byte that stands for the unit's own side.
    static constexpr uint8_t kOwnSide = 3;
    // The state of a player in the lobby, and the one in which the per-tick update runs
    // (NetworkPlayerState Lobby and InGame).
    static constexpr uint32_t kLobby = 3;
    static constexpr uint32_t kInGame = 4;

    // A new game.
    svrPlayer(svrServer& server, uint8_t id, uint8_t side);
    // A player about to be read from a saved game by Serialize.
    struct ForLoading {};
    svrPlayer(svrServer& server, ForLoading);
    virtual ~svrPlayer();
    svrPlayer(const svrPlayer&) = delete;
    svrPlayer& operator=(const svrPlayer&) = delete;

    // 0 plain, 1 network, 2 population spawner, 3 map-scripted side.
    virtual uint32_t GetPlayerType() const { return 0; }
    // Announces the player's units as the level starts.
    virtual void OnGameStart();
    // Re-announces the units after a saved game was read, then the colours of every player.
    virtual void OnGameLoaded();
    virtual void EnterGame() {}
    virtual uint8_t GetLobbyFlags() const { return lobbyFlags; }
    // Once per server tick while connected; dt in game seconds.
    virtual void Update(float dt);
    // Only network players send; the others accept and drop the packet.
    virtual bool Send(const kaNetPacket& /*packet*/) { return true; }
    // A new unit for `unitId` -1, else the replacement of that unit under the same id. The new id, or
    // -1 with nothing changed.
    virtual int32_t CreateUnit(uint32_t templateId, int16_t x, int16_t y, int32_t unitId, float health,
                               float spirit, float experience, float worth, int32_t containerId,
                               int32_t historyIndex, uint8_t createFlagA, uint8_t createFlagB);
    // A unit whose body is the map-placed entity; the id is the entity's.
    virtual int32_t CreateUnitFromMapObject(uint32_t templateId, wkIEntity* entity, int32_t unitId,
                                            float health, float worth);
    virtual void OnUnitRemoved(int32_t unitId);
    virtual void AddUnit(kaServerUnit* unit);
    virtual int32_t GetClockOffset() const { return 0; }
    virtual int32_t GetLatency() const { return 0; }
    virtual uint32_t GetClockDrift() const { return 0; }
    virtual bool HasRequestedStart() const { return true; }
    virtual bool IsLoaded() const { return true; }

    virtual float GetSpirit() const { return spirit; }
    virtual void SetSpirit(float value);
    virtual int32_t GetMaxCap() const { return maxCap; }
    virtual void SetMaxCap(int32_t value);
    // 0 is no colour and changes nothing.
    virtual void SetColor(uint32_t value);
    uint32_t GetColor() const { return colour; }
    virtual int32_t GetExtraValue() const { return extraValue; }
    virtual void SetExtraValue(int32_t value) { extraValue = value; }
    virtual float GetMoney() const { return money; }
    // A rise adds its whole part to the economy score.
    virtual void SetMoney(float value);
    virtual float GetFood() const { return food; }
    virtual void SetFood(float value);
    virtual int32_t GetScoreAbs() const { return scoreAbs; }
    // The own absolute score minus that of the other side's first network player.
    virtual int32_t GetScore() const;
    virtual void SetScoreAbs(int32_t value) { scoreAbs = value; }
    // Raises the absolute score of the side's network players and tells every client.
    virtual bool AddScore(int32_t points);
    virtual int32_t GetCap() const { return cap; }
    virtual void SetCap(int32_t value);
    virtual float GetSpiritMul() const { return spiritMul; }
    virtual void SetSpiritMul(float value) { spiritMul = value; }
    virtual float GetFoodMul() const { return foodMul; }
    virtual void SetFoodMul(float value) { foodMul = value; }
    // The saved record; the kinds append their own parts.
    virtual void Serialize(wkIStream& stream);
    virtual void OnBuildingAcquired(kaServerUnit& /*building*/, const std::string& /*previousTemplate*/) {}
    virtual void SetWidowZone(UnitCell a, UnitCell b) { widowZone = {a, b}; }
    virtual void GetWidowZone(UnitCell& a, UnitCell& b) const {
        a = widowZone[0];
        b = widowZone[1];
    }
    virtual void SetSpecStatus(uint8_t value) { specStatus = value; }
    virtual uint8_t GetSpecStatus() const { return specStatus; }
    virtual void UpdateFogOfWar(kaServerUnit& /*unit*/) {}
    virtual bool IsConnected() const { return true; }
    // False outside 0 to 5 or for an empty slot.
    virtual bool GetItemName(int32_t slot, std::string& out) const;
    // Fills the slot with a new item of the template whose angel type is the slot; false outside 0 to 5,
    // for a taken slot, or when no template has that angel type.
    virtual bool AddItem(int32_t slot);
    // Slots above 5 are ignored.
    virtual void RemoveItem(uint32_t slot);
    virtual uint32_t GetItemCount() const;
    virtual uint32_t GetAllies() const { return 0; }
    virtual void AddAlly(uint8_t /*playerId*/) {}
    virtual void SetRequestedClientEvents(int32_t /*mask*/) {}
    virtual void OnGameStarted() {}
    virtual void SubmitStatistics() {}
    virtual void AddObjective(bool /*resendAll*/, bool /*primary*/, uint32_t /*id*/, uint32_t /*infoId*/,
                              uint8_t /*done*/) {}
    virtual void SetObjectiveState(uint32_t /*id*/, uint8_t /*state*/, uint32_t /*info*/) {}
    // Seconds.
    virtual void SetClientCountdown(int32_t /*seconds*/) {}
    virtual void SetClientTimer(int32_t /*seconds*/) {}
    virtual void SendGameClock() {}
    // Whether the player is in the game's player list: only a network player can still be in its
    // handshake, short of an accepted join.
    virtual bool HasJoined() const { return true; }
    // Ends the player's connection for that reason; a player without one has nothing to end.
    virtual void Disconnect(DisconnectReason /*reason*/) {}
    virtual int32_t GetNativeZone() const { return nativeZone; }
    virtual void SetNativeZone(int32_t zone) { nativeZone = zone; }
    virtual float GetKillPenalty(int32_t /*index*/) const { return 0; }

    // Spirit and special units (svrPlayerSpirit.cpp, svrPlayerScrollZones.cpp).

    // Hands one own unit over to the side its spirit calls for, by a scheduled change; true when one
    // was scheduled.
    virtual bool CheckUnitConversion(kaServerUnit* unit);
    // "Soldier": a widow and an orphan in the widow zone; "Special": a special unit near the side's
    // first church, else near `cell`; any other word: nothing, true.
    virtual bool SpawnSpecialUnit(const std::string& classWord, UnitCell cell);
    // Sends one special unit of the side away.
    virtual void DismissSpecialUnit();
    // At most one scroll at the first zone whose conditions hold; always true.
    virtual bool UpdateScrollZones(uint32_t unitCount);
    // The evil side's scrolls that outlived their zone's lifetime go, and their zones re-arm.
    virtual void ExpireScrollZones();
    // Re-arms the zones at that cell (x in the low 16 bits, y in the high 16) whose delay is above 0.
    virtual void ActivateScrollZone(int32_t packedCell);

    uint8_t GetId() const { return id; }
    uint8_t GetSide() const { return side; }
    const std::string& GetName() const { return name; }
    uint32_t GetState() const { return state; }
    void SetState(uint32_t value) { state = value; }
    int32_t GetRandomValue() const { return randomValue; }
    PlayerStatistics& GetStatistics() { return statistics; }
    const PlayerStatistics& GetStatistics() const { return statistics; }
    kaServerUnit* FindUnit(int32_t unitId) const;
    const std::map<int32_t, kaServerUnit*>& GetUnits() const { return units; }
    // The unit object of the kind that the template's behaviour asks for, not yet placed anywhere.
    std::unique_ptr<kaServerUnit> ConstructUnit(const kaUnitTemplate& unitTemplate, uint32_t unitId,
                                                wkIEntity* entity) const;
    static bool IsFemaleUnit(const kaServerUnit& unit);
    // PackMessage with that text of the client's catalogue, to this player only.
    bool Tell(MessageId message, NetPoint cell = NetPoint::None());

protected:
    void StartSpiritPeak();
    // The per-tick steps (svrPlayerUpdate.cpp).
    struct UnitTally {
        uint32_t count = 0;
        float spiritSum = 0;
        float foodUse = 0;
    };
    UnitTally UpdateUnits(float dt);
    void UpdateResources(float dt, const UnitTally& tally);
    void UpdateScrollZoneTimer(float dt, uint32_t unitCount);
    void SampleStatistics();
    uint32_t CountFieldUnits() const;
    // The spirit steps of the tick: the special unit that the average calls for (svrPlayerSpirit.cpp).
    void DecideSpecialUnit();
    bool SpawnWidowAndOrphan();
    bool SpawnDivineUnit(UnitCell cell);
    // Up to 10 random cells in low..high (inclusive); makes the unit at the first free one.
    bool PlaceInBox(const kaUnitTemplate& unitTemplate, UnitCell low, UnitCell high);
    bool ScheduleConversion(kaServerUnit& unit, svrPlayer& target, uint8_t recruiter,
                            const std::string& newTemplate, int32_t toSide);
    // The zone's scroll: one of its names, else one of the side's five (svrPlayerScrollZones.cpp).
    const kaUnitTemplate* PickScroll(const ScrollZone& zone) const;
    // svrPlayerUnits.cpp
    void AnnounceNewUnit(kaServerUnit& unit, const kaUnitTemplate& unitTemplate);
    void ApplyReplacement(kaServerUnit& unit, float health, float spirit, float experience, float worth,
                          int32_t containerId, int32_t historyIndex);
    void SerializeScrollZones(wkIStream& stream);
    void SerializeUnits(wkIStream& stream);
    void SerializeItems(wkIStream& stream);

    bool unitsChanged = false;
    svrServer& server;
    uint8_t id = 0;
    uint8_t side = 0;
    int32_t randomValue = 0;
    int32_t nativeZone = kNoZone;
    uint8_t lobbyFlags = 0;
    uint32_t state = 0;
    std::string name;
    std::map<int32_t, kaServerUnit*> units;
    std::array<UnitCell, 2> widowZone{};
    std::array<std::unique_ptr<kaBaseItem>, kItemSlots> itemSlots;
    kaArray<ScrollZone> scrollZones;
    PlayerStatistics statistics;
    float spirit = 50;
    int32_t maxCap = 10;
    int32_t cap = 0;
    float money = 10000;
    float food = 200;
    int32_t scoreAbs = 0;
    bool statsDirty = true;
    int32_t extraValue = 0;
    uint32_t colour = 0;
    float specialCountdown = 60; // seconds
    uint8_t specStatus = 0;
    float scrollZoneTimer = 0; // seconds
    float statsTimer = 0;      // seconds
    float spiritMul = 1;
    float foodMul = 4;
};

// The packets that a player builds about its units and itself.
kaNetPacket& BuildPackUnitAttach(kaNetPacket& packet, uint8_t playerId, uint32_t templateId, uint32_t unitId);
kaNetPacket& BuildPackUnitCreate(kaNetPacket& packet, uint8_t playerId, uint32_t unitId, uint32_t templateId,
                                 NetPoint cell, uint8_t direction, int32_t historyIndex, uint8_t createFlagA,
                                 uint8_t createFlagB);
kaNetPacket& BuildPackUnitReplace(kaNetPacket& packet, uint32_t unitId, uint8_t playerId, uint32_t templateId,
                                  NetPoint cell, float health, float spirit, float experience);
kaNetPacket& BuildPackPlayerStats(kaNetPacket& packet, uint8_t playerId, float money, float spirit,
                                  float food, uint32_t maxCap, uint32_t cap);
kaNetPacket& BuildPackUnitAttachReplace(kaNetPacket& packet, uint8_t playerId, uint32_t templateId,
                                        uint32_t unitId, float health);
kaNetPacket& BuildPackPlayerColor(kaNetPacket& packet, uint8_t playerId, uint32_t colour);
kaNetPacket& BuildPackSideScores(kaNetPacket& packet, uint32_t playerId, int32_t score, int32_t scoreAbs);

// The life story for a new unit from the server's histories: a hero's by forced name, else one not yet
// given from the pool of its side and sex. kNoHistory when none fits.
int32_t PickHistory(uint8_t side, bool female, const std::string& forcedName);
// A uniform integer in 0..n from the life stories' own generator.
int32_t RandomIndex(int32_t n);
// Restarts that generator, for games that must repeat.
void SeedHistoryPicks(uint32_t seed);
// A new game begins: its first pick finds every pool full again, so that each game gives every story
// once before any repeats, however many games the library has served before it.
void RestartHistoryPicks();
