#include "audio/EngineAudioPlayers.h"

#include <stdexcept>

#include "audio/MidiMusic.h"
#include "platform/FluidMidiOut.h"

namespace zenval {

TEngineAudioPlayers::TEngineAudioPlayers(IPlatform& platform, TAudioSetup setup)
    : MidiLog_(std::move(setup.MidiLog)),
      SoundFont_(std::move(setup.SoundFont)),
      Engine_(platform.TicksMs(), std::move(setup.AudioOut)) {
  Engine_.OpenDevice(platform);
}

std::unique_ptr<IMusicPlayer> TEngineAudioPlayers::CreateMidi() {
  if (!Engine_.HasDevice()) throw EMidiError("no audio device");
  std::unique_ptr<TFluidMidiOut> synth;
  try {
    synth = std::make_unique<TFluidMidiOut>(SoundFont_);
  } catch (const EMidiError&) {
    // The log alone is an output: the sequence can still be followed without a SoundFont.
    if (!MidiLog_) throw;
  }
  return std::make_unique<TMidiMusic>(Engine_, std::move(synth), MidiLog_.get());
}

std::unique_ptr<IWavePlayer> TEngineAudioPlayers::CreateWave() {
  throw std::runtime_error("this build has no wave player");
}

std::unique_ptr<IMusicPlayer> TEngineAudioPlayers::CreateMp3() {
  throw std::runtime_error("this build has no MP3 player");
}

}  // namespace zenval
