// A side that no human plays: the map's objects give it units when the level starts, the mission
// script makes further units appear when named events fire and hands units over to other players, and
// the side's units walk back to their home area when they stand idle outside it. The server makes one
// for every distinct "bot" value of the map's objects; it never has a client.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Players/svrPlayer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class kaUnitTemplate;

// Where a placed unit belongs, and the script event that hands it to another player.
struct HomeArea {
    float idleTimer = 0; // seconds the unit has stood idle outside its area
    bool sentHome = false;
    UnitCell a;
    UnitCell b;
    std::string changeSideEvent; // empty for none
};

class svrDummyPlayer final : public svrPlayer {
public:
    // Seconds that a unit stands idle outside its home area before it is sent back.
    static constexpr float kIdleBeforeHome = 5.0f;

    // `flags` comes with the map's lobby entry; the side has no use for it.
    svrDummyPlayer(int32_t botId, svrServer& server, uint8_t id, uint8_t side, uint32_t flags);
    // A player about to be read from a saved game by Serialize.
    svrDummyPlayer(svrServer& server, ForLoading);
    ~svrDummyPlayer() override;

    uint32_t GetPlayerType() const override;
    // Places the units of the side's map objects, unless the game was loaded.
    void OnGameStart() override;
    void EnterGame() override { state = kInGame; }
    // Units, conversions and the walk home; no resources, spirit or statistics.
    void Update(float dt) override;
    void OnUnitRemoved(int32_t unitId) override;
    void Serialize(wkIStream& stream) override;

    // The map's "bot" value that this side stands for.
    virtual int32_t GetBotId() const { return botId; }
    // The script's "zone_spawn": makes the units of the objects that wait for `event`; with `gotoArea`
    // the controllable ones attack-move into from..to, which with `destinationIsNewHome` becomes home.
    virtual void OnSpawnEvent(const std::string& event, bool gotoArea, UnitCell from, UnitCell to, bool run,
                              bool destinationIsNewHome);
    // The script's "zone_change_side": the units whose object names `event` go to that player.
    virtual void OnChangeSideEvent(const std::string& event, uint8_t playerId);

    const HomeArea* FindHomeArea(int32_t unitId) const;

private:
    // What the optional properties of one of the side's map objects say.
    struct ObjectSetup {
        UnitCell a;
        UnitCell b;
        std::string walkGroup;
        std::string spawnEvent;
        std::string changeSideEvent;
        bool hasSpawnEvent = false;
        uint32_t firstUnitEntry = 0; // the property index where the unit entries begin
    };
    using BlockedCells = std::vector<UnitCell>;

    bool BelongsToSide(uint32_t object) const;
    ObjectSetup ReadObject(uint32_t object, bool onEvent);
    bool ApplyOptionalProperty(uint32_t object, const std::string& name, const std::string& value,
                               ObjectSetup& setup);
    void PlaceStartUnits(uint32_t object, const ObjectSetup& setup);
    bool FindStartCell(const kaUnitTemplate& unitTemplate, const ObjectSetup& setup, BlockedCells& blocked,
                       UnitCell& cell) const;
    bool FindEventCell(const kaUnitTemplate& unitTemplate, const ObjectSetup& setup, BlockedCells& blocked,
                       UnitCell& cell) const;
    static bool CoversArea(const BlockedCells& blocked, const ObjectSetup& setup);
    static UnitCell DrawCell(const ObjectSetup& setup);
    bool HasFootprintRoom(const kaUnitTemplate& unitTemplate, UnitCell cell, BlockedCells& blocked) const;
    // Makes one unit of the object at the cell and gives it its home; the new id, or -1.
    int32_t MakePlacedUnit(uint32_t object, const kaUnitTemplate& unitTemplate, UnitCell cell,
                           const ObjectSetup& setup);
    void GiveRoad(int32_t unitId, const std::string& network);
    void SpawnObjectOnEvent(uint32_t object, bool gotoArea, UnitCell from, UnitCell to, bool run,
                            bool destinationIsNewHome);
    void SendIntoArea(kaServerUnit& unit, UnitCell from, UnitCell to, bool run, bool destinationIsNewHome);
    void SendHome(kaServerUnit& unit, HomeArea& home, float dt);
    void SerializeHomeAreas(wkIStream& stream);
    static void SerializeHomeArea(wkIStream& stream, HomeArea& home);

    int32_t botId = 0;
    std::map<int32_t, std::unique_ptr<HomeArea>> homeAreas;
    std::map<int32_t, std::string> spawnOnEvent;
    std::map<int32_t, std::string> walkGroups;
};
