// The camera of the graphics device. Left-handed, y up; yaw 0 looks along +z and grows toward +x;
// pitch is the angle below the horizon. All angles are radians, except the amounts of RotateAround,
// which the game's mouse drag gives in degrees.
//
// The game passes per-frame steps with no time: the camera scales them by real time in Update, clamps
// the eye's height, the field of view and the map's bounds, and tilts the view down by itself while
// auto tilt is on. Smooth turns and climbs go on in Update, also while the game is paused.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

struct wkAngles {
    float pitch = 0;
    float yaw = 0;
};

class wkICamera {
public:
    virtual wkPoint3 GetPosition() const = 0;
    // `smooth` 0 jumps there.
    virtual void SetPosition(const wkPoint3& eye, int32_t smooth) = 0;
    virtual wkAngles GetAngles() const = 0;
    // `apply` 1 takes them at once.
    virtual void SetAngles(const wkAngles& angles, int32_t apply) = 0;
    // The unit view vector.
    virtual wkPoint3 GetViewDirection() const = 0;

    virtual void MoveBy(const wkPoint3& step) = 0;
    // Scrolls over the ground by (sideways, forward) steps of one frame.
    virtual void ScrollBy(float x, float forward) = 0;
    // The present scrolling movement in world units a second; zero when not scrolling.
    virtual wkPoint3 GetScrollVelocity() const = 0;
    // A smooth turn by (pitch, yaw).
    virtual void TurnBy(float pitch, float yaw) = 0;
    virtual void Turn45Left() = 0;
    virtual void Turn45Right() = 0;
    // Ends every smooth motion and scrolling.
    virtual void Stop() = 0;
    // The yaw step of the next OrbitAround.
    virtual void SetOrbitAngle(float radians) = 0;
    // Turns the eye around the ground point by the orbit angle, smoothly.
    virtual void OrbitAround(const wkPoint3& point) = 0;
    // Turns the eye around the pivot by (pitch, yaw) degrees.
    virtual void RotateAround(const wkPoint3& pivot, float pitchDegrees, float yawDegrees) = 0;
    virtual float GetDragTilt() const = 0;
    virtual void SetDragTilt(float tilt) = 0;
    // Looks at the ground point (x, z) from the present height and heading.
    virtual void LookAt(float x, float z) = 0;
    virtual void SetAutoTilt(bool on) = 0;
    // A smooth climb or descent to the eye height, at `speed` world units a second.
    virtual void MoveToHeight(float height, float speed) = 0;
    virtual float GetFov() const = 0;
    virtual void SetFov(float radians, int32_t smooth) = 0;
    virtual void SetAspect(float widthOverHeight) = 0;

    // The world ray through a point in device pixels (y down); `direction` has unit length.
    virtual void ScreenToRay(float px, float py, wkPoint3& origin, wkPoint3& direction) const = 0;
    virtual bool IsPointVisible(const wkPoint3& point) const = 0;
    virtual wkMatrix GetView() const = 0;
    virtual wkMatrix GetProjection() const = 0;

    // Advances smooth motion by real time.
    virtual void Update(float seconds) = 0;

protected:
    virtual ~wkICamera() = default;
};
