// A choice of one row. As a list its rows stack in a scroll area that the wheel and a linked slider
// move; as a drop-down the group shows the chosen row and opens below it on a click; as a tab strip
// the rows stand side by side. Rows are copies of the layout's template row; the layout's own items
// are rows made at load. Choosing a row sends kEventChanged from the group (param2 the row, param3 its
// value), then the row's click goes on as usual.
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Windows/wkWindow.h"

class wkSlider;

class wkRadioGroup : public wkWindow, public WK_UI::IRadioGroup {
public:
    enum class Kind { List, DropDown, Tabs };

    wkRadioGroup(wkWindowContext& context, std::string name, int32_t id, Kind kind);

    void SetRow(int32_t index, int32_t value, const std::string& text) override;
    WK_UI::IWindow* GetRow(int32_t index) override;
    void SetRowCount(int32_t count) override;
    int32_t GetRowCount(bool visibleOnly = true) const override;
    void SetSelection(int32_t index) override;
    int32_t GetSelection() const override { return selection; }
    int32_t GetSelectedValue() const override;
    std::string GetSelectedText() const override;
    void SelectValue(int32_t value) override;
    WK_UI::IWindow* GetScrollArea() const override;

    // What the loader gives: the row template (not part of the tree) and the scroll bar.
    void SetTemplate(std::shared_ptr<wkWindow> row);
    void LinkScrollBar(const std::shared_ptr<wkSlider>& bar);
    Kind GetKind() const { return kind; }
    bool IsOpen() const { return open; }

    // From a row that the player clicked.
    void Choose(int32_t index);
    // Rows that scroll past the view, in pixels; 0 when all fit.
    int32_t ScrollRange() const;
    void ScrollTo(float fraction);

    bool IsClickable() const override { return kind == Kind::DropDown; }
    void OnRelease(int32_t button, int32_t x, int32_t y, bool inside) override;
    // An open drop-down closes when the player presses elsewhere.
    void ClosePopup() override;
    bool OnWheel(int32_t steps) override;
    void Prepare() override;
    bool DrawsChild(const wkWindow& child) const override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    // The frame of the open drop-down's list picture: texels, and layout units on screen.
    static constexpr int32_t kListTexels = 10;
    static constexpr int32_t kListUnits = 5;

    // Behind the rows of an open drop-down, which stand over whatever lies below it.
    void DrawOpenList(wkIWindowPainter& painter, const WK_UI::Rect& rect) const;
    int32_t RowExtent() const;
    int32_t HeaderHeight() const;
    void PlaceRows();
    void SetOpen(bool value);
    void MarkSelection();

    Kind kind;
    std::shared_ptr<wkWindow> rowTemplate;
    std::shared_ptr<wkWindow> area; // holds the rows
    std::vector<std::shared_ptr<wkWindow>> rows;
    std::weak_ptr<wkSlider> scrollBar;
    int32_t count = 0;
    int32_t selection = -1;
    int32_t scroll = 0; // pixels
    bool open = false;
    int32_t closedHeight = 0;
};
