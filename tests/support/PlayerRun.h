#pragma once

// Runs the player binary on a game folder of the test's own and collects what it did.

#include <string>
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

// Runs the player with the arguments (each passed as one word) in the working folder.
PlayerResult RunPlayer(const std::vector<std::string>& args, const std::string& workingFolder);

}  // namespace zenval
