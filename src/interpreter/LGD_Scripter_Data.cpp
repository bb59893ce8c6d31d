// Switches, variables, the timers, gold and items, and the conditions of the conditional
// branch that read them and the party.

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "data/LD_Event.h"
#include "interpreter/ScriptHandlers.h"
#include "world/LGD_System.h"

namespace zenval::script_commands {

namespace {

// The switches or variables a line names: p0 = 0 the one p1; 1 the range p1 … p2; 2 the one
// whose number is variable p1. Every target is clipped to the numbers the game can store, so
// that no range runs for billions of steps.
struct TTargets {
  int32_t First = 0;
  int32_t Last = -1;
};

TTargets Clipped(int32_t first, int32_t last) {
  return {std::max(first, 1), std::min(last, kMaxSwitchVariableId)};
}

TTargets TargetsOf(TRun& run, const TLine& line) {
  switch (line.Param(0)) {
    case 0:
      return Clipped(line.Param(1), line.Param(1));
    case 1:
      return Clipped(line.Param(1), line.Param(2));
    case 2: {
      const int32_t id = run.World.GetVariable(line.Param(1));
      return Clipped(id, id);
    }
    default:
      return {};
  }
}

constexpr int32_t kHeroRef = 10001;
constexpr int32_t kAirshipRef = 10004;

// An actor's level, experience, HP, MP, maximum HP and MP, attack, defence, spirit, agility,
// then the items of its five equipment slots.
int64_t ActorValue(const TLcfgPlayerItem& actor, int32_t field) {
  switch (field) {
    case 0:
      return actor.Level;
    case 1:
      return actor.Exp;
    case 2:
      return actor.Hp;
    case 3:
      return actor.Mp;
    case 4:
      return actor.MaxHp();
    case 5:
      return actor.MaxMp();
    case 6:
      return actor.Attack();
    case 7:
      return actor.Defense();
    case 8:
      return actor.Spirit();
    case 9:
      return actor.Agility();
    default:
      return field >= 10 && field < 10 + kEquipmentSlotCount ? actor.EquipmentAt(field - 10) : 0;
  }
}

// Facing as the keypad shows it: 8 up, 6 right, 2 down, 4 left.
int64_t KeypadDirection(uint8_t facing) {
  static constexpr int64_t kKeypad[] = {8, 6, 2, 4};
  return facing < std::size(kKeypad) ? kKeypad[facing] : 0;
}

// A character's map, tile, facing and place on the screen; 0 for a vehicle the map lacks.
int64_t CharacterValue(TRun& run, int32_t ref, int32_t field) {
  const TLcfgCharacter* character = CharacterOf(run, ref);
  if (character == nullptr) return 0;
  switch (field) {
    case 0:
      return character->MapId;
    case 1:
      return character->X;
    case 2:
      return character->Y;
    case 3:
      return KeypadDirection(character->Facing);
    case 4:
      return character->ScreenX();
    case 5:
      return character->ScreenY();
    default:
      return 0;
  }
}

// Gold, the timers in seconds, the party's size, the saves, the battle counters and the
// music's position.
int64_t OtherValue(IScriptWorld& world, int32_t which) {
  const TLcfgPartyInfo& party = world.Party();
  switch (which) {
    case 0:
      return party.Gold;
    case 1:
      return party.TimerSeconds(0);
    case 2:
      return party.MemberCount();
    case 3:
      return world.System().SaveCount;
    case 4:
      return party.Battles;
    case 5:
      return party.Victories;
    case 6:
      return party.Defeats;
    case 7:
      return party.Escapes;
    case 8:
      return world.MusicPosition();
    case 9:
      return party.TimerSeconds(1);
    default:
      return 0;
  }
}

// The operand of control variables, evaluated anew for each variable of a range.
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
    case 4:
      switch (line.Param(6)) {
        case 0:
          return world.Party().ItemCount(line.Param(5));
        case 1:
          return world.Party().EquippedCount(line.Param(5));
        default:
          return 0;
      }
    case 5:
      return ActorValue(world.Actors().Get(line.Param(5)), line.Param(6));
    case 6:
      return CharacterValue(run, line.Param(5), line.Param(6));
    case 7:
      return OtherValue(world, line.Param(5));
    default:  // 8, the troop's enemies: none outside a battle
      return 0;
  }
}

// Operation 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder (no other reaches
// here); a divisor of 0 divides by 1.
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
    default:
      return value % (operand == 0 ? 1 : operand);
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
  // An operation the game does not know leaves every variable as it is.
  const bool known = line.Param(3) >= 0 && line.Param(3) <= 5;
  const TTargets targets = known ? TargetsOf(run, line) : TTargets{};
  for (int64_t id = targets.First; id <= targets.Last; ++id) {
    const auto variableId = static_cast<int32_t>(id);
    // Values and operands fit 32 bits, so the 64-bit operation cannot overflow.
    const int64_t result =
        Apply(line.Param(3), run.World.GetVariable(variableId), Operand(run, line));
    run.World.SetVariable(variableId, ClampVariable(result));
  }
  run.World.RefreshPages();
}

void ControlTimer(TRun& run, const TLine& line) {
  TLcfgPartyInfo& party = run.World.Party();
  const int32_t which = line.Param(5);
  switch (line.Param(0)) {
    case 0:
      party.SetTimer(which, NumberOperand(run, line, 1));
      break;
    case 1:
      party.StartTimer(which, line.Param(3) != 0, line.Param(4) != 0);
      break;
    case 2:
      party.StopTimer(which);
      break;
    default:
      break;
  }
  run.World.RefreshPages();
}

// No page depends on the gold, so nothing refreshes.
void ChangeGold(TRun& run, const TLine& line) {
  const int32_t amount = NumberOperand(run, line, 1);
  if (line.Param(0) == 0)
    run.World.Party().GainGold(amount);
  else if (line.Param(0) == 1)
    run.World.Party().LoseGold(amount);
}

void ChangeItems(TRun& run, const TLine& line) {
  const int32_t item = NumberOperand(run, line, 1);
  const int32_t count = NumberOperand(run, line, 3);
  if (line.Param(0) == 0)
    run.World.Party().AddItem(item, count);
  else if (line.Param(0) == 1)
    run.World.Party().RemoveItem(item, count);
  run.World.RefreshPages();
}

namespace {

// At least (p2 = 0) or at most (p2 ≠ 0) the bound p1.
bool WithinBound(const TLine& line, int64_t value) {
  return line.Param(2) == 0 ? value >= line.Param(1) : value <= line.Param(1);
}

bool ActorCondition(IScriptWorld& world, const TLine& line) {
  const int32_t id = line.Param(1);
  if (line.Param(2) == 0) return world.Party().IsMember(id);
  const TLcfgPlayerItem& actor = world.Actors().Get(id);
  const int32_t value = line.Param(3);
  switch (line.Param(2)) {
    case 1:
      return actor.GetName() == line.Text;
    case 2:
      return actor.Level >= value;
    case 3:
      return actor.Hp >= value;
    case 4:
      return actor.HasSkill(value);
    case 5:
      return actor.IsEquipped(value);
    case 6:
      return actor.HasState(value);
    default:
      return false;
  }
}

bool FacingCondition(TRun& run, const TLine& line) {
  const TLcfgCharacter* character = CharacterOf(run, line.Param(1));
  const int32_t direction = line.Param(2);
  return character != nullptr && direction >= 0 && direction <= 3 && character->Facing == direction;
}

}  // namespace

bool ConditionHolds(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  switch (line.Param(0)) {
    case 0:
      return world.GetSwitch(line.Param(1)) == (line.Param(2) == 0);
    case 1: {
      const int64_t right = line.Param(2) == 0 ? line.Param(3) : world.GetVariable(line.Param(3));
      return Compare(world.GetVariable(line.Param(1)), right, line.Param(4));
    }
    case 2:
      return WithinBound(line, world.Party().TimerSeconds(0));
    case 3:
      return WithinBound(line, world.Party().Gold);
    case 4:
      return world.Party().HasItem(line.Param(1)) == (line.Param(2) == 0);
    case 5:
      return ActorCondition(world, line);
    case 6:
      return FacingCondition(run, line);
    case 7:
      return world.HeroVehicle() == int64_t{line.Param(1)} + 1;
    case 8: {
      const TLcfgScriptData* top = run.State.Top();
      return top != nullptr && top->ByActionKey;
    }
    case 9:
      return world.MusicLooped();
    case 10:
      return WithinBound(line, world.Party().TimerSeconds(1));
    default:
      return false;
  }
}

int32_t NumberOperand(TRun& run, const TLine& line, size_t kind) {
  switch (line.Param(kind)) {
    case 0:
      return line.Param(kind + 1);
    case 1:
      return run.World.GetVariable(line.Param(kind + 1));
    default:
      return 0;
  }
}

TLcfgCharacter* CharacterOf(TRun& run, int32_t ref) {
  const int32_t id = run.EventRef(ref);
  TLcfgCharacter* character = run.World.Character(id);
  if (character == nullptr && (id < kHeroRef || id > kAirshipRef))
    throw std::runtime_error(kInvalidEventMessage);
  return character;
}

}  // namespace zenval::script_commands
