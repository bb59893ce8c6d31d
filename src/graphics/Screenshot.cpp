#include "graphics/Screenshot.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "common/FileIo.h"
#include "graphics/AuroraPng.h"
#include "graphics/BoardImage.h"
#include "platform/Platform.h"

namespace zenval {

namespace {

constexpr int kMaxShotsASecond = 1000;

// A file name's part of the game's name: no folder separators, no control bytes.
std::string FileNamePart(const std::string& name) {
  std::string part;
  for (const char c : name) part += c == '/' || static_cast<unsigned char>(c) < 0x20 ? '_' : c;
  return part.empty() || part == "." || part == ".." ? "zenval" : part;
}

}  // namespace

std::string WriteScreenshot(const std::vector<uint16_t>& picture, const std::string& folder,
                            const std::string& gameName,
                            std::chrono::system_clock::time_point now) {
  if (picture.size() != static_cast<size_t>(kBoardWidth) * kBoardHeight)
    throw std::invalid_argument("a screenshot is 320x240 pixels");
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::create_directories(folder);
  const std::string stem =
      (std::filesystem::path(folder) / FileNamePart(gameName)).string() + "-" + stamp;
  for (int count = 1; count <= kMaxShotsASecond; ++count) {
    const std::string path = stem + (count == 1 ? "" : "-" + std::to_string(count)) + ".png";
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) continue;
    WriteFileAtomically(path, WritePng(BoardToImage(picture.data(), kBoardWidth, kBoardHeight)));
    return path;
  }
  throw std::runtime_error("too many screenshots in one second");
}

}  // namespace zenval
