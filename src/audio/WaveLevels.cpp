/*
 * Arithmetic without state: volume, fade level and balance become hundredths of a decibel, which
 * GainOf turns into linear factors for the mixer, while TempoFrequency turns tempo into a playback
 * rate.
 */
#include "audio/WaveLevels.h"

#include <algorithm>
#include <cmath>

namespace zenval {
namespace {

float Attenuation(int hundredths) {
  return std::pow(10.0f, static_cast<float>(hundredths) / 2000.0f);
}

}  // namespace

int VolumeHundredths(int volume, int level) {
  const int product = std::clamp(volume, 0, 100) * std::clamp(level, 0, 100);
  if (product == 0) return kSilentHundredths;
  // The division drops fractions before scaling: volume 50 at level 50 gives 2500, then 25, then
  // 875 - 3500 = -2625.
  return product / 100 * 35 - 3500;
}

int PanHundredths(int balance) {
  return std::clamp(balance, 0, 100) * 60 - 3000;
}

int TempoFrequency(int tempo, int rate) {
  const long long frequency = static_cast<long long>(std::clamp(tempo, 1, 10000)) * rate / 100;
  return static_cast<int>(std::clamp(frequency, 100LL, 100000LL));
}

TStereoGain GainOf(int volumeHundredths, int panHundredths) {
  if (volumeHundredths <= kSilentHundredths) return {};
  const float gain = Attenuation(volumeHundredths);
  // A pan of 3000 takes 30 dB off the left, about 0.032 of the gain, and leaves the right as it
  // is.
  return {gain * Attenuation(std::min(0, -panHundredths)),
          gain * Attenuation(std::min(0, panHundredths))};
}

}  // namespace zenval
