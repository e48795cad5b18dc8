// The program's one seedable generator: 0 to 32767, like the game's rand. Only the main thread draws
// from it; a test seeds it to see the same draws again. Two draws are two statements.
#pragma once

#include <cstdint>

namespace clRandom {

inline constexpr int32_t kMax = 32767;

void Seed(uint32_t seed);
// 0 to kMax.
int32_t Next();

} // namespace clRandom
