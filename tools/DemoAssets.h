#pragma once

// Every generated file of the demo game — pictures, music and sounds — by its path inside the
// game folder. The data files come from the JSON in demo/ instead.

#include <string>
#include <vector>

namespace zenval {

struct TDemoAsset {
  std::string Path;  // relative to the game folder, e.g. "System/system.png"
  std::vector<uint8_t> Bytes;
};

// The same bytes on every run.
std::vector<TDemoAsset> MakeDemoAssets();

// Writes them into the game folder, creating the sub-folders; throws std::runtime_error naming
// a file that cannot be written.
void WriteDemoAssets(const std::string& folder);

}  // namespace zenval
