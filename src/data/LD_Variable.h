#pragma once

// The names of the game's variables, stored like the switches' names; only the debug scene
// shows them. The variables' values are run-time state.

#include "data/LD_Switch.h"
#include "data/LcfTable.h"

namespace zenval {

class TLcfVariableItem final : public TLcfNameItem {
 public:
  using TLcfNameItem::TLcfNameItem;
};

inline constexpr char kInvalidVariableMessage[] = "無効な変数が指定されました。";
using TLcfVariable = TLcfTable<TLcfVariableItem, kInvalidVariableMessage>;

}  // namespace zenval
