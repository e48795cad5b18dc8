// The software mouse pointer: a textured square at the cursor, drawn over everything at the end of the
// game view's frame in place of the system's pointer while cl_draw_our_mouse_cursor is set. It draws
// through the engine's material "Draw_OurMousePointer", looked up on the first draw and kept.
#pragma once

#include "Game/Client/Overlay/wkGeometryVertex.h"

#include <array>

class wkITexture;

// Device pixels that the pointer covers: the cursor is the texture's top-left corner, its hot spot.
struct clPointerRect {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
};

// Nothing without a texture or while cl_draw_our_mouse_cursor is clear; otherwise hides the system's
// pointer and draws the square. False when nothing was drawn. Throws
// Render::MaterialSystem::CreationException when the engine lacks the material.
bool DrawMousePointer(wkITexture* texture);

// Sets the shared material parameter "baseTexture"; false when no material has it.
bool SetPointerTexture(wkITexture* texture);

// Where the pointer goes for the cursor's place in window pixels.
clPointerRect MousePointerRect(int cursorX, int cursorY);

// The square's triangle strip: lower left, upper left, lower right, upper right.
std::array<wkVertex_DT4, 4> MousePointerQuad(const clPointerRect& rect);
