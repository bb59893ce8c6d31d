// The party's members and the actors: experience, levels, parameters, skills, equipment, hit
// points and skill points, states, class and battle commands, names and graphics.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "interpreter/ScriptHandlers.h"

namespace zenval::script_commands {

namespace {

// The actors a command with a target changes: p0 = 0 every member in party order, 1 the actor
// p1, 2 the actor whose id is variable p1. An actor that the game lacks raises the actor
// table's message before any actor changes.
std::vector<TLcfgPlayerItem*> TargetActors(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  std::vector<TLcfgPlayerItem*> actors;
  switch (line.Param(0)) {
    case 0: {
      const TLcfgPartyInfo& party = world.Party();
      for (int32_t i = 0; i < party.MemberCount(); ++i) actors.push_back(party.Member(i));
      break;
    }
    case 1:
      actors.push_back(&world.Actors().Get(line.Param(1)));
      break;
    case 2:
      actors.push_back(&world.Actors().Get(world.GetVariable(line.Param(1))));
      break;
    default:
      break;
  }
  return actors;
}

// The change for each target, then the game ends when no member can act any more.
template <class Change>
void ForEachTarget(TRun& run, const TLine& line, Change&& change) {
  const std::vector<TLcfgPlayerItem*> actors = TargetActors(run, line);
  if (actors.empty()) return;
  for (TLcfgPlayerItem* actor : actors) change(*actor);
  run.World.CheckGameOver();
}

// -amount without the overflow of INT32_MIN.
int32_t Negated(int32_t amount) {
  return ClampToInt32(-int64_t{amount});
}

// The slot an item of this type goes into; -1 for an item that is not equipment.
int32_t SlotOfType(uint8_t type) {
  return type >= kItemWeapon && type <= kItemAccessory ? type - kItemWeapon : -1;
}

// A second weapon goes into the second hand when the actor carries two, the first hand holds a
// weapon, the second is empty and neither weapon needs both hands.
int32_t WeaponSlot(const TLcfDataBase& dataBase, const TLcfgPlayerItem& actor,
                   const TLcfItemItem& weapon) {
  if (!actor.TwoWeapons || actor.EquipmentAt(1) != 0) return 0;
  const TLcfItemItem* first = dataBase.Items.Find(actor.EquipmentAt(0));
  if (first == nullptr || !first->IsWeapon()) return 0;
  return first->IsTwoHandedWeapon() || weapon.IsTwoHandedWeapon() ? 0 : 1;
}

void EquipItem(TRun& run, const TLine& line) {
  const TLcfDataBase& dataBase = run.World.DataBase();
  const int32_t itemId = NumberOperand(run, line, 3);
  const TLcfItemItem& item = dataBase.Items.Get(itemId);
  // Items that are not equipment have no slot and change nothing.
  const int32_t typeSlot = SlotOfType(item.ItemType);
  if (typeSlot < 0) return;
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    actor.Equip(item.IsWeapon() ? WeaponSlot(dataBase, actor, item) : typeSlot, itemId);
  });
}

void UnequipSlots(TRun& run, const TLine& line) {
  const int32_t slot = line.Param(3);
  if (slot < 0 || slot > kEquipmentSlotCount) return;
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (slot < kEquipmentSlotCount) {
      actor.Unequip(slot);
      return;
    }
    for (int32_t each = 0; each < kEquipmentSlotCount; ++each) actor.Unequip(each);
  });
}

// p2 − p3 × defence div 400 − p4 × spirit div 800, at least 0; with a variance p5 > 0 the
// damage moves by up to half of p5 tenths of it either way.
int64_t SimulatedDamage(TRun& run, const TLine& line, const TLcfgPlayerItem& target) {
  int64_t damage = int64_t{line.Param(2)} - int64_t{line.Param(3)} * target.Defense() / 400 -
                   int64_t{line.Param(4)} * target.Spirit() / 800;
  // At most INT32_MAX, so that the variance's product stays within 64 bits.
  damage = std::clamp<int64_t>(damage, 0, INT32_MAX);
  if (const int32_t variance = line.Param(5); variance > 0) {
    const int64_t c = std::max<int64_t>(1, damage * variance / 10);
    const int64_t draw =
        run.World.Random(static_cast<int32_t>(std::min<int64_t>(c + 1, INT32_MAX)));
    damage += draw - c / 2;
  }
  // A variance beyond the editor's 0 … 10 could take it below 0, which would heal.
  return std::clamp<int64_t>(damage, 0, INT32_MAX);
}

}  // namespace

void ChangeParty(TRun& run, const TLine& line) {
  IScriptWorld& world = run.World;
  TLcfgPartyInfo& party = world.Party();
  const int32_t actorId = NumberOperand(run, line, 1);
  if (line.Param(0) == 0)
    party.AddMember(actorId);
  else if (line.Param(0) == 1)
    party.RemoveMember(actorId);
  world.RefreshHeroGraphic();
  world.RefreshPages();
  world.CheckGameOver();
}

void ChangeExperience(TRun& run, const TLine& line) {
  const int32_t amount = NumberOperand(run, line, 3);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.GainExp(amount, line.Param(5) != 0);
    else if (line.Param(2) == 1)
      actor.LoseExp(amount);
  });
}

void ChangeLevel(TRun& run, const TLine& line) {
  const int32_t count = NumberOperand(run, line, 3);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.RaiseLevel(count, line.Param(5) != 0);
    else if (line.Param(2) == 1)
      actor.LowerLevel(count);
  });
}

void ChangeParameters(TRun& run, const TLine& line) {
  const int32_t amount = NumberOperand(run, line, 4);
  const int32_t delta = line.Param(2) == 0 ? amount : Negated(amount);
  ForEachTarget(run, line,
                [&](TLcfgPlayerItem& actor) { actor.ChangeParameter(line.Param(3), delta); });
}

void ChangeSkills(TRun& run, const TLine& line) {
  const int32_t skill = NumberOperand(run, line, 3);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.LearnSkill(skill);
    else if (line.Param(2) == 1)
      actor.ForgetSkill(skill);
  });
}

void ChangeEquipment(TRun& run, const TLine& line) {
  if (line.Param(2) == 0)
    EquipItem(run, line);
  else if (line.Param(2) == 1)
    UnequipSlots(run, line);
}

void ChangeHp(TRun& run, const TLine& line) {
  const int32_t amount = NumberOperand(run, line, 3);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.Heal(amount);
    else if (line.Param(2) == 1)
      actor.DamageShown(amount, line.Param(5) != 0);
  });
}

void ChangeMp(TRun& run, const TLine& line) {
  const int32_t amount = NumberOperand(run, line, 3);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.GainMp(amount);
    else if (line.Param(2) == 1)
      actor.LoseMp(amount);
  });
}

void ChangeState(TRun& run, const TLine& line) {
  const int32_t state = line.Param(3);
  // Removing an unknown state is as wrong as inflicting one: both raise the table's message
  // before any actor changes.
  run.World.DataBase().States.Get(state);
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    if (line.Param(2) == 0)
      actor.AddState(state);
    else if (line.Param(2) == 1)
      actor.RemoveState(state);
  });
}

void FullRecovery(TRun& run, const TLine& line) {
  ForEachTarget(run, line, [](TLcfgPlayerItem& actor) { actor.FullRecovery(); });
}

void SimulatedAttack(TRun& run, const TLine& line) {
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    const auto damage = static_cast<int32_t>(SimulatedDamage(run, line, actor));
    if (line.Param(6) != 0) run.World.SetVariable(line.Param(7), damage);
    actor.Damage(damage, true);
  });
}

void ChangeClass(TRun& run, const TLine& line) {
  // Class 0 is the actor's own; no class has a negative id.
  if (line.Param(2) < 0) return;
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    actor.ChangeClass(line.Param(2), line.Param(3) != 0, line.Param(4), line.Param(5),
                      line.Param(6) != 0);
  });
}

void ChangeBattleCommands(TRun& run, const TLine& line) {
  ForEachTarget(run, line, [&](TLcfgPlayerItem& actor) {
    actor.ChangeCommand(line.Param(2), line.Param(3) != 0);
  });
}

void ChangeActorName(TRun& run, const TLine& line) {
  run.World.Actors().Get(line.Param(0)).SetName(line.Text);
}

void ChangeActorTitle(TRun& run, const TLine& line) {
  run.World.Actors().Get(line.Param(0)).SetTitle(line.Text);
}

void ChangeActorGraphic(TRun& run, const TLine& line) {
  run.World.Actors().Get(line.Param(0)).SetCharSet(line.Text, line.Param(1), line.Param(2) != 0);
  run.World.RefreshHeroGraphic();
}

// The menus and the save screen read each member's face from the actor when they draw it.
void ChangeActorFace(TRun& run, const TLine& line) {
  run.World.Actors().Get(line.Param(0)).SetFace(line.Text, line.Param(1));
}

}  // namespace zenval::script_commands
