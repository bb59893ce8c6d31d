#pragma once

// The skills: what they cost, whom they reach, what they change, and how each actor moves when
// using one.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/LD_CBAData.h"
#include "data/LD_System.h"
#include "data/LcfIdArray.h"
#include "data/LcfTable.h"

namespace zenval {

// SkillType values; 4 + k is a normal skill listed by the k-th skill-subset battle command.
inline constexpr uint8_t kSkillNormal = 0;
inline constexpr uint8_t kSkillTeleport = 1;
inline constexpr uint8_t kSkillEscape = 2;
inline constexpr uint8_t kSkillSwitch = 3;
inline constexpr uint8_t kSkillFirstSubset = 4;

class TLcfSkillItem final : public TLcfIdArrayItem {
 public:
  explicit TLcfSkillItem(int32_t id) : TLcfIdArrayItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  std::span<const TLcfIdArray> IdArrays() const override;
  // BattleGraphics holds the motion record of actor 1.
  void Clear() override;

  // Whether the skill lists the state or attribute; false outside its set.
  bool HasState(int32_t stateId) const;
  bool HasAttrib(int32_t attribId) const;
  // SkillType 0 or above 3.
  bool IsNormalSkill() const;
  // k of the k-th skill-subset command that lists this skill, from 0; -1 for a skill of no
  // subset.
  int32_t SkillSubset() const;

  std::string Description;
  std::string Unused3;
  std::string Unused4;
  int32_t FailureKind{};  // 3: evaded like a physical attack
  uint8_t SkillType{};
  int32_t MpPercent{};  // non-zero: the cost is MpCostPercent of the user's max MP
  int32_t MpCostPercent{};
  int32_t MpCost{};
  uint8_t Scope{};  // 0 one enemy, 1 all enemies, 2 the user, 3 one ally, 4 all allies
  int32_t Switch{};
  int32_t Animation{};
  TLcfSound Sound;  // played when used outside battle
  bool UsableOnField{};
  bool UsableInBattle{};
  int32_t ReverseStates{};
  int32_t AttackInfluence{};
  int32_t SpiritInfluence{};
  int32_t Variance{};
  int32_t BaseEffect{};
  int32_t HitRate{};  // percent
  bool AffectHp{};
  bool AffectMp{};
  bool AffectAttack{};
  bool AffectDefense{};
  bool AffectSpirit{};
  bool AffectAgility{};
  bool Absorb{};
  bool IgnoreDefense{};
  bool Unused39{};
  int32_t StateCount{};  // as read; the writer counts States
  std::vector<uint8_t> States;
  int32_t AttribCount{};  // as read; the writer counts Attribs
  std::vector<uint8_t> Attribs;
  bool AffectAttribs{};
  int32_t Unused49{};
  TLcfCBAData BattleGraphics;  // per actor id
};

inline constexpr char kInvalidSkillMessage[] = "無効な特殊技能が指定されました。";
using TLcfSkill = TLcfTable<TLcfSkillItem, kInvalidSkillMessage>;

}  // namespace zenval
