/*
 * Builds each sound in memory from a short table of tones. SynthesizeSound picks the table, Render
 * mixes its tones into floating-point samples, and WaveFile clamps those and packs them behind a
 * RIFF header. Nothing is kept between calls.
 */
#include "tools/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "common/ByteReader.h"

namespace zenval {

namespace {

constexpr int kRate = 22050;

enum class EWave { Sine, Triangle, Square };

// One voice: a pitch gliding from start to end, starting after a delay, fading out over its
// length.
struct TTone {
  double StartHz, EndHz;
  double Delay, Seconds;
  EWave Wave;
  double Level;
};

// The phase is counted in cycles, not radians, and only its fraction matters. The triangle starts
// at its peak: 1 at 0, -1 at 0.5.
double WaveAt(EWave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case EWave::Sine:
      return std::sin(2 * std::numbers::pi * cycle);
    case EWave::Triangle:
      return 4 * std::abs(cycle - 0.5) - 1;
    case EWave::Square:
      return cycle < 0.5 ? 1 : -1;
  }
  return 0;
}

std::vector<float> Render(std::span<const TTone> tones) {
  double seconds = 0;
  for (const TTone& tone : tones) seconds = std::max(seconds, tone.Delay + tone.Seconds);
  // The extra sample leaves room when the sum rounds down. For Decide the last tone starts at 1323
  // and runs 3528 samples, to 4851.
  std::vector<float> samples(static_cast<size_t>(seconds * kRate) + 1);
  for (const TTone& tone : tones) {
    const int first = static_cast<int>(tone.Delay * kRate);
    const int count = static_cast<int>(tone.Seconds * kRate);
    double phase = 0;
    for (int n = 0; n < count; ++n) {
      const double t = static_cast<double>(n) / count;
      // The level rises over the first 88 samples, about 4 ms, since a wave that starts at its
      // peak would click.
      const double attack = std::min(1.0, n / (0.004 * kRate));
      const double envelope = attack * std::pow(1 - t, 2);
      samples[first + n] += static_cast<float>(tone.Level * envelope * WaveAt(tone.Wave, phase));
      // Adding up the phase step by step keeps the wave unbroken while the pitch glides; Cancel
      // passes 751 Hz halfway from 880 to 622.
      phase += (tone.StartHz + (tone.EndHz - tone.StartHz) * t) / kRate;
    }
  }
  return samples;
}

std::vector<uint8_t> WaveFile(const std::vector<float>& samples) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  TByteWriter out;
  out.WriteString("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  out.WriteU32LE(36 + dataBytes);
  out.WriteString("WAVE");
  out.WriteString("fmt ");
  out.WriteU32LE(16);
  out.WriteU16LE(1);  // PCM
  out.WriteU16LE(1);  // mono
  out.WriteU32LE(kRate);
  out.WriteU32LE(kRate * 2);
  out.WriteU16LE(2);
  out.WriteU16LE(16);
  out.WriteString("data");
  out.WriteU32LE(dataBytes);
  for (const float sample : samples) {
    // Voices add up and may pass 1, so the clamp must come before the conversion, or loud peaks
    // would wrap round.
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767);
    out.WriteU16LE(static_cast<uint16_t>(static_cast<int16_t>(value)));
  }
  return out.Take();
}

}  // namespace

std::vector<uint8_t> SynthesizeSound(EDemoSound sound) {
  switch (sound) {
    case EDemoSound::Cursor: {
      const TTone tones[] = {{1568, 1568, 0, 0.05, EWave::Triangle, 0.35},
                             {3136, 3136, 0, 0.03, EWave::Sine, 0.08}};
      return WaveFile(Render(tones));
    }
    case EDemoSound::Decide: {
      const TTone tones[] = {{1047, 1047, 0, 0.10, EWave::Triangle, 0.35},
                             {1568, 1568, 0.06, 0.16, EWave::Triangle, 0.35},
                             {3136, 3136, 0.06, 0.08, EWave::Sine, 0.06}};
      return WaveFile(Render(tones));
    }
    case EDemoSound::Cancel: {
      const TTone tones[] = {{880, 622, 0, 0.13, EWave::Triangle, 0.4}};
      return WaveFile(Render(tones));
    }
    case EDemoSound::Buzzer: {
      // Two square waves 12 Hz apart at the start beat against each other, which makes the buzz
      // rough.
      const TTone tones[] = {{196, 190, 0, 0.24, EWave::Square, 0.12},
                             {208, 201, 0, 0.24, EWave::Square, 0.10}};
      return WaveFile(Render(tones));
    }
  }
  return {};
}

}  // namespace zenval
