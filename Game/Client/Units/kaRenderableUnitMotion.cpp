// Turning the model and its rider, and where the rider sits.
#include "Game/Client/Units/kaRenderableUnit.h"

#include "Engine/Api/wkIEntity.h"
#include "Game/Client/Units/kaUnitAngles.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <bit>
#include <cmath>

namespace {

// 333 degrees a second: the fast turn of a template with "rotateangle" 1 about half a turn or more.
constexpr float kFastTurnRate = 5.811947f;
constexpr float kFastTurnFrom = kaUnitAngles::kPi / 2;
// Within this angle of its target a turret slows to a third of its speed.
constexpr float kTurretSlowAngle = 0.2f;
constexpr float kTurretSlowDivisor = 3.0f;

// Yaws of the direction codes 0 to 7.
constexpr float kDirectionYaws[kaBaseUnit::kDirections] = {
    0,
    7 * kaUnitAngles::kPi / 4,
    3 * kaUnitAngles::kPi / 2,
    5 * kaUnitAngles::kPi / 4,
    kaUnitAngles::kPi,
    3 * kaUnitAngles::kPi / 4,
    kaUnitAngles::kPi / 2,
    kaUnitAngles::kPi / 4,
};

} // namespace

float kaRenderableUnit::DirectionYaw(uint32_t code) {
    return code < kDirections ? kDirectionYaws[code] : 0.0f;
}

void kaRenderableUnit::TurnModelTo(float radians) {
    wkIEntity* model = GetModel();
    if (!model)
        return;
    const float target = kaUnitAngles::Reduce(radians);
    const float yaw = kaUnitAngles::Reduce(model->GetYaw());
    if (target == yaw)
        return;
    model->SetYaw(yaw);
    bodyTargetYaw = target;
    const float way = kaUnitAngles::Wrap(kaUnitAngles::Reduce(yaw - target));
    float rate = unitTemplate->rotationSpeed;
    if (unitTemplate->rotateAngle == 1 && std::fabs(way) >= kFastTurnFrom)
        rate = kFastTurnRate;
    bodyTurnRate = way < 0 ? rate : -rate;
    if (rider) {
        turretTargetYaw = target;
        const float turretWay = kaUnitAngles::Wrap(kaUnitAngles::Reduce(rider->GetYaw() - target));
        turretTurnRate = turretWay < 0 ? unitTemplate->turretSpeed : -unitTemplate->turretSpeed;
    }
}

bool kaRenderableUnit::TurnTurretTowards(const wkPoint3& point, bool bodyOnly) {
    if (!rider || bodyOnly)
        return TurnTowards(point);
    const float towards = GetAngleTo(point);
    turretTargetYaw = towards;
    const float yaw = rider->GetYaw();
    if (yaw == towards)
        return false;
    const float way = kaUnitAngles::Wrap(yaw - towards);
    turretTurnRate = way < 0 ? unitTemplate->turretSpeed : -unitTemplate->turretSpeed;
    if (std::fabs(way) < kTurretSlowAngle)
        turretTurnRate /= kTurretSlowDivisor;
    return true;
}

void kaRenderableUnit::UpdateRiderPosition() {
    const wkIEntity* model = GetModel();
    if (!rider || !model)
        return;
    const wkPoint3 at = model->GetPosition();
    rider->SetPosition({at.x + unitTemplate->turretOffsetX, at.y + unitTemplate->turretOffsetY,
                        at.z + unitTemplate->turretOffsetZ});
}

// An approximate inverse square root with one refinement step: the chase needs no exact length.
void kaRenderableUnit::FastNormalize2D(float& x, float& y) {
    constexpr uint32_t kMagic = 0xBE800000u;
    constexpr float kRefineA = 1.47f;
    constexpr float kRefineB = 0.47f;
    const float c = x * x + y * y;
    float k = std::bit_cast<float>((kMagic - std::bit_cast<uint32_t>(c)) >> 1);
    k = k * (kRefineA - kRefineB * c * k * k);
    x *= k;
    y *= k;
}

void kaRenderableUnit::Scale2D(float& x, float& y, float factor) {
    x *= factor;
    y *= factor;
}
