#include "files/PlayerSettings.h"

#include <charconv>

#include "files/Settings.h"

namespace zenval {

std::optional<int> ParseBoundedInt(std::string_view text, int minimum, int maximum) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < minimum ||
      value > maximum)
    return std::nullopt;
  return value;
}

TPlayerSettings ReadPlayerSettings(const TIniFile& settings,
                                   const std::function<void(const std::string&)>& notice) {
  const auto read = [&](const char* key, int minimum, int maximum) -> std::optional<int> {
    const std::optional<std::string> text = settings.ReadString(kSettingsSection, key);
    if (!text) return std::nullopt;
    const std::optional<int> value = ParseBoundedInt(*text, minimum, maximum);
    if (!value && notice)
      notice("the setting " + std::string(key) + " needs a whole number from " +
             std::to_string(minimum) + " to " + std::to_string(maximum) + ", not \"" + *text +
             "\"; it is ignored");
    return value;
  };
  TPlayerSettings result;
  result.Scale = read("Scale", kMinScale, kMaxScale);
  if (const std::optional<int> full = read("Fullscreen", 0, 1)) result.FullScreen = *full != 0;
  result.FastForwardSpeed =
      read("FastForwardSpeed", kMinFastForward, kMaxFastForward).value_or(kDefaultFastForward);
  result.MusicVolume = read("MusicVolume", 0, kMaxVolume).value_or(kMaxVolume);
  result.SoundVolume = read("SoundVolume", 0, kMaxVolume).value_or(kMaxVolume);
  return result;
}

}  // namespace zenval
