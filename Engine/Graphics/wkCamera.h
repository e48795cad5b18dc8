// The device's camera (see wkICamera). Smooth motion and scrolling advance in Update by real time.
#pragma once

#include "Engine/Api/wkICamera.h"

#include <glm/glm.hpp>

#include <optional>
#include <utility>

class wkCamera final : public wkICamera {
public:
    static constexpr float kMinHeight = 40.0f; // world units above the ground's zero
    static constexpr float kMaxHeight = 700.0f;
    static constexpr float kMinFov = 0.2f;
    static constexpr float kMaxFov = 3.1415927f * 0.9f;
    static constexpr float kScrollSpeed = 100.0f; // world units a second for a step of 1
    static constexpr float kTurnSpeed = 3.0f;     // radians a second of a smooth turn
    static constexpr float kNear = 2.0f;
    static constexpr float kFar = 6000.0f;

    wkCamera();

    wkPoint3 GetPosition() const override;
    void SetPosition(const wkPoint3& eye, int32_t smooth) override;
    wkAngles GetAngles() const override { return {pitch, yaw}; }
    void SetAngles(const wkAngles& angles, int32_t apply) override;
    wkPoint3 GetViewDirection() const override;

    void MoveBy(const wkPoint3& step) override;
    void ScrollBy(float x, float forward) override;
    wkPoint3 GetScrollVelocity() const override;
    void TurnBy(float pitch, float yaw) override;
    void Turn45Left() override;
    void Turn45Right() override;
    void Stop() override;
    void SetOrbitAngle(float radians) override { orbitStep = radians; }
    void OrbitAround(const wkPoint3& point) override;
    void RotateAround(const wkPoint3& pivot, float pitchDegrees, float yawDegrees) override;
    float GetDragTilt() const override { return dragTilt; }
    void SetDragTilt(float tilt) override;
    void LookAt(float x, float z) override;
    void SetAutoTilt(bool on) override { autoTilt = on; }
    void MoveToHeight(float height, float speed) override;
    float GetFov() const override { return fov; }
    void SetFov(float radians, int32_t smooth) override;
    void SetAspect(float widthOverHeight) override;

    void ScreenToRay(float px, float py, wkPoint3& origin, wkPoint3& direction) const override;
    bool IsPointVisible(const wkPoint3& point) const override;
    wkMatrix GetView() const override;
    wkMatrix GetProjection() const override;
    void Update(float seconds) override;

    // Device pixels, for ScreenToRay.
    void SetViewport(uint32_t width, uint32_t height);
    // The ground's extent in world units; the view stays over it as far as its shape allows.
    void SetBounds(float width, float depth);

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::vec3 Eye() const { return eye; }
    glm::vec3 Direction() const;
    // True when a sphere around the centre reaches into the view.
    bool IsSphereVisible(const glm::vec3& centre, float radius) const;

private:
    void Clamp();
    std::pair<glm::vec2, glm::vec2> GroundSpan(const glm::vec3& look) const;
    float AutoPitch() const;

    glm::vec3 eye{300.0f, 300.0f, 300.0f};
    float pitch = 0.9f;
    float yaw = 0.0f;
    float fov = 0.9f;
    float aspect = 4.0f / 3.0f;
    uint32_t viewWidth = 1024, viewHeight = 768;
    glm::vec2 bounds{0.0f};
    std::optional<glm::vec3> placed; // the eye that SetPosition asked for, until the next motion

    bool autoTilt = true;
    float dragTilt = 0.0f;
    glm::vec2 scrollSteps{0.0f}; // this frame's ScrollBy, consumed by Update
    glm::vec3 scrollVelocity{0.0f};
    float yawToGo = 0.0f; // smooth turns still to make
    float pitchToGo = 0.0f;
    float orbitStep = 0.2617994f;
    float orbitToGo = 0.0f;
    glm::vec3 orbitPivot{0.0f};
    float targetHeight = -1.0f; // below 0: no climb under way
    float heightSpeed = 0.0f;
};
