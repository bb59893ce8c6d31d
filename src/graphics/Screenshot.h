#pragma once

// The screenshot key's pictures: the presented 5-6-5 picture as a 24-bit PNG.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zenval {

// Writes the 320×240 picture into folder (made when missing) as "GAME-YYYYMMDD-HHMMSS.png" in
// local time, with "-2", "-3" … when a shot of that second exists; the path written. Throws when
// the file cannot be written.
std::string WriteScreenshot(const std::vector<uint16_t>& picture, const std::string& folder,
                            const std::string& gameName, std::chrono::system_clock::time_point now);

}  // namespace zenval
