#include "Game/Client/View/FastNormalize.h"

#include <bit>
#include <cstdint>

namespace {

// The first guess of 1 / sqrt(d) from the bits of d, and the factors of its one Newton step.
constexpr uint32_t kGuessBits = 0xBE800000u;
constexpr float kStepBase = 1.47f;
constexpr float kStepFactor = 0.47f;

} // namespace

void FastNormalize(float& x, float& y, float& z) {
    const float d = x * x + y * y + z * z;
    const float guess = std::bit_cast<float>((kGuessBits - std::bit_cast<uint32_t>(d)) >> 1);
    const float scale = guess * (kStepBase - kStepFactor * d * guess * guess);
    x *= scale;
    y *= scale;
    z *= scale;
}
