/*
 * Advances a 64-bit state and scrambles its value from before the step into 32 bits; bounded draws
 * take from the same sequence, redrawing when a value would bias the result.
 */
#include "common/Random.h"

namespace zenval {

TPcg32::TPcg32(uint64_t seed, uint64_t stream) : Increment_((stream << 1u) | 1u) {
  Next();
  State_ += seed;
  Next();
}

uint32_t TPcg32::Next() {
  const uint64_t old = State_;
  State_ = old * 6364136223846793005ULL + Increment_;
  const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int TPcg32::Random(int n) {
  if (n <= 0) return 0;
  // Reject the low values that would make some results more likely than others.
  const auto bound = static_cast<uint32_t>(n);
  // Equals 2^32 mod bound: for n = 6 it is 4, so 0 to 3 are redrawn.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = Next();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

}  // namespace zenval
