// The game view: draws the world, its overlays, the interface and the mouse pointer, and turns the
// mouse into selections, orders and camera movement. Keys reach the game through the named input
// actions that the view registers when it is created.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Client/View/clIRendererBase.h"

class clClientHandler;
class clMain;
class wkIFont;
class wkITexture;
struct wkMouseEvent;

// A frame's scrolling of the camera over the ground: sideways and forward steps, and the number of
// screen edges that gave them.
struct clScrollStep {
    float x = 0.0f;
    float z = 0.0f;
    int edges = 0;
};

// Where the cursor is for the edge scrolling: in device pixels for the circle mode, else in window
// pixels against the client rectangle.
struct clEdgeScrollInput {
    bool circle = false;
    float deviceX = 0.0f;
    float deviceY = 0.0f;
    float deviceWidth = 0.0f;
    float deviceHeight = 0.0f;
    float windowX = 0.0f;
    float windowY = 0.0f;
    float windowRight = 0.0f;
    float windowBottom = 0.0f;
    // The camera moved on the frame before, so a held edge scrolls faster.
    bool alreadyScrolling = false;
};

class clRendererGame final : public clIRendererBase {
public:
    // The software pointer's texture, found by its stem.
    static constexpr const char* kCursorTexture = "UI\\cursor.dds";

    // Registers the input actions and runs the Lua hook "game_bind"; an error of that hook is logged
    // and the view goes on without key bindings.
    explicit clRendererGame(clMain* application);
    // Runs "game_unbind" when it is defined; an error there is logged.
    ~clRendererGame() override;

    void Render() override;
    // Never asks the program to end: quitting goes through the action gameQuit.
    bool Update() override;
    int GetType() const override { return TypeGame; }

    // Marks the camera slots unsaved, registers the named input actions as Lua globals and calls
    // "game_bind" when it is not nil; throws Scripting::Error when that is not a function or fails.
    static void RegisterBindings();

    // The point that a middle-button drag turns the camera around: where the view line meets the
    // ground plane y = 0, or, when the view does not point downwards, the ground under the eye.
    static wkPoint3 RotationPivot(const wkPoint3& eye, const wkPoint3& direction);
    // The circle mode replaces the keys' scrolling at an edge; otherwise each edge adds to it.
    static clScrollStep EdgeScroll(const clEdgeScrollInput& input, clScrollStep keys);

private:
    void HandleMouseEvent(const wkMouseEvent& event, bool following);
    void GiveRightClickOrder(const wkMouseEvent& event);
    void HandleLeftButton(const wkMouseEvent& event);
    void StartRotation(const wkMouseEvent& event, bool following);
    void Zoom(int32_t wheelDelta);
    void FollowDragWithRect(clClientHandler& session);
    clScrollStep KeyboardScroll(bool following) const;
    void HighlightUnitUnderCursor();
    void ScrollAtEdges(clScrollStep& scroll);
    void RotateByDrag();

    clMain* application;
    wkIFont* font = nullptr;
    // 1 while the middle button turns the camera.
    int rotating = 0;
    // Window pixels at the previous rotation step.
    float lastCursorX = 0.0f;
    float lastCursorY = 0.0f;
    wkPoint3 pivot;
    // A selection rectangle was started with the left button.
    bool dragging = false;
    wkITexture* cursorTexture = nullptr;
};
