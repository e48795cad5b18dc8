#include "Engine/Windows/wkRadioGroup.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkSlider.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>

namespace {

// A row of a group: a copy of the template that tells the group when the player picks it.
class wkRadioRow : public wkWindow {
public:
    wkRadioRow(wkWindowContext& context, const std::string& name, int32_t id, wkRadioGroup& group,
               int32_t index)
        : wkWindow(context, name, id), group(group), index(index) {
        SetClickable(true);
    }

    void OnRelease(int32_t button, int32_t x, int32_t y, bool inside) override {
        if (button == kMousePrimary && inside && IsPressed()) {
            auto keep = shared_from_this();
            group.Choose(index);
            if (IsDestroyed())
                return;
        }
        wkWindow::OnRelease(button, x, y, inside);
    }

    // With radio marks, the mark stands in a square at the row's left and the label after it.
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override {
        if (!group.Look().radioMarks || Look().parts.empty()) {
            wkWindow::DrawSelf(painter, screen);
            return;
        }
        DrawBackground(painter, screen);
        const int32_t side = screen.height * 3 / 4;
        const WK_UI::Rect mark{screen.x + screen.height / 8, screen.y + (screen.height - side) / 2, side,
                               side};
        const bool chosen = group.GetSelection() == index;
        const wkIconState state = PartState(IsHovered(), IsPressed());
        painter.DrawImage({PartImage("radio", state), {}}, mark, Faded(0xFFFFFFFF));
        if (chosen)
            painter.DrawImage({PartImage(state == kIconDisabled ? "radio_mark_disabled" : "radio_mark"), {}},
                              mark, Faded(0xFFFFFFFF));
        DrawPicture(painter, screen);
        DrawLabel(
            painter,
            {mark.x + side, screen.y, std::max(0, screen.width - side - screen.height / 8), screen.height},
            GetText());
    }

private:
    wkRadioGroup& group;
    int32_t index;
};

// Rows and their area are told apart from the group's other children by this id, which no layout uses.
constexpr int32_t kAreaId = -2;

} // namespace

wkRadioGroup::wkRadioGroup(wkWindowContext& context, std::string name, int32_t id, Kind kind)
    : wkWindow(context, std::move(name), id), kind(kind) {
    area = std::make_shared<wkWindow>(context, "ScrollArea", kAreaId);
    AddChild(area);
}

void wkRadioGroup::SetTemplate(std::shared_ptr<wkWindow> row) {
    rowTemplate = std::move(row);
    if (rowTemplate)
        rowTemplate->SetLayoutParent(this);
}

void wkRadioGroup::LinkScrollBar(const std::shared_ptr<wkSlider>& bar) {
    scrollBar = bar;
    if (!bar)
        return;
    // The bar may be held, and set, past the end of the list that it scrolled.
    bar->SetMoveListener([group = weak_from_this()](float fraction) {
        if (const auto list = std::static_pointer_cast<wkRadioGroup>(group.lock());
            list && !list->IsDestroyed())
            list->ScrollTo(fraction);
    });
}

WK_UI::IWindow* wkRadioGroup::GetRow(int32_t index) {
    if (index < 0 || !rowTemplate)
        return nullptr;
    while (static_cast<int32_t>(rows.size()) <= index) {
        const auto at = static_cast<int32_t>(rows.size());
        // Rows keep the template's id, so their children answer to the ids the layout gave them.
        auto row =
            std::make_shared<wkRadioRow>(Context(), rowTemplate->GetName(), rowTemplate->GetId(), *this, at);
        rowTemplate->CopyInto(*row);
        row->SetClickable(true);
        row->SetUserValue(-1);
        area->AddChild(row);
        rows.push_back(std::move(row));
    }
    PlaceRows();
    return rows[index].get();
}

void wkRadioGroup::SetRow(int32_t index, int32_t value, const std::string& text) {
    if (WK_UI::IWindow* row = GetRow(index)) {
        row->SetUserValue(value);
        row->SetText(text);
    }
}

void wkRadioGroup::SetRowCount(int32_t value) {
    count = std::max(0, value);
    if (selection >= count)
        selection = -1;
    for (int32_t at = 0; at < count; ++at)
        GetRow(at);
    scroll = std::clamp(scroll, 0, ScrollRange());
    PlaceRows();
    MarkSelection();
    // The bar tells where the rows stand within their new extent.
    if (const auto bar = scrollBar.lock())
        bar->Follow(ScrollRange() > 0 ? static_cast<float>(scroll) / static_cast<float>(ScrollRange())
                                      : 0.0f);
}

int32_t wkRadioGroup::GetRowCount(bool visibleOnly) const {
    return visibleOnly ? count : static_cast<int32_t>(rows.size());
}

void wkRadioGroup::SetSelection(int32_t index) {
    // A row made past the count may be chosen while a list is filled, before its new count is set.
    selection = index >= 0 && index < static_cast<int32_t>(rows.size()) ? index : -1;
    MarkSelection();
}

void wkRadioGroup::MarkSelection() {
    for (size_t at = 0; at < rows.size(); ++at)
        rows[at]->SetButtonState(static_cast<int32_t>(at) == selection ? WK_UI::kButtonHeld
                                                                       : WK_UI::kButtonNormal);
}

int32_t wkRadioGroup::GetSelectedValue() const {
    return selection < 0 ? -1 : rows[selection]->GetUserValue();
}

std::string wkRadioGroup::GetSelectedText() const {
    return selection < 0 ? std::string() : rows[selection]->GetText();
}

void wkRadioGroup::SelectValue(int32_t value) {
    for (int32_t at = 0; at < count; ++at)
        if (rows[at]->GetUserValue() == value) {
            SetSelection(at);
            return;
        }
    SetSelection(-1);
}

WK_UI::IWindow* wkRadioGroup::GetScrollArea() const {
    return kind == Kind::Tabs ? nullptr : area.get();
}

void wkRadioGroup::Choose(int32_t index) {
    if (index < 0 || index >= count)
        return;
    SetSelection(index);
    if (kind == Kind::DropDown)
        SetOpen(false);
    Fire(WK_UI::kEventChanged, index, GetSelectedValue());
}

int32_t wkRadioGroup::RowExtent() const {
    if (!rowTemplate)
        return 0;
    const WK_UI::Rect row = rowTemplate->GetRect();
    return kind == Kind::Tabs ? row.width : row.height;
}

int32_t wkRadioGroup::HeaderHeight() const {
    return kind == Kind::DropDown ? closedHeight : 0;
}

int32_t wkRadioGroup::ScrollRange() const {
    if (kind != Kind::List)
        return 0;
    return std::max(0, count * RowExtent() - GetRect().height);
}

void wkRadioGroup::ScrollTo(float fraction) {
    scroll = static_cast<int32_t>(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(ScrollRange()));
    PlaceRows();
}

void wkRadioGroup::PlaceRows() {
    const WK_UI::Rect own = GetRect();
    const int32_t extent = RowExtent();
    if (kind == Kind::Tabs)
        area->SetRect({0, 0, own.width, own.height});
    else
        area->SetRect({0, HeaderHeight() - scroll, own.width, std::max(extent * count, 0)});
    for (size_t at = 0; at < rows.size(); ++at) {
        WK_UI::Rect row = rowTemplate->GetRect();
        const auto offset = static_cast<int32_t>(at) * extent;
        if (kind == Kind::Tabs)
            row.x = offset;
        else
            row = {0, offset, own.width, row.height};
        rows[at]->SetRect(row);
        rows[at]->SetProperty(WK_UI::kPropertyVisible, static_cast<int32_t>(at) < count ? 1 : 0);
    }
}

void wkRadioGroup::Prepare() {
    wkWindow::Prepare();
    if (rowTemplate)
        rowTemplate->Prepare();
    if (!open)
        closedHeight = GetRect().height;
    PlaceRows();
}

void wkRadioGroup::SetOpen(bool value) {
    if (kind != Kind::DropDown || open == value)
        return;
    open = value;
    WK_UI::Rect own = GetRect();
    own.height = open ? closedHeight + count * RowExtent() : closedHeight;
    wkWindow::SetRect(own);
    SetPriority(open ? GetPriority() + 1 : GetPriority() - 1);
    PlaceRows();
    Context().SetPopup(*this, open);
}

void wkRadioGroup::ClosePopup() {
    SetOpen(false);
}

void wkRadioGroup::OnRelease(int32_t button, int32_t x, int32_t y, bool inside) {
    if (kind == Kind::DropDown && button == kMousePrimary && inside && IsPressed())
        SetOpen(!open);
    wkWindow::OnRelease(button, x, y, inside);
}

bool wkRadioGroup::OnWheel(int32_t steps) {
    if (ScrollRange() == 0)
        return false;
    scroll = std::clamp(scroll - steps * RowExtent(), 0, ScrollRange());
    PlaceRows();
    if (const auto bar = scrollBar.lock())
        bar->Follow(static_cast<float>(scroll) / static_cast<float>(ScrollRange()));
    return true;
}

bool wkRadioGroup::DrawsChild(const wkWindow& child) const {
    return &child != area.get() || kind != Kind::DropDown || open;
}

void wkRadioGroup::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    if (kind != Kind::DropDown) {
        wkWindow::DrawSelf(painter, screen);
        return;
    }
    const WK_UI::Rect header{screen.x, screen.y, screen.width, closedHeight};
    if (open)
        DrawOpenList(painter,
                     {screen.x, screen.y + closedHeight, screen.width, screen.height - closedHeight});
    DrawBackground(painter, header);
    DrawLabel(painter, header, selection < 0 ? GetText() : GetSelectedText());
    // The opening mark at the right end: the arrow, or a small square without pictures.
    if (!Look().parts.empty()) {
        const int32_t side = closedHeight * 3 / 5;
        const WK_UI::Rect arrow{header.x + header.width - side - closedHeight / 5,
                                header.y + (closedHeight - side) / 2, side, side};
        painter.DrawImage({PartImage(IsEnabledOnScreen() ? "drop_arrow" : "drop_arrow_disabled"), {}}, arrow,
                          Faded(0xFFFFFFFF));
        return;
    }
    const int32_t mark = closedHeight / 3;
    painter.FillRect({header.x + header.width - 2 * mark, header.y + mark, mark, mark},
                     Faded(Look().accentColor));
}

void wkRadioGroup::DrawOpenList(wkIWindowPainter& painter, const WK_UI::Rect& rect) const {
    if (!Look().parts.empty()) {
        DrawPart(painter, PartImage("field", kIconNormal), rect, kListTexels, kListUnits);
        return;
    }
    const uint32_t fill = Look().color >> 24 ? Look().color : Look().pressedColor;
    painter.FillRect(rect, Faded(fill));
}

std::shared_ptr<wkWindow> wkRadioGroup::Clone(int32_t newId) const {
    // A group inside a list row is copied with each row: its reactions, its state and its rows come
    // along, and the copy makes its rows from its own template.
    auto copy = std::make_shared<wkRadioGroup>(Context(), GetName(), newId, kind);
    CopyInto(*copy, kAreaId);
    if (rowTemplate)
        copy->SetTemplate(rowTemplate->Clone(rowTemplate->GetId()));
    for (int32_t at = 0; at < static_cast<int32_t>(rows.size()); ++at)
        copy->SetRow(at, rows[at]->GetUserValue(), rows[at]->GetText());
    copy->SetRowCount(count);
    copy->SetSelection(selection);
    copy->closedHeight = closedHeight;
    return copy;
}
