// Lines, boxes and quads queued during a frame, in the world or on the screen, and drawn over the
// scene when the frame ends; then they are forgotten. Colours are ARGB; alpha blends.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

class wkITexture;

class wkIOverlay {
public:
    // World units; hidden where the scene stands in front.
    virtual void AddLine(const wkPoint3& from, const wkPoint3& to, wkColour colour) = 0;
    // The box's twelve edges.
    virtual void AddBox(const wkBox& box, wkColour colour) = 0;
    // A filled quad; the corners go round it in order.
    virtual void AddQuad(const wkPoint3& a, const wkPoint3& b, const wkPoint3& c, const wkPoint3& d,
                         wkColour colour) = 0;
    // Device pixels, y down, over everything.
    virtual void AddScreenQuad(float x, float y, float width, float height, wkColour colour) = 0;
    virtual void AddScreenLine(float x0, float y0, float x1, float y1, wkColour colour) = 0;
    // A texture of the device's texture manager stretched over a rectangle of device pixels (y down),
    // its texels multiplied by `tint` and blended by their alpha: markers and screen pictures. Screen
    // quads, sprites and text are drawn in the order they were queued.
    virtual void AddSprite(wkITexture& texture, float x, float y, float width, float height,
                           wkColour tint) = 0;

    // Carries every screen quad, line, sprite and text queued from now on by the matrix, which takes
    // device pixels (x, y, 0) as row vectors to device pixels: a window turned about its centre, as the
    // compass is. Until ClearScreenTransform; the frame's end clears it too.
    virtual void SetScreenTransform(const wkMatrix& transform) = 0;
    virtual void ClearScreenTransform() = 0;

protected:
    virtual ~wkIOverlay() = default;
};
