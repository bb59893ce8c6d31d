// The message commands: a message with its continuation lines and, when they fit, the choices
// or number input that follow it in the same window; the choices' cases; the message options
// and the face.

#include <algorithm>
#include <cstdint>

#include "interpreter/ScriptHandlers.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"

namespace zenval::script_commands {

namespace {

constexpr int32_t kMessageLine = 20110;
constexpr int32_t kShowChoices = 10140;
constexpr int32_t kInputNumber = 10150;
constexpr int32_t kChoiceCase = 20140;
// Choices show the cases 0 … 3; case 4 is the cancel case, which has no line in the window.
constexpr int32_t kLastShownCase = 3;
constexpr int32_t kCancelCase = 4;
// Cancel types: 0 the choices cannot be cancelled, n ≤ 4 Cancel answers choice n − 1, 5 it
// answers the cancel case.
constexpr int32_t kLastCancelType = 5;
// The most digits a number input takes: seven nines are still a variable's value.
constexpr int32_t kMaxNumberDigits = 7;

// A new page in the window for an event's message, so that the face shows.
TLcfMessageWindow& OpenWindow(TRun& run) {
  run.World.System().EventMessage = true;
  TLcfMessageWindow& window = run.World.MessageWindow();
  window.Start();
  return window;
}

// The window of the message before, or a new page when none is showing.
TLcfMessageWindow& WindowForInput(TRun& run) {
  TLcfMessageWindow& window = run.World.MessageWindow();
  if (window.IsVisible() && window.CloseStep == 0) return window;
  return OpenWindow(run);
}

// The case lines of the show-choices line at index: each choice-case line at its indent, up to
// the first line of that indent that is not one. Deeper lines are the cases' bodies.
template <typename Visit>
void ForEachCase(const TLcfgScriptData& frame, int64_t index, int32_t indent, Visit visit) {
  for (int64_t i = index + 1; const TLcfEventScriptLine* line = frame.LineAt(i); ++i) {
    if (line->Indent != indent) continue;
    if (line->Code != kChoiceCase) return;
    visit(*line);
  }
}

bool ShownCase(const TLine& line) {
  return line.Param(0) <= kLastShownCase;
}

// The lines that the choices at index add to the window.
int ShownChoices(const TLcfgScriptData& frame, int64_t index, int32_t indent) {
  int count = 0;
  ForEachCase(frame, index, indent, [&](const TLine& line) { count += ShownCase(line); });
  return count;
}

// Runs the frame's next line at once, as part of the message before it.
void RunJoined(TRun& run, TLcfgScriptData& frame, TScriptHandler handler) {
  const TScriptSnapshot script = frame.Script;  // the line outlives a frame that goes
  const int32_t index = frame.LineIndex;
  const TLcfEventScriptLine& line = *frame.LineAt(index);
  run.World.TraceLine(run.Name, frame.EventId, index, line);
  frame.LineIndex = index + 1;
  handler(run, line);
}

}  // namespace

void ShowMessage(TRun& run, const TLine& line) {
  TLcfMessageWindow& window = OpenWindow(run);
  window.AddLine(line.Text);
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  // Lines beyond the window's four are passed over with the rest.
  for (const TLine* next; (next = top->LineAt(top->LineIndex)) && next->Code == kMessageLine;) {
    window.AddLine(next->Text);
    ++top->LineIndex;
  }
  run.State.MessageShown = true;
  const TLine* next = top->LineAt(top->LineIndex);
  if (next == nullptr) return;
  const int room = TLcfMessageWindow::kMaxLines - window.LineCount();
  // Counted as the window will show them, so that a joined choice always has its line.
  if (next->Code == kShowChoices && ShownChoices(*top, top->LineIndex, next->Indent) <= room)
    RunJoined(run, *top, &ShowChoices);
  else if (next->Code == kInputNumber && room > 0)
    RunJoined(run, *top, &InputNumber);
}

void MessageOptions(TRun& run, const TLine& line) {
  TLcfgSystem& system = run.World.System();
  system.MessageTransparent = line.Param(0);
  system.MessagePosition = line.Param(1);
  system.MessageAvoidHero = line.Param(2) != 0;
  system.MessageKeepsEventsMoving = line.Param(3) != 0;
}

void SelectFace(TRun& run, const TLine& line) {
  TLcfgSystem& system = run.World.System();
  system.FaceName = line.Text;
  system.FaceIndex = line.Param(0);
  system.FaceRight = line.Param(1);
  system.FaceFlipped = line.Param(2) != 0;
  system.LoadFace();
}

void ShowChoices(TRun& run, const TLine& line) {
  TLcfMessageWindow& window = WindowForInput(run);
  const int32_t cancel = line.Param(0);
  // An unknown cancel type cannot answer a case that no line names.
  window.ChoiceCancel = cancel >= 0 && cancel <= kLastCancelType ? cancel : 0;
  TLcfgScriptData* top = run.State.Top();
  if (top == nullptr) return;
  ForEachCase(*top, top->LineIndex - 1, line.Indent, [&](const TLine& choice) {
    if (ShownCase(choice)) window.AddChoice(choice.Text);
  });
  window.ChoiceResult = [result = TBranchResultHandle(run.State, *top, line.Indent)](int answer) {
    result.Write(static_cast<uint8_t>(answer));
  };
  run.State.MessageShown = true;
}

void ChoiceCase(TRun& run, const TLine& line) {
  const int32_t number = line.Param(0);
  // Answers are 0 … 4; a case of another number is never entered.
  if (number < 0 || number > kCancelCase) {
    run.SkipToSameIndent(line.Indent);
    return;
  }
  EnterCaseIf(run, line, static_cast<uint8_t>(number));
}

void InputNumber(TRun& run, const TLine& line) {
  TLcfMessageWindow& window = WindowForInput(run);
  window.NumberDigits = std::clamp(line.Param(0), 0, kMaxNumberDigits);  // 0: no number input
  window.NumberVariable = line.Param(1);
  run.State.MessageShown = true;
}

}  // namespace zenval::script_commands
