#pragma once

// A database with every table the player reads away from its defaults, of a chosen size, for
// the tests, the fuzz seeds and the loading benchmark.

#include <cstdint>
#include <string>

#include "data/DataBaseObj.h"

namespace zenval {

struct TSampleDataBaseSize {
  int32_t Names = 3;  // switches and variables
  int32_t CommonEvents = 2;
  int32_t LinesPerEvent = 4;
};

inline void FillSampleDataBase(TLcfDataBase& db, const TSampleDataBaseSize& size = {}) {
  for (int32_t id = 1; id <= size.Names; ++id) {
    db.Switches.ItemById(id).Name = "SW" + std::to_string(id);
    db.Variables.ItemById(id).Name = "\x95\xcf\x90\x94" + std::to_string(id);  // Shift-JIS
  }
  for (int32_t id = 1; id <= size.CommonEvents; ++id) {
    TLcfCommonEventItem& event = db.CommonEvents.ItemById(id);
    event.Name = "CE" + std::to_string(id);
    event.Trigger = static_cast<uint8_t>(kCommonEventAutoStart + id % 3);
    event.SwitchCondition = id % 2 == 0;
    event.Switch = id;
    event.Script.Clear();
    for (int32_t line = 0; line < size.LinesPerEvent; ++line)
      event.Script.Add({10110 + line % 7, line % 3, "a line of message text", {line, -line, 1}});
    event.Script.Add({});
  }
  TLcfChipSetItem& chipSet = db.ChipSets.ItemById(2);
  chipSet.Name = "field";
  chipSet.GraphicName = "World";
  chipSet.Terrain[161] = 3;
  chipSet.LowerPassage[18] = kPassageAbove | 1;
  chipSet.UpperPassage[143] = 0;
  chipSet.AnimationOrder = 1;
  TLcfSystem& system = db.System;
  system.BoatName = "Vehicle";
  system.PartySize = 2;
  system.PartyMembers = {4, 0, 2, 0};
  system.TitleMusic.Name = "Opening";
  system.TitleMusic.FadeIn = 1500;
  system.CursorSound.Name = "Cursor";
  system.CursorSound.Balance = 30;
  system.TeleportEraseTransition = 5;
  system.BattleFacingFlag = true;
  TLcfTestPlayerItem& member = system.TestParty.ItemById(1);
  member.Actor = 4;
  member.Level = 12;
  member.Equipment = {2, 3, 0, 0x8000, 9};
  TLcfPlayerItem& actor = db.Actors.ItemById(2);
  actor.Name = "\x83\x41\x83\x8B";  // アル
  actor.CharSetName = "Hero";
  actor.InitialClass = 1;
  actor.Curves[3] = 250;
  actor.StateRanks = {1, 2, 4};
  actor.BattleCommands = {1, 2, -1, -1, -1, -1, -1};
  actor.Skills.ItemById(1).Skill = 2;
  TLcfJobItem& job = db.Classes.ItemById(1);
  job.Name = "Knight";
  job.AttribRanks = {0, 3};
  TLcfSkillItem& skill = db.Skills.ItemById(2);
  skill.Name = "Heal";
  skill.Scope = 3;
  skill.AffectHp = true;
  skill.States = {1};
  skill.BattleGraphics.ItemById(2).Movement = 1;
  TLcfItemItem& item = db.Items.ItemById(2);
  item.Name = "Sword";
  item.ItemType = kItemWeapon;
  item.AttackBonus = 8;
  item.ActorPermissions = {0, 1};
  item.ClassPermissions = {1, 1, 0};
  TLcfMonsterItem& enemy = db.Enemies.ItemById(2);
  enemy.Name = "Slime";
  enemy.GraphicName = "slime";
  enemy.StateRanks = {1, 3};
  TLcfMonsterActItem& attack = enemy.Actions.ItemById(2);
  attack.ActionKind = kEnemyActSkill;
  attack.Skill = 2;
  db.Terrains.ItemById(2).SpecialConditions = TLcfGroundItem::kMayFirstStrike;
  db.Attributes.ItemById(2).RateA = 250;
  db.States.ItemById(2).Message3 = "is poisoned";
  TLcfAnimationItem& animation = db.Animations.ItemById(2);
  animation.FileName = "flash";
  animation.Frames.ItemById(1).Cells.ItemById(1).Transparency = 30;
  animation.Timings.ItemById(1).Frame = 2;
  TLcfBattle& layout = db.BattleLayout;
  layout.AutoPlacement = 1;
  layout.ContinueAfterDefeat = 1;
  layout.Commands.Get(1).Name = "Attack";
  TLcfBattleCMDItem& subset = layout.Commands.AddNew();
  subset.Name = "Magic";
  subset.CommandType = kCommandSkillSubset;
  TLcfAnimation2Item& graphics = db.BattlerAnimations.ItemById(2);
  graphics.Poses.ItemById(1).FileName = "hero";
  graphics.Weapons.ItemById(1).Row = 2;
  db.Vocabulary.Text(114) = "\x83\x6e\x83\x8b";
  db.Vocabulary.Text(41) = "Welcome";
}

}  // namespace zenval
