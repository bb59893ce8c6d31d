#pragma once

// The MIDI player of the music channel: the sequencer ticked by the audio engine, sending to
// FluidSynth (rendered into the engine's mix), to the MIDI log, or to both. Files are read
// outside the engine's lock and swapped in under it.

#include <memory>
#include <optional>
#include <ostream>

#include "audio/AudioCadenza.h"
#include "audio/AudioEngine.h"
#include "audio/MidiPlay.h"
#include "audio/RecordingMidiOut.h"
#include "platform/FluidMidiOut.h"

namespace zenval {

class TMidiMusic final : public IMusicPlayer, private IAudioStream {
 public:
  // At least one of synth and log must be given.
  TMidiMusic(TAudioEngine& engine, std::unique_ptr<TFluidMidiOut> synth, std::ostream* log);
  ~TMidiMusic() override;
  TMidiMusic(const TMidiMusic&) = delete;
  TMidiMusic& operator=(const TMidiMusic&) = delete;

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
  void Tick(uint64_t nowMs) override;
  void Mix(const TMixBuses& out, int frames) override;
  IMidiOut& Output();

  TAudioEngine& Engine_;
  std::unique_ptr<TFluidMidiOut> Synth_;
  std::optional<TRecordingMidiOut> Log_;
  TMidiPlayer Sequencer_;
};

}  // namespace zenval
