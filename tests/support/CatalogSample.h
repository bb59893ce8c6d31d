/*
 * Declares three small record types and, for each, a constexpr table that ties chunk numbers to
 * members and defaults. Fields() hands that table to the catalogue base class, which is how the
 * generic code learns a type's layout. TSampleItem nests the other two, one as a list and one as a
 * single record. FillSampleList then builds items whose values sit at awkward edges.
 */
#pragma once

// Record types with a field of every kind, for the tests and the fuzz target of the chunked
// record format.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zenval {

// Just a name, like a switch.
struct TSampleSwitch final : TCatalogItem {
  // Clear() is called from the body of the final class, where a virtual call already reaches this
  // type's own Fields(); from a base constructor it would not.
  explicit TSampleSwitch(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
};
// The table needs pointers to members of the complete type, so it follows the struct, and Fields()
// is declared inside but defined after it.
inline constexpr TCatalogVarData kSampleSwitchFields[] = {
    StringField<&TSampleSwitch::Name>(1, "Name").OmittedWhenEmpty(),
};
static_assert(IsFieldTable(kSampleSwitchFields));
inline std::span<const TCatalogVarData> TSampleSwitch::Fields() const {
  return kSampleSwitchFields;
}
using TSampleSwitchList = TCatalogOf<TSampleSwitch>;

struct TSampleInner final : TCatalogBaseItem {
  TSampleInner() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  int32_t Value{};
  std::string Text;
};
inline constexpr TCatalogVarData kSampleInnerFields[] = {
    IntField<&TSampleInner::Value>(1, "Value", 0),
    StringField<&TSampleInner::Text>(2, "Text"),
};
static_assert(IsFieldTable(kSampleInnerFields));
inline std::span<const TCatalogVarData> TSampleInner::Fields() const {
  return kSampleInnerFields;
}

struct TSampleItem final : TCatalogItem {
  explicit TSampleItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  int32_t Level{};
  double Rate{};
  bool Enabled{};
  std::array<uint16_t, 4> Terrain{};
  std::vector<uint8_t> Data;
  TSampleSwitchList Switches;
  TSampleInner Inner;

 protected:
  // Like a chipset's passage tables: left out while it only repeats its default.
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override {
    // The 5 must match Terrain's number in kSampleItemFields, and the 1 its default there. {1, 1,
    // 1, 1} writes nothing, while {1, 0x8001, 0, 7} goes on to the base class.
    if (field.ChunkId == 5 && std::ranges::all_of(Terrain, [](uint16_t t) { return t == 1; }))
      return;
    TCatalogItem::SaveField(field, writer);
  }
};
// The defaults 1, 1.5, true and 1 differ from the zero and false member initialisers, so a field
// that missed its default shows.
inline constexpr TCatalogVarData kSampleItemFields[] = {
    StringField<&TSampleItem::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TSampleItem::Level>(2, "Level", 1),
    RealField<&TSampleItem::Rate>(3, "Rate", 1.5),
    FlagField<&TSampleItem::Enabled>(4, "Enabled", true),
    FixedField<&TSampleItem::Terrain>(5, "Terrain", 1),
    BlockField<&TSampleItem::Data>(6, "Data"),
    ListField<&TSampleItem::Switches>(7, "Switches"),
    RecordField<&TSampleItem::Inner>(8, "Inner"),
    NoneField(20, "Obsolete"),
};
static_assert(IsFieldTable(kSampleItemFields));
inline std::span<const TCatalogVarData> TSampleItem::Fields() const {
  return kSampleItemFields;
}
using TSampleList = TCatalogOf<TSampleItem>;

// A list whose items set every field away from its default.
inline void FillSampleList(TSampleList& list) {
  // The gap between 2 and 5 keeps ids from matching positions in the list.
  for (int32_t id : {1, 2, 5}) {
    TSampleItem& item = list.ItemById(id);
    item.Name = "item " + std::to_string(id);
    item.Level = -id * 1000;
    // Gives 0.25, 0.5 and 1.25, all exact in binary and none equal to the default 1.5; an id of 6
    // would hit it.
    item.Rate = id / 4.0;
    item.Enabled = false;
    // The second entry becomes 0x8001, 0x8002 or 0x8005, beyond the signed 16-bit range.
    item.Terrain = {1, static_cast<uint16_t>(0x8000 + id), 0, 7};
    item.Data = {0, 0x80, static_cast<uint8_t>(id)};
    // The second byte, 0x5C, is also the ASCII backslash.
    item.Switches.ItemById(id).Name = "\x83\x5C";  // Shift-JIS bytes stay bytes
    // Ids 11, 12 and 15 get no name here, next to a named switch in the same list.
    item.Switches.ItemById(id + 10);
    item.Inner.Value = 2147483647;
    item.Inner.Text = "inner";
  }
}

}  // namespace zenval
