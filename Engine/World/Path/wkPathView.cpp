#include "Engine/World/Path/wkPathView.h"

#include <algorithm>

namespace {

// Cells whose whole row span x - half .. x + half is set.
wkBitGrid ErodeAlongRows(const wkBitGrid& in, int32_t half) {
    if (half <= 0)
        return in;
    wkBitGrid out(in.GetWidth(), in.GetHeight(), false);
    for (int32_t y = 0; y < in.GetHeight(); ++y) {
        uint64_t* row = out.MutableRow(y);
        for (int32_t w = 0; w < in.GetWordsPerRow(); ++w) {
            uint64_t bits = ~uint64_t{0};
            for (int32_t d = -half; d <= half && bits != 0; ++d)
                bits &= in.Window(w * 64 + d, y);
            row[w] = bits;
        }
    }
    return out;
}

// Cells whose whole column span y - half .. y + half is set.
wkBitGrid ErodeAlongColumns(const wkBitGrid& in, int32_t half) {
    if (half <= 0)
        return in;
    wkBitGrid out(in.GetWidth(), in.GetHeight(), false);
    for (int32_t y = 0; y < in.GetHeight(); ++y) {
        if (y - half < 0 || y + half >= in.GetHeight())
            continue;
        uint64_t* row = out.MutableRow(y);
        for (int32_t w = 0; w < in.GetWordsPerRow(); ++w) {
            uint64_t bits = ~uint64_t{0};
            for (int32_t d = -half; d <= half; ++d)
                bits &= in.Row(y + d)[w];
            row[w] = bits;
        }
    }
    return out;
}

} // namespace

wkPathView::wkPathView(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, bool withUnits)
    : layer(layer), footprint(footprint), withUnits(withUnits), revision(RevisionOf(grid)),
      rows(ErodeAlongColumns(
          ErodeAlongRows(withUnits ? grid.GetFreeBits(layer) : grid.GetOpenBits(), footprint.x),
          footprint.y)),
      columns(rows.Transposed()), regions(rows) {}

wkPathView::OwnAreaPatch::OwnAreaPatch(wkPathView& view, const wkPathGrid& grid, const wkPathArea& own)
    : view(view) {
    if (own.IsEmpty() || !view.withUnits)
        return;
    window = own.Grown(view.footprint).Clipped(grid.GetWidth(), grid.GetHeight());
    if (window.IsEmpty())
        return;
    for (int32_t y = window.y0; y <= window.y1; ++y) {
        const uint64_t* row = view.rows.Row(y);
        savedRows.insert(savedRows.end(), row, row + view.rows.GetWordsPerRow());
    }
    for (int32_t x = window.x0; x <= window.x1; ++x) {
        const uint64_t* column = view.columns.Row(x);
        savedColumns.insert(savedColumns.end(), column, column + view.columns.GetWordsPerRow());
    }
    for (int32_t y = window.y0; y <= window.y1; ++y) {
        for (int32_t x = window.x0; x <= window.x1; ++x) {
            const bool free = StandsFree(grid, own, {x, y});
            view.rows.Set(x, y, free);
            view.columns.Set(y, x, free);
        }
    }
}

wkPathView::OwnAreaPatch::~OwnAreaPatch() {
    if (window.IsEmpty())
        return;
    auto saved = savedRows.begin();
    for (int32_t y = window.y0; y <= window.y1; ++y, saved += view.rows.GetWordsPerRow())
        std::copy_n(saved, view.rows.GetWordsPerRow(), view.rows.MutableRow(y));
    saved = savedColumns.begin();
    for (int32_t x = window.x0; x <= window.x1; ++x, saved += view.columns.GetWordsPerRow())
        std::copy_n(saved, view.columns.GetWordsPerRow(), view.columns.MutableRow(x));
}

bool wkPathView::OwnAreaPatch::StandsFree(const wkPathGrid& grid, const wkPathArea& own,
                                          wkPathCell at) const {
    const wkPathArea body = wkPathArea::Around(at, view.footprint);
    for (int32_t y = body.y0; y <= body.y1; ++y) {
        for (int32_t x = body.x0; x <= body.x1; ++x) {
            const wkPathCell cell{x, y};
            if (grid.IsBlocked(cell))
                return false;
            const uint32_t mine = own.Contains(cell) ? 1 : 0;
            if (grid.GetOccupants(view.layer, cell) > mine)
                return false;
        }
    }
    return true;
}
