#pragma once

// The battle layout: the layout style and window options, what follows a lost random battle,
// the battle commands, and where the battle places actors and enemies itself.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LD_BattleCMD.h"
#include "data/LD_Ground.h"

namespace zenval {

// The most battlers of one side that the placement tables cover.
inline constexpr int32_t kMaxPlacedBattlers = 8;

class TLcfBattle final : public TCatalogBaseItem {
 public:
  TLcfBattle() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // Commands holds one attack command, number 1, without a name.
  void Clear() override;

  // Automatic placement, in pixels of the 320 × 240 battle screen: an actor's centre x and foot
  // line y, an enemy's x (HalfWidth is half its image's width) and y, and whether an enemy is
  // drawn mirrored. Condition is the battle's (kBattleNormal …), Formation the battle's
  // formation, terrain the battle's terrain or null for none. Count is clamped to
  // 1 … kMaxPlacedBattlers and index to 0 … count − 1.
  static int32_t ActorX(int32_t condition, int32_t formation, int32_t rowOffset, int32_t index,
                        int32_t count, const TLcfGroundItem* terrain);
  static int32_t ActorY(int32_t condition, int32_t formation, int32_t index, int32_t count,
                        const TLcfGroundItem* terrain);
  static int32_t EnemyX(int32_t condition, int32_t formation, int32_t halfWidth, int32_t index,
                        int32_t count, const TLcfGroundItem* terrain);
  static int32_t EnemyY(int32_t condition, int32_t formation, int32_t index, int32_t count,
                        const TLcfGroundItem* terrain);
  static int32_t EnemyFacing(int32_t condition, int32_t index);

  int32_t AutoPlacement{};  // non-zero: the battle places actors and enemies itself
  // Non-zero: losing a random encounter does not end the game. Chunks 4 and 15 both hold it;
  // the one read last counts, and both are written.
  int32_t ContinueAfterDefeat{};
  int32_t Unused6{};
  int32_t LayoutStyle{};  // 0, 1 or 2
  bool Unused9{};
  TLcfBattleCMD Commands;
  int32_t DefeatCommonEvent{};  // called after a lost random encounter that continues
  int32_t CompactRows{};
  bool TranslucentWindows{};
  bool DefeatTeleport{};  // after a lost random encounter that continues, move the party
  int32_t DefeatMap{};
  int32_t DefeatX{};
  int32_t DefeatY{};
  int32_t DefeatDirection{};
};

}  // namespace zenval
