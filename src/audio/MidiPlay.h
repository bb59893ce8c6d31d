#pragma once

// The MIDI sequencer: plays a merged song on a MIDI output from a 1 ms tick, with tempo
// scaling, a volume and a balance over the song's own channel volumes and pans, timed fades,
// and endless looping from the song's loop marker. Not thread-safe: the audio engine calls
// every operation under its lock, and "now" is always the engine's clock.

#include <array>
#include <cstdint>

#include "audio/MidiFile.h"
#include "platform/MidiOut.h"

namespace zenval {

constexpr int kMidiChannels = 16;

class TMidiPlayer {
 public:
  explicit TMidiPlayer(IMidiOut& out) : Out_(out) {}

  // Stops, takes the song, and resets all controllers on every channel.
  void Load(TMidiSong song);
  void Play(uint64_t nowMs);
  // Sustain and all notes off on every channel, when playing.
  void Stop();
  void FadeIn(int ms, uint64_t nowMs);
  void FadeOut(int ms, uint64_t nowMs);
  void SetVolume(int percent, uint64_t nowMs);
  // Percent of the normal speed.
  void SetTempo(int percent);
  // 0 left … 50 centre … 100 right.
  void SetBalance(int balance);
  // The timer's tick, every millisecond.
  void Tick(uint64_t nowMs);

  bool Playing() const { return Playing_; }
  // The song has looped, or has ended when it does not loop.
  bool Looped() const { return Looped_; }
  uint64_t Position() const { return Position_; }

 private:
  bool RunStartUp(uint64_t nowMs);
  void SendEvents();
  void SendChannelEvent(uint32_t message);
  void SendVolumes(uint64_t nowMs);
  void SendPans();
  // The song's tempo, raised to the fastest one a song may have.
  void SetQuarter(uint32_t micros);
  void ScaleTempo();

  IMidiOut& Out_;
  TMidiSong Song_;
  bool Playing_ = false;
  bool Looped_ = false;

  uint32_t QuarterMicros_ = 500000;
  uint64_t ScaledQuarter_ = 500000;
  std::array<int, kMidiChannels> ChannelVolume_{};
  std::array<int, kMidiChannels> ChannelPan_{};
  size_t EventIndex_ = 0;
  uint64_t Position_ = 0;
  uint64_t TickRemainder_ = 0;

  int Balance_ = 50;
  int Volume_ = 100;
  int TempoPercent_ = 100;
  bool FadingIn_ = false;
  bool FadingOut_ = false;
  int FadeMillis_ = 0;
  int FadeLevel_ = 100;
  int FadeStartLevel_ = 0;
  uint64_t FadeStartTime_ = 0;
  uint64_t LastVolumeTime_ = 0;

  bool ResetSent_ = false;
  bool PitchRangeSent_ = false;
  bool VolumesSent_ = false;
  bool PansSent_ = false;
  uint64_t StartTime_ = 0;
};

}  // namespace zenval
