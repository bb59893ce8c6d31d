#include "interpreter/LGD_Scripter.h"

#include <algorithm>

#include "interpreter/ScriptHandlers.h"

namespace zenval {

namespace {

// Every command by code. Case and end lines of branches are listed so that traces name them;
// they do nothing on their own.
constexpr TScriptCommand kScriptCommands[] = {
    {0, "end of script", EPreWait::None, &script_commands::EndOfScript},
    {1005, "call common event", EPreWait::None, &script_commands::CallCommonEvent},
    {1006, "force flee", EPreWait::None, nullptr},
    {1007, "set repeated battle command", EPreWait::None, nullptr},
    {1008, "change class", EPreWait::None, &script_commands::ChangeClass},
    {1009, "change battle commands", EPreWait::None, &script_commands::ChangeBattleCommands},
    {10110, "show message", EPreWait::Message, &script_commands::ShowMessage},
    {10120, "message options", EPreWait::Message, &script_commands::MessageOptions},
    {10130, "select face", EPreWait::Message, &script_commands::SelectFace},
    {10140, "show choices", EPreWait::Message, &script_commands::ShowChoices},
    {10150, "input number", EPreWait::Message, &script_commands::InputNumber},
    {10210, "control switches", EPreWait::None, &script_commands::ControlSwitches},
    {10220, "control variables", EPreWait::None, &script_commands::ControlVariables},
    {10230, "timer", EPreWait::None, &script_commands::ControlTimer},
    {10310, "change gold", EPreWait::None, &script_commands::ChangeGold},
    {10320, "change items", EPreWait::None, &script_commands::ChangeItems},
    {10330, "change party", EPreWait::None, &script_commands::ChangeParty},
    {10410, "change experience", EPreWait::None, &script_commands::ChangeExperience},
    {10420, "change level", EPreWait::None, &script_commands::ChangeLevel},
    {10430, "change parameters", EPreWait::None, &script_commands::ChangeParameters},
    {10440, "change skills", EPreWait::None, &script_commands::ChangeSkills},
    {10450, "change equipment", EPreWait::None, &script_commands::ChangeEquipment},
    {10460, "change HP", EPreWait::None, &script_commands::ChangeHp},
    {10470, "change MP", EPreWait::None, &script_commands::ChangeMp},
    {10480, "change state", EPreWait::None, &script_commands::ChangeState},
    {10490, "full recovery", EPreWait::None, &script_commands::FullRecovery},
    {10500, "simulated attack", EPreWait::None, &script_commands::SimulatedAttack},
    {10610, "change actor name", EPreWait::None, &script_commands::ChangeActorName},
    {10620, "change actor title", EPreWait::None, &script_commands::ChangeActorTitle},
    {10630, "change actor graphic", EPreWait::None, &script_commands::ChangeActorGraphic},
    {10640, "change actor face", EPreWait::None, &script_commands::ChangeActorFace},
    {10650, "change vehicle graphic", EPreWait::None, &script_commands::ChangeVehicleGraphic},
    {10660, "change system music", EPreWait::None, &script_commands::ChangeSystemMusic},
    {10670, "change system sound", EPreWait::None, &script_commands::ChangeSystemSound},
    {10680, "change system graphic", EPreWait::None, &script_commands::ChangeSystemGraphic},
    {10690, "change screen transition", EPreWait::None, &script_commands::ChangeScreenTransition},
    {10710, "start battle", EPreWait::WindowHidden, nullptr},
    {10720, "open shop", EPreWait::WindowHidden, nullptr},
    {10730, "inn", EPreWait::None, nullptr},
    {10740, "name input", EPreWait::WindowHidden, nullptr},
    {10810, "teleport", EPreWait::WindowHidden, &script_commands::Teleport},
    {10820, "memorize position", EPreWait::None, &script_commands::MemorizePosition},
    {10830, "teleport to memorized position", EPreWait::WindowHidden,
     &script_commands::TeleportToMemorizedPosition},
    {10840, "ride or leave vehicle", EPreWait::None, nullptr},
    {10850, "set vehicle position", EPreWait::None, &script_commands::SetVehiclePosition},
    {10860, "set event position", EPreWait::None, &script_commands::SetEventPosition},
    {10870, "swap event positions", EPreWait::None, &script_commands::SwapEventPositions},
    {10910, "get terrain id", EPreWait::None, &script_commands::GetTerrainId},
    {10920, "get event id", EPreWait::None, &script_commands::GetEventId},
    {11010, "erase screen", EPreWait::WindowHidden, nullptr},
    {11020, "show screen", EPreWait::WindowHidden, nullptr},
    {11030, "tint screen", EPreWait::None, nullptr},
    {11040, "flash screen", EPreWait::None, nullptr},
    {11050, "shake screen", EPreWait::None, nullptr},
    {11060, "scroll map", EPreWait::None, &script_commands::ScrollMap},
    {11070, "weather", EPreWait::None, nullptr},
    {11110, "show picture", EPreWait::WindowHidden, nullptr},
    {11120, "move picture", EPreWait::WindowHidden, nullptr},
    {11130, "erase picture", EPreWait::WindowHidden, nullptr},
    {11210, "show animation", EPreWait::None, nullptr},
    {11310, "hero transparency", EPreWait::None, &script_commands::HeroTransparency},
    {11320, "flash character", EPreWait::None, &script_commands::FlashCharacter},
    {11330, "set move route", EPreWait::None, &script_commands::SetMoveRoute},
    {11340, "wait for all movement", EPreWait::None, &script_commands::WaitForAllMovement},
    {11350, "cancel all movement", EPreWait::None, &script_commands::CancelAllMovement},
    {11410, "wait", EPreWait::None, &script_commands::Wait},
    {11510, "play music", EPreWait::None, &script_commands::PlayMusic},
    {11520, "fade out music", EPreWait::None, &script_commands::FadeOutMusic},
    {11530, "memorize music", EPreWait::None, &script_commands::MemorizeMusic},
    {11540, "play memorized music", EPreWait::None, &script_commands::PlayMemorizedMusic},
    {11550, "play sound", EPreWait::None, &script_commands::PlaySound},
    {11560, "play movie", EPreWait::WindowHidden, nullptr},
    {11610, "key input", EPreWait::None, &script_commands::KeyInput},
    {11710, "change chipset", EPreWait::None, &script_commands::ChangeChipSet},
    {11720, "change panorama", EPreWait::None, nullptr},
    {11740, "change encounter steps", EPreWait::None, &script_commands::ChangeEncounterSteps},
    {11750, "substitute tile", EPreWait::None, &script_commands::SubstituteTile},
    {11810, "set or remove teleport point", EPreWait::None,
     &script_commands::SetOrRemoveTeleportPoint},
    {11820, "allow teleport", EPreWait::None, &script_commands::AllowTeleport},
    {11830, "set escape point", EPreWait::None, &script_commands::SetEscapePoint},
    {11840, "allow escape", EPreWait::None, &script_commands::AllowEscape},
    {11910, "open save screen", EPreWait::WindowHidden, &script_commands::OpenSaveScreen},
    {11930, "allow saving", EPreWait::None, &script_commands::AllowSaving},
    {11950, "open main menu", EPreWait::WindowHidden, &script_commands::OpenMainMenu},
    {11960, "allow main menu", EPreWait::None, &script_commands::AllowMainMenu},
    {12010, "conditional branch", EPreWait::None, &script_commands::ConditionalBranch},
    {12110, "label", EPreWait::None, nullptr},
    {12120, "jump to label", EPreWait::None, &script_commands::JumpToLabel},
    {12210, "loop", EPreWait::None, nullptr},
    {12220, "break loop", EPreWait::None, &script_commands::BreakLoop},
    {12310, "end event processing", EPreWait::None, &script_commands::EndEventProcessing},
    {12320, "erase event", EPreWait::None, &script_commands::EraseEvent},
    {12330, "call event", EPreWait::None, &script_commands::CallEvent},
    {12410, "comment", EPreWait::None, &script_commands::Comment},
    {12420, "game over", EPreWait::WindowHidden, &script_commands::GameOver},
    {12510, "return to title", EPreWait::WindowHidden, &script_commands::ReturnToTitle},
    {13110, "change enemy HP", EPreWait::None, nullptr},
    {13120, "change enemy MP", EPreWait::None, nullptr},
    {13130, "change enemy state", EPreWait::None, nullptr},
    {13150, "show hidden enemy", EPreWait::None, nullptr},
    {13210, "change battle background", EPreWait::None, nullptr},
    {13260, "show battle animation", EPreWait::None, nullptr},
    {13310, "battle conditional branch", EPreWait::None, nullptr},
    {13410, "end battle", EPreWait::None, nullptr},
    {20110, "message line", EPreWait::None, nullptr},
    {20140, "choice case", EPreWait::None, &script_commands::ChoiceCase},
    {20141, "end of choices", EPreWait::None, nullptr},
    {20710, "battle won case", EPreWait::None, nullptr},
    {20711, "battle escaped case", EPreWait::None, nullptr},
    {20712, "battle lost case", EPreWait::None, nullptr},
    {20713, "end of battle cases", EPreWait::None, nullptr},
    {20720, "shop bought case", EPreWait::None, nullptr},
    {20721, "shop left case", EPreWait::None, nullptr},
    {20722, "end of shop cases", EPreWait::None, nullptr},
    {20730, "inn stayed case", EPreWait::None, nullptr},
    {20731, "inn left case", EPreWait::None, nullptr},
    {20732, "end of inn cases", EPreWait::None, nullptr},
    {22010, "else", EPreWait::None, &script_commands::ElseBranch},
    {22011, "end of branch", EPreWait::None, nullptr},
    {22210, "loop end", EPreWait::None, &script_commands::LoopEnd},
    {22410, "comment line", EPreWait::None, nullptr},
    {23310, "battle else", EPreWait::None, nullptr},
    {23311, "end of battle branch", EPreWait::None, nullptr},
};

constexpr bool IsSortedAndUnique(std::span<const TScriptCommand> commands) {
  for (size_t i = 1; i < commands.size(); ++i)
    if (commands[i - 1].Code >= commands[i].Code) return false;
  return true;
}
static_assert(IsSortedAndUnique(kScriptCommands), "command codes ascend, each once");

// Clears the flag on the way out, however the line ends.
class TExecuteGuard {
 public:
  explicit TExecuteGuard(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~TExecuteGuard() { Flag_ = false; }
  TExecuteGuard(const TExecuteGuard&) = delete;
  TExecuteGuard& operator=(const TExecuteGuard&) = delete;

 private:
  bool& Flag_;
};

}  // namespace

std::span<const TScriptCommand> ScriptCommands() {
  return kScriptCommands;
}

const TScriptCommand* FindScriptCommand(int32_t code) {
  const auto found = std::lower_bound(
      std::begin(kScriptCommands), std::end(kScriptCommands), code,
      [](const TScriptCommand& command, int32_t wanted) { return command.Code < wanted; });
  return found != std::end(kScriptCommands) && found->Code == code ? found : nullptr;
}

bool TLcfgBaseScripterRun::Execute() {
  TExecuteGuard guard(State.InExecute);
  if (State.EndOnEscape) {
    State.EndOnEscape = false;
    // The battle wrote its outcome into the branch byte of the battle line's indent.
    if (const TLcfgScriptData* top = State.Top()) {
      const TLcfEventScriptLine* battle = top->LineAt(int64_t{top->LineIndex} - 1);
      if (battle != nullptr && top->Branch(battle->Indent) == 1) {
        Return();
        return false;
      }
    }
  }
  if (State.WaitForMoves) {
    if (World.AnyForcedRouteRunning()) return false;
    State.WaitForMoves = false;
  }
  if (State.WaitForKey) {
    if (World.MessageVisible()) return false;
    const int32_t code = KeyCode(true);
    World.SetVariable(State.KeyVariable, code);
    World.RefreshPages();
    // A page whose condition reads the key's variable may have reset this interpreter.
    if (!State.IsRunning() || code == 0) return false;
    State.WaitForKey = false;
    if (State.MeasureTime)
      World.SetVariable(State.TimeVariable, static_cast<int32_t>(std::min<int64_t>(
                                                State.ElapsedFrames / 6, INT32_MAX)));
  }
  if (State.WaitForDecision) {
    if (World.MessageVisible()) return false;
    if (!(World.Triggered() & InputBit(ibDecide)) && KeyCode(true) == 0) return false;
    State.WaitForDecision = false;
  }

  TLcfgScriptData* top = State.Top();
  if (top == nullptr) return false;
  // The frame may go while the line runs; the snapshot keeps the line alive.
  const TScriptSnapshot script = top->Script;
  const int32_t index = top->LineIndex;
  const TLcfEventScriptLine* line = top->LineAt(index);
  if (line == nullptr) {  // at or past the end: the end line
    Return();
    return true;
  }
  const TScriptCommand* command = FindScriptCommand(line->Code);
  if (command != nullptr) {
    if (command->PreWait == EPreWait::Message && World.MessageVisible() &&
        !World.MessageClosedThisFrame())
      return false;
    if (command->PreWait == EPreWait::WindowHidden && World.MessageVisible()) return false;
  }
  World.TraceLine(Name, top->EventId, index, *line);
  top->LineIndex = index + 1;
  if (command != nullptr && command->Handler != nullptr) command->Handler(*this, *line);
  return true;
}

void TLcfgBaseScripterRun::Return() {
  const TLcfgScriptData* top = State.Top();
  if (top == nullptr) return;
  if (State.Depth() == 1 && top->EventId != 0) {
    const int32_t eventId = top->EventId;
    World.EventScriptEnded(eventId);
    World.ClearFace();
  }
  State.Pop();
  State.MessageShown = State.WaitForMoves = State.WaitForKey = State.WaitForDecision = false;
  State.MeasureTime = false;
  State.ElapsedFrames = 0;
  State.WaitFrames = 0;
}

int32_t TLcfgBaseScripterRun::KeyCode(bool newPresses) const {
  const TInputSet keys = newPresses ? World.Triggered() : World.Held();
  const auto pressed = [&](int button) { return (keys & InputBit(button)) != 0; };
  int32_t code = 0;
  if (State.KeyDirections) {
    if (newPresses) {
      if (pressed(ibUp))
        code = 4;
      else if (pressed(ibRight))
        code = 3;
      else if (pressed(ibLeft))
        code = 2;
      else if (pressed(ibDown))
        code = 1;
    } else if (World.Dir4() != 0) {
      code = World.Dir4() / 2;
    }
  }
  if (State.KeyDecide && pressed(ibDecide)) code = 5;
  if (State.KeyCancel && pressed(ibCancel)) code = 6;
  if (State.KeyDigits)
    for (int digit = 9; digit >= 0; --digit)
      if (pressed(ibDigit0 + digit)) {
        code = 10 + digit;
        break;
      }
  if (State.KeyOperators) {
    static constexpr int kOperators[] = {ibDecimal, ibDivide, ibMultiply, ibSubtract, ibAdd};
    static constexpr int32_t kCodes[] = {24, 23, 22, 21, 20};
    for (size_t i = 0; i < std::size(kOperators); ++i)
      if (pressed(kOperators[i])) {
        code = kCodes[i];
        break;
      }
  }
  if (State.KeyShift && pressed(ibShift)) code = 7;
  if (State.KeyDown && pressed(ibDown)) code = 1;
  if (State.KeyLeft && pressed(ibLeft)) code = 2;
  if (State.KeyRight && pressed(ibRight)) code = 3;
  if (State.KeyUp && pressed(ibUp)) code = 4;
  return code;
}

void TLcfgBaseScripterRun::SkipToSameIndent(int32_t indent) {
  TLcfgScriptData* top = State.Top();
  if (top == nullptr) return;
  int64_t index = std::max(top->LineIndex, 0);
  while (const TLcfEventScriptLine* line = top->LineAt(index)) {
    if (line->Indent == indent) break;
    ++index;
  }
  // Without a line of that indent the index ends past the last line: the script ends.
  top->LineIndex = static_cast<int32_t>(index);
}

void TLcfgBaseScripterRun::Call(int32_t eventId, const TScriptSnapshot& script) {
  State.Push(eventId, script);
}

int32_t TLcfgBaseScripterRun::EventRef(int32_t ref) const {
  if (ref != 10005) return ref;
  for (size_t i = State.Depth(); i-- > 0;)
    if (const int32_t id = State.Stack.ItemAt(i)->EventId; id != 0) return id;
  return 0;
}

// --- the foreground ---

void TLcfgScripter::FrameStep() {
  if (State.InExecute) return;  // a frame run inside one of this interpreter's lines
  for (int lines = 0; lines < kLinesPerFrame; ++lines) {
    if (State.WaitFrames > 0) {
      --State.WaitFrames;
      return;
    }
    if (World.EndEventKeyHeld()) {
      if (State.IsRunning()) {
        World.CloseMessage();
        World.EndHeroRoute();
        Return();
      }
      return;
    }
    if (World.MessagePoolHasLines()) {
      ShowMessagePool();
      return;
    }
    if (!State.IsRunning()) {
      std::optional<TScriptStart> start = World.TakeStart();
      if (!start) return;
      World.ClearFace();
      State.Push(start->EventId, std::move(start->Script), start->ByActionKey);
    }
    if ((World.MessageVisible() && !World.MessageClosing()) || World.VehicleBusy()) return;
    if (State.MeasureTime) ++State.ElapsedFrames;
    if (!Execute() || World.SceneChanged()) return;
  }
}

void TLcfgScripter::ShowMessagePool() {
  if (World.MessageVisible() && !World.MessageClosedThisFrame()) return;
  if (World.ShowMessagePool()) State.MessageShown = true;
}

// --- parallel scripts ---

void TLcfgRegularScripter::Return() {
  if (State.Depth() < 2) {
    if (TLcfgScriptData* bottom = State.Top()) bottom->LineIndex = 0;
    return;
  }
  TLcfgBaseScripterRun::Return();
}

void TLcfgRegularScripter::ParallelStep() {
  if (State.InExecute) return;
  for (int lines = 0; lines < kLinesPerFrame; ++lines) {
    if (!State.IsRunning()) return;
    if (State.WaitFrames > 0) {
      --State.WaitFrames;
      return;
    }
    if (State.MessageShown && World.MessageVisible()) return;
    State.MessageShown = false;
    if (State.MeasureTime) ++State.ElapsedFrames;
    if (!Execute()) return;
    const TLcfgScriptData* top = State.Top();
    if (top == nullptr) return;
    if (top->EventId != 0 && World.EventExists(top->EventId) && !World.EventActive(top->EventId))
      return;
    if (World.SceneChanged()) return;
    if (State.Depth() == 1 && top->LineIndex == 0) return;  // started over: once a frame
  }
}

// --- results written later ---

TBranchResultHandle::TBranchResultHandle(const TLcfgBaseScripter& state,
                                         const TLcfgScriptData& frame, int32_t indent)
    : Alive_(state.Liveness()),
      State_(const_cast<TLcfgBaseScripter*>(&state)),
      Serial_(frame.Serial),
      Indent_(indent) {}

bool TBranchResultHandle::Write(uint8_t value) const {
  const std::shared_ptr<const void> alive = Alive_.lock();
  if (!alive) return false;
  TLcfgScriptData* frame = State_->FrameWithSerial(Serial_);
  if (frame == nullptr) return false;
  frame->SetBranch(Indent_, value);
  return true;
}

}  // namespace zenval
