#include "data/LD_Battle.h"

#include <algorithm>
#include <cmath>

namespace zenval {

namespace {

constexpr TCatalogVarData kBattleFields[] = {
    IntField<&TLcfBattle::AutoPlacement>(2, "AutoPlacement", 0),
    IntField<&TLcfBattle::ContinueAfterDefeat>(4, "ContinueAfterDefeat", 0),
    IntField<&TLcfBattle::Unused6>(6, "Unused6", 0),
    IntField<&TLcfBattle::LayoutStyle>(7, "LayoutStyle", 0),
    FlagField<&TLcfBattle::Unused9>(9, "Unused9", true),
    ListField<&TLcfBattle::Commands>(10, "Commands"),
    IntField<&TLcfBattle::ContinueAfterDefeat>(15, "ContinueAfterDefeatCopy", 0),
    IntField<&TLcfBattle::DefeatCommonEvent>(16, "DefeatCommonEvent", 1),
    IntField<&TLcfBattle::CompactRows>(20, "CompactRows", 0),
    FlagField<&TLcfBattle::TranslucentWindows>(24, "TranslucentWindows", false),
    FlagField<&TLcfBattle::DefeatTeleport>(25, "DefeatTeleport", false),
    IntField<&TLcfBattle::DefeatMap>(26, "DefeatMap", 1),
    IntField<&TLcfBattle::DefeatX>(27, "DefeatX", 0),
    IntField<&TLcfBattle::DefeatY>(28, "DefeatY", 0),
    IntField<&TLcfBattle::DefeatDirection>(29, "DefeatDirection", 0),
};
static_assert(IsFieldTable(kBattleFields));

using TPlacementTable = double[kMaxPlacedBattlers][kMaxPlacedBattlers];

// Rows by the number of battlers placed, columns by the battler's index; the values are the
// decimals as written (0.33 is not a third).
constexpr TPlacementTable kDepth = {
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
constexpr TPlacementTable kEnemyDepth = {
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
};
// Battlers split into two groups.
constexpr TPlacementTable kSplitDepth = {
    {0.5},
    {0.5, 0.5},
    {0, 0.5, 1},
    {0, 0, 1, 1},
    {0, 0.33, 0.5, 0.66, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
constexpr int32_t kEnemyColumn[kMaxPlacedBattlers][kMaxPlacedBattlers] = {
    {0},
    {24},
    {48, 48},
    {48, 48},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
};
constexpr int32_t kSideS[kMaxPlacedBattlers] = {-1, 1, -1, 1, -1, 1, -1, 1};
constexpr int32_t kSideP[kMaxPlacedBattlers] = {1, -1, 1, -1, 1, -1, 1, -1};

constexpr int32_t kFormationWide = 2;

// Where battlers of one side stand: the terrain's battle field, or the formation's.
struct TField {
  int32_t Shift;  // thousandths of a pixel
  int32_t Top;
  int32_t Angle;  // thousandths of a radian
  size_t Row;     // of the tables: count − 1
  size_t Column;  // index

  TField(int32_t formation, int32_t index, int32_t count, const TLcfGroundItem* terrain) {
    const int32_t placed = std::clamp(count, 1, kMaxPlacedBattlers);
    Row = static_cast<size_t>(placed - 1);
    Column = static_cast<size_t>(std::clamp(index, 0, placed - 1));
    if (terrain != nullptr) {
      Shift = terrain->BattleFieldShift;
      Top = terrain->BattleFieldTop;
      Angle = terrain->BattleFieldAngle;
    } else if (formation == kFormationWide) {
      Shift = 24000;
      Top = 132;
      Angle = 196;
    } else {
      Shift = 16000;
      Top = 112;
      Angle = 392;
    }
  }

  // Doubles, evaluated in the order written, cut toward zero.
  int32_t W() const {
    return static_cast<int32_t>(std::trunc(Shift / 1000.0 * (1 - kDepth[Row][Column])));
  }
  int32_t Depth(const TPlacementTable& table) const {
    return static_cast<int32_t>(std::trunc(std::sin(Angle / 1000.0) * 120 * table[Row][Column]));
  }
};

// Terrain values from a file may be any integers.
int32_t Pixel(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::span<const TCatalogVarData> TLcfBattle::Fields() const {
  return kBattleFields;
}

void TLcfBattle::Clear() {
  TCatalogBaseItem::Clear();
  Commands.AddNew();
}

// The row offset is 24 for the front row and 0 for the back row.
int32_t TLcfBattle::ActorX(int32_t condition, int32_t formation, int32_t rowOffset, int32_t index,
                           int32_t count, const TLcfGroundItem* terrain) {
  const TField field(formation, index, count, terrain);
  const int64_t w = field.W();
  int64_t x = 0;
  switch (condition) {
    case kBattleBackAttack:
      x = w + 48 - rowOffset;
      break;
    case kBattleSurround:
      x = kSideP[field.Column] < 0 ? w + 24 + rowOffset : 320 - (rowOffset + w + 24);
      break;
    case kBattlePincer:
      x = 172 - int64_t{rowOffset};
      break;
    default:
      x = 320 - (rowOffset + w + 24);
      break;
  }
  return Pixel(x);
}

int32_t TLcfBattle::ActorY(int32_t condition, int32_t formation, int32_t index, int32_t count,
                           const TLcfGroundItem* terrain) {
  const TField field(formation, index, count, terrain);
  return Pixel(int64_t{field.Top} +
               field.Depth(condition == kBattleSurround ? kSplitDepth : kDepth));
}

int32_t TLcfBattle::EnemyX(int32_t condition, int32_t formation, int32_t halfWidth, int32_t index,
                           int32_t count, const TLcfGroundItem* terrain) {
  const TField field(formation, index, count, terrain);
  const int64_t w = field.W();
  const int64_t column = kEnemyColumn[field.Row][field.Column];
  switch (condition) {
    case kBattleBackAttack:
      return Pixel(320 - (w + column + halfWidth));
    case kBattleSurround:
      return 160 + 16 * kSideS[field.Column];
    case kBattlePincer:
      return Pixel(kSideP[field.Column] < 0 ? w + 16 + halfWidth : 320 - (w + 16 + halfWidth));
    default:
      return Pixel(w + column + halfWidth);
  }
}

// Without a terrain a pincer's enemies stand as in any battle.
int32_t TLcfBattle::EnemyY(int32_t condition, int32_t formation, int32_t index, int32_t count,
                           const TLcfGroundItem* terrain) {
  const TField field(formation, index, count, terrain);
  const bool split = terrain != nullptr && condition == kBattlePincer;
  return Pixel(int64_t{field.Top} + field.Depth(split ? kSplitDepth : kEnemyDepth));
}

int32_t TLcfBattle::EnemyFacing(int32_t condition, int32_t index) {
  switch (condition) {
    case kBattleFirstStrike:
    case kBattleBackAttack:
    case kBattleSurround:
      return 1;
    case kBattlePincer:
      return (int64_t{index} + 1) % 2 != 0 ? 1 : 0;
    default:
      return 0;
  }
}

}  // namespace zenval
