#pragma once

// The battle graphic sets: an actor's poses in battle and its weapon and missile images.

#include <cstdint>
#include <span>
#include <string>

#include "data/LD_BattleWeapon.h"
#include "data/LcfTable.h"

namespace zenval {

// A set holds this many poses and weapon images.
inline constexpr int32_t kBattleGraphicEntries = 32;

// One pose: a strip of an image, or a battle animation.
class TLcfBattleMyCharacterItem final : public TCatalogItem {
 public:
  explicit TLcfBattleMyCharacterItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  std::string FileName;  // folder "BattleCharSet"
  int32_t Row{};         // the strip of three 48 × 48 frames at y = Row × 48
  int32_t Kind{};        // 0: the strip; others: the battle animation Animation
  int32_t Animation{};
};

inline constexpr char kInvalidBattleMyCharMessage[] = "無効な battle my char. が指定されました。";
using TLcfBattleMyCharacter = TLcfTable<TLcfBattleMyCharacterItem, kInvalidBattleMyCharMessage>;

class TLcfAnimation2Item final : public TCatalogItem {
 public:
  explicit TLcfAnimation2Item(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // Thirty-two poses, the first twelve named after their use, and thirty-two weapon images.
  void Clear() override;

  int32_t FrameTime{};  // motion-counter units per frame of the attack poses
  TLcfBattleMyCharacter Poses;
  TLcfCBAWeapon Weapons;
};

inline constexpr char kInvalidBattleGraphicMessage[] = "無効な戦闘アニメが指定されました。";
using TLcfAnimation2 = TLcfTable<TLcfAnimation2Item, kInvalidBattleGraphicMessage>;

}  // namespace zenval
