// The grid geometry of a unit and its walk along a path of direction codes: 0 north (y - 1), then
// clockwise in steps of 45 degrees to 7 north-west. Server and program run exactly this arithmetic.
#include "Game/Common/Units/kaBaseUnit.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;
// Slow movement goes at this fraction of the speed.
constexpr float kSlowMoveDivisor = 3;
// A unit that cannot stop in the distance left brakes towards this speed, world units per second.
constexpr float kBrakingSpeed = 10;

struct DirectionStep {
    int16_t dx;
    int16_t dy;
    float facing; // radians
};

constexpr DirectionStep kDirectionSteps[kaBaseUnit::kDirections] = {
    {0, -1, 0},  {1, -1, 7 * kPi / 4}, {1, 0, 3 * kPi / 2}, {1, 1, 5 * kPi / 4},
    {0, 1, kPi}, {-1, 1, 3 * kPi / 4}, {-1, 0, kPi / 2},    {-1, -1, kPi / 4},
};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int16_t ToCell(int value) {
    return boost::numeric_cast<int16_t>(value);
}

} // namespace

float kaBaseUnit::StepLength(uint32_t code) {
    static const float kStraight = kWorldUnitsPerCell * std::sqrt(1.0f);
    static const float kDiagonal = kWorldUnitsPerCell * std::sqrt(2.0f);
    if (code >= kDirections)
        return 0;
    return code % 2 == 0 ? kStraight : kDiagonal;
}

void kaBaseUnit::SetCell(int16_t x, int16_t y) {
    const UnitCell old = cell;
    cell = {x, y};
    if (map)
        map->UnitMoved(*this, old);
}

void kaBaseUnit::SetDirection(uint32_t code) {
    direction = code;
    if (code < kDirections)
        SetAngle(kDirectionSteps[code].facing);
}

UnitCell kaBaseUnit::GetNeighbourCell(UnitCell from, uint32_t code) const {
    if (code >= kDirections)
        return from;
    return {static_cast<int16_t>(from.x + kDirectionSteps[code].dx),
            static_cast<int16_t>(from.y + kDirectionSteps[code].dy)};
}

uint32_t kaBaseUnit::GetStepDirection(UnitCell& from, UnitCell to) const {
    const int dx = Sign(to.x - from.x);
    const int dy = Sign(to.y - from.y);
    from = to;
    // Rows by dx (-1, 0, +1), columns by dy (-1, 0, +1); equal cells give 0.
    constexpr uint32_t kByDelta[3][3] = {{7, 6, 5}, {0, 0, 4}, {1, 2, 3}};
    return kByDelta[dx + 1][dy + 1];
}

UnitCell kaBaseUnit::GetFootprint() {
    if (!footprintKnown) {
        if (unitTemplate && unitTemplate->sizeX > 0 && unitTemplate->sizeY > 0)
            footprint = unitTemplate->footprint;
        else
            footprint = FootprintFromBox();
        footprintKnown = true;
    }
    return footprint;
}

// A placed object measures its own entity; any other unit the box of a new instance of its model,
// which the factory gives without making one: the server's thread measures while the program draws the
// world that the factory's instances stand in. A placed object rounds up, so that it covers all of its
// cells; a walker rounds down.
UnitCell kaBaseUnit::FootprintFromBox() const {
    std::optional<wkBox> measured;
    if (isStatic && entity)
        measured = entity->GetBoundingBox();
    else if (!isStatic && core && unitTemplate && core->GetGraphicsDevice())
        measured = core->GetGraphicsDevice()->GetEntityFactory()->GetModelBox(unitTemplate->modelName);
    if (!measured)
        return {};
    const wkBox box = *measured;
    const auto round = [this](float halfExtent) {
        const float cells = halfExtent / kWorldUnitsPerCell;
        return kaFloatToInt<int16_t>(isStatic ? std::ceil(cells) : std::floor(cells));
    };
    return {round(std::fabs(box.max.x - box.min.x) * 0.5f), round(std::fabs(box.max.z - box.min.z) * 0.5f)};
}

UnitCell kaBaseUnit::GetFrontCell() {
    const UnitCell next = GetNeighbourCell(cell, direction);
    const UnitCell half = GetFootprint();
    const auto edge = [](int16_t at, int16_t towards, int16_t size) {
        if (towards > at)
            return static_cast<int16_t>(at + size);
        if (towards < at)
            return static_cast<int16_t>(at - size);
        return at;
    };
    return {edge(cell.x, next.x, half.x), edge(cell.y, next.y, half.y)};
}

float kaBaseUnit::GetAngleTo(const wkPoint3& point) const {
    const wkPoint3 at = GetWorldPosition();
    const float dz = at.z - point.z;
    const float dx = at.x - point.x;
    float result = 0;
    if (dz == 0) {
        if (dx != 0)
            result = dx > 0 ? kPi / 2 : -kPi / 2;
    } else {
        result = std::atan(dx / dz);
        if (dz < 0)
            result -= kPi;
    }
    result = std::fmod(result, kTwoPi);
    if (result < 0)
        result += kTwoPi;
    return result;
}

bool kaBaseUnit::TurnTowards(const wkPoint3& point) {
    const float towards = GetAngleTo(point);
    if (angle > 0 && angle == towards)
        return false;
    SetAngle(towards);
    return true;
}

void kaBaseUnit::ClearPath() {
    path.Reallocate(path.GetCapacity(), 0);
    pathIndex = 0;
    pathDistanceLeft = 0;
}

void kaBaseUnit::AddPathStep(uint32_t code, bool running, bool start) {
    path.PushBack(code);
    pathDistanceLeft += StepLength(code);
    const uint32_t moving = running ? StateRunning : StateWalking;
    if (start && state != moving)
        StepAlongPath(running);
}

void kaBaseUnit::StopMoving(uint32_t, bool keepSpeed) {
    path.Reallocate(path.GetCapacity(), 0);
    pathIndex = 0;
    pathDistanceLeft = 0;
    SetState(StateIdle);
    stepDistanceLeft = 0;
    if (!keepSpeed) {
        targetSpeed = 0;
        speed = 0;
    }
}

void kaBaseUnit::Halt() {
    SetState(StateIdle);
    stepDistanceLeft = 0;
    speed = 0;
    targetSpeed = 0;
}

// Bresenham's line on whole cells; the major axis takes one cell every step. The cursor moves only onto
// cells of the line, so a line that ends at the edge of the 16-bit range stays within it.
void kaBaseUnit::BuildLinePath(UnitCell from, UnitCell to, bool running) {
    const int adx = std::abs(to.x - from.x);
    const int ady = std::abs(to.y - from.y);
    const int sx = to.x >= from.x ? 1 : -1;
    const int sy = to.y >= from.y ? 1 : -1;
    UnitCell previous = from;
    UnitCell current = from;
    if (ady > adx) {
        int error = 2 * adx - ady;
        for (int i = 0; i < ady; ++i) {
            current.y = ToCell(current.y + sy);
            if (error > 0) {
                current.x = ToCell(current.x + sx);
                error += 2 * (adx - ady);
            } else {
                error += 2 * adx;
            }
            AddPathStep(GetStepDirection(previous, current), running, false);
        }
    } else {
        int error = 2 * ady - adx;
        for (int i = 0; i < adx; ++i) {
            current.x = ToCell(current.x + sx);
            if (error > 0) {
                current.y = ToCell(current.y + sy);
                error += 2 * (ady - adx);
            } else {
                error += 2 * ady;
            }
            AddPathStep(GetStepDirection(previous, current), running, false);
        }
    }
}

float kaBaseUnit::BaseSpeed(bool running) const {
    if (running)
        return unitTemplate->runSpeed;
    return walkSpeed != 0 ? walkSpeed : unitTemplate->walkSpeed;
}

void kaBaseUnit::Update(float dt) {
    for (uint32_t i = 0; i < produceCooldowns.GetCount(); ++i) {
        if (produceCooldowns[i] > 0)
            produceCooldowns[i] -= dt;
    }
    for (auto& item : items) {
        if (item)
            item->Tick(dt);
    }
    if (targetSpeed != speed) {
        const float acceleration = unitTemplate->acceleration;
        if (acceleration == 0) {
            // Without acceleration the unit is at full speed at once, whatever the target.
            speed = GetSpeedFactor() * BaseSpeed(state == StateRunning);
        } else {
            const float difference = targetSpeed - speed;
            const float step = dt * acceleration * (difference > 0 ? 1.0f : -1.0f);
            speed += std::fabs(difference) < std::fabs(step) ? difference : step;
            if (difference > 0 && speed > targetSpeed)
                speed = targetSpeed;
            if (difference <= 0 && speed < 0)
                speed = 0;
        }
    }
    if (state != StateWalking && state != StateRunning)
        return;
    const float distance = dt * speed;
    stepDistanceLeft -= distance;
    pathDistanceLeft -= distance;
    if (stepDistanceLeft > 0)
        return;
    // A walker takes at most one cell a tick; a runner catches up as many as the distance allows.
    StepAlongPath(state == StateRunning);
    while (state == StateRunning && stepDistanceLeft <= 0)
        StepAlongPath(true);
}

void kaBaseUnit::StepAlongPath(bool running) {
    if (pathIndex >= path.GetCount()) {
        StopMoving(1, false);
        return;
    }
    float base = BaseSpeed(running);
    if (slowMove && (running || walkSpeed == 0))
        base /= kSlowMoveDivisor;
    targetSpeed = GetSpeedFactor() * base;
    const float acceleration = unitTemplate->acceleration;
    if (acceleration != 0 && speed * speed / (2 * acceleration) - kBrakingSpeed > pathDistanceLeft)
        targetSpeed = kBrakingSpeed;

    const uint32_t code = path[pathIndex];
    UnitCell next = GetNeighbourCell(cell, code);
    const wkMapSize size = map ? map->GetSize() : wkMapSize{};
    if (size.width > 0 && size.height > 0) {
        next.x = static_cast<int16_t>(std::clamp<int>(next.x, 0, static_cast<int>(size.width) - 1));
        next.y = static_cast<int16_t>(std::clamp<int>(next.y, 0, static_cast<int>(size.height) - 1));
    }
    if (++pathIndex == path.GetCount()) {
        path.Reallocate(path.GetCapacity(), 0);
        pathDistanceLeft = 0;
        pathIndex = 0;
    }
    stepDistanceLeft += StepLength(code);
    SetState(running ? StateRunning : StateWalking);
    SetCellPoint(next);
    if (!slowMove)
        SetDirection(code);
}
