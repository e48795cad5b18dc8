// The engine's window: the plain kind (a panel, an image, a label or a button) and the base of every
// control. It keeps the layout's rule for its rectangle, its look in each state, its reactions, and its
// children in file order.
//
// A window lives through shared pointers. Destroy detaches it from its tree and drops its reactions, so
// a holder that outlives its layout keeps a harmless object.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Windows/wkAnchoredRect.h"
#include "Engine/Windows/wkIWindowPainter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wkWindowContext;

// Which icon a window shows: the state icons of SetStateIcon and the layout.
enum wkIconState : int32_t {
    kIconNormal = 0,
    kIconHover = 1,
    kIconPressed = 2,
    kIconDisabled = 3,
    kIconStateCount = 4,
};

// The colours of a window, ARGB; a zero alpha draws nothing.
struct wkWindowLook {
    uint32_t color = 0;
    uint32_t hoverColor = 0;
    uint32_t pressedColor = 0;
    uint32_t disabledColor = 0;
    uint32_t borderColor = 0;
    uint32_t textColor = 0xFFFFFFFF;
    uint32_t disabledTextColor = 0xFF7A8591;
    uint32_t accentColor = 0xFF4FA3E0; // the checked mark, the selection, the bar, the caret
    uint32_t textBackColor = 0;        // a plate behind the text, which keeps it apart from a picture
    int32_t border = 1;                // pixels, at scale 1
    wkTextStyle text;
    int32_t padding = 4; // between the border and the text, at scale 1
    // Pictures drawn as the window's frame in place of its fill, one for each wkIconState; an empty one
    // takes the normal frame. `frameTexels` of each edge are drawn `frameUnits` wide, at scale 1.
    std::string frames[kIconStateCount];
    int32_t frameTexels = 0;
    int32_t frameUnits = 0;
    // The folder of the pictures that controls draw their parts with (box and mark, track and thumb,
    // arrows); without one the parts are plain shapes in the look's colours.
    std::string parts;
    // A list's rows show a radio mark, filled on the chosen row.
    bool radioMarks = false;
};

class wkWindow : public virtual WK_UI::IWindow, public std::enable_shared_from_this<wkWindow> {
public:
    wkWindow(wkWindowContext& context, std::string name, int32_t id);
    ~wkWindow() override;
    wkWindow(const wkWindow&) = delete;
    wkWindow& operator=(const wkWindow&) = delete;

    // IWindow
    const std::string& GetName() const override { return name; }
    int32_t GetId() const override { return id; }
    int32_t GetUserValue() const override { return userValue; }
    void SetUserValue(int32_t value) override { userValue = value; }
    int32_t GetProperty(int32_t property) const override;
    void SetProperty(int32_t property, int32_t value) override;
    const std::string& GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    uint32_t GetColor() const override { return look.color; }
    void SetColor(uint32_t argb) override { look.color = argb; }
    uint32_t GetTextColor() const override { return look.textColor; }
    void SetTextColor(uint32_t argb) override { look.textColor = argb; }
    WK_UI::Rect GetRect() const override { return rect; }
    void SetRect(const WK_UI::Rect& value) override;
    WK_UI::Rect GetScreenRect() const override;
    WK_UI::Rect GetVisibleRect(const WK_UI::Rect& screenRect) const override;
    void SetTransform(const WK_UI::Transform2D& value) override { transform = value; }
    const WK_UI::Transform2D& GetTransform() const override { return transform; }
    void SetPriority(int32_t value) override { priority = value; }
    int32_t GetPriority() const override { return priority; }
    WK_UI::IWindow* GetParent() const override { return parent; }
    uint32_t GetChildCount() const override { return static_cast<uint32_t>(children.size()); }
    WK_UI::IWindow* GetChild(uint32_t index) const override;
    WK_UI::IWindow* GetChildById(int32_t childId) const override;
    WK_UI::IWindow* FindChild(const std::string& path) const override;
    void SetRenderData(const std::any& data) override { renderData = data; }
    const std::any& GetRenderData() const override { return renderData; }
    void SetIcon(const WK_UI::TextureRenderData& icon) override { renderData = icon; }
    void SetStateIcon(int32_t state, const WK_UI::TextureRenderData& icon) override;
    void RestoreDefaultIcon() override;
    int32_t SetButtonState(int32_t state) override;
    int32_t GetButtonState() const override { return buttonState; }
    const WK_UI::ActionTooltip& GetToolTip() const override { return tooltip; }
    void SetToolTip(const WK_UI::ActionTooltip& value) override { tooltip = value; }
    void SetEventCallback(WK_UI::EventCallback callback) override { eventCallback = std::move(callback); }
    void AttachReaction(int32_t type, WK_UI::IEventReaction* reaction) override;
    WK_UI::IEventReaction* GetReaction(int32_t type) const override;
    void SetConditionReaction(WK_UI::IEventReaction* reaction) override { condition = reaction; }
    WK_UI::IEventReaction* GetConditionReaction() const override { return condition; }
    int32_t SendMessage(WK_UI::Message& message) override;
    void SetKeyFocusable(bool focusable) override { keyFocusable = focusable; }
    bool IsKeyFocusable() const override { return keyFocusable; }
    void StartEffect() override;
    void StopEffect() override;
    void Prepare() override;
    void RestartProgress() override;

    // The tree, for the loader and the manager.
    void AddChild(std::shared_ptr<wkWindow> child);
    const std::vector<std::shared_ptr<wkWindow>>& Children() const { return children; }
    wkWindow* Parent() const { return parent; }
    wkWindow& Root();
    // Visible and enabled here and in every ancestor.
    bool IsShownOnScreen() const;
    bool IsEnabledOnScreen() const;
    bool IsDestroyed() const { return destroyed; }
    // Detaches the window and its subtree from everything: the tree, the reactions and the callback.
    void Destroy();

    // What the loader sets.
    void SetLayoutRule(const wkAnchoredRect& rule) { layoutRule = rule; }
    // The window whose size a window outside the tree (a list's row template) is laid out in.
    void SetLayoutParent(const wkWindow* window) { layoutParent = window; }
    void SetDefaultIcon(const WK_UI::TextureRenderData& icon);
    void SetDefaultStateIcon(int32_t state, const WK_UI::TextureRenderData& icon);
    wkWindowLook& Look() { return look; }
    const wkWindowLook& Look() const { return look; }
    void SetClickable(bool value) { clickable = value; }
    // Shows the window or enables it by the condition's result, as its showIf or enableIf.
    void SetConditionShows(bool shows) { conditionShows = shows; }
    void SetEffectTime(uint32_t ms) { effectMs = ms; }
    // The opacity of the running effect, 0..1.
    float GetOpacity() const;

    // A deep copy for a list row: look, rule, icons, reactions and children, under a new id.
    virtual std::shared_ptr<wkWindow> Clone(int32_t newId) const;
    // Copies what Clone copies into a window made by the caller (a list row of its own kind). A child
    // whose id is `skippedChildId` stays behind: the copy makes its own.
    static constexpr int32_t kCopyEveryChild = INT32_MIN;
    void CopyInto(wkWindow& copy, int32_t skippedChildId = kCopyEveryChild) const;

    // Input from the manager; the window under the pointer is given in screen pixels.
    virtual bool IsClickable() const { return clickable; }
    virtual void OnHover(bool over) { hovered = over; }
    virtual void OnPress(int32_t button, int32_t x, int32_t y);
    virtual void OnDrag(int32_t x, int32_t y);
    // `inside` tells whether the release was over the window that the press began on.
    virtual void OnRelease(int32_t button, int32_t x, int32_t y, bool inside);
    // True when the window used the wheel; the manager then stops.
    virtual void OnDoubleClick(int32_t button);
    virtual bool OnWheel(int32_t steps);
    // Keys and text while the window has the keyboard; true when used.
    virtual bool OnKeyInput(int32_t scanCode, bool ctrl, bool shift);
    virtual bool OnTextInput(const std::string& typed);
    virtual void OnKeyboardLost() {}
    // A press outside the window while it was the context's popup.
    virtual void ClosePopup() {}

    // Sizes the window to its text wrapped to at most `widest` pixels, with the padding on every side,
    // and keeps the text broken where the wrap broke it.
    void FitToText(int32_t widest);

    // Per frame: condition, effect and the kind's own work.
    virtual void Tick();
    // Draws this window; the manager walks the children.
    virtual void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    // Windows that the manager's walk must not draw as children (a list's hidden rows).
    virtual bool DrawsChild(const wkWindow&) const { return true; }

protected:
    // Sends a player's event of this window: its id first, this window as the source.
    int32_t Fire(int32_t type, int32_t param2 = 0, int32_t param3 = 0, int32_t param4 = 0);
    wkWindowContext& Context() const { return context; }
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }
    wkIconState IconState() const;
    uint32_t Faded(uint32_t argb) const;
    WK_UI::Rect Inner(const WK_UI::Rect& screen) const;
    float Scale() const;
    void DrawBackground(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawPicture(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawLabel(wkIWindowPainter& painter, const WK_UI::Rect& screen, const std::string& label) const;
    // The picture of a part, "<parts>/<part>_<state>.png", or "<parts>/<part>.png" without a state; empty
    // without parts.
    std::string PartImage(const char* part) const;
    std::string PartImage(const char* part, wkIconState state) const;
    // A part that is enabled, pressed or hovered as the window is.
    wkIconState PartState(bool over, bool down) const;
    // A part's picture drawn as a frame `units` wide at its edges.
    void DrawPart(wkIWindowPainter& painter, const std::string& image, const WK_UI::Rect& rect,
                  int32_t texels, int32_t units, uint32_t tint = 0xFFFFFFFF) const;
    // The tint that greys a part of a disabled control which has no picture of its own for it.
    uint32_t PartTint() const { return IsEnabledOnScreen() ? 0xFFFFFFFF : 0xFF808080; }
    wkTextStyle ScaledText() const;

private:
    WK_UI::IWindow* FindOne(std::string_view name) const;
    int32_t HandleHere(WK_UI::Message& message);
    void PollCondition();

    wkWindowContext& context;
    std::string name;
    int32_t id;
    int32_t userValue = 0;
    bool enabled = true;
    bool visible = true;
    std::string text;
    wkWindowLook look;
    WK_UI::Rect rect;
    std::optional<wkAnchoredRect> layoutRule;
    WK_UI::Transform2D transform = WK_UI::kIdentityTransform;
    int32_t priority = 0;
    std::any renderData;
    std::optional<WK_UI::TextureRenderData> defaultIcon;
    std::optional<WK_UI::TextureRenderData> stateIcons[kIconStateCount];
    std::optional<WK_UI::TextureRenderData> defaultStateIcons[kIconStateCount];
    int32_t buttonState = WK_UI::kButtonNormal;
    WK_UI::ActionTooltip tooltip;
    WK_UI::EventCallback eventCallback;
    std::map<int32_t, WK_UI::IEventReaction*> reactions;
    WK_UI::IEventReaction* condition = nullptr;
    bool conditionShows = false;
    bool keyFocusable = false;
    bool clickable = false;
    bool hovered = false;
    bool pressed = false;
    bool destroyed = false;
    uint32_t effectMs = 0;
    uint32_t effectStart = 0;
    int32_t effectDirection = 0; // 1 fading in, -1 fading out, 0 none

    wkWindow* parent = nullptr;
    const wkWindow* layoutParent = nullptr;
    std::vector<std::shared_ptr<wkWindow>> children;
};
