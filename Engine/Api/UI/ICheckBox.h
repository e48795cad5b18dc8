// A button that keeps a checked state. A click toggles it before the click's reaction runs.
#pragma once

#include "Engine/Api/UI/IWindow.h"

namespace WK_UI {

class ICheckBox : public virtual IWindow {
public:
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

} // namespace WK_UI
