// A check box: a square that shows a mark while checked, with its label beside it. A click toggles the
// check before the click's reactions run, so they read the new state.
#pragma once

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Windows/wkWindow.h"

class wkCheckBox : public wkWindow, public WK_UI::ICheckBox {
public:
    wkCheckBox(wkWindowContext& context, std::string name, int32_t id);

    bool IsChecked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }

    void OnRelease(int32_t button, int32_t x, int32_t y, bool inside) override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    void DrawPlainBox(wkIWindowPainter& painter, const WK_UI::Rect& box) const;
    void DrawBoxParts(wkIWindowPainter& painter, const WK_UI::Rect& box) const;

    bool checked = false;
};
