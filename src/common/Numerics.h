#pragma once

// The game's arithmetic: integer division truncates toward zero (plain C++ / and %),
// "round" sends halves to the even neighbour, "trunc" cuts toward zero. Doubles are
// clamped into range before they become integers, so no conversion is undefined.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zenval {

template <typename T>
constexpr T Clamp(T value, T low, T high) {
  return std::min(std::max(value, low), high);
}

// A double brought into the range of int64_t; NaN becomes 0.
inline double ClampToInt64Range(double value) {
  if (std::isnan(value)) return 0.0;
  constexpr double kLimit = 9.2e18;  // just inside int64_t's range
  return Clamp(value, -kLimit, kLimit);
}

// Round to the nearest integer, halves to even (the default rounding mode).
inline int64_t RoundHalfEven(double value) {
  return static_cast<int64_t>(std::nearbyint(ClampToInt64Range(value)));
}

// Toward zero.
inline int64_t Trunc(double value) {
  return static_cast<int64_t>(std::trunc(ClampToInt64Range(value)));
}

// The remainder of value / divisor brought into 0 … divisor − 1 (divisor > 0): the place on a
// cycle or a looping axis, whichever side of zero value lies.
template <typename T>
constexpr T FloorMod(T value, T divisor) {
  const T rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

// An int64_t narrowed to int, saturating at int's limits.
inline int SaturateToInt(int64_t value) {
  return static_cast<int>(
      Clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace zenval
