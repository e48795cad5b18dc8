/*
 * Keeps the cells where a unit's whole body fits, as bits by rows, a transposed copy by columns,
 * and the regions of those cells. Rebuild derives all three by erosion, 64 cells at a time.
 * CatchUp takes the grid's journal and rechecks just the touched windows, or falls back to
 * Rebuild. OwnAreaPatch temporarily discounts the searcher's own body and puts the saved words
 * back when it is destroyed. Rows and columns must always change together.
 */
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
            // Reading from x + d brings that cell to the bit of x, so a bit survives only when its
            // whole span is set: with half 1, cells 4..8 leave 5..7.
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
        // Nearer the edge the body would hang off the grid, so these rows stay clear: with half 2
        // and height 10, only rows 2..7 are worked out.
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
    : layer(layer), footprint(footprint), withUnits(withUnits) {
    Rebuild(grid);
}

void wkPathView::Rebuild(const wkPathGrid& grid) {
    serial = grid.GetSerial();
    // Two passes give the same result as testing the full rectangle: a body of 5 by 3 takes at
    // most 5 + 3 reads a word instead of 15.
    rows = ErodeAlongColumns(ErodeAlongRows(Source(grid), footprint.x), footprint.y);
    columns = rows.Transposed();
    regions = wkPathRegions(rows);
}

void wkPathView::RenewRegions() {
    regions = wkPathRegions(rows);
}

void wkPathView::CatchUp(const wkPathGrid& grid) {
    if (serial == grid.GetSerial())
        return;
    // Past a sixteenth of the grid a rebuild is cheaper than cell by cell.
    const int64_t budget = static_cast<int64_t>(grid.GetWidth()) * grid.GetHeight() / 16;
    int64_t cells = 0;
    std::vector<wkPathArea> windows;
    const bool kept = grid.VisitChangesSince(serial, [&](const wkPathChange& change) {
        if ((change.layers & LayerMask()) == 0 || cells > budget)
            return;
        // A changed cell matters to every centre whose body covers it: a change at (10, 10) with
        // half-sizes of 1 rechecks 9..11 both ways.
        const wkPathArea window = change.area.Grown(footprint).Clipped(grid.GetWidth(), grid.GetHeight());
        if (window.IsEmpty())
            return;
        cells += static_cast<int64_t>(window.x1 - window.x0 + 1) * (window.y1 - window.y0 + 1);
        windows.push_back(window);
    });
    if (!kept || cells > budget) {
        Rebuild(grid);
        return;
    }
    serial = grid.GetSerial();
    // Windows are checked against the grid as it is now, not as it was at each change, so a cell
    // in two overlapping windows is simply found up to date the second time.
    for (const wkPathArea& window : windows)
        Refresh(Source(grid), window);
    if (regions.GetOpenedCount() > kMaxOpenedCells || regions.GetClosedCount() > kMaxClosedCells)
        RenewRegions();
}

void wkPathView::Refresh(const wkBitGrid& source, const wkPathArea& window) {
    for (int32_t y = window.y0; y <= window.y1; ++y) {
        for (int32_t x = window.x0; x <= window.x1; ++x) {
            const bool fits = BodyFits(source, x, y);
            if (fits == rows.Get(x, y))
                continue;
            // Set before the next cell is looked at: a neighbour that opens later finds this cell
            // through `rows` and joins its region.
            rows.Set(x, y, fits);
            columns.Set(y, x, fits);
            if (fits)
                regions.Open(rows, x, y);
            else
                regions.Close();
        }
    }
}

bool wkPathView::BodyFits(const wkBitGrid& source, int32_t x, int32_t y) const {
    for (int32_t row = y - footprint.y; row <= y + footprint.y; ++row) {
        for (int32_t from = x - footprint.x; from <= x + footprint.x; from += 64) {
            const int32_t span = std::min(64, x + footprint.x - from + 1);
            // A full word has its own case because shifting a 64-bit value by 64 is undefined. A
            // body 81 cells wide is tested as 64 + 17.
            const uint64_t all = span == 64 ? ~uint64_t{0} : (uint64_t{1} << span) - 1;
            if ((source.Window(from, row) & all) != all)
                return false;
        }
    }
    return true;
}

// The regions are left alone and still describe the unpatched view. The view must not be refreshed
// or rebuilt while the patch lives, as the destructor would write the old words over the result.
wkPathView::OwnAreaPatch::OwnAreaPatch(wkPathView& view, const wkPathGrid& grid, const wkPathArea& own)
    : view(view), window{0, 0, -1, -1} {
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
            // The searcher adds one to the count of its own cells, so 1 there is itself and 2
            // means another unit as well. Elsewhere a single occupant is enough to block.
            const uint32_t mine = own.Contains(cell) ? 1 : 0;
            if (grid.GetOccupants(view.layer, cell) > mine)
                return false;
        }
    }
    return true;
}
