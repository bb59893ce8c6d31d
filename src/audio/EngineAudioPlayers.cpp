#include "audio/EngineAudioPlayers.h"

#include <stdexcept>

#include "audio/MidiMusic.h"
#include "audio/Mp3Music.h"
#include "audio/WavePlayer.h"
#include "platform/FluidMidiOut.h"

namespace zenval {

TEngineAudioPlayers::TEngineAudioPlayers(IPlatform& platform, TAudioSetup setup)
    : MidiLog_(std::move(setup.MidiLog)),
      SoundFont_(std::move(setup.SoundFont)),
      OnSilence_(std::move(setup.OnSilence)),
      Engine_(platform.TicksMs(), std::move(setup.AudioOut)) {
  {
    const auto lock = Engine_.Lock();
    Engine_.SetVolumes(setup.MusicVolume, setup.SoundVolume);
  }
  if (!Engine_.OpenDevice(platform) && OnSilence_)
    OnSilence_("no audio device could be opened; the game plays without sound");
}

std::unique_ptr<IMusicPlayer> TEngineAudioPlayers::CreateMidi() {
  if (!Engine_.HasDevice()) throw EMidiError("no audio device");
  std::unique_ptr<TFluidMidiOut> synth;
  try {
    synth = std::make_unique<TFluidMidiOut>(SoundFont_);
  } catch (const EMidiError& error) {
    if (OnSilence_) OnSilence_(std::string(error.what()) + "; MIDI music is silent");
    // The log alone is an output: the sequence can still be followed without a SoundFont.
    if (!MidiLog_) throw;
  }
  return std::make_unique<TMidiMusic>(Engine_, std::move(synth), MidiLog_.get());
}

std::unique_ptr<IWavePlayer> TEngineAudioPlayers::CreateWave() {
  if (!Engine_.HasDevice()) throw std::runtime_error("no audio device");
  return std::make_unique<TWavePlayer>(Engine_);
}

std::unique_ptr<IMusicPlayer> TEngineAudioPlayers::CreateMp3() {
  if (!Engine_.HasDevice()) throw std::runtime_error("no audio device");
  return std::make_unique<TMp3Music>(Engine_);
}

}  // namespace zenval
