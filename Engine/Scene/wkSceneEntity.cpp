/*
 * Keeps where a drawn entity stands and which clips play on it, and turns both into matrices.
 * Position, yaw and scale make the world matrix unless SetWorldMatrix has put a ready one in their
 * place, which lasts until one of the three is set again. Play and PlayOnce only change the list
 * of tracks; Animate moves their times and weights, and Pose blends them into the node and bone
 * matrices. Bone queries therefore show the last pose, not the last Play.
 */
#include "wkSceneEntity.h"

#include "Engine/World/wkEntityPlace.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// As the least divisor it also keeps a fade of 0 finite: weight 1 then rises at 1000 a second.
constexpr float kMinFade = 0.001f; // seconds; a shorter fade is a cut

// glm stores column by column and the sixteen floats keep that order; SetWorldMatrix reads them
// back the same way.
wkMatrix ToMatrix(const glm::mat4& m) {
    wkMatrix out;
    std::memcpy(out.m.data(), glm::value_ptr(m), sizeof(float) * 16);
    return out;
}

} // namespace

wkSceneEntity::wkSceneEntity(std::shared_ptr<wkModel> m, std::string mesh, Hooks hooks)
    : model(std::move(m)), meshName(std::move(mesh)), hooks(std::move(hooks)) {
    properties[kEntityCastsShadow] = 1;
    properties[kEntityBlendMode] = kBlendNormal;
    // With no tracks yet this gives the rest pose, so the matrices are filled before the first
    // Animate.
    Pose();
}

void wkSceneEntity::PlaceOnMap(uint32_t newId, wkIMap& onMap, const std::string& name) {
    id = newId;
    map = &onMap;
    unitName = name;
    placedOnMap = true;
}

// A building that PlaceOnMap has placed keeps its map: for it this call does nothing, even with
// null.
void wkSceneEntity::AttachToMap(wkIMap* onMap) {
    if (!placedOnMap)
        map = onMap;
}

void wkSceneEntity::Release() {
    // The unit goes first, and nothing follows the hook, because the hook may free this entity.
    Detach();
    if (hooks.release)
        hooks.release(*this);
}

void wkSceneEntity::Render() {
    if (hooks.render)
        hooks.render(*this);
}

wkEntityKind wkSceneEntity::GetKind() const {
    switch (model->GetShape()) {
    case wkModelShape::Skinned:
        return kEntityKindUnit;
    case wkModelShape::Vehicle:
        return kEntityKindVehicle;
    case wkModelShape::Building:
        return kEntityKindBuilding;
    case wkModelShape::Rigid:
        break;
    }
    // A still model that is a unit's body, a scroll lying on the street, is a placed object as well.
    return GetProperty(kEntityIsUnit) ? kEntityKindBuilding : kEntityKindModel;
}

UnitCell wkSceneEntity::GetCell() const {
    return wkEntityPlace::CellOf(GetPosition());
}

void wkSceneEntity::SetCell(UnitCell cell) {
    const wkPoint3 moved = wkEntityPlace::MovedToCell(GetPosition(), cell);
    SetPosition(moved);
}

void wkSceneEntity::SetLocalPosition(const wkPoint3& offset) {
    SetPosition(wkEntityPlace::InsideCell(GetCell(), offset));
}

void wkSceneEntity::SetPosition(const wkPoint3& p) {
    position = {p.x, p.y, p.z};
    explicitWorld.reset();
}

void wkSceneEntity::SetYaw(float radians) {
    yaw = radians;
    explicitWorld.reset();
}

// Position, yaw and scale keep their old values, so GetPosition, GetYaw and GetCell do not follow
// this matrix.
void wkSceneEntity::SetWorldMatrix(const wkMatrix& world) {
    explicitWorld = glm::make_mat4(world.m.data());
}

int32_t wkSceneEntity::GetProperty(uint32_t property) const {
    const auto found = properties.find(property);
    return found == properties.end() ? 0 : found->second;
}

glm::mat4 wkSceneEntity::WorldMatrix() const {
    if (explicitWorld)
        return *explicitWorld;
    // The yaw turns +z toward +x, as a left-handed turn about +y does; the front (-z) then faces
    // (-sin yaw, 0, -cos yaw).
    return glm::translate(glm::mat4(1.0f), position) * glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0)) *
           glm::scale(glm::mat4(1.0f), scale);
}

void wkSceneEntity::SetScale(const wkPoint3& s) {
    scale = {s.x, s.y, s.z};
    explicitWorld.reset();
}

wkMatrix wkSceneEntity::GetWorldMatrix() const {
    return ToMatrix(WorldMatrix());
}

// An index outside the last pose, such as -1, gives the entity's own matrix. The node matrices are
// used, not `bones`, whose inverse bind is only meant for skinning vertices.
wkMatrix wkSceneEntity::GetBoneMatrix(int32_t bone) const {
    if (bone < 0 || static_cast<size_t>(bone) >= nodeMatrices.size())
        return GetWorldMatrix();
    return ToMatrix(WorldMatrix() * nodeMatrices[bone]);
}

wkBox wkSceneEntity::GetBoundingBox(bool worldSpace) const {
    const wkBox& local = model->GetBox();
    if (!worldSpace)
        return local;
    // All eight corners are transformed, since a turn can make any of them the outermost. A box
    // from -1 to 1 in x and z, turned by 45 degrees, comes out from about -1.41 to 1.41.
    const glm::mat4 world = WorldMatrix();
    glm::vec3 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                          corner & 4 ? local.max.z : local.min.z);
        const glm::vec3 w = world * glm::vec4(p, 1.0f);
        low = glm::min(low, w);
        high = glm::max(high, w);
    }
    return {{low.x, low.y, low.z}, {high.x, high.y, high.z}};
}

glm::vec4 wkSceneEntity::GetBounds() const {
    const wkBox& b = model->GetBox();
    const glm::vec3 low(b.min.x, b.min.y, b.min.z), high(b.max.x, b.max.y, b.max.z);
    const glm::vec3 centre = WorldMatrix() * glm::vec4((low + high) * 0.5f, 1.0f);
    // Clips swing limbs a little past the resting box.
    const glm::vec3 stretch = glm::abs(scale);
    // Half the diagonal would just hold the resting box; 0.6 leaves a fifth more. A diagonal of 10
    // gives a radius of 6, times the largest scale.
    return {centre, glm::length(high - low) * 0.6f * std::max({stretch.x, stretch.y, stretch.z})};
}

bool wkSceneEntity::IsDrawn() const {
    return !GetProperty(kEntityHidden) && !GetProperty(kEntityFogged);
}

bool wkSceneEntity::IsPickable(bool unitsOnly) const {
    return IsDrawn() && !GetProperty(kEntityUnpickable) && (!unitsOnly || GetProperty(kEntityIsUnit));
}

float wkSceneEntity::GetAnimationLength(const std::string& name) const {
    const int32_t clip = model->FindClip(name);
    return clip < 0 ? 0.0f : model->GetClips()[clip].length;
}

// Sends every track toward 0, each at its own rate so that all arrive together: weight 0.5 over
// 0.25 seconds falls at 2 a second. A target of 0 also keeps a play-once clip from starting its
// follow-up. Callers set or add their own track afterwards.
void wkSceneEntity::FadeOthers(float fade) {
    for (Track& track : tracks) {
        track.target = 0;
        track.fadeRate = track.weight / std::max(fade, kMinFade);
    }
}

void wkSceneEntity::Play(const std::string& name, float weight, float fade) {
    const int32_t clip = model->FindClip(name);
    if (clip < 0)
        return;
    // The clip already looping goes on where it is.
    for (Track& track : tracks) {
        // A loop that is already fading out matches too and is brought back without a jump in
        // time.
        if (track.clip == clip && track.loop && track.left < 0) {
            // This fades the matching track as well, so its target and rate must be set after it.
            FadeOthers(fade);
            track.target = weight;
            track.fadeRate = std::abs(weight - track.weight) / std::max(fade, kMinFade);
            return;
        }
    }
    FadeOthers(fade);
    tracks.push_back({clip, 0, 0, weight, weight / std::max(fade, kMinFade), true, -1, 0, {}});
}

void wkSceneEntity::PlayOnce(const std::string& name, float weight, float fadeIn, float fadeOut, float time,
                             const std::string& next) {
    const int32_t clip = model->FindClip(name);
    if (clip < 0)
        return;
    FadeOthers(fadeIn);
    // Clamping the time keeps `left` at 0 or more, which marks a track that ends; a negative value
    // would never count down. A time of 0 ends at the next Animate.
    tracks.push_back({clip, 0, 0, weight, weight / std::max(fadeIn, kMinFade), false, std::max(time, 0.0f),
                      fadeOut, next});
}

int32_t wkSceneEntity::GetLeadingClip() const {
    int32_t leading = -1;
    float weight = 0;
    for (const Track& track : tracks) {
        if (track.target > 0 && track.target >= weight) {
            leading = track.clip;
            weight = track.target;
        }
    }
    return leading;
}

void wkSceneEntity::Animate(float seconds, bool pose) {
    // Speed scales clip time and the time left, but not the fades. At speed 2 a play-once time of
    // 1 second is over in half a second, while a half-second fade still takes half a second.
    const float dt = seconds * speed;
    // Gathered here and added after the loop, because growing `tracks` inside it would invalidate
    // the iteration.
    std::vector<std::pair<std::string, float>> follow; // a clip and its fade-in
    for (Track& track : tracks) {
        track.time += dt;
        const float step = track.fadeRate * seconds;
        track.weight = track.weight < track.target ? std::min(track.weight + step, track.target)
                                                   : std::max(track.weight - step, track.target);
        if (track.left >= 0) {
            track.left -= dt;
            // The target test lets the end happen once, and not at all for a clip that a later
            // Play has already faded out.
            if (track.left <= 0 && track.target > 0) {
                // The play-once clip is done: it fades out as its follow-up fades in.
                track.target = 0;
                track.fadeRate = track.weight / std::max(track.fadeOut, kMinFade);
                if (!track.next.empty())
                    follow.emplace_back(track.next, track.fadeOut);
            }
        }
    }
    // A new track also has weight 0, but its target above 0 keeps it.
    std::erase_if(tracks, [](const Track& t) { return t.target <= 0 && t.weight <= 0; });
    for (const auto& [name, fade] : follow) {
        const int32_t clip = model->FindClip(name);
        if (clip >= 0)
            tracks.push_back({clip, 0, 0, 1, 1 / std::max(fade, kMinFade), true, -1, 0, {}});
    }
    if (pose)
        Pose();
}

void wkSceneEntity::Pose() {
    const auto& nodes = model->GetNodes();
    std::vector<wkNodePose> poses(nodes.size());
    std::vector<float> weights(nodes.size(), 0.0f);
    // Nodes start from rest and the tracks are sampled over them, oldest first.
    for (size_t i = 0; i < nodes.size(); ++i)
        poses[i] = nodes[i].rest;
    for (const Track& track : tracks)
        model->Sample(static_cast<uint32_t>(track.clip), track.time, track.loop, track.weight, poses,
                      weights);
    model->NodeMatrices(poses, nodeMatrices);
    model->BoneMatrices(nodeMatrices, bones);
}
