#pragma once

// Event scripts and map events: the lines of a script and their stored form, the base of every
// record that owns a script, and a map event's pages with their conditions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_MoveRoute.h"
#include "data/LcfTable.h"

namespace zenval {

// One command of a script: its code, nesting depth, text and integer parameters.
struct TLcfEventScriptLine {
  int32_t Code = 0;
  int32_t Indent = 0;
  std::string Text;
  std::vector<int32_t> Params;

  size_t ParamCount() const { return Params.size(); }
  // 0 past the end.
  int32_t Param(size_t index) const { return index < Params.size() ? Params[index] : 0; }
  // Ignored past the end.
  void SetParam(size_t index, int32_t value) {
    if (index < Params.size()) Params[index] = value;
  }

  bool operator==(const TLcfEventScriptLine&) const = default;
};

// The deepest nesting a script line may have; the interpreter keeps a byte per level.
inline constexpr int32_t kMaxScriptIndent = 1024;

// A script. A copy is deep.
class TLcfEventScriptList {
 public:
  size_t Count() const { return Lines_.size(); }
  const TLcfEventScriptLine& Line(size_t index) const { return Lines_.at(index); }
  TLcfEventScriptLine& Line(size_t index) { return Lines_.at(index); }
  void Add(TLcfEventScriptLine line) { Lines_.push_back(std::move(line)); }
  void Clear() { Lines_.clear(); }

  // The lines to the end of reader, each Int code, Int indent, string, Int count and that many
  // Ints. A line cut short, with more parameters than bytes left, or with an indent outside
  // 0 … kMaxScriptIndent, is a read error that leaves the list empty.
  void Decode(TByteReader& reader);
  void Encode(TByteWriter& writer) const;

  bool operator==(const TLcfEventScriptList&) const = default;

 private:
  std::vector<TLcfEventScriptLine> Lines_;
};

// Base of every record that owns a script. Script is the script; ScriptSize and ScriptData are
// its stored form as last loaded, and saving writes both from Script. The size chunk is not
// trusted: ScriptSize is always ScriptData's length. After Clear the script is one end line
// (code 0), stored as 00 00 00 00.
//
// Each owner puts the two chunks into its own table:
//   ScriptSizeField(51), ScriptDataField(52),
class TLcfBaseEventPageItem : public TCatalogItem {
 public:
  void Clear() override;
  // The table's texts and those of the script's lines.
  void ForEachText(const TTextVisitor& visit) const override;

  int32_t ScriptSize{};
  std::vector<uint8_t> ScriptData;
  TLcfEventScriptList Script;

 protected:
  explicit TLcfBaseEventPageItem(int32_t id) : TCatalogItem(id) {}
  void LoadField(const TCatalogVarData& field, TByteReader& payload) override;
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;

 private:
  void SetScriptData(std::span<const uint8_t> bytes);
};

constexpr TCatalogVarData ScriptSizeField(int32_t id) {
  return IntField<&TLcfBaseEventPageItem::ScriptSize>(id, "ScriptSize", 0);
}
constexpr TCatalogVarData ScriptDataField(int32_t id) {
  return BlockField<&TLcfBaseEventPageItem::ScriptData>(id, "ScriptData");
}

// When a map event page applies: the conditions whose bits Flags sets must all hold.
class TLcfEventCondition final : public TCatalogBaseItem {
 public:
  // The bits of Flags.
  static constexpr uint8_t kSwitchA = 1;
  static constexpr uint8_t kSwitchB = 2;
  static constexpr uint8_t kVariable = 4;
  static constexpr uint8_t kItem = 8;
  static constexpr uint8_t kActor = 16;
  static constexpr uint8_t kTimer1 = 32;
  static constexpr uint8_t kTimer2 = 64;

  TLcfEventCondition() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  // Whether a variable holding value compares true with Value: Compare 0 equal, 1 greater or
  // equal, 2 less or equal, 3 greater, 4 less, 5 different; any other Compare holds always.
  bool VariableHolds(int32_t value) const;

  uint8_t Flags{};
  int32_t SwitchA{};
  int32_t SwitchB{};
  int32_t Variable{};
  int32_t Value{};
  int32_t Item{};
  int32_t Actor{};   // 1 after Clear, yet left out only when 0
  int32_t Timer1{};  // seconds
  int32_t Timer2{};
  int32_t Compare{};
};

// One page of a map event.
class TLcfEventPageItem final : public TLcfBaseEventPageItem {
 public:
  explicit TLcfEventPageItem(int32_t id) : TLcfBaseEventPageItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;

  TLcfEventCondition Condition;
  std::string CharSetName;
  int32_t CharSetIndex{};
  uint8_t Direction{};
  int32_t Pattern{};
  uint8_t Translucent{};
  uint8_t MoveType{};
  int32_t MoveFrequency{};
  // 0 action key, 1 touched by the party, 2 touched either way, 3 automatic, 4 parallel.
  uint8_t Trigger{};
  uint8_t Layer{};  // 0 below the characters, 1 with them, 2 above them
  uint8_t NoOverlap{};
  uint8_t AnimationType{};
  int32_t MoveSpeed{};
  TLcfMoveRoute MoveRoute;
};

inline constexpr char kInvalidEventPageMessage[] = "無効なイベントページが指定されました。";
// An event's pages; GetAt and Get raise the message for a missing one.
using TLcfEventPage = TLcfTable<TLcfEventPageItem, kInvalidEventPageMessage>;

// A map event. After Clear it has one default page, numbered 1.
class TLcfEventItem final : public TCatalogItem {
 public:
  explicit TLcfEventItem(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  int32_t X{};
  int32_t Y{};
  TLcfEventPage Pages;
};

inline constexpr char kInvalidEventMessage[] = "無効なイベントが指定されました。";
// The events of a map; GetAt and Get raise the message for a missing one.
using TLcfEvent = TLcfTable<TLcfEventItem, kInvalidEventMessage>;

}  // namespace zenval
