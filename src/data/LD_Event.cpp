#include "data/LD_Event.h"

#include <string>

namespace zenval {

namespace {

// One end line: code 0, indent 0, no text, no parameters.
constexpr uint8_t kDefaultScript[] = {0x00, 0x00, 0x00, 0x00};

constexpr TCatalogVarData kEventConditionFields[] = {
    FixedField<&TLcfEventCondition::Flags>(1, "Flags", 0),
    IntField<&TLcfEventCondition::SwitchA>(2, "SwitchA", 1),
    IntField<&TLcfEventCondition::SwitchB>(3, "SwitchB", 1),
    IntField<&TLcfEventCondition::Variable>(4, "Variable", 1),
    IntField<&TLcfEventCondition::Value>(5, "Value", 0),
    IntField<&TLcfEventCondition::Item>(6, "Item", 1),
    IntField<&TLcfEventCondition::Actor>(7, "Actor", 1).OmittedAt(0),
    IntField<&TLcfEventCondition::Timer1>(8, "Timer1", 0),
    IntField<&TLcfEventCondition::Timer2>(9, "Timer2", 0),
    IntField<&TLcfEventCondition::Compare>(10, "Compare", 1),
};
static_assert(IsFieldTable(kEventConditionFields));

constexpr TCatalogVarData kEventPageFields[] = {
    RecordField<&TLcfEventPageItem::Condition>(2, "Condition"),
    StringField<&TLcfEventPageItem::CharSetName>(21, "CharSetName").OmittedWhenEmpty(),
    IntField<&TLcfEventPageItem::CharSetIndex>(22, "CharSetIndex", 0),
    FixedField<&TLcfEventPageItem::Direction>(23, "Direction", 2),
    IntField<&TLcfEventPageItem::Pattern>(24, "Pattern", 1),
    FixedField<&TLcfEventPageItem::Translucent>(25, "Translucent", 0),
    FixedField<&TLcfEventPageItem::MoveType>(31, "MoveType", 0),
    IntField<&TLcfEventPageItem::MoveFrequency>(32, "MoveFrequency", 3),
    FixedField<&TLcfEventPageItem::Trigger>(33, "Trigger", 0),
    FixedField<&TLcfEventPageItem::Layer>(34, "Layer", 0),
    FixedField<&TLcfEventPageItem::NoOverlap>(35, "NoOverlap", 0),
    FixedField<&TLcfEventPageItem::AnimationType>(36, "AnimationType", 0),
    IntField<&TLcfEventPageItem::MoveSpeed>(37, "MoveSpeed", 3),
    RecordField<&TLcfEventPageItem::MoveRoute>(41, "MoveRoute"),
    ScriptSizeField(51),
    ScriptDataField(52),
};
static_assert(IsFieldTable(kEventPageFields));

constexpr TCatalogVarData kEventFields[] = {
    StringField<&TLcfEventItem::Name>(1, "Name").OmittedWhenEmpty(),
    IntField<&TLcfEventItem::X>(2, "X", 0),
    IntField<&TLcfEventItem::Y>(3, "Y", 0),
    ListField<&TLcfEventItem::Pages>(5, "Pages"),
};
static_assert(IsFieldTable(kEventFields));

}  // namespace

// --- scripts ---

void TLcfEventScriptList::Decode(TByteReader& reader) {
  Lines_.clear();
  std::vector<TLcfEventScriptLine> lines;
  while (!reader.AtEnd()) {
    TLcfEventScriptLine& line = lines.emplace_back();
    line.Code = ReadInt(reader);
    line.Indent = ReadInt(reader);
    if (line.Indent < 0 || line.Indent > kMaxScriptIndent)
      throw EReadError("a script line's indent " + std::to_string(line.Indent) +
                       " is outside 0 … " + std::to_string(kMaxScriptIndent));
    line.Text = ReadString(reader);
    line.Params.resize(ReadCount(reader, 1));  // every parameter takes a byte at least
    for (int32_t& param : line.Params) param = ReadInt(reader);
  }
  Lines_ = std::move(lines);
}

void TLcfEventScriptList::Encode(TByteWriter& writer) const {
  // The order must match Decode. A line with code 5, indent 1, no text and parameters 7 and 9 is
  // written as 5, 1, an empty string, 2, 7, 9.
  for (const TLcfEventScriptLine& line : Lines_) {
    WriteInt(writer, line.Code);
    WriteInt(writer, line.Indent);
    WriteString(writer, line.Text);
    WriteInt(writer, static_cast<int32_t>(line.Params.size()));
    for (int32_t param : line.Params) WriteInt(writer, param);
  }
}

void TLcfBaseEventPageItem::Clear() {
  TCatalogItem::Clear();
  // Comes after the base Clear, which resets the fields by their table; this then sets the four
  // bytes, the size 4 and the one decoded line together.
  SetScriptData(kDefaultScript);
}

void TLcfBaseEventPageItem::ForEachText(const TTextVisitor& visit) const {
  TCatalogItem::ForEachText(visit);
  for (size_t i = 0; i < Script.Count(); ++i) visit(Script.Line(i).Text);
}

void TLcfBaseEventPageItem::SetScriptData(std::span<const uint8_t> bytes) {
  TByteReader reader(bytes);
  // Decoding comes first: if it throws, ScriptData and ScriptSize keep their earlier values, which
  // still match each other, while Script is empty.
  Script.Decode(reader);
  ScriptData.assign(bytes.begin(), bytes.end());
  ScriptSize = static_cast<int32_t>(ScriptData.size());
}

void TLcfBaseEventPageItem::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  // Fields are matched by member, not by number, because the owners number these chunks
  // differently: 51 and 52 in a page, 21 and 22 in a common event.
  if (field.Describes(*this, &ScriptData))
    SetScriptData(payload.Rest());
  else if (!field.Describes(*this, &ScriptSize))  // the bytes' own length stands
    TCatalogItem::LoadField(field, payload);
}

void TLcfBaseEventPageItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const bool size = field.Describes(*this, &ScriptSize);
  if (!size && !field.Describes(*this, &ScriptData)) return TCatalogItem::SaveField(field, writer);
  // Runs once for the size chunk and once for the data chunk, encoding Script each time. The
  // default script gives a size of 4 and four zero bytes; a script without lines gives no size
  // chunk but still an empty data chunk.
  TByteWriter encoded;
  Script.Encode(encoded);
  if (!size) {
    WriteChunk(writer, field.ChunkId, encoded.Bytes());
  } else if (encoded.Size() != 0) {  // 0 is the size's default
    TByteWriter payload;
    WriteInt(payload, static_cast<int32_t>(encoded.Size()));
    WriteChunk(writer, field.ChunkId, payload.Bytes());
  }
}

// --- map events ---

std::span<const TCatalogVarData> TLcfEventCondition::Fields() const {
  return kEventConditionFields;
}

bool TLcfEventCondition::VariableHolds(int32_t value) const {
  // The variable's value stands on the left: with Compare 3 and Value 10, 11 holds and 10 does
  // not.
  switch (Compare) {
    case 0:
      return value == Value;
    case 1:
      return value >= Value;
    case 2:
      return value <= Value;
    case 3:
      return value > Value;
    case 4:
      return value < Value;
    case 5:
      return value != Value;
    default:
      return true;
  }
}

std::span<const TCatalogVarData> TLcfEventPageItem::Fields() const {
  return kEventPageFields;
}

std::span<const TCatalogVarData> TLcfEventItem::Fields() const {
  return kEventFields;
}

void TLcfEventItem::Clear() {
  TCatalogItem::Clear();
  // Added after the base Clear; the other way round, the new page would be cleared away with the
  // old ones.
  Pages.AddNew();
}

}  // namespace zenval
