// A window of the interface: a rectangle in a tree of windows, loaded from a layout file. Controls (check
// box, radio group, slider, text edit, progress bar) are windows of a kind, reached by dynamic_cast:
//
//     auto* list = dynamic_cast<WK_UI::IRadioGroup*>(root->FindChild("SaveFilesSelect"));
//
// Windows are held through shared pointers; a window whose layout was unloaded stays safe to call and is
// simply no longer shown. Setters called from code fire no events: only the player's input does.
#pragma once

#include "Engine/Api/UI/Message.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace WK_UI {

class IEventReaction;

// Pixels. A window's own rectangle is relative to its parent's top left corner.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool Contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// A sub-rectangle of a texture in 0..1 coordinates.
struct TextureRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    bool operator==(const TextureRect&) const = default;
};

// What a window shows as its picture, kept in its render data: an image by its data path and the part of
// it that is drawn.
struct TextureRenderData {
    std::string image;
    TextureRect rect;
};

// The three texts of a window's tooltip.
struct ActionTooltip {
    std::string title;
    std::string description;
    std::string cost;
    bool IsEmpty() const { return title.empty() && description.empty() && cost.empty(); }
};

// A 2-D affine transform applied to a window's picture about the screen origin, row-major:
// x' = m[0] x + m[1] y + m[2], y' = m[3] x + m[4] y + m[5].
using Transform2D = std::array<float, 6>;
inline constexpr Transform2D kIdentityTransform = {1, 0, 0, 0, 1, 0};

// Properties through GetProperty and SetProperty.
enum Property : int32_t {
    kPropertyEnabled = 2,
    kPropertyVisible = 3,
};

// Button states through SetButtonState; held keeps the pressed look until set back to normal.
enum ButtonState : int32_t {
    kButtonNormal = 5,
    kButtonHeld = 6,
};

// A callback that sees every event the window receives before its reactions; non-zero consumes it.
using EventCallback = std::function<int(IWindow& window, Message& message)>;

class IWindow {
public:
    virtual ~IWindow() = default;

    // Identity. Ids are never 0 and stay the same across reloads of the layout.
    virtual const std::string& GetName() const = 0;
    virtual int32_t GetId() const = 0;
    virtual int32_t GetUserValue() const = 0;
    virtual void SetUserValue(int32_t value) = 0;

    // kPropertyEnabled or kPropertyVisible, as 0 or 1; an unknown property reads 0 and ignores writes.
    virtual int32_t GetProperty(int32_t property) const = 0;
    virtual void SetProperty(int32_t property, int32_t value) = 0;

    // Windows-1252 text.
    virtual const std::string& GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;

    // ARGB colours: the background fill and the text.
    virtual uint32_t GetColor() const = 0;
    virtual void SetColor(uint32_t argb) = 0;
    virtual uint32_t GetTextColor() const = 0;
    virtual void SetTextColor(uint32_t argb) = 0;

    // Geometry. SetRect fixes the rectangle: the layout's anchors no longer move the window.
    virtual Rect GetRect() const = 0;
    virtual void SetRect(const Rect& rect) = 0;
    virtual Rect GetScreenRect() const = 0;
    // The part of `screenRect` that the window's ancestors leave visible.
    virtual Rect GetVisibleRect(const Rect& screenRect) const = 0;
    virtual void SetTransform(const Transform2D& transform) = 0;
    virtual const Transform2D& GetTransform() const = 0;
    // Windows of a higher priority are drawn over and hit before their siblings; 0 by default.
    virtual void SetPriority(int32_t priority) = 0;
    virtual int32_t GetPriority() const = 0;

    // The tree. Children keep file order. FindChild and GetChildById search the whole subtree, the window
    // itself excluded; FindChild("A;B") finds B below the first A.
    virtual IWindow* GetParent() const = 0;
    virtual uint32_t GetChildCount() const = 0;
    virtual IWindow* GetChild(uint32_t index) const = 0;
    virtual IWindow* GetChildById(int32_t id) const = 0;
    virtual IWindow* FindChild(const std::string& name) const = 0;

    // The picture. The default icon is the one the layout gave; state icons replace it while the button
    // is in that state (0 for every state).
    virtual void SetRenderData(const std::any& data) = 0;
    virtual const std::any& GetRenderData() const = 0;
    virtual void SetIcon(const TextureRenderData& icon) = 0;
    virtual void SetStateIcon(int32_t state, const TextureRenderData& icon) = 0;
    virtual void RestoreDefaultIcon() = 0;

    // kButtonNormal or kButtonHeld; answers the state before the call.
    virtual int32_t SetButtonState(int32_t state) = 0;
    virtual int32_t GetButtonState() const = 0;

    virtual const ActionTooltip& GetToolTip() const = 0;
    virtual void SetToolTip(const ActionTooltip& tooltip) = 0;

    // Events. One reaction per event type (null removes it); reactions belong to the registry, or to
    // whoever attached them unregistered, and must outlive the window's use of them.
    virtual void SetEventCallback(EventCallback callback) = 0;
    virtual void AttachReaction(int32_t type, IEventReaction* reaction) = 0;
    virtual IEventReaction* GetReaction(int32_t type) const = 0;
    // Polled each frame; its result enables the window, or shows it for a layout's showIf.
    virtual void SetConditionReaction(IEventReaction* reaction) = 0;
    virtual IEventReaction* GetConditionReaction() const = 0;
    // Handles the message here and, while nobody consumes it, in each ancestor; the first non-zero
    // result. The message's window is this one unless it names one.
    virtual int32_t SendMessage(Message& message) = 0;

    // A key-focusable window receives the keys while the pointer is over it or it is modal.
    virtual void SetKeyFocusable(bool focusable) = 0;
    virtual bool IsKeyFocusable() const = 0;

    // The start and stop effects: a fade in or out over the layout's effect time. Starting shows the
    // window and, for a text edit, gives it the keyboard; a finished stop effect hides the window.
    virtual void StartEffect() = 0;
    virtual void StopEffect() = 0;

    // Lays the window and its children out again for the parent's current size.
    virtual void Prepare() = 0;
    // Starts a progress bar below this window again from zero.
    virtual void RestartProgress() = 0;
};

} // namespace WK_UI
