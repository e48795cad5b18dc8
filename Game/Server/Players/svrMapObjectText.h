// The value texts of the map-object properties that a network player reads when its level starts.
// Whitespace between tokens is skipped, and a text counts only when it is consumed whole: anything
// else gives no value, and the caller leaves the property unapplied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svrMapObjectText {

// "scrollzone": x ; y ; delay ; lifetime ; threshold ; minimum unit count, then template names, each
// after a ";". A name is the text up to the next ";" or the end, without the whitespace around it, and
// may be empty.
struct ScrollZone {
    int32_t x = 0;
    int32_t y = 0;
    int32_t delayMs = 0;
    int32_t lifetimeMs = 0;
    double threshold = 0.0;
    int32_t minUnits = 0;
    std::vector<std::string> templateNames;
};
std::optional<ScrollZone> ParseScrollZone(std::string_view text);

// "color": "0x" and hexadecimal digits that fit 32 bits.
std::optional<uint32_t> ParseColor(std::string_view text);

// "visibleids": one or more signed integers separated by ";", each kept as its low eight bits.
std::optional<std::vector<uint8_t>> ParseVisibleIds(std::string_view text);

// The value of a "..._exact" unit property: x ; y.
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
};
std::optional<Cell> ParseCell(std::string_view text);

} // namespace svrMapObjectText
