#include "world/LGD_Encounter.h"

#include <array>

namespace zenval {

TEncounterFactor EncounterFactor(int64_t progress, int32_t steps) {
  struct TBand {
    int64_t Below;  // in multiples of S
    TEncounterFactor Factor;
  };
  static constexpr std::array<TBand, 7> kBands = {{
      {20, {1, 16}},
      {40, {1, 8}},
      {60, {1, 4}},
      {100, {1, 2}},
      {140, {2, 1}},
      {160, {4, 1}},
      {180, {8, 1}},
  }};
  for (const TBand& band : kBands)
    if (progress < band.Below * steps) return band.Factor;
  return {16, 1};
}

bool EncounterComes(int32_t rate, int64_t progress, int32_t steps, int32_t draw) {
  if (steps <= 0 || rate <= 0) return false;
  const TEncounterFactor factor = EncounterFactor(progress, steps);
  return int64_t{rate} * factor.Numerator * 65536 >
         int64_t{draw} * 100 * factor.Denominator * steps;
}

}  // namespace zenval
