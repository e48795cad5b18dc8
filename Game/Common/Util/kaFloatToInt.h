// The one way a floating value becomes an integer in the game. A plain cast is undefined for NaN and
// for values outside the integer's range, and server and client must agree on every step, so this
// truncates towards zero, saturates at the integer's limits and gives 0 for NaN.
#pragma once

#include <concepts>
#include <limits>

template <std::integral Integer>
constexpr Integer kaFloatToInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) // NaN
        return 0;
    // Both limits are exact powers of two (or zero) as doubles, so these comparisons are exact.
    constexpr double kBelowMin = static_cast<double>(Limits::min()) - (Limits::is_signed ? 0.0 : 1.0);
    constexpr double kAboveMax = (static_cast<double>(Limits::max() / 2 + 1)) * 2.0;
    if (value <= kBelowMin)
        return Limits::min();
    if (value >= kAboveMax)
        return Limits::max();
    return static_cast<Integer>(value);
}
