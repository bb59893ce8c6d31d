#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenval {

// A read-only ini file with the semantics of the Windows profile functions: section and key
// names compare without regard to ASCII letter case; the first occurrence of a section or of
// a key within it is the one read; lines end in LF, CRLF or CR; a line starting with ';' is a
// comment; blanks around names and values are dropped, and so is one pair of quotes enclosing
// a whole value. Values are the file's raw bytes (in the game's code page).
class TIniFile {
 public:
  // A missing or unreadable file reads as an empty ini.
  static TIniFile FromFile(const std::string& path);
  static TIniFile FromString(std::string_view text);

  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  // The section's key names in ASCII lower case, sorted; none for a missing section.
  std::vector<std::string> KeyNames(std::string_view section) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // True for a decimal integer (optional sign, digits, blanks around) that is not zero, however
  // many digits it has; false for a missing key and for anything else.
  bool ReadBool(std::string_view section, std::string_view key) const;

 private:
  using Section = std::map<std::string, std::string>;  // by folded key name

  std::map<std::string, Section> Sections;  // by folded section name
};

}  // namespace zenval
