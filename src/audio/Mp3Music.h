#pragma once

// The MP3 player of the music channel: a decoded stream mixed by the audio engine, resampled
// by rate and tempo, looping forever; levels and fades as for waves, stepped every 50 ms. The
// file is read outside the engine's lock and decoded from memory while mixing.

#include <functional>
#include <memory>
#include <vector>

#include "audio/AudioCadenza.h"
#include "audio/AudioEngine.h"
#include "audio/FadeLevel.h"
#include "audio/WaveLevels.h"
#include "platform/Mp3Stream.h"

namespace zenval {

using TPcmStreamOpener = std::function<std::unique_ptr<IPcmStream>(std::vector<uint8_t>)>;

class TMp3Music final : public IMusicPlayer, private IAudioStream {
 public:
  TMp3Music(TAudioEngine& engine, TPcmStreamOpener open = OpenMp3Stream);
  ~TMp3Music() override;
  TMp3Music(const TMp3Music&) = delete;
  TMp3Music& operator=(const TMp3Music&) = delete;

  void Play(const std::string& path) override;
  void Stop() override;
  void FadeIn(int ms) override;
  void FadeOut(int ms) override;
  void SetVolume(int percent) override;
  void SetTempo(int percent) override;
  void SetBalance(int balance) override;
  bool IsPlaying() override;
  bool HasLooped() override;
  int64_t Position() override;

 private:
  void TimerStep(uint64_t nowMs) override;
  void Mix(const TMixBuses& out, int frames) override;
  void ApplyLevel();
  // Moves to the next frame of the stream, rewinding at its end; false when it has none.
  bool Advance();

  TAudioEngine& Engine_;
  TPcmStreamOpener Open_;
  std::unique_ptr<IPcmStream> Stream_;
  bool Looped_ = false;
  int Volume_ = 100;
  int Tempo_ = 100;
  int Balance_ = 50;
  TFadeLevel Fade_;
  TStereoGain Gain_ = GainOf(0, 0);
  std::vector<float> Decoded_;  // stereo frames read ahead
  size_t DecodedFrames_ = 0;
  size_t Next_ = 0;  // the next unused frame of Decoded_
  float Previous_[2] = {};
  float Current_[2] = {};
  double Phase_ = 0;     // between Previous_ and Current_
  uint64_t Frames_ = 0;  // consumed since the start or the last loop
};

}  // namespace zenval
