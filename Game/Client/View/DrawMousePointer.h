// The software mouse pointer: a textured square at the cursor, drawn over everything at the end of the
// game view's frame in place of the system's pointer while cl_draw_our_mouse_cursor is set.
#pragma once

class wkITexture;

// Device pixels that the pointer covers: the cursor is the texture's top-left corner, its hot spot.
struct clPointerRect {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
};

// Nothing without a texture or while cl_draw_our_mouse_cursor is clear; otherwise hides the system's
// pointer and queues the square on the device's overlay. False when nothing was drawn.
bool DrawMousePointer(wkITexture* texture);

// Where the pointer goes for the cursor's place in window pixels.
clPointerRect MousePointerRect(int cursorX, int cursorY);
