/*
 * Stands in for the audio players and logs the requests as short strings in a vector owned by the
 * caller. RecordAudioInstead installs the factory, which passes the same vector on to each wave
 * player it creates, so their entries share one sequence. The vector must outlive the players, as
 * they hold it by reference.
 */
#pragma once

// Audio players that record what the dispatcher asks of them instead of playing.

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioCadenza.h"
#include "audio/Cadenza.h"

namespace zenval {

// A wave player that records what the dispatcher asks of it.
class TRecordingWave : public IWavePlayer {
 public:
  explicit TRecordingWave(std::vector<std::string>& calls) : Calls(calls) {}
  void Play(const std::string& path) override { Calls.push_back("play " + path); }
  void Stop() override { Calls.push_back("stop"); }
  void FadeIn(int ms) override { Calls.push_back("fadein " + std::to_string(ms)); }
  void FadeOut(int ms) override { Calls.push_back("fadeout " + std::to_string(ms)); }
  void SetVolume(int percent) override { Calls.push_back("volume " + std::to_string(percent)); }
  void SetTempo(int percent) override { Calls.push_back("tempo " + std::to_string(percent)); }
  void SetBalance(int balance) override { Calls.push_back("balance " + std::to_string(balance)); }
  // The state queries give fixed answers, so music reads as stopped even right after Play.
  bool IsPlaying() override { return false; }
  bool HasLooped() override { return false; }
  int64_t Position() override { return 0; }
  std::string SlotPath(int slot) override { return Slots[slot]; }
  bool IsSlotPlaying(int) override { return false; }
  // Loading goes into LoadedSlots and not into Calls; the path is kept for PlaySlot to name.
  void LoadSlot(int slot, const std::string& path) override {
    Slots[slot] = path;
    LoadedSlots.push_back(slot);
  }
  // Logs the path last loaded into the slot, such as "sound /game/Sound/cursor.wav", and drops the
  // three other numbers.
  void PlaySlot(int slot, int, int, int) override { Calls.push_back("sound " + Slots[slot]); }
  void StopSlots() override {}

  std::vector<std::string>& Calls;
  std::array<std::string, kSoundSlots> Slots;
  std::vector<int> LoadedSlots;
};

class TRecordingPlayers : public IAudioPlayers {
 public:
  explicit TRecordingPlayers(std::vector<std::string>& calls) : Calls(calls) {}
  // Asking for MIDI or MP3 music throws, so only wave playback can be recorded.
  std::unique_ptr<IMusicPlayer> CreateMidi() override { throw std::runtime_error("no MIDI"); }
  std::unique_ptr<IWavePlayer> CreateWave() override {
    auto player = std::make_unique<TRecordingWave>(Calls);
    // The caller owns the player; Wave merely points at the latest one and dangles once that is
    // destroyed.
    Wave = player.get();
    return player;
  }
  std::unique_ptr<IMusicPlayer> CreateMp3() override { throw std::runtime_error("no MP3"); }
  std::vector<std::string>& Calls;
  TRecordingWave* Wave = nullptr;
};

// In place of the audio a form opened, the recording of every call into calls.
inline void RecordAudioInstead(std::vector<std::string>& calls) {
  // The open audio is shut down before the recording factory is installed, and the wave player is
  // opened last so that it comes from that factory.
  AudioFinalize();
  AudioInitialize(std::make_unique<TRecordingPlayers>(calls));
  AudioOpenWave();
}

}  // namespace zenval
