#include "world/LGD_ScriptData.h"

#include <stdexcept>
#include <string>

#include "common/ByteReader.h"

namespace zenval {

namespace {

constexpr TCatalogVarData kScriptDataFields[] = {
    IntField<&TLcfgScriptData::ScriptSize>(1, "ScriptSize", 0),
    BlockField<&TLcfgScriptData::ScriptBytes>(2, "ScriptBytes"),
    IntField<&TLcfgScriptData::LineIndex>(11, "LineIndex", 0),
    IntField<&TLcfgScriptData::EventId>(12, "EventId", 0),
    FlagField<&TLcfgScriptData::ByActionKey>(13, "ByActionKey", false),
    IntField<&TLcfgScriptData::BranchCount>(21, "BranchCount", 0),
    BlockField<&TLcfgScriptData::Branches>(22, "Branches"),
};
static_assert(IsFieldTable(kScriptDataFields));

constexpr TCatalogVarData kBaseScripterFields[] = {
    ListField<&TLcfgBaseScripter::Stack>(1, "Stack"),
    FlagField<&TLcfgBaseScripter::MessageShown>(4, "MessageShown", false),
    FlagField<&TLcfgBaseScripter::EndOnEscape>(11, "EndOnEscape", false),
    FlagField<&TLcfgBaseScripter::WaitForMoves>(13, "WaitForMoves", false),
    FlagField<&TLcfgBaseScripter::WaitForKey>(21, "WaitForKey", false),
    IntField<&TLcfgBaseScripter::KeyVariable>(22, "KeyVariable", 0),
    FlagField<&TLcfgBaseScripter::KeyDirections>(23, "KeyDirections", false),
    FlagField<&TLcfgBaseScripter::KeyDecide>(24, "KeyDecide", false),
    FlagField<&TLcfgBaseScripter::KeyCancel>(25, "KeyCancel", false),
    FlagField<&TLcfgBaseScripter::KeyDigits>(26, "KeyDigits", false),
    FlagField<&TLcfgBaseScripter::KeyOperators>(27, "KeyOperators", false),
    FlagField<&TLcfgBaseScripter::KeyShift>(28, "KeyShift", false),
    IntField<&TLcfgBaseScripter::WaitFrames>(31, "WaitFrames", 0),
    IntField<&TLcfgBaseScripter::TimeVariable>(32, "TimeVariable", 0),
    FlagField<&TLcfgBaseScripter::KeyDown>(35, "KeyDown", false),
    FlagField<&TLcfgBaseScripter::KeyLeft>(36, "KeyLeft", false),
    FlagField<&TLcfgBaseScripter::KeyRight>(37, "KeyRight", false),
    FlagField<&TLcfgBaseScripter::KeyUp>(38, "KeyUp", false),
    FlagField<&TLcfgBaseScripter::MeasureTime>(41, "MeasureTime", false),
    FlagField<&TLcfgBaseScripter::WaitForDecision>(42, "WaitForDecision", false),
};
static_assert(IsFieldTable(kBaseScripterFields));

const TScriptSnapshot& EmptyScript() {
  static const TScriptSnapshot empty = std::make_shared<const TLcfEventScriptList>();
  return empty;
}

}  // namespace

// --- frames ---

std::span<const TCatalogVarData> TLcfgScriptData::Fields() const {
  return kScriptDataFields;
}

void TLcfgScriptData::Clear() {
  TCatalogItem::Clear();
  Script = EmptyScript();
}

const TLcfEventScriptLine* TLcfgScriptData::LineAt(int64_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= Script->Count()) return nullptr;
  return &Script->Line(static_cast<size_t>(index));
}

uint8_t TLcfgScriptData::Branch(int32_t indent) const {
  if (indent < 0 || static_cast<size_t>(indent) >= Branches.size()) return 0;
  return Branches[static_cast<size_t>(indent)];
}

void TLcfgScriptData::SetBranch(int32_t indent, uint8_t value) {
  if (indent < 0) return;
  const size_t index = static_cast<size_t>(indent);
  if (index >= Branches.size()) Branches.resize(index + 1, 0);
  Branches[index] = value;
}

void TLcfgScriptData::LoadField(const TCatalogVarData& field, TByteReader& payload) {
  if (field.Describes(*this, &ScriptBytes)) {
    auto script = std::make_shared<TLcfEventScriptList>();
    ScriptSize = static_cast<int32_t>(payload.Remaining());
    script->Decode(payload);
    Script = std::move(script);
  } else if (!field.Describes(*this, &ScriptSize) && !field.Describes(*this, &BranchCount)) {
    TCatalogItem::LoadField(field, payload);  // the blocks' own lengths stand over the counts
  }
}

void TLcfgScriptData::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  const auto writeInt = [&](int32_t value) {
    if (value == 0) return;
    TByteWriter payload;
    WriteInt(payload, value);
    WriteChunk(writer, field.ChunkId, payload.Bytes());
  };
  if (field.Describes(*this, &ScriptSize) || field.Describes(*this, &ScriptBytes)) {
    TByteWriter encoded;
    Script->Encode(encoded);
    if (field.Describes(*this, &ScriptBytes))
      WriteChunk(writer, field.ChunkId, encoded.Bytes());
    else
      writeInt(static_cast<int32_t>(encoded.Size()));
  } else if (field.Describes(*this, &BranchCount)) {
    writeInt(static_cast<int32_t>(Branches.size()));
  } else {
    TCatalogItem::SaveField(field, writer);
  }
}

// --- the interpreter's state ---

std::span<const TCatalogVarData> TLcfgBaseScripter::Fields() const {
  return kBaseScripterFields;
}

void TLcfgBaseScripter::Clear() {
  TCatalogBaseItem::Clear();
  ElapsedFrames = 0;
}

void TLcfgBaseScripter::StartScript(int32_t eventId, TScriptSnapshot script) {
  Reset();
  Push(eventId, std::move(script));
}

TLcfgScriptData& TLcfgBaseScripter::Push(int32_t eventId, TScriptSnapshot script,
                                         bool byActionKey) {
  if (Stack.Count() > kMaxCallDepth) throw std::runtime_error(kCallLimitMessage);
  TLcfgScriptData& frame = Stack.AddNew();
  frame.Script = script ? std::move(script) : EmptyScript();
  frame.EventId = eventId;
  frame.ByActionKey = byActionKey;
  frame.Serial = NextSerial_++;
  return frame;
}

void TLcfgBaseScripter::Pop() {
  if (TLcfgScriptData* top = Top()) Stack.Remove(top->Id());
}

TLcfgScriptData* TLcfgBaseScripter::Top() const {
  return Stack.Count() == 0 ? nullptr : Stack.ItemAt(Stack.Count() - 1);
}

TLcfgScriptData* TLcfgBaseScripter::FrameWithSerial(uint64_t serial) const {
  for (size_t i = 0; i < Stack.Count(); ++i)
    if (Stack.ItemAt(i)->Serial == serial) return Stack.ItemAt(i);
  return nullptr;
}

void TLcfgBaseScripter::ForgetEventIds() {
  for (size_t i = 0; i < Stack.Count(); ++i) Stack.ItemAt(i)->EventId = 0;
}

void TLcfgBaseScripter::ClearKeys() {
  KeyDirections = KeyDecide = KeyCancel = KeyDigits = KeyOperators = KeyShift = false;
  KeyDown = KeyLeft = KeyRight = KeyUp = false;
}

void TLcfgBaseScripter::DumpState(TJsonObject& dump) const {
  TJsonObject part;
  const TLcfgScriptData* top = Top();
  part.AddBool("running", top != nullptr);
  part.AddInt("event", top ? top->EventId : 0);
  part.AddInt("line", top ? top->LineIndex : 0);
  part.AddInt("depth", static_cast<int64_t>(Depth()));
  dump.AddJson("interpreter", part.Inline());
}

void TLcfgBaseScripter::Loaded() {
  if (Stack.Count() > kMaxStackFrames)
    throw EReadError("an interpreter's stack holds more than " + std::to_string(kMaxStackFrames) +
                     " frames");
  for (size_t i = 0; i < Stack.Count(); ++i) {
    TLcfgScriptData& frame = *Stack.ItemAt(i);
    frame.Renumber(static_cast<int32_t>(i + 1));
    frame.BranchCount = static_cast<int32_t>(frame.Branches.size());
    frame.Serial = NextSerial_++;
  }
}

}  // namespace zenval
