#pragma once

// The common events: scripts that the game starts by itself, runs in parallel or calls.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LD_Event.h"
#include "data/LcfTable.h"

namespace zenval {

// How a common event starts.
inline constexpr uint8_t kCommonEventAutoStart = 3;
inline constexpr uint8_t kCommonEventParallel = 4;
inline constexpr uint8_t kCommonEventCalled = 5;

// The script comes from the base.
class TLcfCommonEventItem final : public TLcfBaseEventPageItem {
 public:
  explicit TLcfCommonEventItem(int32_t id) : TLcfBaseEventPageItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  uint8_t Trigger{};
  bool SwitchCondition{};  // runs only while Switch is on
  int32_t Switch{};
};

inline constexpr char kInvalidCommonEventMessage[] = "無効なコモンイベントが指定されました。";
using TLcfCommonEvent = TLcfTable<TLcfCommonEventItem, kInvalidCommonEventMessage>;

}  // namespace zenval
