#include "wkCamera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kQuarterTurnHalf = 0.78539816f; // 45 degrees
constexpr float kDegrees = 0.017453292f;
constexpr float kLowPitch = 0.55f;  // the auto tilt's pitch at the lowest eye
constexpr float kHighPitch = 1.05f; // ... and at the highest
constexpr float kMaxPitch = 1.4835298f;
constexpr float kMinPitch = 0.05f;

wkMatrix ToMatrix(const glm::mat4& m) {
    // GLM's column-major storage of M is the row-major storage of its transpose, the row-vector form.
    wkMatrix out;
    std::memcpy(out.m.data(), glm::value_ptr(m), sizeof(float) * 16);
    return out;
}

// The part of `remaining` that a motion of `speed` covers in `seconds`.
float StepOf(float& remaining, float speed, float seconds) {
    const float step = std::clamp(remaining, -speed * seconds, speed * seconds);
    remaining -= step;
    return step;
}

} // namespace

wkCamera::wkCamera() = default;

wkPoint3 wkCamera::GetPosition() const {
    return {eye.x, eye.y, eye.z};
}

void wkCamera::SetPosition(const wkPoint3& p, int32_t) {
    eye = {p.x, p.y, p.z};
    targetHeight = -1;
    Clamp();
    // A view is placed as a position and then its angles: until they come, the eye asked for is kept,
    // so that the limit then judges it by the angles it is seen with.
    placed = glm::vec3(p.x, p.y, p.z);
}

void wkCamera::SetAngles(const wkAngles& angles, int32_t) {
    pitch = std::clamp(angles.pitch, kMinPitch, kMaxPitch);
    yaw = angles.yaw;
    yawToGo = pitchToGo = 0;
    if (placed) {
        eye = *placed;
        Clamp();
    }
}

glm::vec3 wkCamera::Direction() const {
    return {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

wkPoint3 wkCamera::GetViewDirection() const {
    const glm::vec3 d = Direction();
    return {d.x, d.y, d.z};
}

void wkCamera::MoveBy(const wkPoint3& step) {
    placed.reset();
    eye += glm::vec3(step.x, step.y, step.z);
    Clamp();
}

void wkCamera::ScrollBy(float x, float forward) {
    scrollSteps += glm::vec2(x, forward);
}

wkPoint3 wkCamera::GetScrollVelocity() const {
    return {scrollVelocity.x, scrollVelocity.y, scrollVelocity.z};
}

void wkCamera::TurnBy(float p, float y) {
    pitchToGo += p;
    yawToGo += y;
}

void wkCamera::Turn45Left() {
    yawToGo -= kQuarterTurnHalf;
}

void wkCamera::Turn45Right() {
    yawToGo += kQuarterTurnHalf;
}

void wkCamera::Stop() {
    scrollSteps = glm::vec2(0.0f);
    scrollVelocity = glm::vec3(0.0f);
    yawToGo = pitchToGo = orbitToGo = 0;
    targetHeight = -1;
}

void wkCamera::OrbitAround(const wkPoint3& point) {
    orbitPivot = {point.x, point.y, point.z};
    orbitToGo += orbitStep;
}

void wkCamera::RotateAround(const wkPoint3& pivot, float pitchDegrees, float yawDegrees) {
    const glm::vec3 centre(pivot.x, pivot.y, pivot.z);
    const float turn = yawDegrees * kDegrees;
    placed.reset();
    const glm::vec3 arm = eye - centre;
    const float c = std::cos(turn), s = std::sin(turn);
    eye = centre + glm::vec3(arm.x * c + arm.z * s, arm.y, -arm.x * s + arm.z * c);
    yaw += turn;
    pitch = std::clamp(pitch + pitchDegrees * kDegrees, kMinPitch, kMaxPitch);
    Clamp();
}

void wkCamera::SetDragTilt(float tilt) {
    dragTilt = std::clamp(tilt, -0.5f, 0.4f);
}

void wkCamera::LookAt(float x, float z) {
    placed.reset();
    const glm::vec3 d = Direction();
    const float reach = d.y < -0.01f ? eye.y / -d.y : 0.0f;
    eye.x = x - d.x * reach;
    eye.z = z - d.z * reach;
    Clamp();
}

void wkCamera::MoveToHeight(float height, float speed) {
    targetHeight = std::clamp(height, kMinHeight, kMaxHeight);
    heightSpeed = std::max(speed, 1.0f);
}

void wkCamera::SetFov(float radians, int32_t) {
    fov = std::clamp(radians, kMinFov, kMaxFov);
}

void wkCamera::SetAspect(float widthOverHeight) {
    if (widthOverHeight > 0 && std::isfinite(widthOverHeight))
        aspect = widthOverHeight;
}

void wkCamera::SetViewport(uint32_t width, uint32_t height) {
    viewWidth = std::max(width, 1u);
    viewHeight = std::max(height, 1u);
    SetAspect(static_cast<float>(viewWidth) / static_cast<float>(viewHeight));
}

void wkCamera::SetBounds(float width, float depth) {
    bounds = {width, depth};
    Clamp();
}

glm::mat4 wkCamera::ViewMatrix() const {
    return glm::lookAtLH(eye, eye + Direction(), glm::vec3(0, 1, 0));
}

glm::mat4 wkCamera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fov, aspect, kNear, kFar);
}

wkMatrix wkCamera::GetView() const {
    return ToMatrix(ViewMatrix());
}

wkMatrix wkCamera::GetProjection() const {
    return ToMatrix(ProjectionMatrix());
}

void wkCamera::ScreenToRay(float px, float py, wkPoint3& origin, wkPoint3& direction) const {
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    const float x = 2.0f * px / static_cast<float>(viewWidth) - 1.0f;
    const float y = 1.0f - 2.0f * py / static_cast<float>(viewHeight);
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 d = glm::normalize(glm::vec3(farPoint - nearPoint));
    origin = {nearPoint.x, nearPoint.y, nearPoint.z};
    direction = {d.x, d.y, d.z};
}

bool wkCamera::IsSphereVisible(const glm::vec3& centre, float radius) const {
    // The six planes of the view volume, from the rows of the combined matrix.
    const glm::mat4 m = glm::transpose(ProjectionMatrix() * ViewMatrix());
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length)
            return false;
    }
    return true;
}

bool wkCamera::IsPointVisible(const wkPoint3& p) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(p.x, p.y, p.z, 1.0f);
    return clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && clip.z <= clip.w;
}

float wkCamera::AutoPitch() const {
    const float t = std::clamp((eye.y - kMinHeight) / (kMaxHeight - kMinHeight), 0.0f, 1.0f);
    return std::clamp(kLowPitch + (kHighPitch - kLowPitch) * t + dragTilt, kMinPitch, kMaxPitch);
}

void wkCamera::Update(float seconds) {
    placed.reset();
    seconds = std::clamp(seconds, 0.0f, 0.25f);
    // Scrolling moves over the ground along the heading, whatever the tilt.
    const glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw));
    const glm::vec3 right(std::cos(yaw), 0, -std::sin(yaw));
    scrollVelocity = (right * scrollSteps.x + forward * scrollSteps.y) * kScrollSpeed;
    scrollSteps = glm::vec2(0.0f);
    eye += scrollVelocity * seconds;

    yaw += StepOf(yawToGo, kTurnSpeed, seconds);
    pitch = std::clamp(pitch + StepOf(pitchToGo, kTurnSpeed, seconds), kMinPitch, kMaxPitch);
    if (orbitToGo != 0) {
        const float turn = StepOf(orbitToGo, kTurnSpeed, seconds);
        RotateAround({orbitPivot.x, orbitPivot.y, orbitPivot.z}, 0, turn / kDegrees);
    }
    if (targetHeight >= 0) {
        float remaining = targetHeight - eye.y;
        eye.y += StepOf(remaining, heightSpeed, seconds);
        if (remaining == 0)
            targetHeight = -1;
    }
    if (autoTilt && pitchToGo == 0)
        pitch = AutoPitch();
    Clamp();
}

// Where the ground under each screen point that the limit keeps on the map lies, from the ground point
// in the middle of the view, along world x and z: the lowest and the highest of them. The points are
// the two bottom corners (the view's near edge), the middle and the middle of the row a quarter of the
// screen below its top; a point whose line of sight misses the ground keeps nothing.
std::pair<glm::vec2, glm::vec2> wkCamera::GroundSpan(const glm::vec3& look) const {
    const glm::vec3 forward = Direction();
    const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
    const glm::vec3 up = glm::cross(forward, right);
    const float tanHalf = std::tan(fov * 0.5f);
    glm::vec2 low(0.0f), high(0.0f);
    for (const glm::vec2 screen : {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(0.0f, 0.5f)}) {
        const glm::vec3 d = forward + right * (screen.x * tanHalf * aspect) + up * (screen.y * tanHalf);
        if (d.y >= -0.01f * glm::length(d))
            continue;
        const float t = eye.y / -d.y;
        const glm::vec2 offset(eye.x + d.x * t - look.x, eye.z + d.z * t - look.z);
        low = glm::min(low, offset);
        high = glm::max(high, offset);
    }
    return {low, high};
}

void wkCamera::Clamp() {
    eye.y = std::clamp(eye.y, kMinHeight, kMaxHeight);
    if (bounds.x <= 0 || bounds.y <= 0)
        return;
    // The view's near edge, its middle and the ground a quarter below its top stay on the map: the
    // ground point in the middle keeps far enough inside for that. Where the map is narrower than
    // those points reach, they lie as far over one edge as over the other.
    const glm::vec3 d = Direction();
    const float reach = d.y < -0.01f ? eye.y / -d.y : 0.0f;
    const glm::vec3 look(eye.x + d.x * reach, 0.0f, eye.z + d.z * reach);
    const auto [low, high] = GroundSpan(look);
    const auto keep = [](float at, float lowest, float highest) {
        return lowest <= highest ? std::clamp(at, lowest, highest) : (lowest + highest) * 0.5f;
    };
    eye.x += keep(look.x, -low.x, bounds.x - high.x) - look.x;
    eye.z += keep(look.z, -low.y, bounds.y - high.y) - look.z;
}
