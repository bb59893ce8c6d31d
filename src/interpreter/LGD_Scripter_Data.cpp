// Switches, variables and the conditions of the conditional branch that read them.

#include <algorithm>
#include <cstdint>

#include "interpreter/ScriptHandlers.h"
#include "world/LGD_System.h"

namespace zenval::script_commands {

namespace {

// The switches or variables a line names: p0 = 0 the one p1; 1 the range p1 … p2; 2 the one
// whose number is variable p1. Ranges are bounded by what the game can store.
struct TTargets {
  int32_t First = 0;
  int32_t Last = -1;
};

TTargets TargetsOf(TRun& run, const TLine& line) {
  switch (line.Param(0)) {
    case 0:
      return {line.Param(1), line.Param(1)};
    case 1:
      return {std::max(line.Param(1), 1), std::min(line.Param(2), kMaxSwitchVariableId)};
    case 2: {
      const int32_t id = run.World.GetVariable(line.Param(1));
      return {id, id};
    }
    default:
      return {};
  }
}

// The operand of control variables. Items, actors, characters, enemies and the other values of
// the game come with their commands.
int64_t Operand(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  switch (line.Param(4)) {
    case 0:
      return line.Param(5);
    case 1:
      return world.GetVariable(line.Param(5));
    case 2:
      return world.GetVariable(world.GetVariable(line.Param(5)));
    case 3: {
      const int64_t low = std::min(line.Param(5), line.Param(6));
      const int64_t high = std::max(line.Param(5), line.Param(6));
      const int64_t span = std::min<int64_t>(high - low + 1, INT32_MAX);
      return low + world.Random(static_cast<int32_t>(span));
    }
    default:
      return 0;
  }
}

int64_t Apply(int32_t operation, int64_t value, int64_t operand) {
  switch (operation) {
    case 0:
      return operand;
    case 1:
      return value + operand;
    case 2:
      return value - operand;
    case 3:
      return value * operand;
    case 4:
      return value / (operand == 0 ? 1 : operand);
    case 5:
      return value % (operand == 0 ? 1 : operand);
    default:
      return value;
  }
}

bool Compare(int64_t left, int64_t right, int32_t how) {
  switch (how) {
    case 0:
      return left == right;
    case 1:
      return left >= right;
    case 2:
      return left <= right;
    case 3:
      return left > right;
    case 4:
      return left < right;
    case 5:
      return left != right;
    default:
      return false;
  }
}

}  // namespace

void ControlSwitches(TRun& run, const TLine& line) {
  const TTargets targets = TargetsOf(run, line);
  for (int64_t id = targets.First; id <= targets.Last; ++id) {
    const auto switchId = static_cast<int32_t>(id);
    switch (line.Param(3)) {
      case 0:
        run.World.SetSwitch(switchId, true);
        break;
      case 1:
        run.World.SetSwitch(switchId, false);
        break;
      case 2:
        run.World.SetSwitch(switchId, !run.World.GetSwitch(switchId));
        break;
      default:
        break;
    }
  }
  run.World.RefreshPages();
}

void ControlVariables(TRun& run, const TLine& line) {
  const TTargets targets = TargetsOf(run, line);
  for (int64_t id = targets.First; id <= targets.Last; ++id) {
    const auto variableId = static_cast<int32_t>(id);
    // Values are within ±9 999 999, so the 64-bit operation cannot overflow.
    const int64_t result =
        Apply(line.Param(3), run.World.GetVariable(variableId), Operand(run, line));
    run.World.SetVariable(variableId, ClampVariable(result));
  }
  run.World.RefreshPages();
}

bool ConditionHolds(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  switch (line.Param(0)) {
    case 0:
      return world.GetSwitch(line.Param(1)) == (line.Param(2) == 0);
    case 1: {
      const int64_t right = line.Param(2) == 0 ? line.Param(3) : world.GetVariable(line.Param(3));
      return Compare(world.GetVariable(line.Param(1)), right, line.Param(4));
    }
    case 8: {
      const TLcfgScriptData* top = run.State.Top();
      return top != nullptr && top->ByActionKey;
    }
    default:  // the party's, the map's and the music's conditions come with their commands
      return false;
  }
}

}  // namespace zenval::script_commands
