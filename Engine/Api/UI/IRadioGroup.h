// A choice of one among rows: a list, a drop-down or a tab strip, by the layout's style. Each row is a
// copy of the layout's template row with its children; a row has a value and a text. Rows below the
// layout's fixed rows scroll by the wheel and by the group's slider, also when the program sets the
// slider's value. -1 means none for selections and values.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <string>

namespace WK_UI {

class IRadioGroup : public virtual IWindow {
public:
    // Makes rows up to the index as needed; the row count is not changed.
    virtual void SetRow(int32_t index, int32_t value, const std::string& text) = 0;
    // The row window at the index, made when missing; null for a negative index or a group without a
    // template. Row 0 exists even while the row count is 0.
    virtual IWindow* GetRow(int32_t index) = 0;
    // Rows past the count are hidden, not destroyed. A selection past the count becomes none.
    virtual void SetRowCount(int32_t count) = 0;
    // With `visibleOnly` false, the number of row windows made, shown or not.
    virtual int32_t GetRowCount(bool visibleOnly = true) const = 0;

    // Any row made so far, also one past the count while the list is filled; none for another index.
    virtual void SetSelection(int32_t index) = 0;
    virtual int32_t GetSelection() const = 0;
    virtual int32_t GetSelectedValue() const = 0;
    virtual std::string GetSelectedText() const = 0;
    // Selects the first row of that value; none when no row has it.
    virtual void SelectValue(int32_t value) = 0;

    // The window that holds the scrolling rows; null for a tab strip.
    virtual IWindow* GetScrollArea() const = 0;
};

} // namespace WK_UI
