// The core commands: the end of a script, calls, branches, loops, labels, waits and key input.

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "interpreter/ScriptHandlers.h"

namespace zenval::script_commands {

namespace {

constexpr int32_t kLabel = 12110;
constexpr int32_t kLoopStart = 12210;
constexpr int32_t kLoopEnd = 22210;
constexpr int32_t kCommentLine = 22410;

}  // namespace

void EnterCaseIf(TRun& run, const TLine& line, uint8_t value) {
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  if (top->Branch(line.Indent) == value)
    top->SetBranch(line.Indent, kBranchTaken);
  else
    run.SkipToSameIndent(line.Indent);
}

void EndOfScript(TRun& run, const TLine&) {
  run.Return();
}

void EndEventProcessing(TRun& run, const TLine&) {
  run.Return();
}

void CallCommonEvent(TRun& run, const TLine& line) {
  if (run.State.Depth() > kMaxCallDepth) throw std::runtime_error(kCallLimitMessage);
  run.Call(0, run.World.CommonEventScript(line.Param(0)));
}

void CallEvent(TRun& run, const TLine& line) {
  if (run.State.Depth() > kMaxCallDepth) throw std::runtime_error(kCallLimitMessage);
  switch (line.Param(0)) {
    case 0:
      run.Call(0, run.World.CommonEventScript(line.Param(1)));
      break;
    case 1: {
      const int32_t eventId = run.EventRef(line.Param(1));
      run.Call(eventId, run.World.EventPageScript(eventId, line.Param(2)));
      break;
    }
    case 2: {
      const int32_t eventId = run.EventRef(run.World.GetVariable(line.Param(1)));
      const int32_t page = run.World.GetVariable(line.Param(2));
      run.Call(eventId, run.World.EventPageScript(eventId, page));
      break;
    }
    default:
      break;
  }
}

void Wait(TRun& run, const TLine& line) {
  if (line.ParamCount() >= 2 && line.Param(1) != 0) {
    run.State.WaitForDecision = true;
    run.World.FlushInput();
    return;
  }
  // p0 in tenths of a second; at least one frame.
  const int64_t frames = std::clamp<int64_t>(int64_t{line.Param(0)} * 6, 1, INT32_MAX);
  run.State.WaitFrames = static_cast<int32_t>(frames);
}

void KeyInput(TRun& run, const TLine& line) {
  TLcfgBaseScripter& state = run.State;
  const size_t count = line.ParamCount();
  const auto flag = [&](size_t index) { return line.Param(index) != 0; };
  state.ClearKeys();
  state.KeyVariable = line.Param(0);
  state.KeyDirections = flag(2);
  state.KeyDecide = flag(3);
  state.KeyCancel = flag(4);
  state.TimeVariable = 0;
  state.MeasureTime = false;
  if (count > 5 && count != 10) {
    state.KeyDigits = flag(5);
    state.KeyOperators = flag(6);
    state.TimeVariable = line.Param(7);
    state.MeasureTime = flag(8);
  }
  const size_t singles = count > 10 ? 9 : count == 10 ? 5 : 0;
  if (singles != 0) {
    state.KeyDirections = false;
    state.KeyShift = flag(singles);
    state.KeyDown = flag(singles + 1);
    state.KeyLeft = flag(singles + 2);
    state.KeyRight = flag(singles + 3);
    state.KeyUp = flag(singles + 4);
  }
  if (count > 5 && state.KeyDown && state.KeyLeft && state.KeyRight && state.KeyUp) {
    state.KeyDown = state.KeyLeft = state.KeyRight = state.KeyUp = false;
    state.KeyDirections = true;
  }
  if (state.MeasureTime) state.ElapsedFrames = 0;
  if (flag(1)) {
    state.WaitForKey = true;
    run.World.FlushInput();
    return;
  }
  run.World.SetVariable(line.Param(0), run.KeyCode(false));
  run.World.RefreshPages();
}

void ConditionalBranch(TRun& run, const TLine& line) {
  const bool holds = ConditionHolds(run, line);
  // The condition may have called into the world; the frame is fetched after it.
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  if (holds) {
    top->SetBranch(line.Indent, kBranchTaken);
  } else {
    top->SetBranch(line.Indent, 1);
    run.SkipToSameIndent(line.Indent);
  }
}

void ElseBranch(TRun& run, const TLine& line) {
  EnterCaseIf(run, line, 1);
}

void JumpToLabel(TRun& run, const TLine& line) {
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  for (size_t i = 0; i < top->LineCount(); ++i) {
    const TLcfEventScriptLine& label = *top->LineAt(static_cast<int64_t>(i));
    if (label.Code == kLabel && label.Param(0) == line.Param(0)) {
      top->LineIndex = static_cast<int32_t>(i + 1);
      return;
    }
  }
}

void LoopEnd(TRun& run, const TLine& line) {
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  // The loop end is the line before LineIndex; a loop end without a start goes on.
  for (int64_t i = int64_t{top->LineIndex} - 2; i >= 0; --i) {
    const TLcfEventScriptLine* start = top->LineAt(i);
    if (start != nullptr && start->Code == kLoopStart && start->Indent == line.Indent) {
      top->LineIndex = static_cast<int32_t>(i + 1);
      return;
    }
  }
}

void BreakLoop(TRun& run, const TLine&) {
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  int64_t index = top->LineIndex;
  while (const TLcfEventScriptLine* next = top->LineAt(index)) {
    if (next->Code == 0) break;  // the end line is not passed
    ++index;
    if (next->Code == kLoopEnd) break;
  }
  top->LineIndex = static_cast<int32_t>(index);
}

void EraseEvent(TRun& run, const TLine&) {
  const TLcfgScriptData* top = run.State.Top();
  if (top != nullptr && top->EventId != 0) run.World.EraseEvent(top->EventId);
}

void Comment(TRun& run, const TLine&) {
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  int64_t index = top->LineIndex;
  while (const TLcfEventScriptLine* next = top->LineAt(index)) {
    if (next->Code != kCommentLine) break;
    ++index;
  }
  top->LineIndex = static_cast<int32_t>(index);
}

}  // namespace zenval::script_commands
