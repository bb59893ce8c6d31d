#pragma once

// The actors: who the playable characters are, how they grow and what they start with; and
// what actors and classes share (parameter curves, learned skills, ranks, battle commands).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/LD_System.h"
#include "data/LcfIdArray.h"
#include "data/LcfTable.h"

namespace zenval {

// Max HP, max MP, attack, defence, spirit, agility.
inline constexpr int32_t kCurveCount = 6;
inline constexpr int32_t kCurveMaxMp = 1;
inline constexpr int32_t kMaxLevel = 99;
// Battle-command ids stored per actor or class, of which the first kCommandsRead are used.
inline constexpr int32_t kStoredCommandCount = 7;
inline constexpr int32_t kCommandsRead = 6;
inline constexpr int32_t kNoCommand = -1;

// A skill learned at a level.
class TLcfLearningItem final : public TCatalogItem {
 public:
  explicit TLcfLearningItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Level{};
  int32_t Skill{};
};

using TLcfPlayerLearningItem = TLcfLearningItem;
using TLcfJobLearningItem = TLcfLearningItem;
using TLcfPlayerLearning = TCatalogOf<TLcfLearningItem>;
using TLcfJobLearning = TCatalogOf<TLcfLearningItem>;

// What an actor and a class both hold.
class TLcfActorClassItem : public TLcfIdArrayItem {
 public:
  // Every curve 1 but max MP, 0; no battle commands.
  void Clear() override;
  std::span<const TLcfIdArray> IdArrays() const override;

  // Curve 0 … 5 at level 1 … 99; 0 outside.
  int32_t CurveValue(int32_t curve, int32_t level) const;
  // The battle-command id at index 0 … 5; kNoCommand outside.
  int32_t CommandAt(int32_t index) const;
  int32_t StateRank(int32_t stateId) const;
  int32_t AttribRank(int32_t attribId) const;

  bool TwoWeapons{};  // the shield slot holds a second weapon
  bool LockEquipment{};
  bool AutoBattle{};
  bool StrongDefense{};
  std::array<uint16_t, kCurveCount * kMaxLevel> Curves{};
  int32_t ExpBase{};
  int32_t ExpInflation{};
  int32_t ExpCorrection{};
  int32_t BattleGraphic{};  // the battle graphic set
  TLcfPlayerLearning Skills;
  int32_t StateRankCount{};  // as read; the writer counts StateRanks
  std::vector<uint8_t> StateRanks;
  int32_t AttribRankCount{};  // as read; the writer counts AttribRanks
  std::vector<uint8_t> AttribRanks;
  std::array<int32_t, kStoredCommandCount> BattleCommands{};

 protected:
  explicit TLcfActorClassItem(int32_t id) : TLcfIdArrayItem(id) {}
};

class TLcfPlayerItem final : public TLcfActorClassItem {
 public:
  explicit TLcfPlayerItem(int32_t id) : TLcfActorClassItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // The item id of equipment slot 0 … 4; 0 for none and outside.
  int32_t InitialEquipmentAt(int32_t slot) const;
  // Percent chance that a normal attack is critical, from the actor alone: 100 / CriticalChance,
  // and 0 without CriticalHits or for a CriticalChance ≤ 0.
  double CriticalRate() const;

  std::string Title;
  std::string CharSetName;  // folder "CharSet"
  int32_t CharSetIndex{};
  bool CharSetTransparent{};
  int32_t InitialLevel{};
  int32_t FinalLevel{};
  bool CriticalHits{};
  int32_t CriticalChance{};  // one critical hit in this many attacks
  std::string FaceName;      // folder "FaceSet"
  int32_t FaceIndex{};
  std::array<uint16_t, kEquipmentSlotCount> InitialEquipment{};
  int32_t UnarmedAnimation{};  // battle animation of an attack without a weapon
  int32_t InitialClass{};      // 0: none
  int32_t Unused58{};
  int32_t BattleX{};  // where the actor stands when the battle does not place it
  int32_t BattleY{};
  int32_t Unused64{};
  bool Unused66{};
  std::string Unused67;
};

inline constexpr char kInvalidActorMessage[] = "無効な主人公が指定されました。";
using TLcfPlayer = TLcfTable<TLcfPlayerItem, kInvalidActorMessage>;

}  // namespace zenval
