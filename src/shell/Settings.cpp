#include "shell/Settings.h"

#include <cstdlib>

namespace zenval {

std::string SettingsFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/zenval/zenval.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/zenval/zenval.ini";
  return {};
}

TIniFile LoadSettings() {
  const std::string path = SettingsFilePath();
  return path.empty() ? TIniFile::FromString("") : TIniFile::FromFile(path);
}

}  // namespace zenval
