#include "data/LcfIdArray.h"

#include <algorithm>
#include <stdexcept>

namespace zenval {

namespace {

const TCatalogVarData& FieldWithId(std::span<const TCatalogVarData> fields, int32_t id) {
  for (const TCatalogVarData& field : fields)
    if (field.ChunkId == id) return field;
  throw std::logic_error("LcfIdArray: no field for chunk " + std::to_string(id));
}

}  // namespace

uint8_t IdArrayEntry(const std::vector<uint8_t>& array, int32_t id, uint8_t outside) {
  if (id < 1 || static_cast<size_t>(id) > array.size()) return outside;
  return array[static_cast<size_t>(id) - 1];
}

const TLcfIdArray* TLcfIdArrayItem::ArrayOf(const TCatalogVarData& field) const {
  for (const TLcfIdArray& array : IdArrays())
    if (field.ChunkId == array.CountChunk || field.ChunkId == array.CountChunk + 1) return &array;
  return nullptr;
}

std::span<const uint8_t> TLcfIdArrayItem::WrittenEntries(const TLcfIdArray& array) const {
  const auto& block = FieldWithId(Fields(), array.CountChunk + 1).Ref<std::vector<uint8_t>>(*this);
  size_t length = block.size();
  if (array.Trimmed)
    while (length > 0 && block[length - 1] == array.Outside) --length;
  return std::span(block).first(length);
}

void TLcfIdArrayItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const TLcfIdArray* array = ArrayOf(field);
  if (array == nullptr) return TCatalogItem::SaveField(field, writer);
  const std::span<const uint8_t> entries = WrittenEntries(*array);
  if (field.ChunkId == array->CountChunk) {
    const auto count = static_cast<int32_t>(entries.size());
    if (count == field.OmitDefault) return;
    TByteWriter payload;
    WriteInt(payload, count);
    WriteChunk(writer, field.ChunkId, payload.Bytes());
  } else {
    WriteChunk(writer, field.ChunkId, entries);  // written even when empty
  }
}

void TLcfIdArrayItem::Loaded() {
  for (const TLcfIdArray& array : IdArrays()) {
    int32_t& count = FieldWithId(Fields(), array.CountChunk).Ref<int32_t>(*this);
    auto& block = FieldWithId(Fields(), array.CountChunk + 1).Ref<std::vector<uint8_t>>(*this);
    block.resize(static_cast<size_t>(std::clamp(count, 0, kMaxIdArrayLength)), array.Outside);
    count = static_cast<int32_t>(block.size());
  }
  TCatalogItem::Loaded();
}

}  // namespace zenval
