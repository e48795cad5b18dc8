// The server's one seedable generator: 0 to 32767, like the game's rand. The server thread draws from
// it; a test seeds it to play a game the same way twice. Two draws are two statements.
#pragma once

#include <cstdint>

namespace svrRandom {

inline constexpr int32_t kMax = 32767;

void Seed(uint32_t seed);
// 0 to kMax.
int32_t Next();

} // namespace svrRandom
