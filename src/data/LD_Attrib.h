#pragma once

// The attributes (fire, ice, slash …): how strongly they act on a target of each rank.

#include <cstdint>
#include <span>

#include "data/Catalog.h"
#include "data/LcfTable.h"

namespace zenval {

class TLcfAttribItem final : public TCatalogItem {
 public:
  explicit TLcfAttribItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // The effect in percent on a target of rank 0 … 4; 0 for any other rank.
  int32_t Rate(int32_t rank) const;

  uint8_t AttribType{};  // 0 physical, 1 magical
  int32_t RateA{};
  int32_t RateB{};
  int32_t RateC{};
  int32_t RateD{};
  int32_t RateE{};
};

inline constexpr char kInvalidAttributeMessage[] = "無効な属性が指定されました。";
using TLcfAttrib = TLcfTable<TLcfAttribItem, kInvalidAttributeMessage>;

}  // namespace zenval
