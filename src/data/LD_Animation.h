#pragma once

// The battle animations: frames of cells cut from a sheet, with timed sounds, flashes and
// shakes.

#include <cstdint>
#include <span>
#include <string>

#include "data/LD_System.h"
#include "data/LcfTable.h"

namespace zenval {

// What a timing flashes or shakes.
inline constexpr uint8_t kAnimationEffectNone = 0;
inline constexpr uint8_t kAnimationEffectTarget = 1;
inline constexpr uint8_t kAnimationEffectScreen = 2;

// A sound, flash or shake at one frame.
class TLcfAnimationTimingItem final : public TCatalogItem {
 public:
  explicit TLcfAnimationTimingItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Frame{};  // from 1
  TLcfSound Sound;
  uint8_t FlashScope{};
  int32_t FlashRed{};  // 0 … 31
  int32_t FlashGreen{};
  int32_t FlashBlue{};
  int32_t FlashStrength{};
  int32_t Shake{};
};

using TLcfAnimationTiming = TCatalogOf<TLcfAnimationTimingItem>;

// One cell of the sheet drawn in a frame.
class TLcfAnimationCellItem final : public TCatalogItem {
 public:
  explicit TLcfAnimationCellItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // The drawing opacity 0 … 255 of Transparency, which is taken as 0 … 100.
  int32_t Opacity() const;

  bool Visible{};
  int32_t CellIndex{};  // column index mod 5, row index div 5
  int32_t X{};          // offset from the anchor
  int32_t Y{};
  int32_t Zoom{};  // percent
  int32_t Red{};   // percent
  int32_t Green{};
  int32_t Blue{};
  int32_t Saturation{};
  int32_t Transparency{};  // percent
};

using TLcfAnimationCell = TCatalogOf<TLcfAnimationCellItem>;

class TLcfAnimationPatternItem final : public TCatalogItem {
 public:
  explicit TLcfAnimationPatternItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  TLcfAnimationCell Cells;
};

using TLcfAnimationPattern = TCatalogOf<TLcfAnimationPatternItem>;

// The frames a new animation has.
inline constexpr int32_t kDefaultAnimationFrames = 20;

// Position values: the anchor on the target.
inline constexpr uint8_t kAnimationTop = 0;
inline constexpr uint8_t kAnimationMiddle = 1;
inline constexpr uint8_t kAnimationBottom = 2;

class TLcfAnimationItem final : public TCatalogItem {
 public:
  explicit TLcfAnimationItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // Twenty empty frames.
  void Clear() override;

  std::string FileName;  // folder "Battle", or "Battle2" with LargeCells
  bool LargeCells{};     // cells of 128 × 128 instead of 96 × 96
  TLcfAnimationTiming Timings;
  uint8_t Scope{};  // 1: once over the whole screen; others: over each target
  uint8_t Position{};
  TLcfAnimationPattern Frames;
};

inline constexpr char kInvalidAnimationMessage[] = "無効な戦闘アニメが指定されました。";
using TLcfAnimation = TLcfTable<TLcfAnimationItem, kInvalidAnimationMessage>;

}  // namespace zenval
