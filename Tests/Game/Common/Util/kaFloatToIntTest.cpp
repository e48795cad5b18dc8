/*
 * Converts a table of doubles to three integer types and compares each result with the value
 * expected after truncation and clamping to the range of the type.
 */
#include "Game/Common/Util/kaFloatToInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(kaFloatToInt, TruncatesTowardsZeroAndSaturates) {
    struct Case {
        double value;
        int32_t asInt32;
        uint32_t asUint32;
        int64_t asInt64;
    };
    // The rows sit on both sides of the type limits; NaN has no nearest integer and gives 0. The
    // double 9223372036854775808.0 is 2^63, one above INT64_MAX, which a double cannot hold
    // exactly, so it has to saturate.
    const Case cases[] = {
        {2.9, 2, 2, 2},
        {-2.9, -2, 0, -2},
        {-0.5, 0, 0, 0},
        {std::nan(""), 0, 0, 0},
        {kInfinity, INT32_MAX, UINT32_MAX, INT64_MAX},
        {-kInfinity, INT32_MIN, 0, INT64_MIN},
        {2147483647.9, INT32_MAX, 2147483647u, 2147483647},
        {2147483648.0, INT32_MAX, 2147483648u, 2147483648},
        {-2147483648.5, INT32_MIN, 0, -2147483648},
        {4294967295.5, INT32_MAX, UINT32_MAX, 4294967295},
        {4294967296.0, INT32_MAX, UINT32_MAX, 4294967296},
        {9223372036854775808.0, INT32_MAX, UINT32_MAX, INT64_MAX},
        {-9223372036854775808.0, INT32_MIN, 0, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kaFloatToInt<int32_t>(c.value), c.asInt32) << c.value;
        EXPECT_EQ(kaFloatToInt<uint32_t>(c.value), c.asUint32) << c.value;
        EXPECT_EQ(kaFloatToInt<int64_t>(c.value), c.asInt64) << c.value;
    }
}

} // namespace
