// A slider. Its thumb follows the pointer while held; a click on the track moves the thumb there; the
// wheel steps it, and so do the arrows at the ends of an upright slider drawn with pictures. The player's
// moves send kEventSliderMoved with the value in thousandths. A slider with text shows it wrapped to its
// width and scrolls it instead, with a thin bar at its right edge.
#pragma once

#include "Engine/Api/UI/ISlider.h"
#include "Engine/Windows/wkWindow.h"

#include <functional>
#include <string>
#include <vector>

class wkSlider : public wkWindow, public WK_UI::ISlider {
public:
    static constexpr float kWheelStep = 0.1f; // of the range, a step of the wheel
    static constexpr int32_t kThumbSize = 14; // pixels at scale 1
    static constexpr int32_t kMilli = 1000;

    wkSlider(wkWindowContext& context, std::string name, int32_t id);

    void SetMinimum(float value) override;
    void SetMaximum(float value) override;
    float GetMinimum() const override { return minimum; }
    float GetMaximum() const override { return maximum; }
    void SetPosition(float value) override;
    float GetPosition() const override { return position; }
    void SetValue(float value) override;
    float GetValue() const override;

    void SetVertical(bool value) { vertical = value; }
    // Holds wrapped text rather than a thumb.
    void SetTextual(bool value) { textual = value; }
    bool IsTextual() const { return textual; }
    // Called with the new value whenever the slider moves, by the player or by SetPosition and SetValue;
    // for the list it scrolls, so that the program can scroll the list through its bar.
    void SetMoveListener(std::function<void(float)> listener) { moved = std::move(listener); }
    // Shows the value of what the slider scrolls, which has moved on its own: no listener is told.
    void Follow(float value);

    // The wrapped lines of the text for the current width.
    std::vector<std::string> WrappedLines() const;

    bool IsClickable() const override { return !textual; }
    void OnPress(int32_t button, int32_t x, int32_t y) override;
    void OnDrag(int32_t x, int32_t y) override;
    void OnRelease(int32_t button, int32_t x, int32_t y, bool inside) override;
    bool OnWheel(int32_t steps) override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    // Clamps the position into the range and keeps it; tells nobody.
    void Place(float value);
    void MoveByPlayer(float value);
    void MoveToPointer(int32_t x, int32_t y);
    int32_t LineHeight() const;
    int32_t HiddenLines() const;
    // Where a scrolling text's lines go: inside the padding on every side of a boxed text.
    WK_UI::Rect TextArea(const WK_UI::Rect& screen) const;
    void DrawText(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawPlain(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawParts(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    // The arrows' squares at the ends of an upright slider with pictures; empty rectangles otherwise.
    bool HasArrows(const WK_UI::Rect& screen) const;
    WK_UI::Rect ArrowRect(const WK_UI::Rect& screen, int32_t direction) const;
    // Where the thumb moves: the slider without its arrows.
    WK_UI::Rect Track(const WK_UI::Rect& screen) const;
    int32_t ThumbLength() const;

    float minimum = 0.0f;
    float maximum = 1.0f;
    float position = 0.0f;
    bool vertical = false;
    bool textual = false;
    int32_t pressedArrow = 0; // -1 the upper, 1 the lower, 0 none
    std::function<void(float)> moved;
};
