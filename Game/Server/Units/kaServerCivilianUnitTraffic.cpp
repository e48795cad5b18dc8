// The civilian's look at the traffic ahead of its next step: who stands there, whether their shapes
// meet, and how long a car has been held up by each of the civilians it keeps meeting.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Units near the look-ahead cell that are looked at.
constexpr uint32_t kNearUnits = 10;
// A car slows down behind one car faster than this, to 1 below its speed (world units a second).
constexpr float kFollowMinSpeed = 40.0f;
// A blocker that moves faster than this loses some of its jam weight.
constexpr float kMovingSpeed = 0.1f;
constexpr uint32_t kWeightDrop = 6;
constexpr uint32_t kCarWeight = 1;
constexpr uint32_t kPedestrianWeight = 3;
// The overlap test shrinks this unit's shape by radius; a known blocker's weight widens it.
constexpr float kBaseRadius = 2.0f;
constexpr float kWeightRadius = 0.1f;
constexpr float kOtherShapeShift = 0.01f;
// Cars stop asking civilians to step aside after this many encounters.
constexpr uint32_t kStepAsideEncounters = 100;
// Without overlapping shapes, units this close on both axes still meet, in cells.
constexpr int32_t kNearCells = 2;
constexpr uint32_t kDirections = 8;
constexpr float kCellSize = 10.0f;

struct Point {
    float x, y;
};
using Shape = std::array<Point, 4>;

// 0 to 4 steps of direction between two codes, either way round.
uint32_t FoldedDifference(uint32_t a, uint32_t b) {
    const uint32_t difference = (a + kDirections - b % kDirections) % kDirections;
    return std::min(difference, kDirections - difference);
}

Shape MakeShape(float halfX, float halfY, float shift, float angle, Point centre) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Point corners[4] = {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
    Shape shape;
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i].x + shift;
        const float y = corners[i].y + shift;
        shape[i] = {x * c - y * s + centre.x, y * c + x * s + centre.y};
    }
    return shape;
}

float Cross(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Inside(const Shape& shape, Point p) {
    bool positive = true;
    bool negative = true;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(shape[i], shape[(i + 1) % 4], p);
        positive = positive && side >= 0;
        negative = negative && side <= 0;
    }
    return positive || negative;
}

bool Cross(Point a, Point b, Point c, Point d) {
    const float denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (denominator == 0)
        return false;
    const float t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
    const float u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool Meet(const Shape& a, const Shape& b) {
    for (int i = 0; i < 4; ++i)
        if (Inside(a, b[i]) || Inside(b, a[i]))
            return true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (Cross(a[i], a[(i + 1) % 4], b[j], b[(j + 1) % 4]))
                return true;
    return false;
}

} // namespace

void kaServerCivilianUnit::StepAlongPath(bool running) {
    if (pathIndex < path.GetCount()) {
        float slowest = speed;
        const uint32_t blocking = CheckBlocked(slowest);
        if (blocking == 1 && slowest > kFollowMinSpeed && slowest < speed)
            FollowSlowerCar(slowest);
        if (blocking > 0) {
            if (!heldUp) {
                heldUp = true;
                heldUpSince = server.GetGameTimeMs();
            }
            ++jamRounds;
            waitTimer = kBlockedWait;
            moveFailState =
                state == StateWalking ? MoveFailState::BlockedWalking : MoveFailState::BlockedRunning;
            Halt();
            return;
        }
        ResetBlockers();
        heldUp = false;
    } else {
        fleeing = false;
    }
    kaServerUnit::StepAlongPath(running);
}

uint32_t kaServerCivilianUnit::CheckBlocked(float& speedLimit) {
    if (!map || pathIndex >= path.GetCount())
        return 0;
    const UnitCell ahead = LookAheadCell();
    std::vector<wkIMapUnit*> near;
    map->GetUnitsNear(*this, ahead, near, kNearUnits);
    uint32_t blocking = 0;
    float slowest = speedLimit;
    for (wkIMapUnit* found : near) {
        auto* other = dynamic_cast<kaServerUnit*>(found);
        if (!other || other->IsStatic() || (other->IsAirborne() && !other->IsLanded()))
            continue;
        const bool known = blockers.count(other->GetId()) > 0;
        NoteBlocker(*other);
        if (other->IsVehicle() && FoldedDifference(direction, other->GetDirection()) <= 1)
            slowest = std::min(slowest, other->GetSpeed());
        if (CountsAsBlocking(*other, ahead, known))
            ++blocking;
    }
    speedLimit = slowest;
    return blocking;
}

// The next step's cell, and for a wide unit as many further steps as a quarter of its half-width, the
// first step counted twice.
UnitCell kaServerCivilianUnit::LookAheadCell() const {
    UnitCell at = GetNeighbourCell(cell, path[pathIndex]);
    const float reach = static_cast<float>(footprint.x) * 0.25f;
    for (uint32_t i = 0; static_cast<float>(i) < reach && pathIndex + i < path.GetCount(); ++i)
        at = GetNeighbourCell(at, path[pathIndex + i]);
    return at;
}

bool kaServerCivilianUnit::CountsAsBlocking(kaServerUnit& other, UnitCell ahead, bool known) {
    if (!vehicle && HasLostPatience())
        return false;
    if (known) {
        uint32_t& weight = blockers[other.GetId()];
        if (other.GetSpeed() > kMovingSpeed)
            weight = weight > kWeightDrop ? weight - kWeightDrop : 0;
        if (!Overlaps(other, ahead, static_cast<float>(weight) * kWeightRadius + kBaseRadius))
            return false;
        if (vehicle)
            other.StepAside(this);
        return true;
    }
    if (!vehicle && !other.IsVehicle())
        return true;
    if (other.GetUnitClass() == ServerUnitClass::Civilian) {
        if (!Overlaps(other, ahead, kBaseRadius))
            return false;
        if (vehicle && jamCount < kStepAsideEncounters)
            other.StepAside(this);
        return true;
    }
    if (vehicle)
        other.StepAside(this);
    return true;
}

// Only a car keeps weights: for the civilians that cross or face its way.
void kaServerCivilianUnit::NoteBlocker(kaServerUnit& other) {
    ++jamCount;
    if (!vehicle || other.GetUnitClass() != ServerUnitClass::Civilian)
        return;
    const uint32_t difference = FoldedDifference(direction, other.GetDirection());
    if (difference < 1)
        return;
    const auto [entry, first] = blockers.try_emplace(other.GetId(), 0);
    if (!first)
        entry->second =
            std::min(kMaxBlockerWeight, entry->second + (other.IsVehicle() ? kCarWeight : kPedestrianWeight));
}

bool kaServerCivilianUnit::Overlaps(const kaServerUnit& other, UnitCell ahead, float radius) const {
    const kaUnitTemplate& own = *unitTemplate;
    const kaUnitTemplate& theirs = *other.GetTemplate();
    const Shape mine = MakeShape(own.sizeX / radius, own.sizeY / radius, 0, angle,
                                 {ahead.x * kCellSize, ahead.y * kCellSize});
    const wkPoint3 at = other.GetWorldPosition();
    const Shape them =
        MakeShape(theirs.sizeX / 2, theirs.sizeY / 2, kOtherShapeShift, other.GetAngle(), {at.x, at.z});
    if (Meet(mine, them))
        return true;
    const UnitCell there = other.GetCell();
    return std::abs(ahead.x - there.x) < kNearCells && std::abs(ahead.y - there.y) < kNearCells;
}

void kaServerCivilianUnit::FollowSlowerCar(float carSpeed) {
    cruiseSpeed = speed;
    SetWalkSpeed(carSpeed - 1);
    kaNetPacket packet;
    server.SendToAll(
        BuildPackUnitAttribute(packet, static_cast<int32_t>(id), UnitAttribute::Speed, carSpeed - 1));
}

bool kaServerCivilianUnit::HasLostPatience() const {
    return heldUp && server.GetGameTimeMs() - heldUpSince > kPedestrianPatienceMs;
}

void kaServerCivilianUnit::ResetBlockers() {
    blockers.clear();
    jamCount = 0;
}
