#pragma once

// The automation script: key presses, screenshots, state dumps and the end of the run, each
// on a frame number, counted in completed frame waits since the program started.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ControlFlow.h"
#include "graphics/AuroraDraw.h"
#include "platform/Platform.h"

namespace zenval {

// The run reached --max-frames.
struct EFrameLimit : ControlFlowException {};

struct TScriptAction {
  enum class Kind { Down, Up, Shot, Dump, Quit };
  uint64_t Frame = 0;
  Kind What = Kind::Quit;
  KeyCode Key = 0;                   // Down and Up of a key
  std::optional<PadButton> Pad;      // Down and Up of a controller button instead
  std::optional<MouseButton> Mouse;  // or of a mouse button
  std::string Path;                  // Shot and Dump, absolute
};

// Parses a script; relative file names are taken from baseFolder. The actions come out in
// frame order, those of one frame in the order written. Throws EUsageError naming the line.
std::vector<TScriptAction> ParseScript(std::string_view text, const std::string& baseFolder);

class TAutomation {
 public:
  TAutomation(std::vector<TScriptAction> actions, std::optional<uint64_t> maxFrames,
              IPlatform& platform, TAuroraDraw& display, std::function<std::string()> dumpState);

  // Carries out every action due up to this frame, then stops the run at the frame limit.
  void RunFrame(uint64_t frame);

 private:
  void Run(const TScriptAction& action);

  std::vector<TScriptAction> Actions_;
  size_t Next_ = 0;
  std::optional<uint64_t> MaxFrames_;
  IPlatform& Platform_;
  TAuroraDraw& Display_;
  std::function<std::string()> DumpState_;
};

}  // namespace zenval
