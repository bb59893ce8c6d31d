#pragma once

// The audio dispatcher: one music channel on whichever player the file needs (MIDI, wave,
// MP3), and sixteen sound-effect slots on the wave player, some pinned as resident. Every
// error of the players becomes a false result (or position 0): no audio error reaches the
// game.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zenval {

constexpr int kSoundSlots = 16;

// A player of the music channel. Errors are thrown; the dispatcher catches them.
class IMusicPlayer {
 public:
  virtual ~IMusicPlayer() = default;
  // Loads the file and plays it from the start, looping.
  virtual void Play(const std::string& path) = 0;
  virtual void Stop() = 0;
  virtual void FadeIn(int ms) = 0;
  virtual void FadeOut(int ms) = 0;
  // Each player clamps: volume 0…100, tempo 1…10000 (percent), balance 0…100.
  virtual void SetVolume(int percent) = 0;
  virtual void SetTempo(int percent) = 0;
  virtual void SetBalance(int balance) = 0;
  virtual bool IsPlaying() = 0;
  virtual bool HasLooped() = 0;
  // MIDI ticks, or whole seconds.
  virtual int64_t Position() = 0;
};

// The wave player: wave music (the IMusicPlayer part) and the sound slots.
class IWavePlayer : public IMusicPlayer {
 public:
  // The full path of the file loaded in the slot; empty when none is.
  virtual std::string SlotPath(int slot) = 0;
  virtual bool IsSlotPlaying(int slot) = 0;
  // Replaces the slot's sound.
  virtual void LoadSlot(int slot, const std::string& path) = 0;
  // Plays the slot's sound once on its next copy.
  virtual void PlaySlot(int slot, int volume, int tempo, int balance) = 0;
  virtual void StopSlots() = 0;
};

// Makes the players; each throws when its player cannot be made (no device, no SoundFont).
class IAudioPlayers {
 public:
  virtual ~IAudioPlayers() = default;
  virtual std::unique_ptr<IMusicPlayer> CreateMidi() = 0;
  virtual std::unique_ptr<IWavePlayer> CreateWave() = 0;
  virtual std::unique_ptr<IMusicPlayer> CreateMp3() = 0;
};

class TAudioCadenza {
 public:
  // Creates the MP3 player at once (absent when that fails).
  explicit TAudioCadenza(std::unique_ptr<IAudioPlayers> players);
  // Destroys the MP3 player, the sequencer, the wave player, then what made them.
  ~TAudioCadenza();
  TAudioCadenza(const TAudioCadenza&) = delete;
  TAudioCadenza& operator=(const TAudioCadenza&) = delete;

  bool OpenMidi();
  bool OpenWave();
  bool CloseWave();

  bool PlayMusic(const std::string& file);
  // Why the last PlayMusic did not play, for tools that report it: "no such file", why the
  // file's player could not be opened ("no General-MIDI SoundFont is installed"), the
  // player's message ("Invalid wave file") …; empty after one that played.
  const std::string& MusicFailure() const { return MusicFailure_; }
  bool StopMusic();
  bool FadeInMusic(int ms);
  bool FadeOutMusic(int ms);
  bool SetMusicVolume(int percent);
  bool SetMusicTempo(int percent);
  bool SetMusicBalance(int balance);
  bool IsMusicPlaying();
  bool HasMusicLooped();
  int32_t MusicPosition();

  bool PlaySound(const std::string& file, int volume, int tempo, int balance);
  bool StopSounds();
  bool LoadSound(const std::string& file);
  bool ReleaseSound(const std::string& file);

 private:
  // Calls control on each music player there is, MP3, wave, MIDI; false when one failed.
  template <typename TControl>
  bool ForEachMusicPlayer(TControl control);
  int AllocateSoundSlot();
  void LoadSoundSlot(int slot, const std::string& path);
  std::optional<int> FindSoundSlot(const std::string& path, bool pinnedOnly);
  std::string NoPlayerFailure(const std::string& signature, bool mp3Name) const;

  std::unique_ptr<IAudioPlayers> Players_;
  std::unique_ptr<IWavePlayer> WaveDevice;
  std::unique_ptr<IMusicPlayer> Sequencer;
  std::unique_ptr<IMusicPlayer> Mp3Device;
  std::array<bool, kSoundSlots> Pinned{};
  int NextSlot = 0;
  // Why each player could not be made, and why the last music did not play.
  std::string MidiFailure_, WaveFailure_, Mp3Failure_;
  std::string MusicFailure_;
};

}  // namespace zenval
