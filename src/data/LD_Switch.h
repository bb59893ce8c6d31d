#pragma once

// The names of the game's switches; only the debug scene shows them. The switches' values are
// run-time state.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

// A record that is only its name: a switch's, and a variable's.
class TLcfNameItem : public TCatalogItem {
 public:
  explicit TLcfNameItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
};

class TLcfSwitchItem final : public TLcfNameItem {
 public:
  using TLcfNameItem::TLcfNameItem;
};

inline constexpr char kInvalidSwitchMessage[] = "無効なスイッチが指定されました。";
using TLcfSwitch = TLcfTable<TLcfSwitchItem, kInvalidSwitchMessage>;

}  // namespace zenval
