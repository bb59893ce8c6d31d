#pragma once

// The user's settings: $XDG_CONFIG_HOME/zenval/zenval.ini (by default
// ~/.config/zenval/zenval.ini), section [zenval]. Environment variables override it and
// options override both.

#include <string>
#include <string_view>

#include "files/IniFile.h"
#include "platform/FreeTypeGlyphs.h"

namespace zenval {

constexpr const char* kSettingsSection = "zenval";

// $XDG_CONFIG_HOME when it is absolute, else ~/.config; empty when HOME is not set either.
std::string ConfigFolder();
// Empty when ConfigFolder() is.
std::string SettingsFilePath();
// An empty ini when the file is missing or unreadable.
TIniFile LoadSettings();
// Sets key in section [zenval] of the settings file, keeping the rest of the file and making
// the file and its folders when they are missing. Whether it was written: a failure is not an
// error, since the settings only save the user from giving the value again.
bool SaveSetting(std::string_view key, std::string_view value);

// The Debian font packages' files, each overridden by its key in the settings' [zenval] section
// (GothicFont, MinchoFont, HalfWidthFont, FallbackFont, OutlineFallbackFont,
// HalfWidthFallbackFont).
TFontFiles FontFilesFromSettings(const TIniFile& settings);

}  // namespace zenval
