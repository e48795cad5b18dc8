// Road networks, spawn entries and events of the map.
#include "Engine/World/wkMap.h"

#include <cmath>
#include <numbers>

namespace {

// The direction code from one cell toward another as the civilians reckon it: the angle of
// atan2 (dx, dy) in eighths of a turn.
uint32_t NodeDirection(UnitCell from, UnitCell to) {
    // With dx as the first argument, code 0 points along +y and the codes grow toward +x: an
    // offset of (0, 1) gives 0, (1, 1) gives 1, (1, 0) gives 2 and (0, -1) gives 4.
    double angle = std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y));
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    // Truncation lets each code cover the eighth that begins at its own angle. The modulo keeps
    // the result below 8 should the angle come out as a full turn.
    return static_cast<uint32_t>(angle * 8 / (2 * std::numbers::pi)) % 8;
}

// Unsigned: a point as far off as a 32-bit coordinate goes still fits.
uint64_t SquaredDistance(UnitCell cell, int64_t x, int64_t y) {
    const auto dx = static_cast<uint64_t>(std::abs(cell.x - x));
    const auto dy = static_cast<uint64_t>(std::abs(cell.y - y));
    return dx * dx + dy * dy;
}

} // namespace

bool wkMap::FindRoadNetwork(const std::string& name, uint32_t& network) const {
    for (uint32_t i = 0; i < data->networks.size(); ++i) {
        if (data->networks[i] == name) {
            network = i;
            return true;
        }
    }
    return false;
}

// Hands out the starts of one network and value in rotation, passing over those that are blocked
// or occupied. When none is free it returns false and leaves both `node` and the stored turn
// alone.
bool wkMap::FindStartNode(uint32_t network, int32_t value, int32_t& node, UnitCell halfSize) {
    if (!IsNetwork(network))
        return false;
    std::vector<uint32_t> fitting; // indices into the starts
    for (uint32_t i = 0; i < data->starts.size(); ++i) {
        if (data->starts[i].network == network && data->starts[i].value == value)
            fitting.push_back(i);
    }
    const uint32_t count = static_cast<uint32_t>(fitting.size());
    for (uint32_t k = 0; k < count; ++k) {
        // With three fitting starts and a stored turn of 2, the order tried is 2, 0, 1; if 0 is
        // free, 1 is stored for the next call. The turn is shared by all values of the network, so
        // it can exceed this list's length, and the modulo brings it back into range.
        const uint32_t turn = (startTurns[network] + k) % count;
        const wkRoadStart& start = data->starts[fitting[turn]];
        const UnitCell cell = data->nodes[start.node].cell;
        if (IsCellBlocked(cell.x, cell.y) || IsAreaOccupied(halfSize, cell, false))
            continue;
        startTurns[network] = turn + 1;
        node = start.node;
        return true;
    }
    return false;
}

// Examines every node. Among equally near ones the lowest index wins, because the comparison is
// strict; a network without nodes gives -1.
int32_t wkMap::FindNearestNode(uint32_t network, int32_t x, int32_t y) const {
    int32_t nearest = -1;
    uint64_t best = 0;
    for (uint32_t i = 0; i < data->nodes.size(); ++i) {
        if (data->nodes[i].network != network)
            continue;
        const uint64_t distance = SquaredDistance(data->nodes[i].cell, x, y);
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int32_t>(i);
            best = distance;
        }
    }
    return nearest;
}

bool wkMap::FindDirectionalNode(uint32_t network, UnitCell cell, uint32_t direction, int32_t& node) const {
    int32_t nearest = -1;
    uint64_t best = 0;
    for (uint32_t i = 0; i < data->nodes.size(); ++i) {
        const wkRoadNode& candidate = data->nodes[i];
        // A node on the cell itself has no direction, yet atan2(0, 0) is 0 and would pass as code
        // 0, so it is left out explicitly.
        if (candidate.network != network || candidate.cell == cell ||
            NodeDirection(cell, candidate.cell) != direction)
            continue;
        const uint64_t distance = SquaredDistance(candidate.cell, cell.x, cell.y);
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int32_t>(i);
            best = distance;
        }
    }
    if (nearest < 0)
        return false;
    node = nearest;
    return true;
}

UnitCell wkMap::GetNodeCell(int32_t node) const {
    return IsNode(node) ? data->nodes[node].cell : UnitCell{-1, -1};
}

// Sends successive callers down a node's links in rotation. The turn is part of the saved game, so
// a loaded game goes on with the same branch.
bool wkMap::GetNextNode(int32_t node, int32_t& next) {
    if (!IsNode(node) || data->nodes[node].linkCount == 0)
        return false;
    const wkRoadNode& from = data->nodes[node];
    uint32_t& turn = nodeTurns[node];
    // The stored turn may equal linkCount after the last branch was taken. With three links the
    // turns go 0, 1, 2, and then a stored 3 becomes 0. linkCount is not zero here, as tested
    // above.
    turn %= from.linkCount;
    next = data->links[from.firstLink + turn];
    ++turn;
    return true;
}

// A node's links lie side by side from firstLink, so `i` counts within that run. Unlike
// GetNextNode, this leaves the rotation alone.
int32_t wkMap::GetNodeNeighbour(int32_t node, uint32_t i) const {
    if (!IsNode(node) || i >= data->nodes[node].linkCount)
        return -1;
    return data->links[data->nodes[node].firstLink + i];
}

bool wkMap::GetSpawnEntry(uint32_t index, std::string& templateName, std::string& network,
                          std::string& selector, int32_t& value, uint32_t& maxCount) const {
    if (index >= data->spawns.size())
        return false;
    const wkSpawnEntry& entry = data->spawns[index];
    templateName = entry.templateName;
    network = entry.network;
    selector = entry.selector;
    value = entry.value;
    maxCount = entry.maxCount;
    return true;
}

// Events repeat without end. With phases of 10 s (value 1) and 5 s (value 2), a clock of 27 s lies
// 12 s into the 15 s cycle; taking off the first 10 leaves 2, which is below 5, so the value is 2.
bool wkMap::GetEventValue(const std::string& selector, int32_t& value) const {
    for (const wkMapEvent& event : data->events) {
        if (event.name != selector)
            continue;
        double cycle = 0;
        for (const wkMapEvent::Phase& phase : event.phases)
            cycle += phase.seconds;
        double into = std::fmod(eventClock, cycle);
        for (const wkMapEvent::Phase& phase : event.phases) {
            // Set before the test, so the last phase's value stands even if rounding leaves `into`
            // at or past its end.
            value = phase.value;
            if (into < phase.seconds)
                break;
            into -= phase.seconds;
        }
        return true;
    }
    return false;
}
