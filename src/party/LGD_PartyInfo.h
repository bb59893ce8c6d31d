#pragma once

// The party as a group: who is in it and in which order, the inventory, the gold, the two
// count-down timers, the battle counters and the steps walked.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/JsonObject.h"
#include "common/TextEncoding.h"
#include "data/Catalog.h"
#include "data/DataBaseObj.h"
#include "party/LGD_Unit.h"

namespace zenval {

class TLcfgPlayer;
class TLcfgPlayerItem;

inline constexpr int32_t kMaxPartyMembers = 4;
inline constexpr int32_t kMaxItemCount = 99;
inline constexpr int32_t kMaxGold = 999999;
inline constexpr int32_t kMaxTimerFrames = 359999;
inline constexpr int32_t kTimerCount = 2;

class TLcfgPartyInfo final : public TCatalogBaseItem {
 public:
  struct TItemEntry {
    uint16_t Id;
    uint8_t Count;  // 1 … 99
    uint8_t Uses;   // uses made of the first piece
  };

  // dataBase, actors and hooks outlive the record.
  TLcfgPartyInfo(const TLcfDataBase& dataBase, const TLcfgPlayer& actors, IPartyHooks& hooks);
  std::span<const TCatalogVarData> Fields() const override;
  // The database's initial party, nothing held, no gold, timers stopped, counters 0.
  void Clear() override;
  // What the party asks of the game around it.
  IPartyHooks& Hooks() const { return Hooks_; }

  int32_t MemberCount() const { return static_cast<int32_t>(Members.size()); }
  // Null outside 0 … MemberCount() - 1.
  TLcfgPlayerItem* Member(int32_t index) const;
  // Ignored with four members, for an actor already in the party or one that does not exist.
  void AddMember(int32_t actorId);
  void RemoveMember(int32_t actorId);
  bool IsMember(int32_t actorId) const;

  int32_t ItemIdAt(int32_t position) const;
  int32_t ItemCountAt(int32_t position) const;
  int32_t ItemKinds() const { return static_cast<int32_t>(Items.size()); }
  void AddItem(int32_t itemId, int32_t count);
  void RemoveItem(int32_t itemId, int32_t count);
  // One use of a held item; the piece goes when its uses are done.
  void UseItemOnce(int32_t itemId);
  int32_t ItemCount(int32_t itemId) const;
  int32_t EquippedCount(int32_t itemId) const;
  bool HasItem(int32_t itemId) const { return ItemCount(itemId) > 0 || EquippedCount(itemId) > 0; }
  bool IsItemUsableNow(int32_t itemId) const;

  // Both keep the gold within 0 … 999 999.
  void GainGold(int32_t amount);
  void LoseGold(int32_t amount);

  // which: 0 timer 1, 1 timer 2; others are ignored.
  void SetTimer(int32_t which, int32_t seconds);
  void StartTimer(int32_t which, bool visible, bool runsInBattle);
  void StopTimer(int32_t which);
  int32_t TimerSeconds(int32_t which) const;
  bool TimerActive(int32_t which) const;
  // One frame of the running timers.
  void UpdateTimers();

  void CountBattle() { ++Battles; }
  void CountVictory() { ++Victories; }
  void CountDefeat() { ++Defeats; }
  void CountEscape() { ++Escapes; }
  void ResetBattleTurn() { BattleTurn = 0; }
  void CountBattleTurn() { ++BattleTurn; }
  // a = 0: exactly turn b; else turns b, b + a, b + 2a …
  bool IsBattleTurn(int32_t a, int32_t b) const;
  void CountStep() { ++Steps; }

  int32_t AverageAgility() const;
  int32_t AverageLevel() const;
  // 0 for a healthy party, 100 for one without HP and MP; 0 without members.
  int32_t DamageLevel() const;

  // "party" (each member: id, name, level, exp, hp, maxhp, sp, maxsp, states), "gold",
  // "items" ({"id": count}) and "timers" (each: seconds, frames, active, visible, battle).
  void DumpState(TJsonObject& dump) const;

  std::vector<uint16_t> Members;
  std::vector<TItemEntry> Items;  // ascending id
  int32_t Gold = 0;
  int32_t Timer1Frames = 0;
  bool Timer1Active = false, Timer1Visible = false, Timer1InBattle = false;
  int32_t Timer2Frames = 0;
  bool Timer2Active = false, Timer2Visible = false, Timer2InBattle = false;
  int32_t Battles = 0;
  int32_t Defeats = 0;
  int32_t Escapes = 0;
  int32_t Victories = 0;
  int32_t BattleTurn = 0;
  int32_t Steps = 0;
  // The game's code page, for the names in the dump.
  TTextEncoding TextEncoding;

 protected:
  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
  // Counts and blocks agree, members are at most four known actors, items sorted and merged.
  void Loaded() override;

 private:
  friend struct TLcfgPartyInfoFields;
  struct TTimer {
    int32_t& Frames;
    bool& Active;
    bool& Visible;
    bool& InBattle;
  };
  TTimer Timer(int32_t which);
  std::vector<TItemEntry>::iterator FindItem(int32_t itemId);
  std::vector<TItemEntry>::const_iterator FindItem(int32_t itemId) const;
  bool SkillUsableInMenu(const TLcfItemItem& item) const;

  const TLcfDataBase& DataBase_;
  const TLcfgPlayer& Actors_;
  IPartyHooks& Hooks_;
  // Chunks 1/2 and 11 … 14 as read, turned into Members and Items once all are read.
  int32_t MemberCount_ = 0;
  std::vector<uint8_t> MemberBlock_;
  int32_t ItemCount_ = 0;
  std::vector<uint8_t> ItemIdBlock_;
  std::vector<uint8_t> ItemCountBlock_;
  std::vector<uint8_t> ItemUseBlock_;
};

// The value at which a field of the actors' and the party's records is left out: none, since
// once loaded no such field (a count, a level, hit points …) is ever INT32_MIN.
inline constexpr int32_t kAlwaysWritten = INT32_MIN;
// The 16-bit little-endian entries of a block: the fewer of count and what the block holds.
std::vector<uint16_t> Read16Entries(std::span<const uint8_t> block, int32_t count);
// Writes values as a block of 16-bit little-endian entries under the chunk id.
void Write16Chunk(TByteWriter& writer, int32_t id, std::span<const uint16_t> values);
// Writes an Int under the chunk id.
void WriteIntChunk(TByteWriter& writer, int32_t id, int32_t value);

}  // namespace zenval
