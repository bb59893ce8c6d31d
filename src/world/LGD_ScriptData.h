#pragma once

// What an event-script interpreter keeps and saves: its call stack of running scripts, each
// with its own copy of the script, and the waits it is in. The interpreter that executes the
// lines sits above the world; the world and the save data own these records, so that an event,
// a common event and the save file can hold an interpreter's state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "common/JsonObject.h"
#include "data/Catalog.h"
#include "data/LD_Event.h"

namespace zenval {

// A script as a running frame holds it. Frames never change their script, so recursive calls
// share one snapshot instead of copying it.
using TScriptSnapshot = std::shared_ptr<const TLcfEventScriptList>;

// The most frames one stack holds: a call is refused when more than kMaxCallDepth are there.
inline constexpr size_t kMaxCallDepth = 1000;
inline constexpr size_t kMaxStackFrames = kMaxCallDepth + 1;
inline constexpr char kCallLimitMessage[] = "イベントの呼び出しが上限を超えました。";
// Branches holds one byte per indent level; the script decoder refuses deeper lines.
inline constexpr uint8_t kBranchTaken = 255;

// One frame of the call stack; item numbers are the stack positions, 1 at the bottom.
class TLcfgScriptData final : public TCatalogItem {
 public:
  explicit TLcfgScriptData(int32_t id) : TCatalogItem(id) { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  // The line at index, or null at or past the end.
  const TLcfEventScriptLine* LineAt(int64_t index) const;
  size_t LineCount() const { return Script->Count(); }
  // Branches[indent], 0 where it never grew.
  uint8_t Branch(int32_t indent) const;
  // Grows Branches to indent + 1 entries; indents below 0 are ignored.
  void SetBranch(int32_t indent, uint8_t value);

  TScriptSnapshot Script;
  int32_t LineIndex{};
  int32_t EventId{};
  bool ByActionKey{};
  std::vector<uint8_t> Branches;
  // The stored forms: saving writes the script's bytes and both counts from Script and
  // Branches; loading takes the counts from the blocks' own lengths, whatever the file says.
  int32_t ScriptSize{};
  std::vector<uint8_t> ScriptBytes;
  int32_t BranchCount{};

  // Not saved: a number no other frame of this run had, for results written later.
  uint64_t Serial{};

 protected:
  void LoadField(const TCatalogVarData& field, TByteReader& payload) override;
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;

 private:
  friend class TLcfgBaseScripter;
  void Renumber(int32_t id) { SetId(id); }
};

using TLcfgScriptDataList = TCatalogOf<TLcfgScriptData>;

// An interpreter's saved state: the stack and every wait, in chunk order.
class TLcfgBaseScripter final : public TCatalogBaseItem {
 public:
  TLcfgBaseScripter() { Clear(); }
  std::span<const TCatalogVarData> Fields() const override;
  // Empties the stack and clears every flag and counter.
  void Clear() override;
  void Reset() { Clear(); }

  bool IsRunning() const { return Stack.Count() > 0; }
  bool IsWaiting() const { return WaitFrames > 0; }
  // Reset, then the script as the only frame.
  void StartScript(int32_t eventId, TScriptSnapshot script);
  // A new top frame at line 0. More than kMaxCallDepth frames already there raise
  // kCallLimitMessage.
  TLcfgScriptData& Push(int32_t eventId, TScriptSnapshot script, bool byActionKey = false);
  // Removes the top frame, if any.
  void Pop();
  size_t Depth() const { return Stack.Count(); }
  // The top frame, or null.
  TLcfgScriptData* Top() const;
  // The frame with that serial, or null once it is gone.
  TLcfgScriptData* FrameWithSerial(uint64_t serial) const;
  // After a map change every frame's event is another map's.
  void ForgetEventIds();
  // The key-input command's accepted keys, all off.
  void ClearKeys();
  // The state dump's "interpreter": running, the top frame's event and next line, the depth.
  void DumpState(TJsonObject& dump) const;

  TLcfgScriptDataList Stack;
  bool MessageShown{};
  bool EndOnEscape{};
  bool WaitForMoves{};
  bool WaitForKey{};
  int32_t KeyVariable{};
  bool KeyDirections{}, KeyDecide{}, KeyCancel{}, KeyDigits{}, KeyOperators{}, KeyShift{};
  int32_t WaitFrames{};
  int32_t TimeVariable{};
  bool KeyDown{}, KeyLeft{}, KeyRight{}, KeyUp{};
  bool MeasureTime{};
  bool WaitForDecision{};

  // Lives as long as this state; results written later hold it weakly.
  std::weak_ptr<const void> Liveness() const { return Alive_; }

  // Not saved.
  int64_t ElapsedFrames{};
  // Set while the interpreter executes a line, so that a frame run inside a command does not
  // step the same interpreter again.
  bool InExecute{};

 protected:
  // A stack of more than kMaxStackFrames frames is a read error; frames are renumbered 1 … n
  // in their order and get fresh serials.
  void Loaded() override;

 private:
  uint64_t NextSerial_ = 1;
  std::shared_ptr<const void> Alive_ = std::make_shared<char>();
};

}  // namespace zenval
