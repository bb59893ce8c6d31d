#pragma once

// The battle commands that actors and classes name by number.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

// CommandType values.
inline constexpr int32_t kCommandAttack = 0;
inline constexpr int32_t kCommandSkill = 1;
inline constexpr int32_t kCommandSkillSubset = 2;
inline constexpr int32_t kCommandDefend = 3;
inline constexpr int32_t kCommandItem = 4;
inline constexpr int32_t kCommandEscape = 5;

class TLcfBattleCMDItem final : public TCatalogItem {
 public:
  explicit TLcfBattleCMDItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t CommandType{};
};

inline constexpr char kInvalidBattleCommandMessage[] = "無効な戦闘コマンドが指定されました。";

class TLcfBattleCMD final : public TLcfTable<TLcfBattleCMDItem, kInvalidBattleCommandMessage> {
 public:
  // k of the command numbered id when it is the k-th skill-subset command in list order (from
  // 0); -1 for any other command. It lists the skills whose SkillSubset is k.
  int32_t SubsetIndex(int32_t id) const;
};

}  // namespace zenval
