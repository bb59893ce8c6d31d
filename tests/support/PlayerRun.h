#pragma once

// Runs the player binary on a game folder of the test's own and collects what it did.

#include <string>
#include <utility>
#include <vector>

namespace zenval {

struct PlayerResult {
  int ExitCode = -1;
  std::string Stdout;
  std::string Stderr;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return Path_; }
  std::string File(const std::string& name) const { return Path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const;
  std::string Read(const std::string& name) const;
  std::vector<uint8_t> ReadBytes(const std::string& name) const;

 private:
  std::string Path_;
};

// Variables set for the player, in order.
using PlayerEnvironment = std::vector<std::pair<std::string, std::string>>;

// Runs the player with the arguments (each passed as one word) in the working folder. The user's
// own settings never matter: HOME and XDG_CONFIG_HOME name a fresh empty folder, and ZENVAL_RTP,
// ZENVAL_SOUNDFONT and XDG_DOCUMENTS_DIR are unset, before environment is applied.
PlayerResult RunPlayer(const std::vector<std::string>& args, const std::string& workingFolder,
                       const PlayerEnvironment& environment = {});
// The data tool, likewise.
PlayerResult RunDataTool(const std::vector<std::string>& args, const std::string& workingFolder);

}  // namespace zenval
