#pragma once

// The wave and MP3 players' level laws, in hundredths of a decibel as the sound buffers of
// the original platform took them, and their gains on our mixer.

namespace zenval {

constexpr int kSilentHundredths = -10000;

// volume 0…100 at fade level 0…100: 0 at full, -3465 at 1 %, silent when either is 0.
int VolumeHundredths(int volume, int level);
// balance 0…100: -3000 (left) … +3000 (right).
int PanHundredths(int balance);
// The frequency of a sound of rate Hz at tempo percent, kept to 100…100 000 Hz.
int TempoFrequency(int tempo, int rate);

struct TStereoGain {
  float Left = 0;
  float Right = 0;
};

// A pan lowers the far side only; silence is exactly 0.
TStereoGain GainOf(int volumeHundredths, int panHundredths);

}  // namespace zenval
