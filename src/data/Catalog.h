#pragma once

// The chunked record format under every data file and every saved run-time object.
//
// A record is a sequence of chunks — Int chunk id, Int length, payload — ended by an Int 0. A
// list is an Int count and, per item, the item's Int number and its record. Every read goes
// through the bounded TByteReader, and every payload through a view of exactly its length.
//
// Each record type describes its chunks once, in a static table sorted by chunk id. The table
// drives loading, saving and Clear, and names every field, so that a tool can walk any record
// by name:
//
//   struct TSwitchItem final : TCatalogItem {
//     explicit TSwitchItem(int32_t id) : TCatalogItem(id) { Clear(); }
//     std::span<const TCatalogVarData> Fields() const override;
//   };
//   inline constexpr TCatalogVarData kSwitchFields[] = {
//       StringField<&TSwitchItem::Name>(1, "Name").OmittedWhenEmpty(),
//   };
//   static_assert(IsFieldTable(kSwitchFields));
//   inline std::span<const TCatalogVarData> TSwitchItem::Fields() const { return kSwitchFields; }
//   using TSwitchList = TCatalogOf<TSwitchItem>;
//
// A record that needs more than its table overrides the hooks: Clear (call the base, then
// set what the table cannot), LoadField and SaveField (handle one chunk, or leave it out when
// writing, and call the base for the rest), Loaded (tie chunks together once all are read).
// Saving never changes the record.
//
// There are no clipboard operations (records copied as clipboard blocks): nothing in the player
// uses them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "common/ByteReader.h"

namespace zenval {

// The compressed integer ("Int"): big-endian groups of 7 bits, the top bit set on every byte
// but the last. Reading accepts any number of groups and wraps at 32 bits; writing is minimal.
int32_t ReadInt(TByteReader& reader);
// An Int, or nothing (and nothing consumed) when the reader ends inside it: an integer chunk
// cut short keeps its field's default.
std::optional<int32_t> TryReadInt(TByteReader& reader);
void WriteInt(TByteWriter& writer, int32_t value);
// An Int count of items that each take at least minItemBytes of what remains; a negative count
// or one that cannot fit is a read error, raised before the caller allocates anything.
size_t ReadCount(TByteReader& reader, size_t minItemBytes);
// A string: its Int byte count, then the bytes (in the game's code page, never converted).
std::string ReadString(TByteReader& reader);
void WriteString(TByteWriter& writer, const std::string& text);
// One chunk: Int id, Int length, the payload.
void WriteChunk(TByteWriter& writer, int32_t id, std::span<const uint8_t> payload);

// The most items one list may hold; a larger count in a file is a read error.
inline constexpr int32_t kMaxCatalogCount = 100000;

// How a field is stored (the numbers are the format's own).
enum class ECatalogKind : uint8_t {
  Integer = 0,        // int32_t, as an Int
  FixedBlock = 1,     // a 1-, 2- or 4-byte integer or a std::array of them, little-endian,
                      // exact length
  VariableBlock = 2,  // std::vector<uint8_t>, as long as its chunk
  String = 3,         // std::string, as long as its chunk
  List = 4,           // an embedded TCatalog
  Record = 5,         // an embedded TCatalogBaseItem
  Flag = 6,           // bool, one byte
  Real = 7,           // double, 8 bytes little-endian
  None = 8,           // a known chunk that is dropped on reading and never written
};

class TCatalogBaseItem;

// Called with each text of a record.
using TTextVisitor = std::function<void(const std::string&)>;

// One row of a record's field table.
struct TCatalogVarData {
  int32_t ChunkId = 0;
  ECatalogKind Kind = ECatalogKind::None;
  const char* Name = "";
  // The field inside a record of the table's type; null for kind None.
  void* (*Member)(const TCatalogBaseItem&) = nullptr;
  uint32_t Size = 0;         // payload bytes of a fixed block
  uint32_t ElementSize = 0;  // bytes of each element of a fixed block
  // Whether the elements of a fixed block are signed integers.
  bool SignedElements = false;
  // Integers and flags are left out when they equal OmitDefault; Clear sets ClearDefault
  // (into every element of a fixed block). The two differ for a few fields.
  int32_t OmitDefault = 0;
  int32_t ClearDefault = 0;
  double RealDefault = 0;  // a real's value after Clear, and the one left out
  bool OmitEmpty = false;  // a string is left out while empty

  constexpr TCatalogVarData OmittedAt(int32_t value) const {
    TCatalogVarData field = *this;
    field.OmitDefault = value;
    return field;
  }
  constexpr TCatalogVarData OmittedWhenEmpty() const {
    TCatalogVarData field = *this;
    field.OmitEmpty = true;
    return field;
  }

  // Whether this row is the one of member, a field of item (a row of kind None is no field's).
  bool Describes(const TCatalogBaseItem& item, const void* member) const {
    return Member != nullptr && Member(item) == member;
  }

  // The field of item, whose type the kind names (TCatalog or TCatalogBaseItem for lists and
  // records).
  template <class T>
  T& Ref(TCatalogBaseItem& item) const {
    return *static_cast<T*>(Member(item));
  }
  template <class T>
  const T& Ref(const TCatalogBaseItem& item) const {
    return *static_cast<const T*>(Member(item));
  }
};

// A fixed block of item as its chunk holds it, elements little-endian.
std::vector<uint8_t> PackedFixedBlock(const TCatalogBaseItem& item, const TCatalogVarData& field);

// Chunk ids are 1 … kMaxChunkId; a file's chunk numbered otherwise is never written back.
inline constexpr int32_t kMaxChunkId = 999;

// Chunk ids strictly ascending within 1…999, every field named.
constexpr bool IsFieldTable(std::span<const TCatalogVarData> fields) {
  int32_t last = 0;
  for (const TCatalogVarData& field : fields) {
    if (field.ChunkId <= last || field.ChunkId > kMaxChunkId) return false;
    if (field.Name == nullptr || field.Name[0] == '\0') return false;
    last = field.ChunkId;
  }
  return true;
}

// A record of numbered chunks.
class TCatalogBaseItem {
 public:
  virtual ~TCatalogBaseItem() = default;
  TCatalogBaseItem(const TCatalogBaseItem&) = delete;
  TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;

  virtual std::span<const TCatalogVarData> Fields() const = 0;
  // Every field to its Clear default; chunks kept from a file are dropped.
  virtual void Clear();
  // Clear, then what source's save would reload to (not a member-wise copy).
  void Assign(const TCatalogBaseItem& source);
  // Clear, then the chunks up to the record's 0. On a read error the record keeps what was
  // read before it.
  void LoadFromStream(TByteReader& reader);
  // The chunks in ascending id, chunks of unknown ids (1 … 999) kept from the file among them,
  // then 0.
  void SaveToStream(TByteWriter& writer) const;
  // The value at which an integer or flag field is left out when writing: its row's
  // OmitDefault, unless the record's defaults depend on more than its type.
  virtual int32_t OmittedValue(const TCatalogVarData& field) const { return field.OmitDefault; }
  // Every text of the record: its string fields, those of its lists and embedded records, and
  // those that its hooks hold. Chunks kept from a file are bytes and hold none.
  virtual void ForEachText(const TTextVisitor& visit) const;

 protected:
  TCatalogBaseItem() = default;
  // One chunk's payload, a view of exactly its length, into its field.
  virtual void LoadField(const TCatalogVarData& field, TByteReader& payload);
  // One field as a chunk, or nothing when it holds what is left out.
  virtual void SaveField(const TCatalogVarData& field, TByteWriter& writer) const;
  // Called once every chunk of a load is read, for what depends on several chunks; not after
  // a read error.
  virtual void Loaded() {}

 private:
  struct TRawChunk {
    int32_t Id;
    std::vector<uint8_t> Bytes;
  };

  // An embedded record's view may end without the record's 0.
  void Load(TByteReader& reader, bool viewEndEndsRecord);
  void KeepUnknownChunk(int32_t id, std::span<const uint8_t> bytes);

  std::vector<TRawChunk> Unknown_;  // in ascending id
};

// A record with a number in its list. An item class's constructor takes the number and calls
// Clear; the list creates items through it.
class TCatalogItem : public TCatalogBaseItem {
 public:
  int32_t Id() const { return Id_; }
  // The record's first text field; its table says which chunk holds it.
  std::string Name;

 protected:
  explicit TCatalogItem(int32_t id) : Id_(id) {}
  // For a record in no list; a list keeps its items' numbers itself.
  void SetId(int32_t id) { Id_ = id; }

 private:
  friend class TCatalog;
  int32_t Id_;
};

// An ordered list of numbered records, strictly ascending, gaps allowed. Pointers to items
// stay valid until the list is loaded, cleared or assigned, or the item deleted.
class TCatalog {
 public:
  virtual ~TCatalog() = default;
  TCatalog(const TCatalog&) = delete;
  TCatalog& operator=(const TCatalog&) = delete;

  void Clear() { Items_.clear(); }
  size_t Count() const { return Items_.size(); }
  // The item at list position index, or null past the end.
  TCatalogItem* ItemAt(size_t index) const;
  // The item numbered id, or null.
  TCatalogItem* Find(int32_t id) const;
  // Find, or a new item numbered id inserted at its place.
  TCatalogItem& ItemById(int32_t id);
  // A new item numbered one above the last (1 in an empty list).
  TCatalogItem& AddNew();
  // Removes the item numbered id, if any; every later item's number goes down by one.
  void Delete(int32_t id);
  // Removes the item numbered id, if any; the others keep their numbers.
  void Remove(int32_t id);
  // Items 1 … count, cleared; the caller bounds count.
  void SetCount(int32_t count);
  // Clear, then every item of source as Assign of the item would copy it.
  void Assign(const TCatalog& source);
  // A count beyond what the bytes can hold or above kMaxCatalogCount is a read error. Items
  // stored out of order are sorted, the last of equal numbers kept. On any error the list is
  // left empty.
  void LoadFromStream(TByteReader& reader);
  void SaveToStream(TByteWriter& writer) const;
  // Every text of every item, in list order.
  void ForEachText(const TTextVisitor& visit) const;

 protected:
  TCatalog() = default;

 private:
  virtual std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const = 0;

  std::vector<std::unique_ptr<TCatalogItem>>::const_iterator LowerBound(int32_t id) const;

  std::vector<std::unique_ptr<TCatalogItem>> Items_;
};

// A list of items of class T.
template <class T>
class TCatalogOf : public TCatalog {
  static_assert(std::is_base_of_v<TCatalogItem, T>);

 public:
  T* ItemAt(size_t index) const { return static_cast<T*>(TCatalog::ItemAt(index)); }
  T* Find(int32_t id) const { return static_cast<T*>(TCatalog::Find(id)); }
  T& ItemById(int32_t id) { return static_cast<T&>(TCatalog::ItemById(id)); }
  T& AddNew() { return static_cast<T&>(TCatalog::AddNew()); }

 private:
  std::unique_ptr<TCatalogItem> CreateItem(int32_t id) const override {
    return std::make_unique<T>(id);
  }
};

// Field-table rows, one maker per kind. Member is a pointer to a data member of the record
// class (or of one of its bases).
namespace catalog_detail {

template <class>
struct TMember;
template <class M, class C>
struct TMember<M C::*> {
  using Class = C;
  using Type = M;
};

// The address of Member in item, seen as an As (a base of the member's type for lists and
// records).
template <auto Member, class As>
void* MemberAddress(const TCatalogBaseItem& item) {
  using Class = typename TMember<decltype(Member)>::Class;
  const As& field = static_cast<const Class&>(item).*Member;
  return const_cast<As*>(&field);
}

template <auto Member, class As>
constexpr TCatalogVarData Row(int32_t id, const char* name, ECatalogKind kind) {
  using Type = typename TMember<decltype(Member)>::Type;
  static_assert(std::is_same_v<As, Type> || std::is_base_of_v<As, Type>,
                "the member's type does not fit the field kind");
  TCatalogVarData field;
  field.ChunkId = id;
  field.Kind = kind;
  field.Name = name;
  field.Member = &MemberAddress<Member, As>;
  return field;
}

template <class T>
inline constexpr bool kFixedElement = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                      (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);

// A single integer is a block of one element.
template <class T>
struct TFixedBlock : std::bool_constant<kFixedElement<T>> {
  static constexpr uint32_t ElementSize = sizeof(T);
  static constexpr uint32_t Size = sizeof(T);
  static constexpr bool Signed = std::is_signed_v<T>;
};
template <class T, size_t N>
struct TFixedBlock<std::array<T, N>> : std::bool_constant<kFixedElement<T>> {
  static constexpr uint32_t ElementSize = sizeof(T);
  static constexpr uint32_t Size = sizeof(T) * N;
  static constexpr bool Signed = std::is_signed_v<T>;
};

}  // namespace catalog_detail

template <auto Member>
constexpr TCatalogVarData IntField(int32_t id, const char* name, int32_t defaultValue) {
  auto field = catalog_detail::Row<Member, int32_t>(id, name, ECatalogKind::Integer);
  field.OmitDefault = field.ClearDefault = defaultValue;
  return field;
}

template <auto Member>
constexpr TCatalogVarData FlagField(int32_t id, const char* name, bool defaultValue) {
  auto field = catalog_detail::Row<Member, bool>(id, name, ECatalogKind::Flag);
  field.OmitDefault = field.ClearDefault = defaultValue;
  return field;
}

template <auto Member>
constexpr TCatalogVarData RealField(int32_t id, const char* name, double defaultValue) {
  auto field = catalog_detail::Row<Member, double>(id, name, ECatalogKind::Real);
  field.RealDefault = defaultValue;
  return field;
}

template <auto Member>
constexpr TCatalogVarData StringField(int32_t id, const char* name) {
  return catalog_detail::Row<Member, std::string>(id, name, ECatalogKind::String);
}

// Every element is fill after Clear.
template <auto Member>
constexpr TCatalogVarData FixedField(int32_t id, const char* name, int32_t fill) {
  using Type = typename catalog_detail::TMember<decltype(Member)>::Type;
  using Block = catalog_detail::TFixedBlock<Type>;
  static_assert(Block::value,
                "a fixed block is a 1-, 2- or 4-byte integer or a std::array of them");
  auto field = catalog_detail::Row<Member, Type>(id, name, ECatalogKind::FixedBlock);
  field.Size = Block::Size;
  field.ElementSize = Block::ElementSize;
  field.SignedElements = Block::Signed;
  field.ClearDefault = fill;
  return field;
}

template <auto Member>
constexpr TCatalogVarData BlockField(int32_t id, const char* name) {
  return catalog_detail::Row<Member, std::vector<uint8_t>>(id, name, ECatalogKind::VariableBlock);
}

template <auto Member>
constexpr TCatalogVarData ListField(int32_t id, const char* name) {
  return catalog_detail::Row<Member, TCatalog>(id, name, ECatalogKind::List);
}

template <auto Member>
constexpr TCatalogVarData RecordField(int32_t id, const char* name) {
  return catalog_detail::Row<Member, TCatalogBaseItem>(id, name, ECatalogKind::Record);
}

constexpr TCatalogVarData NoneField(int32_t id, const char* name) {
  TCatalogVarData field;
  field.ChunkId = id;
  field.Name = name;
  return field;
}

}  // namespace zenval
