/*
 * Turns a layout's lengths and anchor words into a pixel rectangle inside a parent. Text is parsed
 * once into lengths and one anchor per axis. Resolving first turns each length into pixels against
 * the parent's size on that axis, then places both axes by the same rule.
 */
#include "Engine/Windows/wkAnchoredRect.h"

#include "Stockpile/Xml.h"

#include <cmath>
#include <string>

int32_t wkLength::Resolve(int32_t parentSize, float scale) const {
    // A percentage ignores the scale: 50% of a 640 pixel parent is 320 at any scale, while a plain
    // 12 at scale 1.5 becomes 18.
    const float pixels = percent ? value * 0.01f * static_cast<float>(parentSize) : value * scale;
    return static_cast<int32_t>(std::lround(pixels));
}

std::optional<wkLength> wkLength::Parse(std::string_view text) {
    wkLength length;
    if (!text.empty() && text.back() == '%') {
        length.percent = true;
        text.remove_suffix(1);
    }
    // Infinity and NaN are refused here, because rounding them to an integer in Resolve would have
    // no defined result.
    if (!Xml::ParseValue(text, length.value) || !std::isfinite(length.value))
        return std::nullopt;
    return length;
}

namespace {

void ResolveAxis(wkAnchor anchor, int32_t parentStart, int32_t parentSize, int32_t offset, int32_t size,
                 int32_t& outStart, int32_t& outSize) {
    switch (anchor) {
    case kAnchorStart:
        outStart = parentStart + offset;
        outSize = size;
        break;
    case kAnchorEnd:
        // The offset counts inward from the far edge: parent 200, offset 10 and size 50 start at
        // 140 and end at 190.
        outStart = parentStart + parentSize - offset - size;
        outSize = size;
        break;
    case kAnchorCenter:
        outStart = parentStart + (parentSize - size) / 2 + offset;
        outSize = size;
        break;
    case kAnchorStretch:
        outStart = parentStart + offset;
        // Here the size is a margin: parent 200, offset 10 and size 20 give 170 pixels.
        outSize = parentSize - offset - size;
        break;
    }
    // Margins wider than the parent give an empty window, not a negative size; the start stays
    // where it was computed.
    if (outSize < 0)
        outSize = 0;
}

struct AnchorWord {
    std::string_view word;
    int axis; // 0 horizontal, 1 vertical, 2 both
    wkAnchor anchor;
};

constexpr AnchorWord kAnchorWords[] = {
    {"left", 0, kAnchorStart},       {"right", 0, kAnchorEnd},        {"hcenter", 0, kAnchorCenter},
    {"hstretch", 0, kAnchorStretch}, {"top", 1, kAnchorStart},        {"bottom", 1, kAnchorEnd},
    {"vcenter", 1, kAnchorCenter},   {"vstretch", 1, kAnchorStretch}, {"center", 2, kAnchorCenter},
    {"fill", 2, kAnchorStretch},
};

} // namespace

WK_UI::Rect wkAnchoredRect::Resolve(const WK_UI::Rect& parent, float scale) const {
    WK_UI::Rect out;
    // The parent's start is passed as 0, so the result is relative to the parent's corner and not
    // in screen coordinates.
    ResolveAxis(horizontal, 0, parent.width, x.Resolve(parent.width, scale),
                width.Resolve(parent.width, scale), out.x, out.width);
    ResolveAxis(vertical, 0, parent.height, y.Resolve(parent.height, scale),
                height.Resolve(parent.height, scale), out.y, out.height);
    return out;
}

// Words apply from left to right and a later one wins on its axis: "fill left" stretches
// vertically but anchors left. An axis that no word names keeps its anchor, and words before an
// unknown one have already taken effect.
bool wkAnchoredRect::ParseAnchors(std::string_view words) {
    size_t start = 0;
    while (start < words.size()) {
        size_t end = words.find_first_of(" |", start);
        if (end == std::string_view::npos)
            end = words.size();
        const std::string_view word = words.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const AnchorWord* found = nullptr;
        for (const AnchorWord& candidate : kAnchorWords)
            if (candidate.word == word)
                found = &candidate;
        if (!found)
            return false;
        // An axis of 2 passes both tests, so "center" and "fill" set the two anchors.
        if (found->axis != 1)
            horizontal = found->anchor;
        if (found->axis != 0)
            vertical = found->anchor;
    }
    return true;
}
