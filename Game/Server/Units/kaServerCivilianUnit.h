// The neutral population: pedestrians and cars that roam a road network of the map from node to node,
// queue up behind one another, step aside, honk when stuck and run from fights. The population spawner
// and the map-scripted sides make them; the player's unit creation picks this kind for templates whose
// behaviour is "civilian" and sets them roaming.
//
// kaServerCivilianUnit.cpp holds the roaming and the flight, kaServerCivilianUnitTraffic.cpp the look
// ahead at the traffic on the path.
#pragma once

#include "Game/Server/Units/kaServerUnit.h"

#include <cstdint>
#include <map>

class svrAIPlayer;

class kaServerCivilianUnit final : public kaServerUnit {
public:
    // Seconds before a blocked unit tries again.
    static constexpr float kBlockedWait = 0.5f;
    // Game ms between two flights.
    static constexpr uint32_t kFleeInterval = 2000;
    // How far a fleeing pedestrian aims from the danger, in tens of cells.
    static constexpr float kFleeDistance = 64;

    kaServerCivilianUnit(svrServer& server, wkICore* core, const kaUnitTemplate* unitTemplate, uint32_t id,
                         wkIEntity* entity, wkIMap* map);
    ~kaServerCivilianUnit() override;

    ServerUnitClass GetUnitClass() const override { return ServerUnitClass::Civilian; }
    void Serialize(wkIStream& stream) override;
    // Looks at the traffic ahead before each step, and waits while the way is taken.
    void StepAlongPath(bool running) override;
    // A pedestrian runs to a road node away from the danger, at most once in 2 s; a car drives on.
    bool FleeFrom(kaServerUnit* danger) override;
    // Walks to a start node of the network; true.
    bool StartRoaming(uint32_t network) override;
    // Drives the roaming and the recovery from jams; nothing while listening or static.
    void Think(float dt) override;

    virtual void SetCurrentNode(int32_t node) { currentNode = node; }
    virtual void SetRoadNetwork(uint32_t network) { roadNetwork = network; }
    // Plans to the current node; a unit jammed for more than 2 rounds also tries the 19 nodes after it.
    virtual bool MoveToCurrentNode(bool run);
    // The node nearest to the point `distance` nodes' worth of cells away from the threat.
    virtual int32_t FindNodeAway(UnitCell threat, float distance);

    // Blocker encounters since the last free step; the spawner counts them per node.
    uint32_t GetJamCount() const { return jamCount; }
    int32_t GetPreviousNode() const { return previousNode; }
    int32_t GetCurrentNode() const { return currentNode; }
    uint32_t GetRoadNetwork() const { return roadNetwork; }
    uint32_t GetJamRounds() const { return jamRounds; }
    bool IsFleeing() const { return fleeing; }

private:
    // Blocked rounds at which a car honks: every 35 from 30 on.
    static constexpr uint32_t kHornPeriod = 35;
    static constexpr uint32_t kHornRound = 30;
    // Rounds after which a jammed car turns off into a side road.
    static constexpr uint32_t kTurnOffRounds = 7;
    // Rounds after which a jammed unit also plans to nodes further along.
    static constexpr uint32_t kLookFurtherRounds = 2;
    // The largest jam weight of a blocker.
    static constexpr uint32_t kMaxBlockerWeight = 20;
    // Game ms that a pedestrian is held up before it squeezes past whoever stands in its way. Without it,
    // a crowd that converges on one node, or walkers and cars at a crossing, wait for each other for good.
    static constexpr uint32_t kPedestrianPatienceMs = 5000;

    void Honk();
    void RecoverFromJam(float dt);
    bool TurnOff();
    void Roam();
    int32_t ChooseNextNode();
    int32_t LeastBusyNeighbour(const svrAIPlayer& spawner, int32_t next) const;
    void RestoreCruiseSpeed();
    // The direction from one node's cell to another's in eighths of a turn, 0 toward +y, 2 toward +x.
    static uint32_t NodeDirection(UnitCell a, UnitCell b);
    void SerializeBlockers(wkIStream& stream);
    // kaServerCivilianUnitTraffic.cpp
    uint32_t CheckBlocked(float& speed);
    UnitCell LookAheadCell() const;
    // `known`: the unit was among the blockers before this look.
    bool CountsAsBlocking(kaServerUnit& other, UnitCell ahead, bool known);
    void NoteBlocker(kaServerUnit& other);
    bool Overlaps(const kaServerUnit& other, UnitCell ahead, float radius) const;
    void FollowSlowerCar(float speed);
    void ResetBlockers();
    bool HasLostPatience() const;

    uint32_t lastFleeTime = 0; // game ms
    bool fleeing = false;
    float waitTimer = 0; // seconds
    uint32_t jamRounds = 0;
    UnitCell nodeCell;
    uint32_t roadNetwork = 0;
    int32_t currentNode = -1;
    int32_t previousNode = -1;
    float cruiseSpeed = 0;                 // the walk speed to return to after following a slower car
    std::map<uint32_t, uint32_t> blockers; // unit id -> jam weight
    uint32_t jamCount = 0;
    // Since when (game ms) every step has been blocked; not saved, so a loaded game waits afresh.
    bool heldUp = false;
    uint32_t heldUpSince = 0;
};
