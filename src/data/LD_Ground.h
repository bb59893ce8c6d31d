#pragma once

// The terrain kinds that a chipset gives its lower tiles: damage, encounters, vehicles, the
// battle backdrop and placement, and the conditions a battle there may start with.

#include <cstdint>
#include <span>
#include <string>

#include "common/Random.h"
#include "data/LD_System.h"
#include "data/LcfTable.h"

namespace zenval {

// Battle conditions.
inline constexpr int32_t kBattleNormal = 0;
inline constexpr int32_t kBattleFirstStrike = 1;
inline constexpr int32_t kBattleBackAttack = 2;
inline constexpr int32_t kBattleSurround = 3;
inline constexpr int32_t kBattlePincer = 4;

class TLcfGroundItem final : public TCatalogItem {
 public:
  explicit TLcfGroundItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // The bits of SpecialConditions.
  static constexpr int32_t kMayFirstStrike = 1;
  static constexpr int32_t kMayBackAttack = 2;
  static constexpr int32_t kMaySurround = 4;
  static constexpr int32_t kMayPincer = 8;

  int32_t Damage{};          // HP lost per step; negative heals
  int32_t EncounterRate{};   // percent
  std::string BackdropName;  // folder "Backdrop"
  bool BoatPass{};
  bool ShipPass{};
  bool AirshipPass{};
  bool AirshipLand{};
  uint8_t BushDepth{};  // 0 … 3
  TLcfSound FootstepSound;
  bool FootstepEveryStep{};
  int32_t BackdropType{};  // 1: the two layers below; others: BackdropName
  std::string Layer1Name;
  bool Layer1LoopX{};
  bool Layer1LoopY{};
  int32_t Layer1SpeedX{};
  int32_t Layer1SpeedY{};
  bool UseLayer2{};
  std::string Layer2Name;
  bool Layer2LoopX{};
  bool Layer2LoopY{};
  int32_t Layer2SpeedX{};
  int32_t Layer2SpeedY{};
  int32_t SpecialConditions{};
  int32_t FirstStrikeChance{};  // percent
  int32_t BackAttackChance{};
  int32_t SurroundChance{};
  int32_t PincerChance{};
  int32_t Unused45{};
  int32_t BattleFieldTop{};
  int32_t BattleFieldAngle{};  // thousandths of a radian
  int32_t BattleFieldShift{};  // thousandths of a pixel
};

// The condition a battle on terrain (null for none) starts with: each condition the terrain
// allows, in the order first strike, back attack, surround, pincer, draws Random(100) and is
// taken below its chance; no number is drawn for the others.
int32_t RollBattleCondition(const TLcfGroundItem* terrain, IRandom& random);

inline constexpr char kInvalidTerrainMessage[] = "無効な地形が指定されました。";
using TLcfGround = TLcfTable<TLcfGroundItem, kInvalidTerrainMessage>;

}  // namespace zenval
