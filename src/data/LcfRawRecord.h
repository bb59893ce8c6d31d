#pragma once

// Records that the player does not read yet: every chunk is kept as it was read and written
// back unchanged, so that a database with such tables loads and saves whole. A chunk whose
// whole payload must come back as it was, whatever it holds, is kept as its bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "common/ByteReader.h"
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

using TLcfRawList = TCatalogOf<TLcfRawItem>;

// What a chunk kept as bytes holds when it is in its layout: one record, or a numbered list of
// them. Tools show it so.
enum class ELcfRawShape : uint8_t { Record, List };

// A chunk's payload kept byte for byte, even where it does not read in its shape.
class TLcfRawChunk {
 public:
  explicit TLcfRawChunk(ELcfRawShape shape = ELcfRawShape::Record) : Shape_(shape) {}

  ELcfRawShape Shape() const { return Shape_; }
  // An empty record or an empty list, which are both a single 0.
  void Clear() { Bytes_.assign(1, 0); }
  // All that reader holds.
  void LoadFromStream(TByteReader& reader) {
    const std::span<const uint8_t> bytes = reader.ReadBytes(reader.Remaining());
    Bytes_.assign(bytes.begin(), bytes.end());
  }
  void SaveToStream(TByteWriter& writer) const { writer.WriteBytes(Bytes_); }

 private:
  ELcfRawShape Shape_;
  std::vector<uint8_t> Bytes_ = {0};
};

}  // namespace zenval
