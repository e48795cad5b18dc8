// A layout's rectangle rule: where a window sits in its parent, by anchors, in layout units (which the
// screen's scale turns into pixels) or in percent of the parent.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <optional>
#include <string_view>

struct wkLength {
    float value = 0.0f;
    bool percent = false;

    int32_t Resolve(int32_t parentSize, float scale) const;
    // "12", "-4.5" or "50%"; nullopt for anything else.
    static std::optional<wkLength> Parse(std::string_view text);
};

enum wkAnchor : int32_t {
    kAnchorStart = 0,   // left or top: the offset is from that edge
    kAnchorEnd = 1,     // right or bottom: the offset is from the far edge to the window's far edge
    kAnchorCenter = 2,  // the offset moves the centred window
    kAnchorStretch = 3, // the offset is the near margin, the size the far margin
};

struct wkAnchoredRect {
    wkLength x, y, width, height;
    wkAnchor horizontal = kAnchorStart;
    wkAnchor vertical = kAnchorStart;

    WK_UI::Rect Resolve(const WK_UI::Rect& parent, float scale) const;
    // Anchor words separated by blanks or '|': left, right, top, bottom, hcenter, vcenter, center,
    // hstretch, vstretch, fill. False on an unknown word.
    bool ParseAnchors(std::string_view words);
};
