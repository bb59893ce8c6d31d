#include "platform/FluidMidiOut.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace zenval {

namespace {

constexpr double kSampleRate = 48000.0;
// Leaves headroom for many voices while keeping music level with the sound effects.
constexpr double kGain = 0.5;

// FluidSynth would print its warnings (a preset missing from the SoundFont, …) on standard
// error; the player has no log.
void SilenceFluidLog() {
  // FluidSynth's log functions are global to the library, so setting them once serves every
  // instance.
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

// A FluidSynth built with OpenMP loads a SoundFont's samples on a thread per core, which spin
// on every core for several times the time the load takes on one. The load runs on this
// thread, whose OpenMP team is set to one; the call is found at run time, since only such a
// build brings the OpenMP runtime along.
void LoadWithOneThread() {
  using TSetThreads = void (*)(int);
  if (const auto setThreads =
          reinterpret_cast<TSetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
    setThreads(1);
}

}  // namespace

struct TFluidMidiOut::TImpl {
  fluid_settings_t* Settings = nullptr;
  fluid_synth_t* Synth = nullptr;
  std::vector<float> Buffer;

  // The synthesizer uses the settings, so it has to go first. The null tests matter when the
  // constructor throws halfway, since impl_ is already built and is destroyed then.
  ~TImpl() {
    if (Synth) delete_fluid_synth(Synth);
    if (Settings) delete_fluid_settings(Settings);
  }
};

TFluidMidiOut::TFluidMidiOut(const std::string& soundFontPath) : impl_(std::make_unique<TImpl>()) {
  if (soundFontPath.empty()) throw EMidiError("no General-MIDI SoundFont is installed");
  SilenceFluidLog();
  std::error_code error;
  if (!std::filesystem::is_regular_file(soundFontPath, error))
    throw EMidiError("the SoundFont \"" + soundFontPath + "\" does not exist");
  // Checked first: the loaders FluidSynth tries on other files write their own complaints.
  if (!fluid_is_soundfont(soundFontPath.c_str()))
    throw EMidiError("\"" + soundFontPath + "\" is not a SoundFont");
  impl_->Settings = new_fluid_settings();
  if (!impl_->Settings) throw EMidiError("new_fluid_settings failed");
  fluid_settings_setnum(impl_->Settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(impl_->Settings, "synth.gain", kGain);
  // One thread renders, under the audio engine's lock: the same bytes on every run.
  fluid_settings_setint(impl_->Settings, "synth.cpu-cores", 1);
  fluid_settings_setint(impl_->Settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(impl_->Settings, "synth.lock-memory", 0);
  impl_->Synth = new_fluid_synth(impl_->Settings);
  if (!impl_->Synth) throw EMidiError("new_fluid_synth failed");
  LoadWithOneThread();
  if (fluid_synth_sfload(impl_->Synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
    throw EMidiError("cannot load the SoundFont \"" + soundFontPath + "\"");
  }
}

// Defined here because unique_ptr needs the complete TImpl to delete it.
TFluidMidiOut::~TFluidMidiOut() = default;

// The status is in the lowest byte and the data bytes follow above it: 0x00643C90 is a note-on for
// channel 0, key 60, velocity 100.
void TFluidMidiOut::Short(uint32_t message) {
  fluid_synth_t* synth = impl_->Synth;
  const int channel = message & 0x0F;
  const int data1 = (message >> 8) & 0x7F;
  const int data2 = (message >> 16) & 0x7F;
  switch (message & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth, channel, data1);
      break;
    case 0x90:
      // MIDI treats a note-on with velocity 0 as a note-off.
      if (data2 == 0)
        fluid_synth_noteoff(synth, channel, data1);
      else
        fluid_synth_noteon(synth, channel, data1, data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth, channel, data1, data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth, channel, data1, data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth, channel, data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth, channel, data1);
      break;
    case 0xE0:
      // The two 7-bit halves form a 14-bit value, low half first: 0 and 64 give 8192, the centre
      // position.
      fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7);
      break;
    default:
      break;
  }
}

// FluidSynth takes the message without its F0 and F7 framing.
void TFluidMidiOut::SysEx(std::span<const uint8_t> bytes) {
  // A message that does not start with F0 is ignored; the closing F7 may be absent.
  if (bytes.empty() || bytes.front() != 0xF0) return;
  bytes = bytes.subspan(1);
  if (!bytes.empty() && bytes.back() == 0xF7) bytes = bytes.first(bytes.size() - 1);
  fluid_synth_sysex(impl_->Synth, reinterpret_cast<const char*>(bytes.data()),
                    static_cast<int>(bytes.size()), nullptr, nullptr, nullptr, 0);
}

void TFluidMidiOut::Render(float* lr, int frames) {
  std::vector<float>& buffer = impl_->Buffer;
  buffer.resize(static_cast<size_t>(frames) * 2);
  // Both channels go to the same buffer, left from offset 0 and right from offset 1 with a stride
  // of 2, which interleaves them. FluidSynth overwrites its target, so the scratch buffer is what
  // lets the loop below add to the sound already in lr.
  fluid_synth_write_float(impl_->Synth, frames, buffer.data(), 0, 2, buffer.data(), 1, 2);
  for (size_t i = 0; i < buffer.size(); ++i) lr[i] += buffer[i];
}

const std::vector<std::string>& DefaultSoundFonts() {
  static const std::vector<std::string> paths = {"/usr/share/sounds/sf2/default-GM.sf2",
                                                 "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                 "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  return paths;
}

std::string ChooseSoundFont(const std::string& option, const std::string& setting,
                            const std::string& environment,
                            const std::vector<std::string>& installed) {
  for (const std::string* named : {&option, &environment, &setting}) {
    // A named path is returned without checking that it exists, so a wrong one does not fall
    // through to the installed fonts.
    if (!named->empty()) return *named;
  }
  for (const std::string& path : installed) {
    std::error_code error;
    // With the error code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

std::string ChooseSoundFont(const std::string& option, const std::string& setting) {
  const char* environment = std::getenv("ZENVAL_SOUNDFONT");
  // getenv gives null for an unset variable, from which a std::string must not be built.
  return ChooseSoundFont(option, setting, environment ? environment : "", DefaultSoundFonts());
}

}  // namespace zenval
