/*
 * Moves civilians, both walkers and cars, from node to node of a road network. Think is the entry
 * point: while jamRounds is not zero it only works on the jam, and otherwise a unit in a roaming
 * state has Roam pick a node and lay the path to it. currentNode, previousNode and nodeCell hold
 * the place on the road, and StartRoaming, FleeFrom, TurnOff and Roam all redirect the unit
 * through them. jamRounds also sets how far the remedies go: as it grows, walkers try nodes
 * further on, and cars honk and finally turn off.
 */
#include "Game/Server/Units/kaServerCivilianUnit.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace {

// The states in which a civilian goes on roaming by itself. The server never sets state 1 itself; a
// unit that arrives with it from elsewhere roams too.
constexpr uint32_t kRoamingStates[] = {StateIdle, 1, StatePrayingIdle};
// Linked nodes examined in place of a busy next node, and when turning off.
constexpr uint32_t kNeighboursExamined = 10;
constexpr uint32_t kTurnOffLinks = 100;
// Nodes further along the road that a jammed unit also tries.
constexpr uint32_t kNodesFurther = 19;
// The jam figure of a node is summed this many levels deep.
constexpr uint32_t kTrafficDepth = 6;
constexpr uint32_t kHornSounds = 7;
// Path options: no units ignored, and the search effort bound of a walk to a node.
constexpr uint32_t kPathOptions = 0;
constexpr uint32_t kPathEffort = 4096;
constexpr float kCellSize = 10.0f;

bool IsRoamingState(uint32_t state) {
    return std::find(std::begin(kRoamingStates), std::end(kRoamingStates), state) != std::end(kRoamingStates);
}

} // namespace

// The base is constructed first, so cruiseSpeed can start from its speed. RestoreCruiseSpeed later
// brings a slowed unit back to this value.
kaServerCivilianUnit::kaServerCivilianUnit(svrServer& server, wkICore* core,
                                           const kaUnitTemplate* unitTemplate, uint32_t id, wkIEntity* entity,
                                           wkIMap* map)
    : kaServerUnit(server, core, unitTemplate, id, entity, map), cruiseSpeed(speed) {}

kaServerCivilianUnit::~kaServerCivilianUnit() = default;

// Reading and writing share this one sequence, so the order of the fields is the stored format:
// base part, own fields, then the blockers.
void kaServerCivilianUnit::Serialize(wkIStream& stream) {
    using kaStream::Serialize;
    kaServerUnit::Serialize(stream);
    kaStream::SerializeEach(stream, lastFleeTime, fleeing, waitTimer, jamRounds, nodeCell, roadNetwork,
                            currentNode, previousNode, cruiseSpeed);
    SerializeBlockers(stream);
}

void kaServerCivilianUnit::SerializeBlockers(wkIStream& stream) {
    using kaStream::Serialize;
    auto count = static_cast<uint32_t>(blockers.size());
    Serialize(stream, count);
    if (stream.IsWriting()) {
        // The keys of the map are const, so each one is copied to a variable that Serialize can
        // take.
        for (auto& [key, weight] : blockers) {
            uint32_t unitId = key;
            Serialize(stream, unitId);
            Serialize(stream, weight);
        }
        return;
    }
    // Entries from before loading must not mix with the stored ones.
    blockers.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t unitId = 0;
        uint32_t weight = 0;
        Serialize(stream, unitId);
        Serialize(stream, weight);
        blockers[unitId] = weight;
    }
}

// True does not promise a walk: without a map or a start node it is returned too, and the unit
// keeps its network and node.
bool kaServerCivilianUnit::StartRoaming(uint32_t network) {
    int32_t node = -1;
    if (!map || !map->FindStartNode(network, 0, node, {1, 1}))
        return true;
    roadNetwork = network;
    SetCurrentNode(node);
    nodeCell = map->GetNodeCell(node);
    QueueCommand(std::make_unique<svrUnitWalkToCommand>(*this, nodeCell, false));
    return true;
}

bool kaServerCivilianUnit::MoveToCurrentNode(bool run) {
    if (!map)
        return false;
    bool moved = MoveTo(map->GetNodeCell(currentNode), run, kPathOptions, kPathEffort);
    // In the first rounds of a jam only the current node is tried. Later the walk may end at a
    // node further along, yet currentNode stays as it is.
    if (moved || jamRounds <= kLookFurtherRounds)
        return moved;
    int32_t further = currentNode;
    for (uint32_t i = 0; i < kNodesFurther && !moved; ++i) {
        if (!map->GetNextNode(further, further))
            break;
        moved = MoveTo(map->GetNodeCell(further), run, kPathOptions, kPathEffort);
    }
    return moved;
}

// With the danger on the unit's own cell there is no way away from it; the unit then runs along +x.
int32_t kaServerCivilianUnit::FindNodeAway(UnitCell threat, float distance) {
    float dx = static_cast<float>(cell.x - threat.x);
    float dy = static_cast<float>(cell.y - threat.y);
    float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        dx = 1;
        dy = 0;
        length = 1;
    }
    // Scales the offset from danger to unit, so the point looked for lies on the line from the
    // danger through the unit and is measured from the danger. The length is not zero here, thanks
    // to the substitute direction above.
    const float reach = distance * kCellSize / length;
    const int32_t x = threat.x + kaFloatToInt<int32_t>(std::trunc(reach * dx));
    const int32_t y = threat.y + kaFloatToInt<int32_t>(std::trunc(reach * dy));
    return map ? map->FindNearestNode(roadNetwork, x, y) : -1;
}

// The walk planned by MoveTo is already told to every player and under way when it returns.
bool kaServerCivilianUnit::FleeFrom(kaServerUnit* danger) {
    if (!danger || vehicle || !map)
        return false;
    const uint32_t now = server.GetGameTimeMs();
    if (now - lastFleeTime < kFleeInterval)
        return false;
    // Stamped before the path is tried, so a failed flight also uses up the interval.
    lastFleeTime = now;
    currentNode = FindNodeAway(danger->GetCell(), kFleeDistance);
    nodeCell = map->GetNodeCell(currentNode);
    // The flag outlasts this walk: Roam and RecoverFromJam read it to keep a walker running.
    fleeing = MoveTo(nodeCell, true, kPathOptions, kPathEffort);
    return fleeing;
}

void kaServerCivilianUnit::Think(float dt) {
    if (state == StateListening || isStatic)
        return;
    if (vehicle && jamRounds % kHornPeriod == kHornRound)
        Honk();
    // Comes before roaming, so that a jammed unit keeps its node while it waits.
    if (jamRounds != 0) {
        RecoverFromJam(dt);
        return;
    }
    if (IsRoamingState(state))
        Roam();
}

void kaServerCivilianUnit::Honk() {
    // The remainder plus one gives 1 to 7: a random 9 leaves 2 and plays car_horn3.
    const std::string sound = "car_horn" + std::to_string(svrRandom::Next() % kHornSounds + 1);
    SC_LOG(srv, Debug) << "Car Horn : " << sound << " from unit: " << id << " at Retry = " << jamRounds
                       << " at time = " << core->GetTimer()->GetTime1();
    const wkPoint3 at = GetWorldPosition();
    kaNetPacket packet;
    server.SendToAll(BuildPackPlaySound(packet, 0, at.x, at.y, at.z, sound, static_cast<int32_t>(id),
                                        static_cast<uint32_t>(-1)));
    // Moves past the horn round. jamRounds otherwise stands still until waitTimer runs out, and
    // the horn would sound at every Think until then.
    ++jamRounds;
}

void kaServerCivilianUnit::RecoverFromJam(float dt) {
    waitTimer -= dt;
    if (waitTimer > 0)
        return;
    if (!vehicle && MoveToCurrentNode(fleeing)) {
        jamRounds = 0;
        ResetBlockers();
    }
    // The result is not needed: whether the new path is free is tested just below, as for the old
    // one.
    if (vehicle && jamRounds > kTurnOffRounds)
        TurnOff();
    // CheckBlocked gets a copy, so the unit's own speed stays untouched by this test.
    float unused = speed;
    // A path that is used up proves nothing about the way ahead, so only one with steps left can
    // end the jam here.
    if (pathIndex < path.GetCount() && CheckBlocked(unused) == 0)
        jamRounds = 0;
    if (jamRounds != 0) {
        waitTimer = kBlockedWait;
        ++jamRounds;
    }
}

// A car stuck for long takes the road to its right, where one leads on in that direction.
bool kaServerCivilianUnit::TurnOff() {
    // Wraps around: the last direction, kDirections - 1, gives 1.
    const uint32_t turn = (direction + 2) % kDirections;
    int32_t node = -1;
    if (!map->FindDirectionalNode(roadNetwork, cell, turn, node))
        return false;
    const UnitCell from = map->GetNodeCell(node);
    // Looks for a link that leaves the found node in the turn direction. The link only proves that
    // the road leads on; the car drives to the node itself. Until one is found the route is left
    // alone, so a failed attempt changes nothing.
    for (uint32_t i = 0; i < kTurnOffLinks; ++i) {
        const int32_t next = map->GetNodeNeighbour(node, i);
        if (next == -1)
            return false;
        if (NodeDirection(from, map->GetNodeCell(next)) != turn)
            continue;
        previousNode = currentNode;
        currentNode = node;
        nodeCell = from;
        BuildLinePath(cell, nodeCell, false);
        return true;
    }
    return false;
}

// Reckoned as the map reckons FindDirectionalNode, so that the two agree on every link.
uint32_t kaServerCivilianUnit::NodeDirection(UnitCell a, UnitCell b) {
    constexpr double kTurn = 2 * std::numbers::pi;
    // With x as the first argument, angle 0 points along +y and grows towards +x. A step of (1, 0)
    // gives a quarter turn and so a quarter of kDirections; (-1, 0) gives -90 degrees, raised to
    // 270, and three quarters.
    double angle = std::atan2(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
    if (angle < 0)
        angle += kTurn;
    // The remainder catches a tiny negative angle that rounds to a full turn when raised; it
    // becomes direction 0 instead of kDirections.
    return static_cast<uint32_t>(angle * kDirections / kTurn) % kDirections;
}

void kaServerCivilianUnit::Roam() {
    if (!map)
        return;
    if (currentNode == -1)
        currentNode = map->FindNearestNode(roadNetwork, cell.x, cell.y);
    // With steps left on the path the node is kept and the path to it laid anew; only a finished
    // path moves the unit on to another node.
    int32_t chosen = currentNode;
    if (pathIndex >= path.GetCount()) {
        chosen = ChooseNextNode();
        // Done before the test for -1, so a unit at a dead end gets its speed back too. Its node
        // stays, and the next Think that roams tries again.
        RestoreCruiseSpeed();
        if (chosen == -1)
            return;
    }
    previousNode = currentNode;
    currentNode = chosen;
    nodeCell = map->GetNodeCell(currentNode);
    if (fleeing && !vehicle)
        MoveTo(nodeCell, true, kPathOptions, kPathEffort);
    else
        BuildLinePath(cell, nodeCell, false);
}

int32_t kaServerCivilianUnit::ChooseNextNode() {
    int32_t next = -1;
    if (!map->GetNextNode(currentNode, next))
        return -1;
    if (!vehicle)
        return next;
    // Traffic figures come from the computer player in slot 0. If another kind of player or none
    // is there, cars follow the road like walkers.
    auto* spawner = dynamic_cast<svrAIPlayer*>(server.GetSlot(0));
    if (!spawner || spawner->GetZoneUnitCount(next, kTrafficDepth) == 0)
        return next;
    return LeastBusyNeighbour(*spawner, next);
}

// Compares the nodes linked to currentNode, not those around `next`, which is returned only when
// there are no links. A node without traffic wins at once; otherwise the lowest count does, and
// the earlier node on a tie: counts 4, 2, 2 choose the second.
int32_t kaServerCivilianUnit::LeastBusyNeighbour(const svrAIPlayer& spawner, int32_t next) const {
    int32_t best = next;
    uint32_t least = UINT32_MAX;
    for (uint32_t i = 0; i < kNeighboursExamined; ++i) {
        const int32_t neighbour = map->GetNodeNeighbour(currentNode, i);
        if (neighbour == -1)
            break;
        const uint32_t count = spawner.GetZoneUnitCount(neighbour, kTrafficDepth);
        if (count == 0)
            return neighbour;
        if (count < least) {
            least = count;
            best = neighbour;
        }
    }
    return best;
}

void kaServerCivilianUnit::RestoreCruiseSpeed() {
    // Only ever raises the speed: a unit already at cruising speed or above sends no packet.
    if (cruiseSpeed <= 0 || walkSpeed >= cruiseSpeed)
        return;
    SetWalkSpeed(cruiseSpeed);
    kaNetPacket packet;
    server.SendToAll(
        BuildPackUnitAttribute(packet, static_cast<int32_t>(id), UnitAttribute::Speed, cruiseSpeed));
}
