#pragma once

// One loaded sound with four voices (the copies) on the mixer: up to four plays of it overlap
// and a fifth restarts the oldest. Levels follow the sound buffers of the original platform,
// stepped when Update runs; pitch follows tempo by resampling to the engine's rate.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/FadeLevel.h"
#include "audio/WaveFile.h"
#include "audio/WaveLevels.h"

namespace zenval {

class TWaveBuffer {
 public:
  static constexpr int kCopies = 4;
  static constexpr int kAllCopies = -1;

  // Replaces the sound; the copies stop and their settings go back to the defaults.
  void Load(std::shared_ptr<const TPcm> pcm, std::string path);
  void Release();
  // The loaded file's path; empty when none.
  const std::string& Path() const { return Path_; }

  void Play(int volume, int tempo, bool loop, int balance);
  void StopAll();
  void FadeIn(int ms, uint64_t nowMs);
  void FadeOut(int ms, uint64_t nowMs);
  void SetBalance(int copy, int value);
  void SetVolume(int copy, int value);
  void SetTempo(int copy, int value);
  bool IsPlaying() const;
  // A looping copy has come back to its start.
  bool HasLooped() const;
  // Of the first playing copy, in seconds.
  double Position() const;
  // Steps the fades to nowMs.
  void Update(uint64_t nowMs);
  void Mix(float* lr, int frames);

 private:
  struct TCopy {
    bool Playing = false;
    bool Loop = false;
    bool Looped = false;
    double Position = 0;  // in frames of the sound
    int Balance = 50;
    int Volume = 100;
    int Tempo = 100;
    TFadeLevel Fade;
    TStereoGain Gain = GainOf(0, 0);
  };

  template <class F>
  void ForCopies(int copy, F change);
  void ApplyLevel(TCopy& copy) const;
  void MixCopy(TCopy& copy, float* lr, int frames) const;

  std::shared_ptr<const TPcm> Pcm_;
  std::string Path_;
  std::array<TCopy, kCopies> Copies_{};
  int NextCopy_ = 0;
};

}  // namespace zenval
