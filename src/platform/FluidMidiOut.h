#pragma once

// The MIDI output played by FluidSynth with a General-MIDI SoundFont, rendered into the audio
// engine's mix.

#include <memory>
#include <string>
#include <vector>

#include "platform/MidiOut.h"

namespace zenval {

class TFluidMidiOut final : public IMidiOut {
 public:
  // Throws EMidiError, saying which, when soundFontPath is empty, names no file or names one
  // that FluidSynth cannot load.
  explicit TFluidMidiOut(const std::string& soundFontPath);
  ~TFluidMidiOut() override;
  TFluidMidiOut(const TFluidMidiOut&) = delete;
  TFluidMidiOut& operator=(const TFluidMidiOut&) = delete;

  void Short(uint32_t message) override;
  void SysEx(std::span<const uint8_t> bytes) override;
  // Synthesizes the next frames at 48 kHz and adds them into lr (interleaved stereo).
  void Render(float* lr, int frames);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Debian's General-MIDI SoundFonts, in the order they are preferred.
const std::vector<std::string>& DefaultSoundFonts();

// The SoundFont to play MIDI with: the first non-empty of the option, the environment's
// ZENVAL_SOUNDFONT and the settings value, else the first of installed that exists; empty
// when there is none.
std::string ChooseSoundFont(const std::string& option, const std::string& setting,
                            const std::string& environment,
                            const std::vector<std::string>& installed);
// The same with ZENVAL_SOUNDFONT read from the environment and the default SoundFonts.
std::string ChooseSoundFont(const std::string& option, const std::string& setting);

}  // namespace zenval
