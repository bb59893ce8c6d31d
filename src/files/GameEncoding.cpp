#include "files/GameEncoding.h"

#include "common/EncodingDetector.h"

namespace zenval {

std::string_view EncodingSourceName(EEncodingSource source) {
  switch (source) {
    case EEncodingSource::Option:
      return "option";
    case EEncodingSource::Settings:
      return "settings";
    case EEncodingSource::GameIni:
      return "game ini";
    case EEncodingSource::Detected:
      break;
  }
  return "detected";
}

void TEncodingChoice::DumpState(TJsonObject& dump) const {
  TJsonObject encoding;
  encoding.AddText("name", Encoding.Name());
  encoding.AddText("source", EncodingSourceName(Source));
  dump.AddJson("encoding", encoding.Inline());
}

TEncodingChoice ChooseEncoding(std::optional<TTextEncoding> option, const TIniFile& settings,
                               const TIniFile& gameIni,
                               const std::function<std::vector<std::string>()>& texts,
                               const std::function<void(const std::string&)>& notice) {
  if (option) return {*option, EEncodingSource::Option};
  const struct {
    const TIniFile& Ini;
    EEncodingSource Source;
    const char* File;
  } keys[] = {{settings, EEncodingSource::Settings, "the settings file"},
              {gameIni, EEncodingSource::GameIni, "the game's ini file"}};
  for (const auto& key : keys) {
    const std::optional<std::string> name = key.Ini.ReadString(kEncodingSection, kEncodingKey);
    if (!name || name->empty()) continue;
    if (const std::optional<TTextEncoding> named = TTextEncoding::Named(*name))
      return {*named, key.Source};
    notice(std::string(kEncodingKey) + "=" + TTextEncoding::ShiftJis().ToUtf8(*name) +
           " in section [" + kEncodingSection + "] of " + key.File +
           " is no code page that zenval knows (" + TTextEncoding::NameList() +
           "); it is passed over");
  }
  return {DetectEncoding(texts()), EEncodingSource::Detected};
}

}  // namespace zenval
