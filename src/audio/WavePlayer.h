#pragma once

// The wave player on the audio engine: looping wave music and the sound slots, each a
// TWaveBuffer mixed by the engine and stepped by its 50 ms timer. Files are read and decoded
// outside the engine's lock and swapped in under it.

#include <array>
#include <memory>
#include <string>

#include "audio/AudioCadenza.h"
#include "audio/AudioEngine.h"
#include "audio/WaveBuffer.h"

namespace zenval {

// Reads and decodes a wave file; throws EInvalidWave or std::runtime_error.
std::shared_ptr<const TPcm> LoadWaveFile(const std::string& path);

class TWavePlayer final : public IWavePlayer, private IAudioStream {
 public:
  explicit TWavePlayer(TAudioEngine& engine);
  ~TWavePlayer() override;
  TWavePlayer(const TWavePlayer&) = delete;
  TWavePlayer& operator=(const TWavePlayer&) = delete;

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

  std::string SlotPath(int slot) override;
  bool IsSlotPlaying(int slot) override;
  void LoadSlot(int slot, const std::string& path) override;
  void PlaySlot(int slot, int volume, int tempo, int balance) override;
  void StopSlots() override;

 private:
  void TimerStep(uint64_t nowMs) override;
  void Mix(const TMixBuses& out, int frames) override;
  TWaveBuffer& Slot(int slot);

  TAudioEngine& Engine_;
  TWaveBuffer Music_;
  int MusicVolume_ = 100;
  int MusicTempo_ = 100;
  int MusicBalance_ = 50;
  std::array<TWaveBuffer, kSoundSlots> Slots_;
};

}  // namespace zenval
