#pragma once

#include <cstdint>

namespace zenval {

// The random numbers of the game rules, behind an interface so that tests can script the
// draws.
class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform over 0 … n − 1; 0 when n ≤ 0.
  virtual int Random(int n) = 0;
};

// PCG32 (XSH RR output of a 64-bit linear congruential state).
class TPcg32 : public IRandom {
 public:
  explicit TPcg32(uint64_t seed, uint64_t stream = 54);
  uint32_t Next();
  int Random(int n) override;

 private:
  uint64_t State_ = 0;
  uint64_t Increment_ = 0;
};

}  // namespace zenval
