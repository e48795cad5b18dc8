// A bar that fills from left to right. Its position runs from 0 to its range; a layout may pull the
// position each frame from a named reaction that answers 0 to 1000.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>

namespace WK_UI {

class IProgressBar : public virtual IWindow {
public:
    // A fraction 0..1 of the range; also shows the bar.
    virtual void SetProgress(float fraction) = 0;
    virtual int32_t GetPosition() const = 0;
    virtual int32_t GetRange() const = 0;
};

} // namespace WK_UI
