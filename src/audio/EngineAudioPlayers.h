#pragma once

// The players of the dispatcher on the audio engine and the platform's audio device: what
// the main form gives AudioInitialize.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "audio/AudioCadenza.h"
#include "audio/AudioEngine.h"
#include "audio/WavWriter.h"
#include "platform/Platform.h"

namespace zenval {

struct TAudioSetup {
  std::string SoundFont;                  // ChooseSoundFont's answer; empty when none
  std::unique_ptr<TWavWriter> AudioOut;   // --audio-out
  std::unique_ptr<std::ostream> MidiLog;  // --midi-log
  int MusicVolume = 100;                  // the player's volumes, over the game's
  int SoundVolume = 100;
  // Told, once, why the game or its MIDI music will be silent.
  std::function<void(const std::string&)> OnSilence;
};

class TEngineAudioPlayers final : public IAudioPlayers {
 public:
  // Starts the engine's clock at the platform's and opens its audio device; without one
  // the players cannot be made and the game is silent (which OnSilence hears). The platform
  // outlives this.
  TEngineAudioPlayers(IPlatform& platform, TAudioSetup setup);

  // Throws EMidiError without an audio device, or without a SoundFont unless a MIDI log is
  // kept; OnSilence hears why a SoundFont could not be used.
  std::unique_ptr<IMusicPlayer> CreateMidi() override;
  // Throw without an audio device.
  std::unique_ptr<IWavePlayer> CreateWave() override;
  std::unique_ptr<IMusicPlayer> CreateMp3() override;

 private:
  std::unique_ptr<std::ostream> MidiLog_;
  std::string SoundFont_;
  std::function<void(const std::string&)> OnSilence_;
  TAudioEngine Engine_;  // declared last: its device stops before the log closes
};

}  // namespace zenval
