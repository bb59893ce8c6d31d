#pragma once

// How an actor moves in battle when it uses a skill or attacks with a weapon: one motion record
// per actor id, kept in each skill and item.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

class TLcfCBADataItem final : public TCatalogItem {
 public:
  // The number is the actor's id.
  explicit TLcfCBADataItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Unused2{};
  int32_t WeaponMotion{};     // 0 the weapon image with the attack pose, 1 WeaponAnimation instead
  int32_t WeaponImage{};      // position in the graphic set's weapon list; negative: none
  int32_t Movement{};         // 0 stays, 1 steps, 2 jumps toward the enemies, 3 to the target
  int32_t Afterimage{};       // 1: three trailing images while moving
  int32_t ExtraStrikes{};     // the strike motion runs this many more times
  bool Ranged{};              // the attack is a missile shot
  int32_t MissileImage{};     // position in the graphic set's weapon list
  int32_t MissileSpeed{};     // flight of 40 (0), 80 (1) or 120 (2) motion-counter units
  int32_t WeaponAnimation{};  // battle animation shown with WeaponMotion 1
  int32_t SkillPose{};        // position in the graphic set's pose list of the casting pose
};

inline constexpr char kInvalidCBADataMessage[] = "無効な CBAData が指定されました。";

class TLcfCBAData final : public TLcfTable<TLcfCBADataItem, kInvalidCBADataMessage> {
 public:
  // The actor's record, or one at its defaults: a skill or item made with fewer actors than
  // the game has moves the others in the default way instead of ending the game.
  const TLcfCBADataItem& ForActor(int32_t actorId) const;
};

}  // namespace zenval
