#include "shell/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "files/PlayerSettings.h"

#include "world/SaveData.h"

namespace zenval {

const char* const kUsageLine =
    "usage: zenval [OPTIONS] [GAMEDIR] [TestPlay|BattleTest] [HideTitle] [Window] "
    "[TROOP BACKDROP CONDITION TERRAIN]";

namespace {

// from_chars refuses signs, leading blanks and values beyond 64 bits, and the test on ptr refuses
// trailing text such as "10x".
uint64_t ParseCount(const std::string& option, const std::string& text, uint64_t minimum) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end || value < minimum)
    throw EUsageError(option + " needs a whole number of at least " + std::to_string(minimum) +
                      ", not \"" + text + "\"");
  return value;
}

// "YYYY-MM-DD HH:MM:SS", a real date and time of day, as days since 1899-12-30.
double ParseLocalTime(const std::string& option, const std::string& text) {
  std::tm local{};
  int consumed = 0;
  // %n is reached only after all six fields, so consumed == 19 means that they used up the whole
  // text. The blank in the format matches any run of white space, even none, which is why text[10]
  // is tested separately.
  const bool parsed =
      text.size() == 19 &&
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon,
                  &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) == 6 &&
      consumed == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ';
  // By this rule 2024 and 2000 are leap years and 1900 is not.
  const auto leap = [](int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; };
  const int monthDays[] = {31, leap(local.tm_year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30,
                           31};
  // The order of the tests matters: tm_mon must be known to lie in 1 to 12 before it is used as an
  // index into monthDays.
  const bool valid = parsed && local.tm_year >= 1900 && local.tm_mon >= 1 && local.tm_mon <= 12 &&
                     local.tm_mday >= 1 && local.tm_mday <= monthDays[local.tm_mon - 1] &&
                     local.tm_hour <= 23 && local.tm_min <= 59 && local.tm_sec <= 59 &&
                     local.tm_hour >= 0 && local.tm_min >= 0 && local.tm_sec >= 0;
  if (!valid)
    throw EUsageError(option + " needs a local time \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes tm_year 124 and tm_mon
  // 2.
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  return SaveTimeOf(local);
}

// A negative number is one of the battle test's values, not an option.
bool IsNegativeNumber(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' &&
         arg.find_first_not_of("0123456789", 1) == std::string::npos;
}

int ParseBounded(const std::string& option, const std::string& text, int minimum, int maximum) {
  const std::optional<int> value = ParseBoundedInt(text, minimum, maximum);
  if (!value)
    throw EUsageError(option + " needs a whole number from " + std::to_string(minimum) + " to " +
                      std::to_string(maximum) + ", not \"" + text + "\"");
  return *value;
}

// The runtime's own words and the battle test's numbers keep their meaning, even where a folder
// of that name exists.
bool IsRuntimeWord(const std::string& arg) {
  if (arg == "TestPlay" || arg == "BattleTest" || arg == "HideTitle" || arg == "Window")
    return true;
  const size_t digits = !arg.empty() && (arg[0] == '-' || arg[0] == '+') ? 1 : 0;
  return arg.size() > digits && arg.find_first_not_of("0123456789", digits) == std::string::npos;
}

void TakeGameFolderArgument(TCommandLine& line) {
  for (auto it = line.Positional.begin(); it != line.Positional.end();) {
    std::error_code error;
    if (it->empty() || IsRuntimeWord(*it) || !std::filesystem::is_directory(*it, error)) {
      ++it;
      continue;
    }
    if (!line.GameDir.empty())
      throw EUsageError("two game folders were given: \"" + line.GameDir + "\" and \"" + *it +
                        "\"");
    line.GameDir = *it;
    it = line.Positional.erase(it);
  }
}

}  // namespace

// Argument 1 is Positional[0]. Zero is out of range and gives the empty string, not the program's
// name.
std::string TCommandLine::Argument(size_t n) const {
  return n >= 1 && n <= Positional.size() ? Positional[n - 1] : std::string();
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine result;
  // Help is what was asked for, whatever else the line holds.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help") {
      result.Help = true;
      return result;
    }
  }
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || IsNegativeNumber(arg)) {
      result.Positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-V") {
      result.Version = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) throw EUsageError("unknown option " + arg);
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (const size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw EUsageError(name + " needs a value");
      return args[++i];
    };
    auto flag = [&](bool& target) {
      if (inlineValue) throw EUsageError(name + " takes no value");
      target = true;
    };
    if (name == "--game") {
      result.GameDir = value();
      if (result.GameDir.empty()) throw EUsageError("--game needs a folder");
    } else if (name == "--rtp") {
      result.RuntimePackage = value();
      if (result.RuntimePackage.empty()) throw EUsageError("--rtp needs a folder");
    } else if (name == "--window") {
      flag(result.Window);
    } else if (name == "--headless") {
      flag(result.Headless);
    } else if (name == "--script") {
      result.ScriptPath = value();
      if (result.ScriptPath.empty()) throw EUsageError("--script needs a file");
    } else if (name == "--seed") {
      result.Seed = ParseCount(name, value(), 0);
    } else if (name == "--fixed-time") {
      result.FixedTime = ParseLocalTime(name, value());
    } else if (name == "--max-frames") {
      result.MaxFrames = ParseCount(name, value(), 1);
    } else if (name == "--audio-out" || name == "--soundfont" || name == "--midi-log" ||
               name == "--trace-script") {
      std::string& target = name == "--audio-out"   ? result.AudioOut
                            : name == "--soundfont" ? result.SoundFont
                            : name == "--midi-log"  ? result.MidiLog
                                                    : result.TraceScript;
      target = value();
      if (target.empty()) throw EUsageError(name + " needs a file");
    } else if (name == "--encoding") {
      const std::string encoding = value();
      result.Encoding = TTextEncoding::Named(encoding);
      if (!result.Encoding)
        throw EUsageError("--encoding names no code page that zenval knows: \"" + encoding +
                          "\"; the names are " + TTextEncoding::NameList());
    } else if (name == "--scale") {
      result.Scale = ParseBounded(name, value(), kMinScale, kMaxScale);
    } else if (name == "--fullscreen") {
      flag(result.FullScreen);
    } else if (name == "--music-volume") {
      result.MusicVolume = ParseBounded(name, value(), 0, kMaxVolume);
    } else if (name == "--sound-volume") {
      result.SoundVolume = ParseBounded(name, value(), 0, kMaxVolume);
    } else if (name == "--version") {
      flag(result.Version);
    } else {
      throw EUsageError("unknown option " + name);
    }
  }
  if (result.Window && result.FullScreen)
    throw EUsageError("--window and --fullscreen cannot be given together");
  TakeGameFolderArgument(result);
  return result;
}

std::string HelpText() {
  return std::string(kUsageLine) +
         "\n"
         "\n"
         "Plays the game in the game folder.\n"
         "\n"
         "Options:\n"
         "  --game DIR        the game folder (default: the current folder); a positional\n"
         "                    argument that names a folder is taken as it, too\n"
         "  --rtp DIR         the runtime-package folder (over ZENVAL_RTP and the setting\n"
         "                    RuntimePackagePath; default: the folder RTP beside the game)\n"
         "  --window          play in a window, as the positional Window\n"
         "  --fullscreen      start in full screen, whatever the positional Window says\n"
         "  --scale N         the window's starting scale, 1 to 16 (F5 then switches between\n"
         "                    1 and N, or 1 and 2 for N = 1; default: the zoom of 2)\n"
         "  --music-volume V, --sound-volume V\n"
         "                    0 to 100: scales music or sound after the game's own volumes\n"
         "  --headless        no window and no audio device; a virtual clock paces the frames\n"
         "                    and the sound that --audio-out captures\n"
         "  --script FILE     replay the automation script FILE (see docs/headless-script.md)\n"
         "  --seed N          seed of the random generator (default: from the clock)\n"
         "  --fixed-time \"YYYY-MM-DD HH:MM:SS\"\n"
         "                    the local time that save files record instead of the clock's\n"
         "  --max-frames N    stop after N frames with exit code 3\n"
         "  --audio-out FILE  also write the mixed sound to the WAV file FILE\n"
         "                    (48 kHz, stereo, 16-bit; headless, in step with the virtual clock)\n"
         "  --soundfont FILE  the SoundFont (.sf2) for MIDI music\n"
         "  --midi-log FILE   write every MIDI message sent: milliseconds since start, bytes\n"
         "  --trace-script FILE\n"
         "                    write every script line executed: frame, interpreter, event,\n"
         "                    line index, code, indent\n"
         "  --encoding NAME   the code page of the game's text: 932 (Japanese), 1252 (Western),\n"
         "                    1251 (Cyrillic) … (default: the setting Encoding, else the key\n"
         "                    Encoding in section [zenval] of the game's ini, else detected)\n"
         "  -h, --help        show this help and exit (whatever else is given)\n"
         "  -V, --version     show the version and exit\n"
         "  --                the arguments after it are positional, even those that start\n"
         "                    with \"-\"\n"
         "\n"
         "Positional arguments (as the editor passes them):\n"
         "  TestPlay|BattleTest  test play (debug keys, no logo) or a battle test\n"
         "  HideTitle            do not show the title picture\n"
         "  Window               play in a window instead of full screen\n"
         "  TROOP BACKDROP CONDITION TERRAIN  the battle test's troop and settings\n"
         "\n"
         "Keys: F4 or Alt+Enter full screen / window, F5 zoom, F8 screenshot, Tab (held)\n"
         "fast-forward, F12 restart. The window can be resized; the picture keeps its shape.\n"
         "Settings: ~/.config/zenval/zenval.ini (see man zenval).\n"
         "\n"
         "Exit codes: 0 normal end, 1 fatal error, 2 usage error, 3 frame limit reached.\n";
}

}  // namespace zenval
