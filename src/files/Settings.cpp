#include "files/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "common/ByteReader.h"
#include "common/FileIo.h"

namespace zenval {

namespace {

constexpr size_t kMaxSettingsBytes = 1 << 20;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The settings text with key set in the first [zenval] section, which the reader takes: its
// first line of the key is replaced, else the key goes right under the section's name; without
// such a section one is appended.
std::string WithSetting(std::string_view text, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=\"" + std::string(value) + "\"\n";
  std::optional<size_t> sectionBody;  // where the lines of our section begin
  for (size_t begin = 0; begin < text.size();) {
    const size_t newline = text.find('\n', begin);
    const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    const std::string_view trimmed = Trim(text.substr(begin, end - begin));
    if (!trimmed.empty() && trimmed.front() == '[') {
      if (sectionBody) break;
      const size_t close = trimmed.rfind(']');
      if (close != std::string_view::npos &&
          SameAsciiNoCase(Trim(trimmed.substr(1, close - 1)), kSettingsSection))
        sectionBody = end;
    } else if (const size_t equals = trimmed.find('=');
               sectionBody && equals != std::string_view::npos &&
               SameAsciiNoCase(Trim(trimmed.substr(0, equals)), key)) {
      return std::string(text.substr(0, begin)) + line + std::string(text.substr(end));
    }
    begin = end;
  }
  std::string result(text);
  if (sectionBody) {
    const bool needsNewline =
        *sectionBody == result.size() && !result.empty() && result.back() != '\n';
    return result.insert(*sectionBody, needsNewline ? "\n" + line : line);
  }
  if (!result.empty() && result.back() != '\n') result += '\n';
  return result + "[" + kSettingsSection + "]\n" + line;
}

// Empty for a missing file; throws for one that exists but cannot be read, which must not be
// replaced.
std::string ReadSettingsText(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) return {};
  const std::vector<uint8_t> bytes = ReadFileBytes(path, kMaxSettingsBytes);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string ConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return config;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config";
  return {};
}

std::string SettingsFilePath() {
  const std::string folder = ConfigFolder();
  return folder.empty() ? folder : folder + "/zenval/zenval.ini";
}

TIniFile LoadSettings() {
  const std::string path = SettingsFilePath();
  return path.empty() ? TIniFile::FromString("") : TIniFile::FromFile(path);
}

bool SaveSetting(std::string_view key, std::string_view value) {
  const std::string path = SettingsFilePath();
  // A line break in the value would end the line and start another.
  if (path.empty() || value.find_first_of("\r\n") != std::string_view::npos) return false;
  try {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string text = WithSetting(ReadSettingsText(path), key, value);
    WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TFontFiles FontFilesFromSettings(const TIniFile& settings) {
  const std::string folder = "/usr/share/fonts/X11/misc/";
  const auto file = [&](const char* key, const char* name) {
    return settings.ReadString(kSettingsSection, key, folder + name);
  };
  return {file("GothicFont", "shnmk12.pcf.gz"),
          file("MinchoFont", "shnmk12min.pcf.gz"),
          file("HalfWidthFont", "shnm6x12r.pcf.gz"),
          file("FallbackFont", "f12.pcf.gz"),
          settings.ReadString(kSettingsSection, "OutlineFallbackFont",
                              "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"),
          file("HalfWidthFallbackFont", "h12.pcf.gz")};
}

}  // namespace zenval
