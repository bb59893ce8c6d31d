#pragma once

// The event-script interpreters. An interpreter's state (its call stack and waits) is a
// TLcfgBaseScripter that the world owns; running it binds that state to the world for a frame:
//
//   TLcfgScripter(save.Interpreter, world).FrameStep();         // the foreground, once a frame
//   TLcfgRegularScripter(event.Scripter, world).ParallelStep();  // a parallel page
//
// Execute runs at most one line. Lines are dispatched through one table of commands (code,
// name, what the line waits for, handler); codes it lacks are skipped like comments.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "interpreter/ScriptWorld.h"
#include "world/LGD_ScriptData.h"

namespace zenval {

// Lines executed in one frame by one interpreter before it stops until the next.
inline constexpr int kLinesPerFrame = 10000;

class TLcfgBaseScripterRun;

// What a line waits for before it runs.
enum class EPreWait : uint8_t {
  None,
  // Message lines follow a shown message only once its window has begun closing in this frame.
  Message,
  // The line waits while the message window is visible.
  WindowHidden,
};

using TScriptHandler = void (*)(TLcfgBaseScripterRun& run, const TLcfEventScriptLine& line);

struct TScriptCommand {
  int32_t Code;
  const char* Name;
  EPreWait PreWait;
  TScriptHandler Handler;  // null: a command known but not built, skipped like a comment
};

// The table, by ascending code.
std::span<const TScriptCommand> ScriptCommands();
// The row of code, or null.
const TScriptCommand* FindScriptCommand(int32_t code);

// One interpreter's state bound to the world while it runs.
class TLcfgBaseScripterRun {
 public:
  TLcfgBaseScripterRun(TLcfgBaseScripter& state, IScriptWorld& world, std::string name)
      : State(state), World(world), Name(std::move(name)) {}
  virtual ~TLcfgBaseScripterRun() = default;
  TLcfgBaseScripterRun(const TLcfgBaseScripterRun&) = delete;
  TLcfgBaseScripterRun& operator=(const TLcfgBaseScripterRun&) = delete;

  // At most one line; false when the caller stops for this frame.
  bool Execute();
  // Ends the top frame's script.
  virtual void Return();
  // The foreground carries out a teleport at once; the others leave it to the end of the frame.
  virtual bool IsForeground() const { return false; }
  // The code of the key pressed among those the key-input command accepts, 0 for none; from
  // the new presses or from the held buttons.
  int32_t KeyCode(bool newPresses) const;

  // The frame's next line moves to the next line at or after it with that indent; without one
  // the script ends.
  void SkipToSameIndent(int32_t indent);
  // Pushes a called script; more than kMaxCallDepth frames raise kCallLimitMessage first.
  void Call(int32_t eventId, const TScriptSnapshot& script);
  // The map event "this event" (10005) names: the nearest frame's event from the top, since a
  // called common event runs for the event that called it; else ref itself.
  int32_t EventRef(int32_t ref) const;

  TLcfgBaseScripter& State;
  IScriptWorld& World;
  const std::string Name;  // in traces: "foreground", "common 3", "event 5"
};

// The foreground interpreter: started map events and auto-start common events, one at a time.
class TLcfgScripter final : public TLcfgBaseScripterRun {
 public:
  TLcfgScripter(TLcfgBaseScripter& state, IScriptWorld& world)
      : TLcfgBaseScripterRun(state, world, "foreground") {}
  void FrameStep();
  bool IsForeground() const override { return true; }

 private:
  void ShowMessagePool();
};

// A parallel page's or common event's interpreter: its script starts over at its end.
class TLcfgRegularScripter final : public TLcfgBaseScripterRun {
 public:
  using TLcfgBaseScripterRun::TLcfgBaseScripterRun;
  void ParallelStep();
  void Return() override;
};

// Writes a result into a frame's branch byte later (a choice, a shop, a battle), or nothing
// once that frame or its interpreter is gone.
class TBranchResultHandle {
 public:
  TBranchResultHandle() = default;
  TBranchResultHandle(const TLcfgBaseScripter& state, const TLcfgScriptData& frame, int32_t indent);
  bool Write(uint8_t value) const;

 private:
  std::weak_ptr<const void> Alive_;
  TLcfgBaseScripter* State_ = nullptr;
  uint64_t Serial_ = 0;
  int32_t Indent_ = 0;
};

}  // namespace zenval
