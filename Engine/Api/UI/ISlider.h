// A slider: a bar with a thumb between a minimum and a maximum. A slider that holds text shows it
// wrapped and scrolls it: its value then runs from 0 at the top to 1 at the bottom.
#pragma once

#include "Engine/Api/UI/IWindow.h"

namespace WK_UI {

class ISlider : public virtual IWindow {
public:
    virtual void SetMinimum(float minimum) = 0;
    virtual void SetMaximum(float maximum) = 0;
    virtual float GetMinimum() const = 0;
    virtual float GetMaximum() const = 0;
    // The position between minimum and maximum, clamped.
    virtual void SetPosition(float position) = 0;
    virtual float GetPosition() const = 0;
    // The same position as a fraction 0..1 of the range.
    virtual void SetValue(float value) = 0;
    virtual float GetValue() const = 0;
};

} // namespace WK_UI
