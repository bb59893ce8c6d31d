#pragma once

// The player's own keys in the settings' [zenval] section: the window's scale, full screen,
// the fast-forward speed and the two output volumes. A value that is not a whole number in
// its range is reported and left unset, so that the default holds.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/IniFile.h"

namespace zenval {

constexpr int kMinScale = 1;
constexpr int kMaxScale = 16;
constexpr int kMinFastForward = 2;
constexpr int kMaxFastForward = 16;
constexpr int kDefaultFastForward = 4;
constexpr int kMaxVolume = 100;

struct TPlayerSettings {
  std::optional<int> Scale;                    // Scale
  std::optional<bool> FullScreen;              // Fullscreen
  int FastForwardSpeed = kDefaultFastForward;  // FastForwardSpeed
  int MusicVolume = kMaxVolume;                // MusicVolume
  int SoundVolume = kMaxVolume;                // SoundVolume
};

// A whole number in minimum…maximum (blanks around allowed), or nothing.
std::optional<int> ParseBoundedInt(std::string_view text, int minimum, int maximum);

// notice hears each value that was ignored, in words.
TPlayerSettings ReadPlayerSettings(const TIniFile& settings,
                                   const std::function<void(const std::string&)>& notice);

}  // namespace zenval
