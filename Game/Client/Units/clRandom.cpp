#include "Game/Client/Units/clRandom.h"

namespace clRandom {

namespace {

// A linear congruential generator whose bits 16 to 30 are the draw.
constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;
constexpr uint32_t kDrawShift = 16;

uint32_t state = 1;

} // namespace

void Seed(uint32_t seed) {
    state = seed;
}

int32_t Next() {
    state = state * kMultiplier + kIncrement;
    return static_cast<int32_t>((state >> kDrawShift) & static_cast<uint32_t>(kMax));
}

} // namespace clRandom
