// zenval-data: the game's data files as JSON and back, and a checker for whole games.

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/ByteReader.h"
#include "common/FileIo.h"
#include "common/TextEncoding.h"
#include "data/DataBaseObj.h"
#include "tools/DataCheck.h"
#include "tools/ImageConvert.h"
#include "tools/JsonRecords.h"
#include "tools/JsonValues.h"
#include "tools/RenderMap.h"
#include "tools/RenderMusic.h"

namespace {

using zenval::Json;

constexpr char kUsage[] =
    "usage: zenval-data dump FILE [--out FILE.json] [--encoding NAME]\n"
    "                                                 a database, map tree, map or save as JSON,\n"
    "                                                 its texts in code page NAME (932, 1252 …;\n"
    "                                                 default: the one they read best in)\n"
    "       zenval-data build FILE.json OUT           the data file that the JSON describes\n"
    "       zenval-data new database|maptree|map|save the JSON of an empty file\n"
    "       zenval-data check GAMEDIR                 broken references and missing files\n"
    "       zenval-data image IN OUT                  a PNG, XYZ or BMP picture as OUT.png or "
    "OUT.xyz\n"
    "       zenval-data render-music FILE OUT.wav [--seconds N] [--soundfont SF] [--volume V]\n"
    "                  [--tempo T] [--balance B]      a music file as the player plays it\n"
    "       zenval-data render-map GAMEDIR MAP OUT.png [--frame N] [--events]\n"
    "                                                 map MAP (a number or a file) as the field\n"
    "                                                 draws it, at animation frame N\n"
    "       zenval-data -h|--help                     this help\n"
    "       zenval-data -V|--version                  the version\n";

// The same cap as the player's for a database, the largest data file.
constexpr size_t kMaxInputBytes = zenval::kMaxDataBaseBytes;

// Returns 2 for a wrong command line, so that callers can pass it straight on as the exit status;
// main returns 1 for exceptions.
int Usage(const std::string& problem) {
  std::cerr << "zenval-data: " << problem << "\n" << kUsage;
  return 2;
}

// JSON indented by tabs, with arrays of plain values (byte blocks, tile rows) on one line.
void Format(const Json& value, std::string& out, size_t depth) {
  // Empty containers count as flat and come out as [] or {}. One nested non-empty array or object
  // is enough to put every element of its parent on a line of its own: [1,2] stays whole, while
  // [1,[2]] is split over lines.
  const bool flat = value.is_primitive() || value.empty() ||
                    (value.is_array() && std::ranges::all_of(value, &Json::is_primitive));
  if (flat) {
    out += value.dump();
    return;
  }
  out += value.is_array() ? "[\n" : "{\n";
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it != value.begin()) out += ",\n";
    out.append(depth + 1, '\t');
    // Dumping the key as a JSON string adds its quotes and escapes.
    if (value.is_object()) out += Json(it.key()).dump() + ": ";
    // The value starts right after the indentation or key written here, so the nested call indents
    // just its own children and its closing bracket. {"a":[1,2]} becomes a brace, a tab with "a":
    // [1,2], and a brace.
    Format(*it, out, depth + 1);
  }
  out += '\n';
  out.append(depth, '\t');
  out += value.is_array() ? ']' : '}';
}

std::string Formatted(const Json& value) {
  std::string out;
  Format(value, out, 0);
  return out + "\n";
}

// Writes to path, or to standard output for an empty one.
void WriteOutput(const std::string& path, const std::string& text) {
  if (path.empty()) {
    std::cout << text;
    return;
  }
  zenval::WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void PrintLines(const std::string& file, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::cerr << zenval::EscapeControls(file + ": " + line) << "\n";
}

int Dump(const std::string& path, const std::string& out,
         std::optional<zenval::TTextEncoding> encoding) {
  const std::vector<uint8_t> bytes = zenval::ReadFileBytes(path, kMaxInputBytes);
  std::vector<std::string> notes;
  Json file;
  try {
    file = zenval::DumpDataFile(bytes, notes, encoding);
  } catch (const zenval::EDataError& error) {
    throw zenval::EDataError(path + ": " + error.what());
  }
  PrintLines(path, notes);
  WriteOutput(out, Formatted(file));
  return 0;
}

int Build(const std::string& path, const std::string& out) {
  const std::vector<uint8_t> text = zenval::ReadFileBytes(path, kMaxInputBytes);
  std::vector<std::string> warnings;
  std::vector<uint8_t> bytes;
  try {
    bytes = zenval::BuildDataFile(zenval::ParseJson(text), warnings);
  } catch (const zenval::EDataError& error) {
    throw zenval::EDataError(path + ": " + error.what());
  }
  PrintLines(path, warnings);
  zenval::WriteFileAtomically(out, bytes);
  return 0;
}

// A whole number within its range, or nothing.
std::optional<int> Number(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. "12x" stops before
  // the end, and a number too large for int sets error. "-5" parses and is then left to the range
  // test.
  if (text.empty() || error != std::errc() || ptr != end || value < low || value > high)
    return std::nullopt;
  return value;
}

int RenderMusicCommand(const std::vector<std::string>& args) {
  // args[0] is the command itself, so the two files make three entries and each option with its
  // value adds two: a valid count is odd and at least 3.
  if (args.size() < 3 || args.size() % 2 == 0)
    return Usage("render-music takes FILE OUT.wav and options with values");
  zenval::TRenderMusicOptions options;
  options.Input = args[1];
  options.Output = args[2];
  // Options may come in any order; a repeated one overwrites the earlier value, and one left out
  // keeps its default from TRenderMusicOptions.
  for (size_t i = 3; i + 1 < args.size(); i += 2) {
    const std::string& name = args[i];
    const std::string& value = args[i + 1];
    // The one option with a text value is handled before the table of numeric ones.
    if (name == "--soundfont") {
      options.SoundFont = value;
      continue;
    }
    struct TRange {
      const char* Name;
      int* Target;
      int Low, High;
    };
    // Each row points at the field of options that it fills, so a new numeric option needs a row
    // here and a line in kUsage. RenderMusic clamps to the same limits, but here a value outside
    // them is refused: --volume 150 ends in a usage error instead of playing at 100. Keep the two
    // sets of limits in step.
    const TRange ranges[] = {{"--seconds", &options.Seconds, 1, 3600},
                             {"--volume", &options.Volume, 0, 100},
                             {"--tempo", &options.Tempo, 1, 10000},
                             {"--balance", &options.Balance, 0, 100}};
    const TRange* range = nullptr;
    for (const TRange& r : ranges)
      if (name == r.Name) range = &r;
    if (!range) return Usage("render-music has no option " + name);
    const std::optional<int> number = Number(value, range->Low, range->High);
    if (!number)
      return Usage(name + " takes a whole number from " + std::to_string(range->Low) + " to " +
                   std::to_string(range->High));
    *range->Target = *number;
  }
  // Reached once every option has been accepted, so a bad option creates no output file. A music
  // file that cannot be played throws, which main turns into status 1.
  zenval::RenderMusic(options);
  return 0;
}

int RenderMapCommand(const std::vector<std::string>& args) {
  if (args.size() < 4) return Usage("render-map takes GAMEDIR MAP OUT.png [--frame N] [--events]");
  zenval::TRenderMapOptions options;
  options.GameFolder = args[1];
  options.Map = args[2];
  options.Output = args[3];
  for (size_t i = 4; i < args.size(); ++i) {
    if (args[i] == "--events") {
      options.Events = true;
    } else if (args[i] == "--frame" && i + 1 < args.size()) {
      const std::optional<int> frame = Number(args[++i], 0, 1 << 30);
      if (!frame) return Usage("--frame takes a whole number from 0");
      options.Frame = *frame;
    } else {
      return Usage("render-map has no option " + args[i]);
    }
  }
  zenval::RenderMap(options);
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("no command");
  // Help is what was asked for, whatever else the line holds.
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
  }
  const std::string& command = args[0];
  if (command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "-V" || command == "--version") {
    if (args.size() != 1) return Usage(command + " takes nothing more");
    std::cout << "zenval-data " << ZENVAL_VERSION << "\n";
    return 0;
  }
  if (command == "dump") {
    if (args.size() < 2 || args.size() % 2 != 0)
      return Usage("dump takes FILE [--out FILE.json] [--encoding NAME]");
    std::string out;
    std::optional<zenval::TTextEncoding> encoding;
    for (size_t i = 2; i + 1 < args.size(); i += 2) {
      if (args[i] == "--out") {
        out = args[i + 1];
      } else if (args[i] == "--encoding") {
        encoding = zenval::TTextEncoding::Named(args[i + 1]);
        if (!encoding)
          return Usage("--encoding takes one of " + zenval::TTextEncoding::NameList() + ", not \"" +
                       args[i + 1] + "\"");
      } else {
        return Usage("dump takes FILE [--out FILE.json] [--encoding NAME]");
      }
    }
    return Dump(args[1], out, encoding);
  }
  if (command == "build") {
    if (args.size() != 3) return Usage("build takes FILE.json OUT");
    return Build(args[1], args[2]);
  }
  if (command == "new") {
    const auto type = args.size() == 2 ? zenval::DataFileType(args[1]) : std::nullopt;
    if (!type) return Usage("new takes database, maptree, map or save");
    std::cout << Formatted(zenval::NewDataFile(*type));
    return 0;
  }
  if (command == "check") {
    if (args.size() != 2) return Usage("check takes GAMEDIR");
    return zenval::CheckGame(args[1], std::cout);
  }
  if (command == "image") {
    if (args.size() != 3) return Usage("image takes IN OUT");
    zenval::ConvertImage(args[1], args[2], std::cout);
    return 0;
  }
  if (command == "render-music") return RenderMusicCommand(args);
  if (command == "render-map") return RenderMapCommand(args);
  return Usage("unknown command \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "zenval-data: " << zenval::EscapeControls(error.what()) << "\n";
    return 1;
  }
}
