#pragma once

// The classes: curves, learned skills, ranks and battle commands that replace an actor's own.

#include <cstdint>
#include <span>
#include <string>

#include "data/LD_Player.h"
#include "data/LcfTable.h"

namespace zenval {

class TLcfJobItem final : public TLcfActorClassItem {
 public:
  explicit TLcfJobItem(int32_t id) : TLcfActorClassItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The six commands read are none; the seventh, never read, is 0.
  void Clear() override;

  std::string Unused2;
};

inline constexpr char kInvalidClassMessage[] = "無効な職業が指定されました。";
using TLcfJob = TLcfTable<TLcfJobItem, kInvalidClassMessage>;

}  // namespace zenval
