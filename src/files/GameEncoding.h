#pragma once

// The one choice of the game's code page, made once at start: the option --encoding, else the
// user's setting, else the game's own ini, else what its texts look like.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/JsonObject.h"
#include "common/TextEncoding.h"
#include "files/IniFile.h"

namespace zenval {

enum class EEncodingSource : uint8_t { Option, Settings, GameIni, Detected };

// "option", "settings", "game ini", "detected".
std::string_view EncodingSourceName(EEncodingSource source);

struct TEncodingChoice {
  TTextEncoding Encoding;
  EEncodingSource Source = EEncodingSource::Detected;

  // "encoding": {"name": "1252", "source": "detected"}
  void DumpState(TJsonObject& dump) const;
};

// The section and key of the settings file and of the game's ini file that name the code page.
inline constexpr const char* kEncodingSection = "zenval";
inline constexpr const char* kEncodingKey = "Encoding";

// The option's page when given; else the key Encoding of section [zenval] in the settings, then
// in the game's ini; else DetectEncoding of the texts, which are asked for only then. A key that
// names no code page is told to notice, in a sentence, and passed over.
TEncodingChoice ChooseEncoding(std::optional<TTextEncoding> option, const TIniFile& settings,
                               const TIniFile& gameIni,
                               const std::function<std::vector<std::string>()>& texts,
                               const std::function<void(const std::string&)>& notice);

}  // namespace zenval
