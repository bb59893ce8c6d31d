#pragma once

// The database "ZENVAL_RT.ldb": the eighteen tables that hold everything about a game but its
// maps, read once at start-up.
//
// The file is the signature "LcfDataBase" as a string, then, to its end, chunks of an Int
// number, an Int length and the table's own list or record. Chunks of other numbers are
// skipped.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/ByteReader.h"
#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"
#include "data/LcfTable.h"

namespace zenval {

inline constexpr const char* kDataBaseFileName = "ZENVAL_RT.ldb";
inline constexpr const char* kDataBaseSignature = "LcfDataBase";
inline constexpr const char* kInvalidSignatureMessage = "無効なシグネチャです。";
// Far above any real game's database; a larger file is refused before it is read.
inline constexpr size_t kMaxDataBaseBytes = size_t{256} << 20;

class TLcfDataBase {
 public:
  TLcfDataBase() { Clear(); }
  TLcfDataBase(const TLcfDataBase&) = delete;
  TLcfDataBase& operator=(const TLcfDataBase&) = delete;

  // Every list table holds one default item, number 1; the records hold their defaults.
  void Clear();
  // The whole file; its open error, EReadError for a bad file.
  void LoadFromFile(const std::string& path);
  // Clear, then the signature and the tables; EReadError("無効なシグネチャです。") for a
  // wrong signature. A table missing from the bytes keeps what Clear gave it.
  void LoadFromStream(TByteReader& reader);
  // The signature and every table; the database does not change.
  void SaveToStream(TByteWriter& writer) const;
  // Counts the write in System.SaveCount, then replaces the file atomically.
  void SaveToFile(const std::string& path);

  // In the order of creation.
  TLcfPlayer Actors;
  TLcfJob Classes;
  TLcfSkill Skills;
  TLcfItem Items;
  TLcfMonster Enemies;
  TLcfMonGroup Troops;
  TLcfGround Terrains;
  TLcfAttrib Attributes;
  TLcfStatus States;
  TLcfAnimation Animations;
  TLcfChipSet ChipSets;
  TLcfVocabulary Vocabulary;
  TLcfSystem System;
  TLcfSwitch Switches;
  TLcfVariable Variables;
  TLcfCommonEvent CommonEvents;
  TLcfAnimation2 BattlerAnimations;
  TLcfBattle BattleLayout;

  // Every text of every table, in chunk order.
  void ForEachText(const TTextVisitor& visit) const {
    ForEachTable([&](int32_t, const char*, const auto& table) { table.ForEachText(visit); });
  }

  // Calls visit(chunk number, table name, table) for every table, in chunk order.
  template <class Visit>
  void ForEachTable(Visit&& visit) {
    ForEachTableOf(*this, visit);
  }
  template <class Visit>
  void ForEachTable(Visit&& visit) const {
    ForEachTableOf(*this, visit);
  }

 private:
  template <class Self, class Visit>
  static void ForEachTableOf(Self& self, Visit& visit) {
    visit(11, "Actors", self.Actors);
    visit(12, "Skills", self.Skills);
    visit(13, "Items", self.Items);
    visit(14, "Enemies", self.Enemies);
    visit(15, "Troops", self.Troops);
    visit(16, "Terrains", self.Terrains);
    visit(17, "Attributes", self.Attributes);
    visit(18, "States", self.States);
    visit(19, "Animations", self.Animations);
    visit(20, "ChipSets", self.ChipSets);
    visit(21, "Vocabulary", self.Vocabulary);
    visit(22, "System", self.System);
    visit(23, "Switches", self.Switches);
    visit(24, "Variables", self.Variables);
    visit(25, "CommonEvents", self.CommonEvents);
    visit(29, "BattleLayout", self.BattleLayout);
    visit(30, "Classes", self.Classes);
    visit(32, "BattlerAnimations", self.BattlerAnimations);
  }
};

}  // namespace zenval
