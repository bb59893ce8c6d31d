#pragma once

// The user's settings: $XDG_CONFIG_HOME/zenval/zenval.ini (by default
// ~/.config/zenval/zenval.ini), section [zenval]. Environment variables override it and
// options override both.

#include <string>

#include "shell/IniFile.h"

namespace zenval {

constexpr const char* kSettingsSection = "zenval";

// Empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsFilePath();
// An empty ini when the file is missing or unreadable.
TIniFile LoadSettings();

}  // namespace zenval
