// Arbitrary bytes read as an ini file (the game's "ZENVAL_RT.ini", the user's settings): the
// reader never fails, and every key it reads back is the same whichever way it is asked.

#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "files/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zenval::TIniFile ini = zenval::TIniFile::FromString(text);
  // Names taken from the text itself, so that the keys asked for are often there.
  const size_t split = text.find('\n');
  const std::string_view section = text.substr(0, std::min<size_t>(split, 16));
  for (const std::string_view key :
       {std::string_view("GameTitle"), std::string_view("FullPackageFlag"),
        text.substr(split == std::string_view::npos ? 0 : split + 1, 8)}) {
    const std::optional<std::string> value = ini.ReadString(section, key);
    zenval::FuzzCheck(ini.ReadString(section, key, "\x01") == value.value_or("\x01"));
    ini.ReadBool(section, key);
  }
  return 0;
}
