#include "files/IniFile.h"

#include <stdexcept>
#include <vector>

#include "common/ByteReader.h"
#include "common/TextEncoding.h"

namespace zenval {

namespace {

// Game ini files hold a few short lines; anything larger is not one of them and is ignored
// as a whole rather than read in part.
constexpr size_t kMaxFileSize = 1 << 20;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Section and key names are folded as the Japanese runtime folds them: the file is read before
// the game's code page is known, and the names looked up are ASCII.
std::string Fold(std::string_view name) {
  return TTextEncoding::ShiftJis().FoldAsciiCase(name);
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool IsNonZeroInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  bool nonZero = false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

}  // namespace

TIniFile TIniFile::FromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, kMaxFileSize);
  } catch (const std::runtime_error&) {
    return {};
  }
  return FromString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TIniFile TIniFile::FromString(std::string_view text) {
  TIniFile ini;
  Section* current = nullptr;  // null before the first section and inside a repeated one
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // The last ']' closes the name: ']' is also a possible trail byte inside it.
      size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;
      auto [it, added] = ini.Sections.try_emplace(Fold(Trim(line.substr(1, close - 1))));
      current = added ? &it->second : nullptr;
      continue;
    }
    size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos) continue;
    current->try_emplace(Fold(Trim(line.substr(0, equals))),
                         Unquote(Trim(line.substr(equals + 1))));
  }
  return ini;
}

std::optional<std::string> TIniFile::ReadString(std::string_view section,
                                                std::string_view key) const {
  auto foundSection = Sections.find(Fold(section));
  if (foundSection == Sections.end()) return std::nullopt;
  auto foundKey = foundSection->second.find(Fold(key));
  if (foundKey == foundSection->second.end()) return std::nullopt;
  return foundKey->second;
}

std::vector<std::string> TIniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const auto found = Sections.find(Fold(section)); found != Sections.end())
    for (const auto& [name, value] : found->second) names.push_back(name);
  return names;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  return ReadString(section, key).value_or(std::string(defaultValue));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key) const {
  std::optional<std::string> value = ReadString(section, key);
  return value && IsNonZeroInteger(*value);
}

}  // namespace zenval
