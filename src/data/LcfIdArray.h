#pragma once

// Per-id byte arrays: a count chunk and, in the chunk after it, a block of one byte per state,
// attribute, actor or class (entry N at position N − 1). Ids outside the array answer a fixed
// value of the array's own.
//
// Each array is one byte vector. After loading it is as long as its count says (cut to
// kMaxIdArrayLength), entries the block lacks reading as the outside value; the writer derives
// the count from the vector, so that a count and a block can never disagree once read.

#include <cstdint>
#include <span>
#include <vector>

#include "data/Catalog.h"

namespace zenval {

// The longest array kept; ids beyond it answer the outside value like any id past the end.
inline constexpr int32_t kMaxIdArrayLength = kMaxCatalogCount;

// Ranks A … E are 0 … 4; ids outside a rank array mostly have the middle one.
inline constexpr uint8_t kMiddleRank = 2;

struct TLcfIdArray {
  int32_t CountChunk;  // an integer field; the block is chunk CountChunk + 1
  uint8_t Outside;     // what ids outside the array answer, and what fills it
  bool Trimmed;        // trailing entries equal to Outside are left out when writing
};

// The entry of id (from 1), or outside.
uint8_t IdArrayEntry(const std::vector<uint8_t>& array, int32_t id, uint8_t outside);

// A record that holds per-id byte arrays, each a count field and a block field of its table.
class TLcfIdArrayItem : public TCatalogItem {
 public:
  virtual std::span<const TLcfIdArray> IdArrays() const = 0;

 protected:
  explicit TLcfIdArrayItem(int32_t id) : TCatalogItem(id) {}

  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
  void Loaded() override;

 private:
  // The array whose count or block field is field; null for the record's other fields.
  const TLcfIdArray* ArrayOf(const TCatalogVarData& field) const;
  // Its entries as written: without the trailing outside values where the array is trimmed.
  std::span<const uint8_t> WrittenEntries(const TLcfIdArray& array) const;
};

}  // namespace zenval
