#pragma once

// The one audio engine: one lock, one 48 kHz stereo float sample clock. Everything audible
// is rendered here in slices of 1 ms (48 frames), pulled by the audio device (or, headless,
// by the virtual clock) and optionally captured into a WAV file.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/WavWriter.h"
#include "platform/Platform.h"

namespace zenval {

constexpr int kSliceFrames = kAudioRate / 1000;
// The period of the wave and MP3 players' fades and loops.
constexpr uint64_t kTimerStepMs = 50;

// Where a stream mixes its slice: music and sound effects are added up apart, so that each gets
// the player's own volume on top of the game's.
struct TMixBuses {
  float* Music;
  float* Sound;
};

// A part of the engine's output. The engine calls it under its lock, once per slice, in three
// phases over all streams: Tick, then (every 50 ms) TimerStep, then Mix.
class IAudioStream {
 public:
  virtual ~IAudioStream() = default;
  // The start of the slice at nowMs: the MIDI sequencer sends what is due.
  virtual void Tick(uint64_t /*nowMs*/) {}
  // Fades and loops of the wave and MP3 players.
  virtual void TimerStep(uint64_t /*nowMs*/) {}
  // Adds the slice's frames (interleaved stereo) into its bus.
  virtual void Mix(const TMixBuses& /*out*/, int /*frames*/) {}
};

class TAudioEngine final : public IAudioSource {
 public:
  // The clock starts at startMs; capture, when given, receives every rendered slice.
  explicit TAudioEngine(uint64_t startMs = 0, std::unique_ptr<TWavWriter> capture = nullptr);
  ~TAudioEngine() override;
  TAudioEngine(const TAudioEngine&) = delete;
  TAudioEngine& operator=(const TAudioEngine&) = delete;

  // Plays the engine on the platform's audio device; false when there is none, and then only
  // direct calls of Render advance the engine.
  bool OpenDevice(IPlatform& platform);
  bool HasDevice() const { return Device_ != nullptr; }

  // Everything below but Render is called with this lock held.
  [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(Mutex_); }
  // The millisecond of the slice being rendered, or of the next one between slices.
  uint64_t NowMs() const { return NowMs_; }
  void AddStream(IAudioStream& stream);
  // The player's volumes, 0…100 each, scaling the music and the sound bus.
  void SetVolumes(int music, int sound);
  void RemoveStream(IAudioStream& stream);

  // Takes the lock and renders the next frames; slices run on across calls of any size.
  void Render(float* lr, int frames) noexcept override;

 private:
  void RenderSlice();

  std::mutex Mutex_;
  uint64_t NowMs_;
  std::unique_ptr<TWavWriter> Capture_;
  std::vector<IAudioStream*> Streams_;
  float Slice_[kSliceFrames * 2] = {};
  float SoundSlice_[kSliceFrames * 2] = {};
  float MusicGain_ = 1.0f;
  float SoundGain_ = 1.0f;
  int SliceUsed_ = kSliceFrames;  // frames of Slice_ already handed out
  std::unique_ptr<IAudioDevice> Device_;
};

}  // namespace zenval
