#include "party/LGD_Player.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "party/LGD_PartyInfo.h"

namespace zenval {

struct TLcfgPlayerItemFields {
  using A = TLcfgPlayerItem;
  static constexpr TCatalogVarData Table[] = {
      StringField<&A::NameOverride>(1, "NameOverride"),
      StringField<&A::TitleOverride>(2, "TitleOverride"),
      StringField<&A::CharSetOverride>(11, "CharSetOverride").OmittedWhenEmpty(),
      IntField<&A::CharSetIndex>(12, "CharSetIndex", 0),
      IntField<&A::CharSetFlags>(13, "CharSetFlags", 0),
      StringField<&A::FaceOverride>(21, "FaceOverride").OmittedWhenEmpty(),
      IntField<&A::FaceIndex>(22, "FaceIndex", 0),
      IntField<&A::Level>(31, "Level", 1).OmittedAt(kAlwaysWritten),
      IntField<&A::Exp>(32, "Exp", 0).OmittedAt(kAlwaysWritten),
      IntField<&A::MaxHpModifier>(33, "MaxHpModifier", 0).OmittedAt(kAlwaysWritten),
      IntField<&A::MaxMpModifier>(34, "MaxMpModifier", 0).OmittedAt(kAlwaysWritten),
      IntField<&A::AttackModifier>(41, "AttackModifier", 0),
      IntField<&A::DefenseModifier>(42, "DefenseModifier", 0),
      IntField<&A::SpiritModifier>(43, "SpiritModifier", 0),
      IntField<&A::AgilityModifier>(44, "AgilityModifier", 0),
      IntField<&A::SkillCount_>(51, "SkillCount", 0).OmittedAt(kAlwaysWritten),
      BlockField<&A::SkillBlock_>(52, "Skills"),
      FixedField<&A::Equipment>(61, "Equipment", 0),
      IntField<&A::Hp>(71, "Hp", 0).OmittedAt(kAlwaysWritten),
      IntField<&A::Mp>(72, "Mp", 0).OmittedAt(kAlwaysWritten),
      FixedField<&A::Commands>(80, "Commands", kNoCommand),
      IntField<&A::StateCount_>(81, "StateCount", 0),
      BlockField<&A::StateBlock_>(82, "StateCounters"),
      FlagField<&A::OwnCommands>(83, "OwnCommands", false),
      IntField<&A::ClassId>(90, "ClassId", -1),
      IntField<&A::Row>(91, "Row", 0),
      FlagField<&A::TwoWeapons>(92, "TwoWeapons", false),
      FlagField<&A::LockEquipment>(93, "LockEquipment", false),
      FlagField<&A::AutoBattle>(94, "AutoBattle", false),
      FlagField<&A::StrongDefense>(95, "StrongDefense", false),
      IntField<&A::BattleGraphicOverride>(96, "BattleGraphicOverride", 0),
  };
  static_assert(IsFieldTable(Table));
};

namespace {

constexpr int32_t kSkillCountChunk = 51;
constexpr int32_t kSkillChunk = 52;
constexpr int32_t kStateCountChunk = 81;
constexpr int32_t kStateChunk = 82;
constexpr int32_t kCurveHp = 0;
constexpr int32_t kCurveMp = 1;
constexpr int32_t kCurveAttack = 2;
constexpr int32_t kCurveDefense = 3;
constexpr int32_t kCurveSpirit = 4;
constexpr int32_t kCurveAgility = 5;
// Vocabulary entries of the level-up message.
constexpr int32_t kLevelUpText = 36;
constexpr int32_t kSkillLearnedText = 37;
constexpr int32_t kLevelWord = 123;
// "は" in code page 932.
constexpr const char* kTopicMarker = "\x82\xcd";

[[noreturn]] void BadSlot(int32_t slot) {
  throw std::logic_error("LGD_Player: equipment slot " + std::to_string(slot) + " is not 0 … 4");
}

int32_t Clamped(int64_t value, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

// The last id of a table, the length its per-id arrays need.
template <class Table>
size_t LastId(const Table& table) {
  const auto* last = table.ItemAt(table.Count() - 1);
  return last ? static_cast<size_t>(last->Id()) : 0;
}

}  // namespace

TLcfgPlayerItem::TLcfgPlayerItem(int32_t id, const TLcfDataBase& dataBase, IPartyHooks& hooks,
                                 TLcfgPartyInfo& party)
    : TLcfgUnitItem(id, dataBase, hooks), Party_(party) {
  Clear();
}

std::span<const TCatalogVarData> TLcfgPlayerItem::Fields() const {
  return TLcfgPlayerItemFields::Table;
}

const TLcfPlayerItem& TLcfgPlayerItem::DataBaseActor() const {
  static const TLcfPlayerItem kNone(0);
  const TLcfPlayerItem* actor = DataBase_.Actors.Find(Id());
  return actor ? *actor : kNone;
}

const TLcfJobItem* TLcfgPlayerItem::Class() const {
  return ClassId > 0 ? DataBase_.Classes.Find(ClassId) : nullptr;
}

const TLcfActorClassItem& TLcfgPlayerItem::Growth() const {
  if (const TLcfJobItem* job = Class()) return *job;
  return DataBaseActor();
}

int32_t TLcfgPlayerItem::GetClassId() const {
  return ClassId == -1 ? DataBaseActor().InitialClass : ClassId;
}

void TLcfgPlayerItem::Clear() {
  TLcfgUnitItem::Clear();
  const TLcfPlayerItem& actor = DataBaseActor();
  NameOverride = TitleOverride = kFromDataBase;
  CharSetOverride.clear();
  FaceOverride.clear();
  CharSetIndex = CharSetFlags = FaceIndex = 0;
  Level = 1;
  Level = std::clamp(actor.InitialLevel, 1, MaxLevel());
  Exp = ExpForLevel(Level);
  Hp = Curve(kCurveHp);
  Mp = Curve(kCurveMp);
  TwoWeapons = actor.TwoWeapons;
  LockEquipment = actor.LockEquipment;
  AutoBattle = actor.AutoBattle;
  StrongDefense = actor.StrongDefense;
  MaxHpModifier = MaxMpModifier = AttackModifier = DefenseModifier = SpiritModifier =
      AgilityModifier = 0;
  Skills.clear();
  Equipment = {};
  BattleGraphicOverride = 0;
  OwnCommands = false;
  Commands.fill(kNoCommand);
  CurrentHand = 0;
  SkillCount_ = StateCount_ = 0;
  SkillBlock_.clear();
  StateBlock_.clear();
  LearnLevelSkills(1, Level, nullptr);
  // A two-handed weapon in either hand leaves the second hand's initial item out.
  std::array<int32_t, kEquipmentSlotCount> initial{};
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    initial[static_cast<size_t>(slot)] = actor.InitialEquipmentAt(slot);
  const auto twoHanded = [this](int32_t id) {
    const TLcfItemItem* item = DataBase_.Items.Find(id);
    return item && item->IsTwoHandedWeapon();
  };
  if (initial[0] != 0 && initial[1] != 0 && (twoHanded(initial[0]) || twoHanded(initial[1])))
    initial[1] = 0;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot) {
    const int32_t id = initial[static_cast<size_t>(slot)];
    if (id != 0 && CanEquip(slot, id))
      Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(id);
  }
  ReapplyArmourStates();
}

// --- names and graphics ---

std::string TLcfgPlayerItem::GetName() const {
  return NameOverride == kFromDataBase ? DataBaseActor().Name : NameOverride;
}

std::string TLcfgPlayerItem::GetTitle() const {
  return TitleOverride == kFromDataBase ? DataBaseActor().Title : TitleOverride;
}

void TLcfgPlayerItem::SetName(const std::string& name) {
  NameOverride = name == DataBaseActor().Name ? kFromDataBase : name;
}

void TLcfgPlayerItem::SetTitle(const std::string& title) {
  TitleOverride = title == DataBaseActor().Title ? kFromDataBase : title;
}

std::string TLcfgPlayerItem::GetCharSet() const {
  return CharSetOverride.empty() ? DataBaseActor().CharSetName : CharSetOverride;
}

int32_t TLcfgPlayerItem::GetCharSetIndex() const {
  return CharSetOverride.empty() ? DataBaseActor().CharSetIndex : CharSetIndex;
}

int32_t TLcfgPlayerItem::GetCharSetFlags() const {
  if (!CharSetOverride.empty()) return CharSetFlags;
  return DataBaseActor().CharSetTransparent ? 3 : 0;
}

void TLcfgPlayerItem::SetCharSet(const std::string& file, int32_t index, bool transparent) {
  const TLcfPlayerItem& actor = DataBaseActor();
  const bool same = file == actor.CharSetName && index == actor.CharSetIndex &&
                    transparent == actor.CharSetTransparent;
  CharSetOverride = same ? "" : file;
  CharSetIndex = same ? 0 : index;
  CharSetFlags = same || !transparent ? 0 : 3;
}

std::string TLcfgPlayerItem::GetFace() const {
  return FaceOverride.empty() ? DataBaseActor().FaceName : FaceOverride;
}

int32_t TLcfgPlayerItem::GetFaceIndex() const {
  return FaceOverride.empty() ? DataBaseActor().FaceIndex : FaceIndex;
}

void TLcfgPlayerItem::SetFace(const std::string& file, int32_t index) {
  const TLcfPlayerItem& actor = DataBaseActor();
  const bool same = file == actor.FaceName && index == actor.FaceIndex;
  FaceOverride = same ? "" : file;
  FaceIndex = same ? 0 : index;
}

int32_t TLcfgPlayerItem::GetBattleGraphic() const {
  return BattleGraphicOverride != 0 ? BattleGraphicOverride : Growth().BattleGraphic;
}

void TLcfgPlayerItem::SetBattleGraphic(int32_t id) {
  BattleGraphicOverride = id;
}

// --- levels ---

int32_t TLcfgPlayerItem::ExpForLevel(int32_t level) const {
  if (level < 2) return 0;
  level = std::min(level, kMaxLevel + 1);
  const TLcfActorClassItem& growth = Growth();
  const double fixed = static_cast<double>(level - 1) * growth.ExpCorrection +
                       static_cast<double>(level - 1) * growth.ExpBase;
  double sum = 0;
  double result = 0;
  for (int32_t k = 2; k <= level; ++k) {
    sum += static_cast<double>(k - 1) * growth.ExpInflation;
    result = std::trunc(fixed + sum);
    if (result > kMaxExp) return kExpCap;
  }
  return static_cast<int32_t>(std::max<double>(result, INT32_MIN));
}

int32_t TLcfgPlayerItem::MaxLevel() const {
  for (int32_t level = std::clamp(DataBaseActor().FinalLevel, 1, kMaxLevel); level > 1; --level)
    if (ExpForLevel(level) <= kMaxExp) return level;
  return 1;
}

void TLcfgPlayerItem::LearnLevelSkills(int32_t from, int32_t to, std::vector<int32_t>* learned) {
  const TLcfActorClassItem& growth = Growth();
  for (size_t i = 0; i < growth.Skills.Count(); ++i) {
    const auto* entry = static_cast<const TLcfLearningItem*>(growth.Skills.ItemAt(i));
    if (entry->Level < from || entry->Level > to || HasSkill(entry->Skill)) continue;
    LearnSkill(entry->Skill);
    if (learned && HasSkill(entry->Skill)) learned->push_back(entry->Skill);
  }
}

void TLcfgPlayerItem::SetLevel(int32_t level, bool showMessages) {
  const int32_t old = Level;
  Level = std::clamp(level, 1, MaxLevel());
  if (Level > old) {
    std::vector<int32_t> learned;
    LearnLevelSkills(old + 1, Level, &learned);
    if (showMessages) {
      const TLcfVocabulary& words = DataBase_.Vocabulary;
      Hooks_.AddMessageLine(GetName() + kTopicMarker + words.Text(kLevelWord) + "\x01" +
                            std::to_string(Level) + "\x01" + words.Text(kLevelUpText));
      for (const int32_t skill : learned)
        if (const TLcfSkillItem* record = DataBase_.Skills.Find(skill))
          Hooks_.AddMessageLine(record->Name + words.Text(kSkillLearnedText));
      Hooks_.AddMessageLine("");
    }
  }
  ClampHpMp();
}

void TLcfgPlayerItem::GainExp(int32_t amount, bool showMessages) {
  Exp = Clamped(int64_t{Exp} + amount, 0, kMaxExp);
  const int32_t top = MaxLevel();
  int32_t level = Level;
  while (level < top && Exp >= ExpForLevel(level + 1)) ++level;
  if (level > Level) SetLevel(level, showMessages);
}

void TLcfgPlayerItem::LoseExp(int32_t amount) {
  Exp = Clamped(int64_t{Exp} - amount, 0, kMaxExp);
  int32_t level = Level;
  while (level > 1 && Exp < ExpForLevel(level)) --level;
  SetLevel(level, false);
}

void TLcfgPlayerItem::RaiseLevel(int32_t count, bool showMessages) {
  SetLevel(Clamped(int64_t{Level} + std::max(count, 0), 1, MaxLevel()), showMessages);
  Exp = std::clamp(std::max(Exp, ExpForLevel(Level)), 0, kMaxExp);
}

void TLcfgPlayerItem::LowerLevel(int32_t count) {
  SetLevel(Clamped(int64_t{Level} - std::max(count, 0), 1, MaxLevel()), false);
  Exp = std::clamp(ExpForLevel(Level), 0, kMaxExp);
}

void TLcfgPlayerItem::ChangeParameter(int32_t kind, int32_t delta) {
  int32_t* modifiers[] = {&MaxHpModifier,   &MaxMpModifier,  &AttackModifier,
                          &DefenseModifier, &SpiritModifier, &AgilityModifier};
  if (kind < 0 || kind > 5) return;
  const int32_t limit = kind == kChangeMaxHp ? kMaxHpLimit : kBaseParameterLimit;
  int32_t& modifier = *modifiers[kind];
  modifier = Clamped(int64_t{modifier} + delta, -limit, limit);
  ClampHpMp();
}

void TLcfgPlayerItem::ClampHpMp() {
  Hp = std::min(Hp, MaxHp());
  Mp = std::min(Mp, MaxMp());
}

// --- parameters ---

const TLcfItemItem* TLcfgPlayerItem::Worn(int32_t slot) const {
  const int32_t id = EquipmentAt(slot);
  return id != 0 ? DataBase_.Items.Find(id) : nullptr;
}

const TLcfItemItem* TLcfgPlayerItem::HandWeapon() const {
  const TLcfItemItem* item = Worn(CurrentHand == 1 ? 1 : 0);
  return item && item->IsWeapon() ? item : nullptr;
}

bool TLcfgPlayerItem::AnyWorn(bool weapons, bool TLcfItemItem::*flag) const {
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if ((weapons ? item->IsWeapon() : item->IsArmour()) && item->*flag) return true;
  return false;
}

int32_t TLcfgPlayerItem::Bonus(int32_t TLcfItemItem::*bonus) const {
  int64_t sum = 0;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot)) sum += item->*bonus;
  return ClampToInt32(sum);
}

int32_t TLcfgPlayerItem::BaseParameter(int32_t curve, int32_t modifier,
                                       int32_t TLcfItemItem::*bonus) const {
  return Clamped(int64_t{Curve(curve)} + modifier + Bonus(bonus), 1, kBaseParameterLimit);
}

int32_t TLcfgPlayerItem::MaxHp() const {
  return Clamped(int64_t{Curve(kCurveHp)} + MaxHpModifier, 1, kMaxHpLimit);
}
int32_t TLcfgPlayerItem::MaxMp() const {
  return Clamped(int64_t{Curve(kCurveMp)} + MaxMpModifier, 0, kMaxMpLimit);
}
int32_t TLcfgPlayerItem::BaseAttack() const {
  return BaseParameter(kCurveAttack, AttackModifier, &TLcfItemItem::AttackBonus);
}
int32_t TLcfgPlayerItem::BaseDefense() const {
  return BaseParameter(kCurveDefense, DefenseModifier, &TLcfItemItem::DefenseBonus);
}
int32_t TLcfgPlayerItem::BaseSpirit() const {
  return BaseParameter(kCurveSpirit, SpiritModifier, &TLcfItemItem::SpiritBonus);
}
int32_t TLcfgPlayerItem::BaseAgility() const {
  return BaseParameter(kCurveAgility, AgilityModifier, &TLcfItemItem::AgilityBonus);
}

int32_t TLcfgPlayerItem::HandAgility() const {
  int64_t sum = int64_t{Curve(kCurveAgility)} + AgilityModifier;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (slot > 1 || !item->IsWeapon() || slot == CurrentHand) sum += item->AgilityBonus;
  return Clamped(sum, 1, kBaseParameterLimit);
}

int32_t TLcfgPlayerItem::AttributeRank(int32_t attribute) const {
  int32_t rank = Growth().AttribRank(attribute);
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (!item->IsWeapon() && item->HasAttrib(attribute)) {
        ++rank;
        break;
      }
  return std::clamp(rank, 0, 4);
}

int32_t TLcfgPlayerItem::StateRank(int32_t state) const {
  return Growth().StateRank(state);
}

bool TLcfgPlayerItem::HasAttackAttribute(int32_t attribute) const {
  for (int32_t slot = 0; slot < 2; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (item->IsWeapon() && item->HasAttrib(attribute)) return true;
  return false;
}

int32_t TLcfgPlayerItem::WeaponStateChance(int32_t state) const {
  int32_t chance = 0;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (item->IsWeapon() && item->HasState(state)) chance = std::max(chance, item->StateChance);
  return chance;
}

int32_t TLcfgPlayerItem::ArmourStateResist(int32_t state) const {
  int32_t chance = 0;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (item->IsArmour() && item->StateEffect == 0 && item->HasState(state))
        chance = std::max(chance, item->StateChance);
  return chance;
}

double TLcfgPlayerItem::CriticalRate() const {
  const TLcfItemItem* weapon = HandWeapon();
  return DataBaseActor().CriticalRate() + (weapon ? weapon->CriticalBonus : 0);
}

int32_t TLcfgPlayerItem::HitRate() const {
  const TLcfItemItem* weapon = HandWeapon();
  return weapon && weapon->HitRate != -1 ? weapon->HitRate : kHitRateWithoutWeapon;
}

bool TLcfgPlayerItem::IsPreemptive() const {
  return AnyWorn(true, &TLcfItemItem::Preemptive);
}
bool TLcfgPlayerItem::AttacksTwice() const {
  const TLcfItemItem* weapon = HandWeapon();
  return weapon && weapon->AttackTwice;
}
bool TLcfgPlayerItem::AttacksAll() const {
  return AnyWorn(true, &TLcfItemItem::AttackAll);
}
bool TLcfgPlayerItem::IgnoresEvasion() const {
  const TLcfItemItem* weapon = HandWeapon();
  return weapon && weapon->IgnoreEvasion;
}
bool TLcfgPlayerItem::PreventsCritical() const {
  return AnyWorn(false, &TLcfItemItem::PreventCritical);
}
bool TLcfgPlayerItem::RaisesEvasion() const {
  return AnyWorn(false, &TLcfItemItem::RaiseEvasion);
}
bool TLcfgPlayerItem::HalvesMpCost() const {
  return AnyWorn(false, &TLcfItemItem::HalfMpCost);
}
bool TLcfgPlayerItem::NoTerrainDamage() const {
  return AnyWorn(false, &TLcfItemItem::NoTerrainDamage);
}
int32_t TLcfgPlayerItem::WeaponMpCost() const {
  const TLcfItemItem* weapon = HandWeapon();
  return weapon ? weapon->WeaponMpCost : 0;
}

bool TLcfgPlayerItem::MayUse(const TLcfItemItem& item) const {
  return DataBase_.System.EquipByClass != 0 ? item.UsableByClass(GetClassId())
                                            : item.ActorUsable(Id());
}

bool TLcfgPlayerItem::CanUseItem(int32_t itemId) const {
  if (itemId == 0) return false;
  const TLcfItemItem& item = DataBase_.Items.Get(itemId);
  if (item.ItemType != kItemMedicine && !MayUse(item)) return false;
  return Party_.IsItemUsableNow(itemId);
}

void TLcfgPlayerItem::ChooseAutoAction() {
  Action.Reset();
  Action.Kind = kActionBasic;
  Action.TargetKind = 3;
}

// --- skills ---

int32_t TLcfgPlayerItem::SkillAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < Skills.size()
             ? Skills[static_cast<size_t>(index)]
             : 0;
}

bool TLcfgPlayerItem::HasSkill(int32_t skill) const {
  return skill > 0 && skill <= UINT16_MAX &&
         std::binary_search(Skills.begin(), Skills.end(), static_cast<uint16_t>(skill));
}

void TLcfgPlayerItem::LearnSkill(int32_t skill) {
  if (skill < 1 || skill > UINT16_MAX) return;
  const auto id = static_cast<uint16_t>(skill);
  const auto at = std::lower_bound(Skills.begin(), Skills.end(), id);
  if (at == Skills.end() || *at != id) Skills.insert(at, id);
}

void TLcfgPlayerItem::ForgetSkill(int32_t skill) {
  if (skill < 1 || skill > UINT16_MAX) return;
  const auto at = std::lower_bound(Skills.begin(), Skills.end(), static_cast<uint16_t>(skill));
  if (at != Skills.end() && *at == skill) Skills.erase(at);
}

// --- equipment ---

int32_t TLcfgPlayerItem::EquipmentAt(int32_t slot) const {
  return slot >= 0 && slot < kEquipmentSlotCount ? Equipment[static_cast<size_t>(slot)] : 0;
}

bool TLcfgPlayerItem::IsEquipped(int32_t item) const {
  return item != 0 && std::ranges::find(Equipment, item) != Equipment.end();
}

bool TLcfgPlayerItem::FitsSlot(int32_t slot, const TLcfItemItem& item) const {
  if (slot == 1 && TwoWeapons) return item.ItemType == kItemWeapon;
  return item.ItemType == slot + kItemWeapon;
}

bool TLcfgPlayerItem::CanEquip(int32_t slot, int32_t itemId) const {
  if (slot < 0 || slot >= kEquipmentSlotCount) BadSlot(slot);
  if (itemId == 0) return true;
  const TLcfItemItem* item = DataBase_.Items.Find(itemId);
  return item && MayUse(*item) && FitsSlot(slot, *item);
}

void TLcfgPlayerItem::InflictStatesOf(const TLcfItemItem& item) {
  if (item.IsWeapon() || item.StateEffect != 1) return;
  for (size_t i = 0; i < item.States.size(); ++i) {
    const auto id = static_cast<int32_t>(i) + 1;
    const TLcfStatusItem* state = item.States[i] != 0 ? DataBase_.States.Find(id) : nullptr;
    if (state && (state->Persistence != 0 || InBattle())) AddState(id);
  }
}

void TLcfgPlayerItem::ReapplyArmourStates() {
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot)) InflictStatesOf(*item);
  if (InBattle()) RefreshPose();
}

bool TLcfgPlayerItem::KeepsState(int32_t state) const {
  const TLcfStatusItem* record = DataBase_.States.Find(state);
  if (!record || (record->Persistence == 0 && !InBattle())) return false;
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    if (const TLcfItemItem* item = Worn(slot))
      if (!item->IsWeapon() && item->StateEffect == 1 && item->HasState(state)) return true;
  return false;
}

void TLcfgPlayerItem::RefreshPose() {
  const int32_t top = TopState();
  if (top == kKnockOutState)
    Pose = kPoseDead;
  else if (top != 0)
    Pose = kPoseBadState;
  else
    Pose =
        PoseOverride == 1 || PoseOverride == 2 || PoseOverride == 13 ? PoseOverride : kPoseStanding;
}

void TLcfgPlayerItem::KeepTwoHandedRule(int32_t slot, bool raw) {
  if (slot != 0 && slot != 1) return;
  const TLcfItemItem* first = Worn(0);
  const TLcfItemItem* second = Worn(1);
  if (Equipment[0] == 0 || Equipment[1] == 0) return;
  if (!((first && first->IsTwoHandedWeapon()) || (second && second->IsTwoHandedWeapon()))) return;
  const int32_t other = 1 - slot;
  if (raw)
    Equipment[static_cast<size_t>(other)] = 0;
  else
    Equip(other, 0);
}

void TLcfgPlayerItem::Equip(int32_t slot, int32_t itemId) {
  if (CanEquip(slot, itemId) && itemId != EquipmentAt(slot)) {
    const TLcfItemItem* other = slot <= 1 ? Worn(1 - slot) : nullptr;
    if (!(other && other->Cursed && other->IsTwoHandedWeapon())) {
      const TLcfItemItem* old = Worn(slot);
      const int32_t oldId = EquipmentAt(slot);
      if (oldId != 0) Party_.AddItem(oldId, 1);
      if (itemId != 0) Party_.RemoveItem(itemId, 1);
      Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(itemId);
      if (old && !old->IsWeapon() && old->StateEffect == 1)
        for (size_t i = 0; i < old->States.size(); ++i)
          if (old->States[i] != 0 && !KeepsState(static_cast<int32_t>(i) + 1))
            RemoveState(static_cast<int32_t>(i) + 1);
      if (const TLcfItemItem* item = Worn(slot)) InflictStatesOf(*item);
    }
  }
  KeepTwoHandedRule(slot, false);
  ClampHpMp();
}

void TLcfgPlayerItem::SetEquipmentRaw(int32_t slot, int32_t itemId) {
  if (slot < 0 || slot >= kEquipmentSlotCount) BadSlot(slot);
  Equipment[static_cast<size_t>(slot)] = static_cast<uint16_t>(std::clamp(itemId, 0, UINT16_MAX));
  KeepTwoHandedRule(slot, true);
  ClampHpMp();
}

int32_t TLcfgPlayerItem::CountEquippable(int32_t slot) const {
  int32_t count = 1;
  for (int32_t n = 0; n < Party_.ItemKinds(); ++n)
    if (const TLcfItemItem* item = DataBase_.Items.Find(Party_.ItemIdAt(n)))
      if (MayUse(*item) && FitsSlot(slot, *item)) ++count;
  return count;
}

int32_t TLcfgPlayerItem::EquippableAt(int32_t slot, int32_t n) const {
  for (int32_t at = 0; at < Party_.ItemKinds(); ++at)
    if (const TLcfItemItem* item = DataBase_.Items.Find(Party_.ItemIdAt(at)))
      if (MayUse(*item) && FitsSlot(slot, *item) && n-- == 0) return item->Id();
  return 0;
}

// --- class change ---

void TLcfgPlayerItem::ChangeClass(int32_t classId, bool resetLevel, int32_t skillMode,
                                  int32_t parameterMode, bool showMessages) {
  const int32_t oldClass = GetClassId();
  const int32_t oldLevel = Level;
  const std::vector<uint16_t> oldSkills = Skills;
  const int32_t oldHp = Hp, oldMp = Mp;
  const int32_t oldMaxHp = MaxHp(), oldMaxMp = MaxMp();
  const std::array<int32_t, 4> oldParameters = {Attack(), Defense(), Spirit(), Agility()};

  const TLcfActorClassItem& source =
      classId > 0 ? static_cast<const TLcfActorClassItem&>(DataBase_.Classes.Get(classId))
                  : DataBaseActor();
  ClassId = classId;
  const bool changed = oldClass != classId;
  TwoWeapons = source.TwoWeapons;
  LockEquipment = source.LockEquipment;
  AutoBattle = source.AutoBattle;
  StrongDefense = source.StrongDefense;
  BattleGraphicOverride = source.BattleGraphic;
  Commands = source.BattleCommands;
  OwnCommands = true;
  if (changed) {
    for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot) Unequip(slot);
    Skills.clear();
  }
  LowerLevel(kMaxLevel - 1);
  const bool learnMessages = showMessages && skillMode > 0 && changed;
  if (changed && (!resetLevel || skillMode > 0)) {
    std::vector<int32_t> learned;
    LearnLevelSkills(1, 1, &learned);
    if (learnMessages)
      for (const int32_t skill : learned)
        if (const TLcfSkillItem* record = DataBase_.Skills.Find(skill))
          Hooks_.AddMessageLine(record->Name + DataBase_.Vocabulary.Text(kSkillLearnedText));
  }
  if (!resetLevel) RaiseLevel(oldLevel - 1, learnMessages);

  if (skillMode == 0) {
    Skills = oldSkills;
  } else if (skillMode == 2) {
    for (const uint16_t skill : oldSkills) LearnSkill(skill);
  }

  int32_t* modifiers[] = {&MaxHpModifier,   &MaxMpModifier,  &AttackModifier,
                          &DefenseModifier, &SpiritModifier, &AgilityModifier};
  const auto current = [this](int32_t kind) {
    switch (kind) {
      case 0:
        return MaxHp();
      case 1:
        return MaxMp();
      case 2:
        return Attack();
      case 3:
        return Defense();
      case 4:
        return Spirit();
      default:
        return Agility();
    }
  };
  const int32_t remembered[] = {oldMaxHp,         oldMaxMp,         oldParameters[0],
                                oldParameters[1], oldParameters[2], oldParameters[3]};
  for (int32_t kind = 0; kind < kCurveCount; ++kind) {
    const int32_t limit = kind == kChangeMaxHp ? kMaxHpLimit : kBaseParameterLimit;
    int32_t& modifier = *modifiers[kind];
    switch (parameterMode) {
      case 0:
      case 1: {
        const int32_t wanted = parameterMode == 0 ? remembered[kind] : remembered[kind] / 2;
        modifier = Clamped(int64_t{modifier} + wanted - current(kind), -limit, limit);
        break;
      }
      case 2:
        modifier = Clamped(int64_t{Growth().CurveValue(kind, 1)} - Curve(kind), -limit, limit);
        break;
      default:
        modifier = 0;
        break;
    }
  }
  Hp = std::clamp(oldHp, 1, MaxHp());
  Mp = std::clamp(oldMp, 0, MaxMp());
}

// --- battle commands ---

int32_t TLcfgPlayerItem::CommandAt(int32_t index) const {
  if (index < 0 || index >= kCommandsRead) return kNoCommand;
  return OwnCommands ? Commands[static_cast<size_t>(index)] : Growth().CommandAt(index);
}

void TLcfgPlayerItem::ChangeCommand(int32_t command, bool add) {
  if (command > static_cast<int32_t>(LastId(DataBase_.BattleLayout.Commands))) return;
  if (!OwnCommands) {
    Commands = Growth().BattleCommands;
    OwnCommands = true;
  }
  if (add) {
    for (size_t i = 0; i < kCommandsRead; ++i) {
      if (Commands[i] == command) return;
      if (Commands[i] < 1) {
        Commands[i] = command;
        if (i + 1 < kCommandsRead) Commands[i + 1] = 0;
        return;
      }
    }
  } else if (command == 0) {
    Commands.fill(kNoCommand);
    Commands[0] = 0;
  } else {
    const auto first = std::find(Commands.begin(), Commands.begin() + kCommandsRead, command);
    for (auto at = first; at < Commands.begin() + kCommandsRead; ++at)
      *at = at + 1 < Commands.begin() + kCommandsRead ? *(at + 1) : kNoCommand;
  }
}

// --- the saved record ---

void TLcfgPlayerItem::SaveField(const TCatalogVarData& field, TByteWriter& writer) const {
  switch (field.ChunkId) {
    case kSkillCountChunk:
      WriteIntChunk(writer, field.ChunkId, static_cast<int32_t>(Skills.size()));
      return;
    case kSkillChunk:
      Write16Chunk(writer, field.ChunkId, Skills);
      return;
    case kStateCountChunk:
      if (!StateCounters.empty())
        WriteIntChunk(writer, field.ChunkId, static_cast<int32_t>(StateCounters.size()));
      return;
    case kStateChunk:
      Write16Chunk(writer, field.ChunkId, StateCounters);
      return;
    default:
      TLcfgUnitItem::SaveField(field, writer);
  }
}

void TLcfgPlayerItem::Loaded() {
  TLcfgUnitItem::Loaded();
  Skills.clear();
  for (const uint16_t skill : Read16Entries(SkillBlock_, SkillCount_)) LearnSkill(skill);
  std::vector<uint16_t> counters = Read16Entries(StateBlock_, StateCount_);
  counters.resize(std::min(counters.size(), LastId(DataBase_.States)));
  StateCounters = std::move(counters);
  SkillCount_ = StateCount_ = 0;
  SkillBlock_.clear();
  StateBlock_.clear();
  Level = std::clamp(Level, 1, MaxLevel());
  Exp = std::clamp(Exp, 0, kMaxExp);
  MaxHpModifier = std::clamp(MaxHpModifier, -kMaxHpLimit, kMaxHpLimit);
  for (int32_t* modifier :
       {&MaxMpModifier, &AttackModifier, &DefenseModifier, &SpiritModifier, &AgilityModifier})
    *modifier = std::clamp(*modifier, -kBaseParameterLimit, kBaseParameterLimit);
  Hp = std::clamp(Hp, 0, MaxHp());
  Mp = std::clamp(Mp, 0, MaxMp());
}

// --- the collection ---

std::unique_ptr<TCatalogItem> TLcfgPlayer::CreateItem(int32_t id) const {
  return std::make_unique<TLcfgPlayerItem>(id, DataBase_, Hooks_, Party_);
}

void TLcfgPlayer::Reset() {
  Clear();
  for (size_t i = 0; i < DataBase_.Actors.Count(); ++i) ItemById(DataBase_.Actors.ItemAt(i)->Id());
}

void TLcfgPlayer::LoadFromStream(TByteReader& reader) {
  TCatalog::LoadFromStream(reader);
  for (size_t i = 0; i < DataBase_.Actors.Count(); ++i) ItemById(DataBase_.Actors.ItemAt(i)->Id());
}

TLcfgPlayerItem& TLcfgPlayer::Get(int32_t id) const {
  if (TLcfgPlayerItem* actor = Find(id)) return *actor;
  throw std::runtime_error(kInvalidActorMessage);
}

TLcfgPlayerItem& TLcfgPlayer::GetAt(size_t index) const {
  if (TCatalogItem* actor = ItemAt(index)) return static_cast<TLcfgPlayerItem&>(*actor);
  throw std::runtime_error(kInvalidActorMessage);
}

}  // namespace zenval
