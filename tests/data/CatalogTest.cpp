#include "data/Catalog.h"

#include <gtest/gtest.h>

#include "support/CatalogBytes.h"
#include "support/CatalogSample.h"

namespace zenval {
namespace {

// Walks by position, not by number, so it shows the order of the list and any gaps in its numbers.
std::vector<int32_t> Ids(const TCatalog& list) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < list.Count(); ++i) ids.push_back(list.ItemAt(i)->Id());
  return ids;
}

// A sample item with every field at its default: the always-written chunks 6, 7, 8 (whose
// record writes its text, empty) and the 0.
const Bytes kDefaultTail = {0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x03, 0x02, 0x00, 0x00, 0x00};

// Seven bits go in each byte, highest group first, with the top bit set on each byte but the last:
// 128 is 1 × 128 + 0, so 81 00. Negative numbers are written as their unsigned 32-bit pattern and
// so take five bytes.
TEST(CatalogInt, WritesTheShortestFormAndReadsItBack) {
  const struct {
    int32_t Value;
    Bytes Encoded;
  } cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x81, 0x00}},
      {16383, {0xFF, 0x7F}},
      {16384, {0x81, 0x80, 0x00}},
      {2147483647, {0x87, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-1, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
      {INT32_MIN, {0x88, 0x80, 0x80, 0x80, 0x00}},
  };
  for (const auto& c : cases) {
    TByteWriter writer;
    WriteInt(writer, c.Value);
    EXPECT_EQ(writer.Bytes(), c.Encoded) << c.Value;
    TByteReader reader(c.Encoded);
    EXPECT_EQ(ReadInt(reader), c.Value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(CatalogInt, ReadsLongFormsWrappingAt32BitsAndFailsWhenCutShort) {
  const struct {
    Bytes Encoded;
    int32_t Value;
  } lenient[] = {
      {{0x80, 0x80, 0x05}, 5},
      {{0x90, 0x80, 0x80, 0x80, 0x00}, 0},
      {{0x81, 0x80, 0x80, 0x80, 0x80, 0x07}, 7},
  };
  // Leading 80 bytes add only zero bits. In the second case 10 hex shifted by 28 is 2^32, which
  // wraps to 0; in the third the leading 1 is shifted out and leaves 7.
  for (const auto& c : lenient) {
    TByteReader reader(c.Encoded);
    EXPECT_EQ(ReadInt(reader), c.Value);
    EXPECT_TRUE(reader.AtEnd());
  }
  for (const Bytes& cut : {Bytes{}, Bytes{0x81}, Bytes{0xFF, 0xFF}}) {
    TByteReader reader(cut);
    EXPECT_THROW(ReadInt(reader), EReadError);
  }
}

TEST(CatalogString, IsACountAndTheBytesAndTheCountIsBounded) {
  TByteWriter writer;
  // The count is in bytes, not characters: 83 5C is one Shift-JIS character but counts as two.
  WriteString(writer, "A\x83\x5C");
  EXPECT_EQ(writer.Bytes(), (Bytes{0x03, 0x41, 0x83, 0x5C}));
  TByteReader reader(writer.Bytes());
  EXPECT_EQ(ReadString(reader), "A\x83\x5C");

  const Bytes tooLong = {0x04, 0x41, 0x42, 0x43};
  const Bytes negative = {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x41};
  const Bytes huge = {0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x41};
  // A count over the bytes left is refused, and -1 must not slip through by turning into a huge
  // size.
  for (const Bytes* bytes : {&tooLong, &negative, &huge}) {
    TByteReader bad(*bytes);
    EXPECT_THROW(ReadString(bad), EReadError);
  }
}

TEST(CatalogList, WritesASwitchListExactly) {
  TSampleSwitchList list;
  // Added as 3 and then 1, but written in order of number: count 2, item 1 with its name chunk,
  // then item 3 with only its end mark.
  list.ItemById(3);
  list.ItemById(1).Name = "ABC";
  const Bytes expected = {0x02, 0x01, 0x01, 0x03, 0x41, 0x42, 0x43, 0x00, 0x03, 0x00};
  EXPECT_EQ(Saved(list), expected);
  // A record saved by itself carries no number; the list writes that.
  EXPECT_EQ(Saved(*list.Find(3)), Bytes{0x00}) << "an empty name is left out";

  TSampleSwitchList back;
  Load(back, expected);
  ASSERT_EQ(Ids(back), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(back.Find(1)->Name, "ABC");
}

// Each field away from its default writes exactly its chunk, and those bytes load back to it.
TEST(CatalogRecord, EveryKindWritesItsChunkAndReadsItBack) {
  // Each case changes one field of a default item. 300 is 2 × 128 + 44, so its chunk is id 2,
  // length 2, then 82 2C.
  const struct {
    const char* What;
    void (*Set)(TSampleItem&);
    Bytes Encoded;
  } cases[] = {
      {"defaults", [](TSampleItem&) {}, kDefaultTail},
      {"string", [](TSampleItem& r) { r.Name = "AB"; },
       Concat({{0x01, 0x02, 0x41, 0x42}, kDefaultTail})},
      {"int", [](TSampleItem& r) { r.Level = 300; },
       Concat({{0x02, 0x02, 0x82, 0x2C}, kDefaultTail})},
      {"negative int", [](TSampleItem& r) { r.Level = -1; },
       Concat({{0x02, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, kDefaultTail})},
      {"real", [](TSampleItem& r) { r.Rate = 2.0; },
       Concat({{0x03, 0x08, 0, 0, 0, 0, 0, 0, 0, 0x40}, kDefaultTail})},
      {"flag", [](TSampleItem& r) { r.Enabled = false; },
       Concat({{0x04, 0x01, 0x00}, kDefaultTail})},
      {"fixed block", [](TSampleItem& r) { r.Terrain[1] = 0x0203; },
       Concat({{0x05, 0x08, 0x01, 0x00, 0x03, 0x02, 0x01, 0x00, 0x01, 0x00}, kDefaultTail})},
      {"variable block",
       [](TSampleItem& r) {
         r.Data = {9, 8};
       },
       {0x06, 0x02, 0x09, 0x08, 0x07, 0x01, 0x00, 0x08, 0x03, 0x02, 0x00, 0x00, 0x00}},
      {"list",
       [](TSampleItem& r) { r.Switches.ItemById(2).Name = "A"; },
       {0x06, 0x00, 0x07, 0x06, 0x01, 0x02, 0x01, 0x01, 0x41, 0x00, 0x08, 0x03, 0x02, 0x00, 0x00,
        0x00}},
      {"record",
       [](TSampleItem& r) { r.Inner.Value = 7; },
       {0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x06, 0x01, 0x01, 0x07, 0x02, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    TSampleItem item;
    c.Set(item);
    EXPECT_EQ(Saved(item), c.Encoded) << c.What;
    TSampleItem back;
    Load(back, c.Encoded);
    // Saving the loaded item again compares all written fields at once, so one that landed in the
    // wrong place shows up.
    EXPECT_EQ(Saved(back), c.Encoded) << c.What;
  }
}

const struct LenientCase {
  const char* What;
  Bytes Input;
  Bytes Written;
} kLenientCases[] = {
    {"an Int shorter than its chunk",
     {0x02, 0x05, 0x81, 0x00, 0xEE, 0xEE, 0xEE, 0x01, 0x01, 0x41, 0x00},
     Concat({{0x01, 0x01, 0x41, 0x02, 0x02, 0x81, 0x00}, kDefaultTail})},
    {"an Int running off its chunk",
     {0x02, 0x01, 0x81, 0x01, 0x01, 0x41, 0x00},
     Concat({{0x01, 0x01, 0x41}, kDefaultTail})},
    {"a fixed block of the wrong length", {0x05, 0x03, 0x07, 0x00, 0x07, 0x00}, kDefaultTail},
    {"a flag of the wrong length", {0x04, 0x02, 0x00, 0x00, 0x00}, kDefaultTail},
    {"a real of the wrong length", {0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, kDefaultTail},
    {"chunks out of order",
     {0x02, 0x01, 0x05, 0x01, 0x01, 0x41, 0x00},
     Concat({{0x01, 0x01, 0x41, 0x02, 0x01, 0x05}, kDefaultTail})},
    {"repeated chunks, the last one winning",
     {0x02, 0x01, 0x05, 0x0F, 0x01, 0xBB, 0x02, 0x01, 0x06, 0x0F, 0x01, 0xCC, 0x00},
     {0x02, 0x01, 0x06, 0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x03, 0x02, 0x00, 0x00, 0x0F, 0x01,
      0xCC, 0x00}},
    {"unknown chunks (id 1000, 15, -1): 15 kept in its place, the ids no writer makes dropped",
     {0x87, 0x68, 0x01, 0xAA, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x0F, 0x01, 0xBB, 0x02, 0x01,
      0x05, 0x00},
     {0x02, 0x01, 0x05, 0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x03, 0x02, 0x00, 0x00, 0x0F, 0x01,
      0xBB, 0x00}},
    {"unknown chunks 999 and 1000 of an embedded record: 999 kept",
     {0x08, 0x09, 0x87, 0x67, 0x01, 0xAA, 0x87, 0x68, 0x01, 0xBB, 0x00, 0x00},
     {0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x07, 0x02, 0x00, 0x87, 0x67, 0x01, 0xAA, 0x00, 0x00}},
    {"a dropped chunk", {0x14, 0x01, 0x05, 0x00}, kDefaultTail},
    {"an embedded record ending with its chunk, without its 0",
     {0x08, 0x03, 0x01, 0x01, 0x07, 0x00},
     {0x06, 0x00, 0x07, 0x01, 0x00, 0x08, 0x06, 0x01, 0x01, 0x07, 0x02, 0x00, 0x00, 0x00}},
};

TEST(CatalogRecord, ReadsLenientlyWhatOlderAndNewerWritersMade) {
  for (const LenientCase& c : kLenientCases) {
    TSampleItem item;
    EXPECT_NO_THROW(Load(item, c.Input)) << c.What;
    EXPECT_EQ(Saved(item), c.Written) << c.What;
  }
}

TEST(CatalogRecord, CanonicalBytesRoundTripExactly) {
  for (const LenientCase& c : kLenientCases) {
    TSampleItem item;
    // Written is already in the saved form, so one more load and save must change nothing.
    Load(item, c.Written);
    EXPECT_EQ(Saved(item), c.Written) << c.What;
  }
  TSampleList list;
  FillSampleList(list);
  const Bytes written = Saved(list);
  TSampleList back;
  Load(back, written);
  EXPECT_EQ(Saved(back), written);
  ASSERT_NE(back.Find(5), nullptr);
  // Equal bytes would also result if saving skipped this field both times, so one nested value is
  // checked directly.
  EXPECT_EQ(back.Find(5)->Inner.Text, "inner");
}

TEST(CatalogRecord, LoadingClearsFirstSoAMissingChunkMeansTheDefault) {
  TSampleItem item;
  // Plants an unknown chunk, which the second load has to discard along with the fields set below.
  Load(item, {0x0F, 0x01, 0xBB, 0x00});
  item.Level = 9;
  item.Name = "old";
  item.Terrain[0] = 4;
  item.Switches.AddNew();
  item.Inner.Value = 3;
  // These bytes have no chunks for Level, Name or Terrain, so the values checked below can only
  // come from clearing.
  Load(item, kDefaultTail);
  EXPECT_EQ(item.Level, 1);
  EXPECT_EQ(item.Name, "");
  EXPECT_EQ(item.Terrain[0], 1);
  EXPECT_EQ(item.Switches.Count(), 0u);
  EXPECT_EQ(item.Inner.Value, 0);
  EXPECT_EQ(Saved(item), kDefaultTail) << "the unknown chunk of the earlier load is gone";
}

// Like an encounter's troop: left out when 0, but 1 after Clear.
struct TTroopRef final : TCatalogItem {
  // Clear has to run in this constructor: during the base class's constructor the virtual Fields
  // would not yet reach this class's table.
  explicit TTroopRef(int32_t id) : TCatalogItem(id) { Clear(); }
  // Defined after the table, which needs the complete type for its member pointers.
  std::span<const TCatalogVarData> Fields() const override;
  // The initial 0 lasts only until the constructor's Clear sets it to the table's default of 1.
  int32_t Troop{};
};
constexpr TCatalogVarData kTroopRefFields[] = {
    IntField<&TTroopRef::Troop>(1, "Troop", 1).OmittedAt(0),
};
// A malformed table stops the build here instead of failing at run time.
static_assert(IsFieldTable(kTroopRefFields));
std::span<const TCatalogVarData> TTroopRef::Fields() const {
  return kTroopRefFields;
}

TEST(CatalogRecord, AssignCopiesWhatASaveAndReloadWouldGive) {
  TCatalogOf<TTroopRef> source;
  source.ItemById(4).Troop = 0;
  source.ItemById(6).Troop = 5;
  TTroopRef copy(9);
  // Copies the fields but not the number, so the copy stays 9.
  copy.Assign(*source.Find(4));
  EXPECT_EQ(copy.Troop, 1) << "a 0 is not written and reads back as Clear's 1";
  EXPECT_EQ(copy.Id(), 9);

  TCatalogOf<TTroopRef> list;
  // This item must disappear: assigning a list replaces its contents and takes over the source's
  // numbers.
  list.AddNew();
  list.Assign(source);
  ASSERT_EQ(Ids(list), (std::vector<int32_t>{4, 6}));
  EXPECT_EQ(list.Find(4)->Troop, 1);
  EXPECT_EQ(list.Find(6)->Troop, 5);
}

// Like an event page's facing and a trigger's flag word: single integers stored as fixed blocks.
struct TFacing final : TCatalogBaseItem {
  // As a TCatalogBaseItem it has no number, but it still has to fill in its defaults itself.
  TFacing() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // The member's type sets the length of the block: one byte here, two for Flags.
  uint8_t Direction{};
  uint16_t Flags{};
};
constexpr TCatalogVarData kFacingFields[] = {
    FixedField<&TFacing::Direction>(1, "Direction", 2),
    FixedField<&TFacing::Flags>(2, "Flags", 0),
};
static_assert(IsFieldTable(kFacingFields));
std::span<const TCatalogVarData> TFacing::Fields() const {
  return kFacingFields;
}

TEST(CatalogRecord, ASingleIntegerIsAFixedBlockOfOneElement) {
  TFacing facing;
  EXPECT_EQ(facing.Direction, 2);
  // Both chunks are written even at their defaults: id 1, length 1, value 2, then id 2, length 2
  // and two zero bytes.
  EXPECT_EQ(Saved(facing), (Bytes{0x01, 0x01, 0x02, 0x02, 0x02, 0x00, 0x00, 0x00}));
  // FE must stay 254 and not turn negative, and 01 80 is 8001 low byte first.
  Load(facing, {0x01, 0x01, 0xFE, 0x02, 0x02, 0x01, 0x80, 0x00});
  EXPECT_EQ(facing.Direction, 0xFE);
  EXPECT_EQ(facing.Flags, 0x8001);
  // The lengths are swapped, two bytes for Direction and one for Flags, so both blocks are skipped
  // and the values of the load before don't survive.
  Load(facing, {0x01, 0x02, 0x03, 0x00, 0x02, 0x01, 0x07, 0x00});
  EXPECT_EQ(facing.Direction, 2) << "a block of the wrong length is skipped";
  EXPECT_EQ(facing.Flags, 0);
}

TEST(CatalogList, KeepsItsNumbersInOrder) {
  TSampleSwitchList list;
  for (int32_t id : {1, 2, 7}) list.ItemById(id);
  // A number in a gap is inserted at its place, between 2 and 7.
  list.ItemById(5).Name = "five";
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 5, 7}));
  EXPECT_EQ(&list.ItemById(5), list.Find(5)) << "an existing number is found, not added";
  // A new item gets the last number plus one, without filling the gaps.
  EXPECT_EQ(list.AddNew().Id(), 8);

  // Deleting closes the number up: 5, 7 and 8 move down to 4, 6 and 7, so numbers held elsewhere
  // go stale.
  list.Delete(2);
  ASSERT_EQ(Ids(list), (std::vector<int32_t>{1, 4, 6, 7}));
  // There is no item 3, so nothing is removed and nothing moves down.
  list.Delete(3);
  ASSERT_EQ(Ids(list), (std::vector<int32_t>{1, 4, 6, 7}));
  // The item that was 5 kept its contents under the new number.
  EXPECT_EQ(list.Find(4)->Name, "five");
  EXPECT_EQ(list.Find(1), list.ItemAt(0));
  for (int32_t missing : {-1, 0, 2, 3, 5, 8}) EXPECT_EQ(list.Find(missing), nullptr) << missing;
  EXPECT_EQ(list.ItemAt(4), nullptr);

  // Whatever the gaps were before, the result is numbered 1 to 3 without any.
  list.SetCount(3);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(list.Find(4), nullptr);
  list.Clear();
  EXPECT_EQ(list.AddNew().Id(), 1);
  // With the highest number taken, the last plus one would overflow.
  list.ItemById(INT32_MAX);
  EXPECT_THROW(list.AddNew(), std::overflow_error) << "no number is left to add";
}

TEST(CatalogList, LoadsNumbersOutOfOrderSortedAndTheLastDuplicateWins) {
  TSampleSwitchList list;
  // The bytes are count 3, item 3 named A, item 1 empty, then item 3 again named B. The duplicate
  // replaces the first one instead of adding an item.
  Load(list, {0x03, 0x03, 0x01, 0x01, 0x41, 0x00, 0x01, 0x00, 0x03, 0x01, 0x01, 0x42, 0x00});
  ASSERT_EQ(Ids(list), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(list.Find(3)->Name, "B");
}

TEST(Catalog, MalformedBytesAreReadErrors) {
  const struct {
    const char* What;
    // Tells whether the bytes are loaded as a list, which starts with a count, or as a single
    // record.
    bool AsList;
    Bytes Input;
  } cases[] = {
      {"a negative chunk length", false, {0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00}},
      {"a chunk length past the end", false, {0x01, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00}},
      {"a string chunk past the end", false, {0x01, 0x05, 0x41, 0x42, 0x00}},
      {"an embedded list's count beyond its chunk", false, {0x07, 0x02, 0x05, 0x01, 0x00}},
      {"an embedded list's item beyond its chunk", false, {0x07, 0x03, 0x01, 0x01, 0x01, 0x00}},
      {"a record without its 0", false, {0x02, 0x01, 0x05}},
      {"a count beyond the items", true, {0x02, 0x01, 0x00}},
      {"a huge count", true, {0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00}},
      {"a negative count", true, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00}},
      {"an Int that never ends", true, {0x80, 0x80, 0x80}},
  };
  for (const auto& c : cases) {
    if (c.AsList) {
      TSampleList list;
      // Gives the list an item first, so the count of 0 below shows that a failed load leaves
      // neither the old items nor half of the new ones.
      list.AddNew();
      EXPECT_THROW(Load(list, c.Input), EReadError) << c.What;
      EXPECT_EQ(list.Count(), 0u) << c.What;
    } else {
      TSampleItem item;
      EXPECT_THROW(Load(item, c.Input), EReadError) << c.What;
    }
  }
}

TEST(Catalog, AListLongerThanTheCapIsAReadError) {
  TByteWriter writer;
  // The bytes are complete and well formed up to the last item, so only the cap can make the load
  // fail.
  WriteInt(writer, kMaxCatalogCount + 1);
  for (int32_t id = 1; id <= kMaxCatalogCount + 1; ++id) {
    WriteInt(writer, id);
    // The 0 is the end mark of a record that has no chunks.
    WriteInt(writer, 0);
  }
  TSampleSwitchList list;
  EXPECT_THROW(Load(list, writer.Bytes()), EReadError);
}

TEST(Catalog, EveryTruncationIsAReadError) {
  TSampleList list;
  FillSampleList(list);
  const Bytes listBytes = Saved(list);
  const Bytes itemBytes = Saved(*list.Find(2));
  // Stops one short of the full size, which does load. A cut always shows, since the count
  // promises more items or a record lacks its end mark.
  for (size_t n = 0; n < listBytes.size(); ++n) {
    TSampleList back;
    EXPECT_THROW(Load(back, Bytes(listBytes.begin(), listBytes.begin() + n)), EReadError) << n;
  }
  for (size_t n = 0; n < itemBytes.size(); ++n) {
    TSampleItem back;
    EXPECT_THROW(Load(back, Bytes(itemBytes.begin(), itemBytes.begin() + n)), EReadError) << n;
  }
}

}  // namespace
}  // namespace zenval
