#pragma once

// Records that the player does not read yet: every chunk is kept as it was read and written
// back unchanged, so that a database with such tables loads and saves whole.

#include <cstdint>
#include <span>

#include "data/Catalog.h"

namespace zenval {

class TLcfRawItem final : public TCatalogItem {
 public:
  explicit TLcfRawItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override { return {}; }
};

class TLcfRawRecord final : public TCatalogBaseItem {
 public:
  TLcfRawRecord() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override { return {}; }
};

}  // namespace zenval
