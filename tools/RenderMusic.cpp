#include "tools/RenderMusic.h"

#include <cstdio>
#include <stdexcept>

#include "audio/Cadenza.h"
#include "audio/EngineAudioPlayers.h"
#include "common/Numerics.h"
#include "files/Settings.h"
#include "platform/FluidMidiOut.h"
#include "platform/HeadlessPlatform.h"

namespace zenval {

void RenderMusic(const TRenderMusicOptions& options) {
  // The headless platform's virtual clock renders 48 frames per millisecond it advances.
  THeadlessPlatform platform;
  TAudioSetup setup;
  setup.SoundFont = ChooseSoundFont(options.SoundFont,
                                    LoadSettings().ReadString(kSettingsSection, "SoundFont", ""));
  setup.AudioOut = std::make_unique<TWavWriter>(options.Output);
  AudioInitialize(std::make_unique<TEngineAudioPlayers>(platform, std::move(setup)));
  AudioOpenMidi();
  AudioOpenWave();
  const bool playing = AudioPlayMusic(options.Input);
  const std::string failure = AudioMusicFailure();
  if (playing) {
    AudioSetMusicVolume(Clamp(options.Volume, 0, 100));
    AudioSetMusicTempo(Clamp(options.Tempo, 1, 10000));
    AudioSetMusicBalance(Clamp(options.Balance, 0, 100));
    platform.AdvanceClock(static_cast<uint64_t>(Clamp(options.Seconds, 1, 3600)) * 1000);
  }
  // Finalizing writes the WAV's sizes; a file that could not play leaves no output behind.
  AudioFinalize();
  if (!playing) {
    std::remove(options.Output.c_str());
    throw std::runtime_error("\"" + options.Input + "\" cannot be played: " + failure);
  }
}

}  // namespace zenval
