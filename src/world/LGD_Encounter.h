#pragma once

// The chance of a random battle after a step: it grows with the encounter progress, the terrain
// rates added up since the last battle, in bands of the map's encounter steps S.

#include <cstdint>

namespace zenval {

// The factor of one band, a fraction.
struct TEncounterFactor {
  int64_t Numerator = 1;
  int64_t Denominator = 1;
  bool operator==(const TEncounterFactor&) const = default;
};

// 1/16 below 20 S, 1/8 below 40 S, 1/4 below 60 S, 1/2 below 100 S, 2 below 140 S, 4 below
// 160 S, 8 below 180 S, else 16 (there is no band of 1).
TEncounterFactor EncounterFactor(int64_t progress, int32_t steps);

// Whether a battle comes, for draw uniform in 0 … 65535: rate / 100 × factor / S × 65536 >
// draw, in integers. Never for steps or a rate of 0 or below.
bool EncounterComes(int32_t rate, int64_t progress, int32_t steps, int32_t draw);

}  // namespace zenval
