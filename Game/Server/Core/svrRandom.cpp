#include "Game/Server/Core/svrRandom.h"

#include <atomic>

namespace svrRandom {

namespace {

// A linear congruential generator whose bits 16 to 30 are the draw.
constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;
constexpr uint32_t kDrawShift = 16;

// Atomic so that servers made one after another on different threads hand it over cleanly.
std::atomic<uint32_t> state{1};

} // namespace

void Seed(uint32_t seed) {
    state.store(seed, std::memory_order_relaxed);
}

int32_t Next() {
    const uint32_t next = state.load(std::memory_order_relaxed) * kMultiplier + kIncrement;
    state.store(next, std::memory_order_relaxed);
    return static_cast<int32_t>((next >> kDrawShift) & static_cast<uint32_t>(kMax));
}

} // namespace svrRandom
