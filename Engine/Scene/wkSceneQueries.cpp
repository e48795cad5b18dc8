/*
 * Answers questions about the scene: what a ray hits, how high the ground is and what the fog
 * hides. Picking compares world boxes, not meshes, and the ground ray builds on GetHeightAt. The
 * map, the fog and the device may each be absent, and every query that uses one then has a fixed
 * answer or does nothing.
 */
#include "Engine/Api/wkIMap.h"
#include "Engine/Graphics/wkGraphicsDevice.h"
#include "wkScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int kGroundRefinements = 4; // the ground is nearly flat: a few steps find it

// The distance along the ray to the box, or a negative value when it misses.
float RayBox(const glm::vec3& origin, const glm::vec3& direction, const wkBox& box) {
    const glm::vec3 low(box.min.x, box.min.y, box.min.z), high(box.max.x, box.max.y, box.max.z);
    // Starting at 0 gives distance 0 to an origin inside the box and rejects a box behind it,
    // whose farthest crossing is negative.
    float nearest = 0, farthest = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // runs between them; dividing would blow up.
        if (std::abs(direction[axis]) < 1e-8f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return -1;
            continue;
        }
        // Distances count in lengths of `direction`. From x = 0 with direction 0.5, faces at 2 and
        // 4 are crossed at 4 and 8; a negative direction meets them in the other order, hence the
        // swap.
        float a = (low[axis] - origin[axis]) / direction[axis];
        float b = (high[axis] - origin[axis]) / direction[axis];
        if (a > b)
            std::swap(a, b);
        nearest = std::max(nearest, a);
        farthest = std::min(farthest, b);
        if (nearest > farthest)
            return -1;
    }
    return nearest;
}

} // namespace

wkIEntity* wkScene::PickEntity(const wkPoint3& o, const wkPoint3& d, bool unitsOnly) {
    const glm::vec3 origin(o.x, o.y, o.z), direction(d.x, d.y, d.z);
    wkIEntity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const auto consider = [&](wkSceneEntity& entity) {
        if (!entity.IsPickable(unitsOnly))
            return;
        const float t = RayBox(origin, direction, entity.GetBoundingBox(true));
        // At equal distance the first one considered stays, so an instance wins over a building.
        if (t >= 0 && t < bestDistance) {
            bestDistance = t;
            best = &entity;
        }
    };
    for (auto& entity : instances)
        consider(*entity);
    for (auto& entity : buildings)
        consider(*entity);
    return best;
}

float wkScene::GetHeightAt(float x, float z) const {
    if (!map || x < 0 || z < 0)
        return 0;
    const wkMapSize size = map->GetSize();
    // The far edges are outside: the last valid position lies just below width or height times the
    // cell size.
    if (x >= size.width * kWorldUnitsPerCell || z >= size.height * kWorldUnitsPerCell)
        return 0;
    return map->GetHeightAt(x, z);
}

bool wkScene::RayToGround(const wkPoint3& o, const wkPoint3& d, wkPoint3& point) const {
    // A level or rising ray is refused, which also keeps the division below from meeting 0.
    if (!(d.y < 0))
        return false;
    float height = 0;
    glm::vec3 at(o.x, o.y, o.z);
    for (int i = 0; i < kGroundRefinements; ++i) {
        // Cuts the ray with a level plane at the last height found, then reads the ground there.
        // From y = 10 with d.y = -1 over ground at 2, t is 10 at first, then 8, and stays there.
        // Off the map the height is 0, so a point there still counts as a hit.
        const float t = (o.y - height) / -d.y;
        at = {o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
        height = GetHeightAt(at.x, at.z);
    }
    point = {at.x, height, at.z};
    return true;
}

int32_t wkScene::AddVisibilityDisc(float x, float z, float radius) {
    return fog ? fog->AddDisc(x, z, radius) : -1;
}

void wkScene::MoveVisibilityDisc(int32_t handle, float x, float z) {
    if (fog)
        fog->MoveDisc(handle, x, z);
}

void wkScene::RemoveVisibilityDisc(int32_t handle) {
    if (fog)
        fog->RemoveDisc(handle);
}

void wkScene::MarkVisited(float x, float z, float radius) {
    if (fog)
        fog->MarkVisited(x, z, radius);
}

wkFogState wkScene::GetFogState(int32_t x, int32_t y) const {
    // Fog switched off shows everything; fog switched on without a fog object shows nothing.
    if (!fogEnabled)
        return wkFogState::Visible;
    return fog ? fog->GetState(x, y) : wkFogState::Unseen;
}

wkFogTexture wkScene::GetFogTexture() {
    if (!fog || !device || !device->IsHeld())
        return {};
    return {fog->Texture(), fog->GetWidth(), fog->GetHeight()};
}

// Every map's north lies along -z, a quarter turn from its east (+x).
float wkScene::GetHeadingAngle() const {
    return -std::numbers::pi_v<float> / 2;
}
