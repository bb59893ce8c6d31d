#include "party/LGD_PartyInfo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "party/LGD_Player.h"
#include "scenes/SceneNumber.h"

namespace zenval {

namespace {

constexpr int32_t kMemberCountChunk = 1;
constexpr int32_t kMemberChunk = 2;
constexpr int32_t kItemCountChunk = 11;
constexpr int32_t kItemIdChunk = 12;
constexpr int32_t kItemCountsChunk = 13;
constexpr int32_t kItemUsesChunk = 14;

}  // namespace

struct TLcfgPartyInfoFields {
  using P = TLcfgPartyInfo;
  static constexpr TCatalogVarData Table[] = {
      IntField<&P::MemberCount_>(1, "MemberCount", 0).OmittedAt(kAlwaysWritten),
      BlockField<&P::MemberBlock_>(2, "Members"),
      IntField<&P::ItemCount_>(11, "ItemCount", 0).OmittedAt(kAlwaysWritten),
      BlockField<&P::ItemIdBlock_>(12, "ItemIds"),
      BlockField<&P::ItemCountBlock_>(13, "ItemCounts"),
      BlockField<&P::ItemUseBlock_>(14, "ItemUses"),
      IntField<&P::Gold>(21, "Gold", 0),
      IntField<&P::Timer1Frames>(23, "Timer1Frames", 0),
      FlagField<&P::Timer1Active>(24, "Timer1Active", false),
      FlagField<&P::Timer1Visible>(25, "Timer1Visible", false),
      FlagField<&P::Timer1InBattle>(26, "Timer1InBattle", false),
      IntField<&P::Timer2Frames>(27, "Timer2Frames", 0),
      FlagField<&P::Timer2Active>(28, "Timer2Active", false),
      FlagField<&P::Timer2Visible>(29, "Timer2Visible", false),
      FlagField<&P::Timer2InBattle>(30, "Timer2InBattle", false),
      IntField<&P::Battles>(32, "Battles", 0),
      IntField<&P::Defeats>(33, "Defeats", 0),
      IntField<&P::Escapes>(34, "Escapes", 0),
      IntField<&P::Victories>(35, "Victories", 0),
      IntField<&P::BattleTurn>(41, "BattleTurn", 0),
      IntField<&P::Steps>(42, "Steps", 0),
  };
  static_assert(IsFieldTable(Table));
};

std::vector<uint16_t> Read16Entries(std::span<const uint8_t> block, int32_t count) {
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), block.size() / 2);
  std::vector<uint16_t> values(n);
  for (size_t i = 0; i < n; ++i)
    values[i] = static_cast<uint16_t>(block[2 * i] | block[2 * i + 1] << 8);
  return values;
}

void Write16Chunk(TByteWriter& writer, int32_t id, std::span<const uint16_t> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(values.size() * 2);
  for (const uint16_t value : values) {
    bytes.push_back(static_cast<uint8_t>(value & 0xff));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  }
  WriteChunk(writer, id, bytes);
}

void WriteIntChunk(TByteWriter& writer, int32_t id, int32_t value) {
  TByteWriter payload;
  WriteInt(payload, value);
  WriteChunk(writer, id, payload.Bytes());
}

TLcfgPartyInfo::TLcfgPartyInfo(const TLcfDataBase& dataBase, const TLcfgPlayer& actors,
                               IPartyHooks& hooks)
    : DataBase_(dataBase), Actors_(actors), Hooks_(hooks) {
  Clear();
}

std::span<const TCatalogVarData> TLcfgPartyInfo::Fields() const {
  return TLcfgPartyInfoFields::Table;
}

void TLcfgPartyInfo::Clear() {
  TCatalogBaseItem::Clear();
  Members.clear();
  Items.clear();
  MemberBlock_.clear();
  ItemIdBlock_.clear();
  ItemCountBlock_.clear();
  ItemUseBlock_.clear();
  const TLcfSystem& system = DataBase_.System;
  for (int32_t i = 0; i < system.PartySize && i < kMaxPartyMembers; ++i)
    AddMember(system.PartyMember(i));
}

// --- members ---

TLcfgPlayerItem* TLcfgPartyInfo::Member(int32_t index) const {
  return index >= 0 && index < MemberCount() ? Actors_.Find(Members[static_cast<size_t>(index)])
                                             : nullptr;
}

void TLcfgPartyInfo::AddMember(int32_t actorId) {
  if (MemberCount() >= kMaxPartyMembers || IsMember(actorId) || !Actors_.Find(actorId)) return;
  Members.push_back(static_cast<uint16_t>(actorId));
}

void TLcfgPartyInfo::RemoveMember(int32_t actorId) {
  const auto at = std::ranges::find(Members, actorId);
  if (at != Members.end()) Members.erase(at);
}

bool TLcfgPartyInfo::IsMember(int32_t actorId) const {
  return std::ranges::find(Members, actorId) != Members.end();
}

// --- items ---

std::vector<TLcfgPartyInfo::TItemEntry>::iterator TLcfgPartyInfo::FindItem(int32_t itemId) {
  return std::ranges::lower_bound(Items, itemId, {}, [](const TItemEntry& e) { return e.Id; });
}

std::vector<TLcfgPartyInfo::TItemEntry>::const_iterator TLcfgPartyInfo::FindItem(
    int32_t itemId) const {
  return std::ranges::lower_bound(Items, itemId, {}, [](const TItemEntry& e) { return e.Id; });
}

int32_t TLcfgPartyInfo::ItemIdAt(int32_t position) const {
  return position >= 0 && position < ItemKinds() ? Items[static_cast<size_t>(position)].Id : 0;
}

int32_t TLcfgPartyInfo::ItemCountAt(int32_t position) const {
  return position >= 0 && position < ItemKinds() ? Items[static_cast<size_t>(position)].Count : 0;
}

void TLcfgPartyInfo::AddItem(int32_t itemId, int32_t count) {
  if (itemId < 1 || itemId > UINT16_MAX || count <= 0) return;
  const auto at = FindItem(itemId);
  if (at != Items.end() && at->Id == itemId) {
    at->Count = static_cast<uint8_t>(std::min(kMaxItemCount, at->Count + count));
  } else {
    Items.insert(at, TItemEntry{static_cast<uint16_t>(itemId),
                                static_cast<uint8_t>(std::min(kMaxItemCount, count)), 0});
  }
}

void TLcfgPartyInfo::RemoveItem(int32_t itemId, int32_t count) {
  const auto at = FindItem(itemId);
  if (count <= 0 || at == Items.end() || at->Id != itemId) return;
  at->Count = static_cast<uint8_t>(std::max(0, at->Count - count));
  at->Uses = 0;
  if (at->Count == 0) Items.erase(at);
}

void TLcfgPartyInfo::UseItemOnce(int32_t itemId) {
  const auto at = FindItem(itemId);
  if (at == Items.end() || at->Id != itemId) return;
  const TLcfItemItem& item = DataBase_.Items.Get(itemId);
  if (item.Uses == 0 || ((item.IsWeapon() || item.IsArmour()) && item.InvokeSkill)) return;
  // The counter is a byte: an item of more than 255 uses is never used up.
  if (at->Uses < UINT8_MAX) ++at->Uses;
  if (at->Uses >= item.Uses) RemoveItem(itemId, 1);
}

int32_t TLcfgPartyInfo::ItemCount(int32_t itemId) const {
  const auto at = FindItem(itemId);
  return at != Items.end() && at->Id == itemId ? at->Count : 0;
}

int32_t TLcfgPartyInfo::EquippedCount(int32_t itemId) const {
  if (itemId == 0) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < MemberCount(); ++i)
    if (const TLcfgPlayerItem* actor = Member(i))
      count += static_cast<int32_t>(std::ranges::count(actor->Equipment, itemId));
  return count;
}

bool TLcfgPartyInfo::SkillUsableInMenu(const TLcfItemItem& item) const {
  const TLcfSkillItem& skill = DataBase_.Skills.Get(item.Skill);
  switch (skill.SkillType) {
    case kSkillTeleport:
      return Hooks_.CanTeleport();
    case kSkillEscape:
      return Hooks_.CanEscape();
    case kSkillSwitch:
      return skill.UsableOnField;
    default:
      break;
  }
  if (skill.Scope <= 1) return false;
  bool anyState = false;
  for (const uint8_t listed : skill.States) anyState = anyState || listed != 0;
  if (!anyState && !skill.AffectHp && !skill.AffectMp) return false;
  for (int32_t i = 0; i < MemberCount(); ++i) {
    const TLcfgPlayerItem* actor = Member(i);
    if (!actor || !actor->CanAct()) continue;
    if (DataBase_.System.EquipByClass != 0 ? item.UsableByClass(actor->GetClassId())
                                           : item.ActorUsable(actor->Id()))
      return true;
  }
  return false;
}

bool TLcfgPartyInfo::IsItemUsableNow(int32_t itemId) const {
  if (itemId == 0) return false;
  const TLcfItemItem& item = DataBase_.Items.Get(itemId);
  const bool invokes = (item.IsWeapon() || item.IsArmour()) && item.InvokeSkill;
  switch (Hooks_.Scene()) {
    case kSceneMenu:
      if (invokes) return DataBase_.Skills.Get(item.Skill).Scope >= 2;
      switch (item.ItemType) {
        case kItemMedicine:
        case kItemBook:
        case kItemSeed:
          return true;
        case kItemSwitch:
          return item.SwitchOnField;
        case kItemSpecial:
          return SkillUsableInMenu(item);
        default:
          return false;
      }
    case kSceneBattle:
      if (invokes) return true;
      switch (item.ItemType) {
        case kItemMedicine:
          return !item.FieldOnly;
        case kItemSwitch:
          return item.SwitchInBattle;
        case kItemSpecial: {
          const TLcfSkillItem& skill = DataBase_.Skills.Get(item.Skill);
          return skill.IsNormalSkill() || (skill.SkillType == kSkillSwitch && skill.UsableInBattle);
        }
        default:
          return false;
      }
    default:
      return false;
  }
}

// --- gold ---

void TLcfgPartyInfo::GainGold(int32_t amount) {
  Gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Gold} + amount, 0, kMaxGold));
}

void TLcfgPartyInfo::LoseGold(int32_t amount) {
  Gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Gold} - amount, 0, kMaxGold));
}

// --- timers ---

TLcfgPartyInfo::TTimer TLcfgPartyInfo::Timer(int32_t which) {
  if (which == 1) return {Timer2Frames, Timer2Active, Timer2Visible, Timer2InBattle};
  return {Timer1Frames, Timer1Active, Timer1Visible, Timer1InBattle};
}

void TLcfgPartyInfo::SetTimer(int32_t which, int32_t seconds) {
  if (which < 0 || which >= kTimerCount) return;
  Timer(which).Frames =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames));
}

void TLcfgPartyInfo::StartTimer(int32_t which, bool visible, bool runsInBattle) {
  if (which < 0 || which >= kTimerCount) return;
  const TTimer timer = Timer(which);
  timer.Active = true;
  timer.Visible = visible;
  timer.InBattle = runsInBattle;
}

void TLcfgPartyInfo::StopTimer(int32_t which) {
  if (which < 0 || which >= kTimerCount) return;
  const TTimer timer = Timer(which);
  timer.Active = timer.Visible = timer.InBattle = false;
}

int32_t TLcfgPartyInfo::TimerSeconds(int32_t which) const {
  if (which < 0 || which >= kTimerCount) return 0;
  return (which == 0 ? Timer1Frames : Timer2Frames) / 60;
}

bool TLcfgPartyInfo::TimerActive(int32_t which) const {
  return which == 0 ? Timer1Active : which == 1 && Timer2Active;
}

// A timer stops when it shows 0 seconds after a second has passed: one set to 10 s runs 600
// frames, one set to 0 s a single frame.
void TLcfgPartyInfo::UpdateTimers() {
  for (int32_t which = 0; which < kTimerCount; ++which) {
    const TTimer timer = Timer(which);
    if (!timer.Active || timer.Frames <= 0) continue;
    --timer.Frames;
    if (timer.Frames % 60 == 59) Hooks_.RefreshEventPages();
    if (timer.Frames / 60 == 0) StopTimer(which);
  }
}

// --- counters and figures ---

bool TLcfgPartyInfo::IsBattleTurn(int32_t a, int32_t b) const {
  if (a == 0) return BattleTurn == b;
  return BattleTurn >= b && int64_t{BattleTurn} % a == int64_t{b} % a;
}

int32_t TLcfgPartyInfo::AverageAgility() const {
  int64_t sum = 0;
  for (int32_t i = 0; i < MemberCount(); ++i)
    if (const TLcfgPlayerItem* actor = Member(i)) sum += actor->Agility();
  const int64_t average = MemberCount() > 0 ? sum / MemberCount() : 0;
  return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgPartyInfo::AverageLevel() const {
  int64_t sum = 0;
  for (int32_t i = 0; i < MemberCount(); ++i)
    if (const TLcfgPlayerItem* actor = Member(i)) sum += actor->Level;
  const int64_t average = MemberCount() > 0 ? sum / MemberCount() : 0;
  return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgPartyInfo::DamageLevel() const {
  int64_t hp = 0, maxHp = 0, mp = 0, maxMp = 0;
  for (int32_t i = 0; i < MemberCount(); ++i)
    if (const TLcfgPlayerItem* actor = Member(i)) {
      hp += actor->Hp, maxHp += actor->MaxHp(), mp += actor->Mp, maxMp += actor->MaxMp();
    }
  if (maxHp == 0) return 0;
  if (maxMp == 0) maxMp = 1;
  const double healthy = (static_cast<double>(hp) / static_cast<double>(maxHp) * 2 +
                          static_cast<double>(mp) / static_cast<double>(maxMp)) *
                         100 / 3;
  // Hit points above their maximum would make healthy exceed 100; it is bounded before the
  // conversion.
  return 100 - static_cast<int32_t>(std::trunc(std::clamp(healthy, 0.0, 100.0)));
}

// --- the saved record ---

void TLcfgPartyInfo::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  std::vector<uint8_t> bytes;
  switch (field.ChunkId) {
    case kMemberCountChunk:
      WriteIntChunk(writer, field.ChunkId, MemberCount());
      return;
    case kMemberChunk:
      Write16Chunk(writer, field.ChunkId, Members);
      return;
    case kItemCountChunk:
      WriteIntChunk(writer, field.ChunkId, ItemKinds());
      return;
    case kItemIdChunk: {
      std::vector<uint16_t> ids;
      for (const TItemEntry& entry : Items) ids.push_back(entry.Id);
      Write16Chunk(writer, field.ChunkId, ids);
      return;
    }
    case kItemCountsChunk:
      for (const TItemEntry& entry : Items) bytes.push_back(entry.Count);
      WriteChunk(writer, field.ChunkId, bytes);
      return;
    case kItemUsesChunk:
      for (const TItemEntry& entry : Items) bytes.push_back(entry.Uses);
      WriteChunk(writer, field.ChunkId, bytes);
      return;
    default:
      TCatalogBaseItem::SaveField(field, writer);
  }
}

void TLcfgPartyInfo::Loaded() {
  Members.clear();
  for (const uint16_t id : Read16Entries(MemberBlock_, MemberCount_)) AddMember(id);
  // Entries of the three blocks line up; an id held twice adds up its counts.
  const size_t kinds = std::min({static_cast<size_t>(std::max(ItemCount_, 0)),
                                 ItemIdBlock_.size() / 2, ItemCountBlock_.size()});
  const std::vector<uint16_t> ids = Read16Entries(ItemIdBlock_, static_cast<int32_t>(kinds));
  std::map<uint16_t, TItemEntry> merged;
  for (size_t i = 0; i < ids.size(); ++i) {
    const uint8_t count = ItemCountBlock_[i];
    if (ids[i] == 0 || count == 0) continue;
    const uint8_t uses = i < ItemUseBlock_.size() ? ItemUseBlock_[i] : 0;
    auto [at, added] = merged.try_emplace(ids[i], TItemEntry{ids[i], 0, uses});
    at->second.Count = static_cast<uint8_t>(std::min(kMaxItemCount, at->second.Count + count));
  }
  Items.clear();
  for (const auto& [id, entry] : merged) Items.push_back(entry);
  MemberCount_ = ItemCount_ = 0;
  MemberBlock_.clear();
  ItemIdBlock_.clear();
  ItemCountBlock_.clear();
  ItemUseBlock_.clear();
  Gold = std::clamp(Gold, 0, kMaxGold);
  Timer1Frames = std::clamp(Timer1Frames, 0, kMaxTimerFrames);
  Timer2Frames = std::clamp(Timer2Frames, 0, kMaxTimerFrames);
}

void TLcfgPartyInfo::DumpState(TJsonObject& dump) const {
  std::string party = "[";
  for (int32_t i = 0; i < MemberCount(); ++i) {
    const TLcfgPlayerItem* actor = Member(i);
    if (!actor) continue;
    TJsonObject member;
    member.AddInt("id", actor->Id());
    member.AddText("name", TextEncoding.ToUtf8(actor->GetName()));
    member.AddInt("level", actor->Level);
    member.AddInt("exp", actor->Exp);
    member.AddInt("hp", actor->Hp);
    member.AddInt("maxhp", actor->MaxHp());
    member.AddInt("sp", actor->Mp);
    member.AddInt("maxsp", actor->MaxMp());
    std::string states = "[";
    for (size_t s = 0; s < actor->StateCounters.size(); ++s)
      if (actor->StateCounters[s] > 0)
        states += (states.size() > 1 ? ", " : "") + std::to_string(s + 1);
    member.AddJson("states", states + "]");
    std::string equipment = "[";
    for (size_t slot = 0; slot < actor->Equipment.size(); ++slot)
      equipment += (slot > 0 ? ", " : "") + std::to_string(actor->Equipment[slot]);
    member.AddJson("equipment", equipment + "]");
    party += (party.size() > 1 ? ", " : "") + member.Inline();
  }
  dump.AddJson("party", party + "]");
  dump.AddInt("gold", Gold);
  TJsonObject items;
  for (const TItemEntry& entry : Items) items.AddInt(std::to_string(entry.Id), entry.Count);
  dump.AddJson("items", items.Inline());
  std::string timers = "[";
  for (int32_t which = 0; which < kTimerCount; ++which) {
    const int32_t frames = which == 0 ? Timer1Frames : Timer2Frames;
    TJsonObject timer;
    timer.AddInt("seconds", frames / 60);
    timer.AddInt("frames", frames);
    timer.AddBool("active", which == 0 ? Timer1Active : Timer2Active);
    timer.AddBool("visible", which == 0 ? Timer1Visible : Timer2Visible);
    timer.AddBool("battle", which == 0 ? Timer1InBattle : Timer2InBattle);
    timers += (which > 0 ? ", " : "") + timer.Inline();
  }
  dump.AddJson("timers", timers + "]");
}

}  // namespace zenval
