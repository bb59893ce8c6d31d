#pragma once

// The command line: our own --options, then the runtime's positional arguments, which
// keep their positions because the editor passes them.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TextEncoding.h"

namespace zenval {

class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TCommandLine {
  std::string GameDir;         // empty: the current folder
  std::string RuntimePackage;  // empty: from ZENVAL_RTP or the settings
  bool Window = false;
  bool Headless = false;
  std::string ScriptPath;
  std::optional<uint64_t> Seed;
  std::optional<uint64_t> MaxFrames;
  // The time that saves record, as days since 1899-12-30; empty: the local time now.
  std::optional<double> FixedTime;
  std::string AudioOut;                   // a WAV file that receives what was rendered
  std::string SoundFont;                  // the SoundFont for MIDI
  std::string MidiLog;                    // a text file listing every MIDI message sent
  std::string TraceScript;                // a text file listing every script line executed
  std::optional<TTextEncoding> Encoding;  // empty: from the settings, the game or its texts
  std::optional<int> Scale;               // the window's starting scale
  bool FullScreen = false;                // start in full screen, whatever Window says
  std::optional<int> MusicVolume;         // 0…100, after the game's own volumes
  std::optional<int> SoundVolume;
  bool Help = false;
  bool Version = false;
  std::vector<std::string> Positional;  // arguments 1… of the runtime

  // Argument N (1-based) of the runtime; a missing one is the empty string.
  std::string Argument(size_t n) const;
};

// Throws EUsageError for an unknown option or a bad value. A positional argument that names an
// existing folder, other than the runtime's own words and numbers, is taken out of the
// positional ones as the game folder.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsageLine;
std::string HelpText();

}  // namespace zenval
