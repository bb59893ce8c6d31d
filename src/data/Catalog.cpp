#include "data/Catalog.h"

#include "common/ErrorPlace.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace zenval {

// An Int, or nothing (and nothing consumed) when the reader ends inside it.
std::optional<int32_t> TryReadInt(TByteReader& reader) {
  // Looks ahead only; the reader moves once a byte below 0x80 has ended the number.
  const std::span<const uint8_t> rest = reader.Rest();
  uint32_t value = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Bytes 0x81 0x00 give 1, then 1 << 7 | 0 = 128. In a longer number the oldest groups shift
    // out at the top.
    value = value << 7 | (rest[i] & 0x7Fu);
    if (rest[i] < 0x80) {
      reader.Skip(i + 1);
      return static_cast<int32_t>(value);
    }
  }
  return std::nullopt;
}

namespace {

// Fixed blocks hold 1-, 2- or 4-byte integers in the record's memory and little-endian ones
// in the file.
uint32_t GetElement(const uint8_t* element, uint32_t size) {
  if (size == 1) return *element;
  if (size == 2) {
    uint16_t value;
    // memcpy avoids alignment and aliasing assumptions about the member. The value is
    // zero-extended, so a 16-bit -1 is returned as 0xFFFF.
    std::memcpy(&value, element, sizeof value);
    return value;
  }
  uint32_t value;
  std::memcpy(&value, element, sizeof value);
  return value;
}

void SetElement(uint8_t* element, uint32_t size, uint32_t value) {
  if (size == 1) {
    *element = static_cast<uint8_t>(value);
  } else if (size == 2) {
    // Keeps the low bits, so a fill of -1 sets all bits at every element size.
    const auto narrow = static_cast<uint16_t>(value);
    std::memcpy(element, &narrow, sizeof narrow);
  } else {
    std::memcpy(element, &value, sizeof value);
  }
}

// The caller must pass at least field.Size bytes; LoadField checks the length first.
void UnpackFixedBlock(const TCatalogVarData& field, std::span<const uint8_t> bytes,
                      uint8_t* block) {
  for (uint32_t at = 0; at < field.Size; at += field.ElementSize) {
    uint32_t value = 0;
    // Runs from the highest byte down: 0x34 0x12 becomes 0x12, then 0x12 << 8 | 0x34 = 0x1234,
    // whatever the host's byte order.
    for (uint32_t b = field.ElementSize; b-- > 0;) value = value << 8 | bytes[at + b];
    SetElement(block + at, field.ElementSize, value);
  }
}

void PackFixedBlock(const TCatalogVarData& field, const uint8_t* block, TByteWriter& writer) {
  for (uint32_t at = 0; at < field.Size; at += field.ElementSize) {
    const uint32_t value = GetElement(block + at, field.ElementSize);
    for (uint32_t b = 0; b < field.ElementSize; ++b)
      writer.WriteU8(static_cast<uint8_t>(value >> (8 * b)));
  }
}

void FillFixedBlock(const TCatalogVarData& field, uint8_t* block) {
  for (uint32_t at = 0; at < field.Size; at += field.ElementSize)
    SetElement(block + at, field.ElementSize, static_cast<uint32_t>(field.ClearDefault));
}

// A binary search, so it depends on the ascending ids that IsFieldTable checks. A negative id
// stops at the first row and fails the equality test, giving null.
const TCatalogVarData* FindField(std::span<const TCatalogVarData> fields, int32_t id) {
  const auto it = std::lower_bound(
      fields.begin(), fields.end(), id,
      [](const TCatalogVarData& field, int32_t wanted) { return field.ChunkId < wanted; });
  return it != fields.end() && it->ChunkId == id ? &*it : nullptr;
}

}  // namespace

int32_t ReadInt(TByteReader& reader) {
  if (const std::optional<int32_t> value = TryReadInt(reader)) return *value;
  throw EReadError();
}

void WriteInt(TByteWriter& writer, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Five groups cover 32 bits, and the limit keeps the shift within 28. For example 300 needs two
  // groups, 2 and 44, written as 0x82 0x2C; a negative value takes all five.
  int groups = 1;
  while (groups < 5 && bits >> (7 * groups) != 0) ++groups;
  for (int k = groups - 1; k > 0; --k)
    writer.WriteU8(static_cast<uint8_t>((bits >> (7 * k) & 0x7F) | 0x80));
  writer.WriteU8(static_cast<uint8_t>(bits & 0x7F));
}

size_t ReadCount(TByteReader& reader, size_t minItemBytes) {
  const int32_t count = ReadInt(reader);
  // Dividing avoids the overflow that count * minItemBytes could have. With 7 bytes left and 2 per
  // item the limit is 3, so a count of 4 throws. minItemBytes must not be 0.
  if (count < 0 || static_cast<size_t>(count) > reader.Remaining() / minItemBytes)
    throw EReadError();
  return static_cast<size_t>(count);
}

std::string ReadString(TByteReader& reader) {
  return reader.ReadString(ReadCount(reader, 1));
}

void WriteString(TByteWriter& writer, const std::string& text) {
  WriteInt(writer, static_cast<int32_t>(text.size()));
  writer.WriteString(text);
}

void WriteChunk(TByteWriter& writer, int32_t id, std::span<const uint8_t> payload) {
  WriteInt(writer, id);
  WriteInt(writer, static_cast<int32_t>(payload.size()));
  writer.WriteBytes(payload);
}

// --- TCatalogBaseItem ---

std::vector<uint8_t> PackedFixedBlock(const TCatalogBaseItem& item, const TCatalogVarData& field) {
  TByteWriter writer;
  PackFixedBlock(field, static_cast<const uint8_t*>(field.Member(item)), writer);
  return writer.Take();
}

void TCatalogBaseItem::ForEachText(const TTextVisitor& visit) const {
  for (const TCatalogVarData& field : Fields()) {
    if (field.Kind == ECatalogKind::String)
      visit(field.Ref<std::string>(*this));
    else if (field.Kind == ECatalogKind::List)
      field.Ref<TCatalog>(*this).ForEachText(visit);
    else if (field.Kind == ECatalogKind::Record)
      field.Ref<TCatalogBaseItem>(*this).ForEachText(visit);
  }
}

void TCatalogBaseItem::Clear() {
  for (const TCatalogVarData& field : Fields()) {
    switch (field.Kind) {
      case ECatalogKind::Integer:
        field.Ref<int32_t>(*this) = field.ClearDefault;
        break;
      case ECatalogKind::FixedBlock:
        FillFixedBlock(field, static_cast<uint8_t*>(field.Member(*this)));
        break;
      case ECatalogKind::VariableBlock:
        field.Ref<std::vector<uint8_t>>(*this).clear();
        break;
      case ECatalogKind::String:
        field.Ref<std::string>(*this).clear();
        break;
      case ECatalogKind::List:
        field.Ref<TCatalog>(*this).Clear();
        break;
      case ECatalogKind::Record:
        // A virtual call, so the embedded record's own Clear override runs as well.
        field.Ref<TCatalogBaseItem>(*this).Clear();
        break;
      case ECatalogKind::Flag:
        field.Ref<bool>(*this) = field.ClearDefault != 0;
        break;
      case ECatalogKind::Real:
        field.Ref<double>(*this) = field.RealDefault;
        break;
      case ECatalogKind::None:
        break;
    }
  }
  Unknown_.clear();
}

void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
  // The source is fully written out before this record is cleared, so assigning a record to itself
  // works. A field left out at its OmitDefault arrives as ClearDefault, even where the two differ.
  TByteWriter writer;
  source.SaveToStream(writer);
  TByteReader reader(writer.Bytes());
  LoadFromStream(reader);
}

void TCatalogBaseItem::LoadFromStream(TByteReader& reader) {
  Load(reader, false);
}

void TCatalogBaseItem::SaveToStream(TByteWriter& writer) const {
  auto unknown = Unknown_.begin();
  const auto writeUnknownBelow = [&](int32_t id) {
    for (; unknown != Unknown_.end() && unknown->Id < id; ++unknown)
      WriteChunk(writer, unknown->Id, unknown->Bytes);
  };
  for (const TCatalogVarData& field : Fields()) {
    writeUnknownBelow(field.ChunkId);
    SaveField(field, writer);
  }
  writeUnknownBelow(INT32_MAX);
  WriteInt(writer, 0);
}

void TCatalogBaseItem::Load(TByteReader& reader, bool viewEndEndsRecord) {
  Clear();
  const std::span<const TCatalogVarData> fields = Fields();
  while (!(viewEndEndsRecord && reader.AtEnd())) {
    const int32_t id = ReadInt(reader);
    if (id == 0) break;
    const TCatalogVarData* field = FindField(fields, id);
    InErrorChunk([field, id] { return field ? std::string(field->Name) : ChunkName(id); },
                 [&] {
                   TByteReader payload = reader.SubReader(ReadCount(reader, 1));
                   if (field)
                     LoadField(*field, payload);
                   else
                     KeepUnknownChunk(id, payload.Rest());
                 });
  }
  Loaded();
}

void TCatalogBaseItem::KeepUnknownChunk(int32_t id, std::span<const uint8_t> bytes) {
  // The format writes only chunks 1 … 999; one numbered otherwise is read past and dropped.
  if (id < 1 || id > kMaxChunkId) return;
  const auto it =
      std::lower_bound(Unknown_.begin(), Unknown_.end(), id,
                       [](const TRawChunk& chunk, int32_t wanted) { return chunk.Id < wanted; });
  if (it != Unknown_.end() && it->Id == id)
    it->Bytes.assign(bytes.begin(), bytes.end());  // a later chunk of the same id wins
  else
    Unknown_.insert(it, TRawChunk{id, {bytes.begin(), bytes.end()}});
}

// LoadField and SaveField mirror each other kind by kind. A payload of the wrong length for
// its kind leaves the field as Clear set it.
void TCatalogBaseItem::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  switch (field.Kind) {
    case ECatalogKind::Integer:
      // An empty or cut-off number is ignored here, whereas ReadInt would throw and end the whole
      // load.
      if (const std::optional<int32_t> value = TryReadInt(payload))
        field.Ref<int32_t>(*this) = *value;
      break;
    case ECatalogKind::FixedBlock:
      if (payload.Size() == field.Size)
        UnpackFixedBlock(field, payload.ReadBytes(field.Size),
                         static_cast<uint8_t*>(field.Member(*this)));
      break;
    case ECatalogKind::VariableBlock: {
      const std::span<const uint8_t> bytes = payload.ReadBytes(payload.Remaining());
      field.Ref<std::vector<uint8_t>>(*this).assign(bytes.begin(), bytes.end());
      break;
    }
    case ECatalogKind::String:
      field.Ref<std::string>(*this) = payload.ReadString(payload.Remaining());
      break;
    case ECatalogKind::List:
      // Unlike a wrong length in a simple field, a read error inside a nested list or record
      // propagates and aborts the outer load.
      field.Ref<TCatalog>(*this).LoadFromStream(payload);
      break;
    case ECatalogKind::Record:
      field.Ref<TCatalogBaseItem>(*this).Load(payload, true);
      break;
    case ECatalogKind::Flag:
      if (payload.Size() == 1) field.Ref<bool>(*this) = payload.ReadU8() != 0;
      break;
    case ECatalogKind::Real:
      if (payload.Size() == 8) field.Ref<double>(*this) = payload.ReadDoubleLE();
      break;
    case ECatalogKind::None:
      break;
  }
}

void TCatalogBaseItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  TByteWriter payload;
  switch (field.Kind) {
    case ECatalogKind::Integer: {
      const int32_t value = field.Ref<int32_t>(*this);
      if (value == OmittedValue(field)) return;
      WriteInt(payload, value);
      break;
    }
    case ECatalogKind::FixedBlock:
      PackFixedBlock(field, static_cast<const uint8_t*>(field.Member(*this)), payload);
      break;
    case ECatalogKind::VariableBlock:
      payload.WriteBytes(field.Ref<std::vector<uint8_t>>(*this));
      break;
    case ECatalogKind::String: {
      const std::string& text = field.Ref<std::string>(*this);
      if (field.OmitEmpty && text.empty()) return;
      payload.WriteString(text);
      break;
    }
    case ECatalogKind::List:
      field.Ref<TCatalog>(*this).SaveToStream(payload);
      break;
    case ECatalogKind::Record:
      field.Ref<TCatalogBaseItem>(*this).SaveToStream(payload);
      break;
    case ECatalogKind::Flag: {
      const bool value = field.Ref<bool>(*this);
      if (int32_t{value} == OmittedValue(field)) return;
      payload.WriteU8(value);
      break;
    }
    case ECatalogKind::Real: {
      const double value = field.Ref<double>(*this);
      if (value == field.RealDefault) return;
      payload.WriteDoubleLE(value);
      break;
    }
    case ECatalogKind::None:
      return;
  }
  WriteChunk(writer, field.ChunkId, payload.Bytes());
}

// --- TCatalog ---

std::vector<std::unique_ptr<TCatalogItem>>::const_iterator TCatalog::LowerBound(int32_t id) const {
  // Relies on Items_ being ascending; every method that adds, removes or renumbers items must keep
  // it so.
  return std::lower_bound(
      Items_.begin(), Items_.end(), id,
      [](const std::unique_ptr<TCatalogItem>& item, int32_t wanted) { return item->Id_ < wanted; });
}

TCatalogItem* TCatalog::ItemAt(size_t index) const {
  return index < Items_.size() ? Items_[index].get() : nullptr;
}

TCatalogItem* TCatalog::Find(int32_t id) const {
  // Most lists are numbered 1, 2, 3 … without gaps.
  if (id >= 1 && static_cast<size_t>(id) <= Items_.size() && Items_[id - 1]->Id_ == id)
    return Items_[id - 1].get();
  // Handles lists with gaps: for numbers 2, 5, 9, Find(2) sees 5 at position 1 and Find(5) exceeds
  // the count, so both are searched for here.
  const auto it = LowerBound(id);
  return it != Items_.end() && (*it)->Id_ == id ? it->get() : nullptr;
}

TCatalogItem& TCatalog::ItemById(int32_t id) {
  if (TCatalogItem* item = Find(id)) return *item;
  // Inserting at the lower bound keeps the order. Only the owning pointers shift, so references to
  // other items stay valid.
  return **Items_.insert(LowerBound(id), CreateItem(id));
}

TCatalogItem& TCatalog::AddNew() {
  const int32_t last = Items_.empty() ? 0 : Items_.back()->Id_;
  if (last == INT32_MAX) throw std::overflow_error("TCatalog: no item number follows 2147483647");
  Items_.push_back(CreateItem(last + 1));
  return *Items_.back();
}

void TCatalog::ForEachText(const TTextVisitor& visit) const {
  for (const auto& item : Items_) item->ForEachText(visit);
}

void TCatalog::Delete(int32_t id) {
  // Turns the const_iterator into a mutable one, which the renumbering below needs.
  auto it = Items_.begin() + (LowerBound(id) - Items_.cbegin());
  if (it == Items_.end() || (*it)->Id_ != id) return;
  // Gaps survive: deleting 2 from 1, 2, 4, 7 leaves 1, 3, 6.
  for (it = Items_.erase(it); it != Items_.end(); ++it) --(*it)->Id_;
}

void TCatalog::Remove(int32_t id) {
  const auto it = LowerBound(id);
  if (it != Items_.end() && (*it)->Id_ == id) Items_.erase(it);
}

void TCatalog::SetCount(int32_t count) {
  Clear();
  // A count of 0 or less leaves the list empty.
  for (int32_t id = 1; id <= count; ++id) Items_.push_back(CreateItem(id));
}

void TCatalog::Assign(const TCatalog& source) {
  // The copies are built aside and swapped in last, so an exception leaves the old items in place
  // and self-assignment works.
  std::vector<std::unique_ptr<TCatalogItem>> items;
  items.reserve(source.Items_.size());
  for (const auto& from : source.Items_) {
    items.push_back(CreateItem(from->Id_));
    items.back()->Assign(*from);
  }
  Items_ = std::move(items);
}

void TCatalog::LoadFromStream(TByteReader& reader) {
  Clear();
  // Every item takes at least two bytes: its number and its record's 0.
  const size_t count = ReadCount(reader, 2);
  if (count > static_cast<size_t>(kMaxCatalogCount)) throw EReadError();
  std::vector<std::unique_ptr<TCatalogItem>> items;
  items.reserve(count);
  bool ascending = true;
  for (size_t i = 0; i < count; ++i) {
    const int32_t id = ReadInt(reader);
    ascending = ascending && (items.empty() || items.back()->Id_ < id);
    items.push_back(CreateItem(id));
    InErrorChunk([id] { return std::to_string(id); },
                 [&] { items.back()->LoadFromStream(reader); });
  }
  if (!ascending) {
    // Loading an item again replaces it, so of equal numbers the last one read stays.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->Id_ < b->Id_; });
    const auto superseded = [&items](size_t i) {
      return i + 1 < items.size() && items[i + 1]->Id_ == items[i]->Id_;
    };
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
      if (!superseded(i)) items[kept++] = std::move(items[i]);
    items.resize(kept);
  }
  Items_ = std::move(items);
}

void TCatalog::SaveToStream(TByteWriter& writer) const {
  WriteInt(writer, static_cast<int32_t>(Items_.size()));
  for (const auto& item : Items_) {
    WriteInt(writer, item->Id_);
    // Each record ends with its own 0, so items need no length and the list no end mark.
    item->SaveToStream(writer);
  }
}

}  // namespace zenval
