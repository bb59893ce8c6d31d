#include "party/LGD_Unit.h"

#include <limits>
#include <optional>

#include "scenes/SceneNumber.h"

namespace zenval {

namespace {

constexpr int32_t kNoSealLimit = 11;
// An enemy scope: one or all enemies; the others reach allies.
bool IsEnemyScope(const TLcfSkillItem& skill) {
  return skill.Scope <= 1;
}

}  // namespace

void TLcfgUnitItem::Clear() {
  TCatalogItem::Clear();
  Present = true;
  Action.Reset();
  Hp = Mp = 0;
  BattleAttack = BattleDefense = BattleSpirit = BattleAgility = 0;
  AttributeShifts.clear();
  StateCounters.clear();
  Charged = false;
  Gauge = 0;
  Facing = 0;
  MotionFrame = 0;
  Pose = 0;
  X = Y = HomeX = HomeY = TargetX = TargetY = 0;
  PendingRow = Row = 0;
  PopupTimer = 0;
  PopupText.clear();
  PopupColor = 0;
  Flash = {};
  Shake = {};
  Turns = 0;
  ActionPhase = 0;
  ActionPhaseWord = 0;
  ClassId = -1;
  PoseOverride = 0;
  DisplayedStates = {};
}

bool TLcfgUnitItem::InBattle() const {
  return Hooks_.Scene() == kSceneBattle;
}

// --- parameters ---

int32_t TLcfgUnitItem::HalvedOrDoubled(int32_t value, bool TLcfStatusItem::*affects) const {
  bool halve = false, twice = false;
  ForEachState([&](const TLcfStatusItem& state) {
    if (state.*affects) (state.ParameterChange == 0 ? halve : twice) = true;
    return true;
  });
  if (halve && !twice) return std::max(1, value / 2);
  if (twice && !halve) return value * 2;
  return value;
}

int32_t TLcfgUnitItem::FirstStateDecides(int32_t value, bool TLcfStatusItem::*affects) const {
  int32_t result = value;
  ForEachState([&](const TLcfStatusItem& state) {
    if (!(state.*affects)) return true;
    if (state.ParameterChange == 0) result = std::max(1, value / 2);
    if (state.ParameterChange == 1) result = value * 2;
    return false;
  });
  return result;
}

namespace {
int32_t Effective(int32_t base, int32_t change) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{base} + change, 1, kParameterLimit));
}
}  // namespace

int32_t TLcfgUnitItem::Attack() const {
  return HalvedOrDoubled(Effective(BaseAttack(), BattleAttack), &TLcfStatusItem::AffectAttack);
}
int32_t TLcfgUnitItem::Defense() const {
  return HalvedOrDoubled(Effective(BaseDefense(), BattleDefense), &TLcfStatusItem::AffectDefense);
}
int32_t TLcfgUnitItem::Spirit() const {
  return FirstStateDecides(Effective(BaseSpirit(), BattleSpirit), &TLcfStatusItem::AffectSpirit);
}
int32_t TLcfgUnitItem::Agility() const {
  return FirstStateDecides(Effective(BaseAgility(), BattleAgility), &TLcfStatusItem::AffectAgility);
}

int32_t TLcfgUnitItem::ChangeBattleParameter(int32_t kind, int32_t delta) {
  int32_t* change = nullptr;
  int32_t base = 0;
  switch (kind) {
    case kParameterAttack:
      change = &BattleAttack, base = BaseAttack();
      break;
    case kParameterDefense:
      change = &BattleDefense, base = BaseDefense();
      break;
    case kParameterSpirit:
      change = &BattleSpirit, base = BaseSpirit();
      break;
    case kParameterAgility:
      change = &BattleAgility, base = BaseAgility();
      break;
    default:
      return 0;
  }
  const int32_t old = *change;
  *change = static_cast<int32_t>(std::clamp<int64_t>(int64_t{old} + delta, -(base / 2), base));
  return *change - old;
}

// --- hit points and skill points ---

void TLcfgUnitItem::SetHp(int64_t hp, int32_t low) {
  Hp = static_cast<int32_t>(std::clamp<int64_t>(hp, low, std::max(low, MaxHp())));
}

int32_t TLcfgUnitItem::Heal(int32_t amount) {
  if (Hp == 0) return 0;
  const int32_t old = Hp;
  SetHp(int64_t{Hp} + amount, 1);
  ShowPopupNumber(amount, kColorHeal);
  PopupTimer = kPopupAfterOneFrame;
  return Hp - old;
}

int32_t TLcfgUnitItem::Damage(int32_t amount, bool canKill) {
  if (Hp == 0) return 0;
  const int32_t old = Hp;
  SetHp(int64_t{Hp} - amount, 0);
  PopupTimer = kPopupAfterOneFrame;
  if (Hp == 0) {
    if (canKill)
      AddState(kKnockOutState);
    else
      Hp = 1;
    PopupTimer = kPopupAtOnce;
  }
  ShowPopupNumber(amount, kColorNormal);
  return old - Hp;
}

int32_t TLcfgUnitItem::DamageShown(int32_t amount, bool canKill) {
  const int32_t loss = Damage(amount, canKill);
  if (loss > 0) {
    ShowPopupNumber(canKill ? amount : loss, kColorNormal);
    PopupTimer = kPopupAtOnce;
  }
  return loss;
}

int32_t TLcfgUnitItem::DamageNonLethal(int32_t amount) {
  if (Hp == 0) return 0;
  const int32_t old = Hp;
  SetHp(int64_t{Hp} - amount, 0);
  if (Hp == 0) Hp = 1;
  if (Hp < old) {
    ShowPopupNumber(old - Hp, kColorNormal);
    PopupTimer = kPopupAtOnce;
  }
  return old - Hp;
}

int32_t TLcfgUnitItem::GainMp(int32_t amount) {
  const int32_t old = Mp;
  Mp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Mp} + amount, 0, std::max(0, MaxMp())));
  return Mp - old;
}

int32_t TLcfgUnitItem::LoseMp(int32_t amount) {
  const int32_t old = Mp;
  Mp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Mp} - amount, 0, std::max(0, MaxMp())));
  return old - Mp;
}

// --- states ---

int32_t TLcfgUnitItem::StateCounter(int32_t state) const {
  return state >= 1 && static_cast<size_t>(state) <= StateCounters.size()
             ? StateCounters[static_cast<size_t>(state - 1)]
             : 0;
}

void TLcfgUnitItem::SetStateCounter(int32_t state, int32_t value) {
  const TLcfStatusItem* last = DataBase_.States.ItemAt(DataBase_.States.Count() - 1);
  const size_t states = last ? static_cast<size_t>(last->Id()) : 0;
  if (StateCounters.size() < states) StateCounters.resize(states, 0);
  if (state < 1 || static_cast<size_t>(state) > StateCounters.size()) return;
  StateCounters[static_cast<size_t>(state - 1)] =
      static_cast<uint16_t>(std::clamp<int32_t>(value, 0, kMaxStateCounter));
}

void TLcfgUnitItem::AddState(int32_t state) {
  DataBase_.States.Get(state);
  SetStateCounter(state, 1);
  if (state == kKnockOutState) Hp = 0;
  int32_t highest = std::numeric_limits<int32_t>::min();
  ForEachState([&](const TLcfStatusItem& s) {
    highest = std::max(highest, s.Priority);
    return true;
  });
  std::vector<int32_t> purged;
  ForEachState([&](const TLcfStatusItem& s) {
    if (int64_t{s.Priority} <= int64_t{highest} - 10) purged.push_back(s.Id());
    return true;
  });
  for (const int32_t id : purged) RemoveState(id);
  if (!InBattle()) return;
  Pose = kPoseBadState;
  if ((IsBerserk() || IsConfused()) && Action.Kind != kActionAuto) {
    Charged = false;
    if (IsEnemy()) Hooks_.ChooseNewAction(*this);
  }
  if (!CanAct()) {
    Charged = false;
    Action.Kind = kActionNone;
  }
  if (Action.Kind == kActionSkill && !CanUseSkill(Action.Argument)) {
    Charged = false;
    Action.Kind = kActionNone;
  }
  if (Hp == 0) {
    Pose = kPoseDead;
    BattleAttack = BattleDefense = BattleSpirit = BattleAgility = 0;
    AttributeShifts.clear();
    Charged = false;
    Gauge = 0;
  }
}

bool TLcfgUnitItem::RemoveState(int32_t state) {
  if (KeepsState(state)) return false;
  const bool wasRandom = IsBerserk() || IsConfused();
  SetStateCounter(state, 0);
  if (state == kKnockOutState) Hp = std::max(Hp, 1);
  if (InBattle()) {
    if (wasRandom && !IsBerserk() && !IsConfused()) Action.Kind = kActionNone;
    RefreshPose();
  }
  return true;
}

void TLcfgUnitItem::ProcessTurn(IRandom& random) {
  std::vector<int32_t> inflicted;
  ForEachState([&](const TLcfStatusItem& s) {
    inflicted.push_back(s.Id());
    return true;
  });
  for (const int32_t id : inflicted) {
    const TLcfStatusItem& state = DataBase_.States.Get(id);
    const int32_t counter = StateCounter(id);
    if (counter == 0) continue;
    if (counter > state.HoldTurns && random.Random(100) < state.RecoveryChance) {
      RemoveState(id);
      continue;
    }
    SetStateCounter(id, counter + 1);
    const int32_t hp =
        ClampToInt32(int64_t{MaxHp()} * state.HpTurnPercent / 100 + state.HpTurnPoints);
    if (hp != 0) state.HpChangeType == 0 ? DamageNonLethal(hp) : Heal(hp);
    const int32_t mp =
        ClampToInt32(int64_t{MaxMp()} * state.MpTurnPercent / 100 + state.MpTurnPoints);
    if (mp != 0) state.MpChangeType == 0 ? LoseMp(mp) : GainMp(mp);
  }
}

void TLcfgUnitItem::ProcessStep(int32_t steps) {
  const auto due = [steps](int32_t interval) { return interval > 0 && steps % interval == 0; };
  ForEachState([&](const TLcfStatusItem& state) {
    bool flash = false;
    if (due(state.HpStepInterval)) {
      if (state.HpChangeType == 1)
        Heal(state.HpStepPoints);
      else
        flash = Damage(state.HpStepPoints, false) > 0 || flash;
    }
    if (due(state.MpStepInterval)) {
      if (state.MpChangeType == 1)
        GainMp(state.MpStepPoints);
      else
        flash = LoseMp(state.MpStepPoints) > 0 || flash;
    }
    if (flash) Hooks_.FlashScreen(31, 10, 10, 20, 6);
    return true;
  });
}

void TLcfgUnitItem::FullRecovery() {
  std::fill(StateCounters.begin(), StateCounters.end(), uint16_t{0});
  Hp = std::max(0, MaxHp());
  Mp = std::max(0, MaxMp());
  ReapplyArmourStates();
  if (InBattle()) RefreshPose();
}

void TLcfgUnitItem::EndBattle() {
  Action.Reset();
  BattleAttack = BattleDefense = BattleSpirit = BattleAgility = 0;
  std::vector<int32_t> ending;
  ForEachState([&](const TLcfStatusItem& state) {
    if (state.Persistence == 0 || state.RecoveryChance > 0) ending.push_back(state.Id());
    return true;
  });
  for (const int32_t id : ending) RemoveState(id);
  AttributeShifts.clear();
  Charged = false;
  ActionPhaseWord = 0;
}

int32_t TLcfgUnitItem::TopState() const {
  const TLcfStatusItem* top = nullptr;
  ForEachState([&](const TLcfStatusItem& state) {
    if (top == nullptr || state.Priority >= top->Priority) top = &state;
    return true;
  });
  return top ? top->Id() : 0;
}

std::string TLcfgUnitItem::StateName() const {
  constexpr int32_t kNormalStateText = 126;
  const TLcfStatusItem* top = DataBase_.States.Find(TopState());
  return top ? top->Name : DataBase_.Vocabulary.Text(kNormalStateText);
}

int32_t TLcfgUnitItem::StateColor() const {
  const TLcfStatusItem* top = DataBase_.States.Find(TopState());
  return top ? top->Color : 0;
}

void TLcfgUnitItem::SortStates() {
  std::vector<const TLcfStatusItem*> states;
  ForEachState([&](const TLcfStatusItem& state) {
    states.push_back(&state);
    return true;
  });
  std::stable_sort(states.begin(), states.end(), [](const auto* a, const auto* b) {
    return a->Priority != b->Priority ? a->Priority > b->Priority : a->Id() > b->Id();
  });
  DisplayedStates = {};
  for (size_t i = 0; i < states.size() && i < DisplayedStates.size(); ++i)
    DisplayedStates[i] = states[i]->Id();
}

int32_t TLcfgUnitItem::StateHitRate() const {
  int32_t rate = 100;
  bool any = false;
  ForEachState([&](const TLcfStatusItem& state) {
    rate = any ? std::min(rate, state.HitRate) : state.HitRate;
    any = true;
    return true;
  });
  return rate;
}

bool TLcfgUnitItem::EvadesPhysical() const {
  bool found = false;
  ForEachState([&](const TLcfStatusItem& s) { return !(found = s.EvadePhysical); });
  return found;
}
bool TLcfgUnitItem::ReflectsSkills() const {
  bool found = false;
  ForEachState([&](const TLcfStatusItem& s) { return !(found = s.ReflectSkills); });
  return found;
}
bool TLcfgUnitItem::LocksEquipment() const {
  bool found = false;
  ForEachState([&](const TLcfStatusItem& s) { return !(found = s.LockEquipment); });
  return found;
}
bool TLcfgUnitItem::CanAct() const {
  bool found = false;
  ForEachState(
      [&](const TLcfStatusItem& s) { return !(found = s.Restriction == kRestrictNoAction); });
  return !found;
}
bool TLcfgUnitItem::IsBerserk() const {
  bool found = false;
  ForEachState(
      [&](const TLcfStatusItem& s) { return !(found = s.Restriction == kRestrictAttackEnemies); });
  return found;
}
bool TLcfgUnitItem::IsConfused() const {
  bool found = false;
  ForEachState(
      [&](const TLcfStatusItem& s) { return !(found = s.Restriction == kRestrictAttackAllies); });
  return found;
}
bool TLcfgUnitItem::IsKnockedOut() const {
  bool found = false;
  ForEachState([&](const TLcfStatusItem& s) {
    return !(found = s.Restriction == kRestrictNoAction && s.RecoveryChance == 0);
  });
  return found;
}

// --- attributes ---

int32_t TLcfgUnitItem::AttributeShift(int32_t attribute) const {
  return attribute >= 1 && static_cast<size_t>(attribute) <= AttributeShifts.size()
             ? AttributeShifts[static_cast<size_t>(attribute - 1)] - 1
             : 0;
}

int32_t TLcfgUnitItem::EffectiveAttributeRank(int32_t attribute) const {
  return AttributeRank(attribute) + AttributeShift(attribute);
}

namespace {
// Grown to the attribute table with no shift; false for an id outside it.
bool ShiftSlot(std::vector<uint16_t>& shifts, const TLcfAttrib& table, int32_t attribute) {
  const TLcfAttribItem* last = table.ItemAt(table.Count() - 1);
  const size_t count = last ? static_cast<size_t>(last->Id()) : 0;
  if (shifts.size() < count) shifts.resize(count, 1);
  return attribute >= 1 && static_cast<size_t>(attribute) <= shifts.size();
}
}  // namespace

bool TLcfgUnitItem::LowerAttributeRank(int32_t attribute) {
  if (AttributeRank(attribute) < 1 || AttributeShift(attribute) < 0) return false;
  if (!ShiftSlot(AttributeShifts, DataBase_.Attributes, attribute)) return false;
  --AttributeShifts[static_cast<size_t>(attribute - 1)];
  return true;
}

bool TLcfgUnitItem::RaiseAttributeRank(int32_t attribute) {
  if (AttributeRank(attribute) > 3 || AttributeShift(attribute) > 0) return false;
  if (!ShiftSlot(AttributeShifts, DataBase_.Attributes, attribute)) return false;
  ++AttributeShifts[static_cast<size_t>(attribute - 1)];
  return true;
}

int32_t TLcfgUnitItem::ApplyAttributes(int64_t d, const std::vector<int32_t>& attributes,
                                       const TLcfgUnitItem& target) const {
  std::optional<int64_t> physical, magical;
  for (const int32_t id : attributes) {
    const TLcfAttribItem& attribute = DataBase_.Attributes.Get(id);
    const int64_t rate = attribute.Rate(std::clamp(target.EffectiveAttributeRank(id), 0, 4));
    std::optional<int64_t>& best = attribute.AttribType == 0 ? physical : magical;
    best = best ? std::max(*best, rate) : rate;
  }
  // Each product of two 32-bit values fits 64 bits; every step is brought back to 32.
  const int64_t value = ClampToInt32(d);
  const auto times = [](int64_t a, int64_t rate) { return int64_t{ClampToInt32(a * rate / 100)}; };
  if (physical && magical)
    return ClampToInt32(*physical >= 0 && *magical >= 0
                            ? times(times(value, *physical), *magical)
                            : times(value, std::min(*physical, *magical)));
  if (physical) return ClampToInt32(times(value, *physical));
  if (magical) return ClampToInt32(times(value, *magical));
  return ClampToInt32(value);
}

// --- formulas ---

int32_t TLcfgUnitItem::NormalAttackDamage(const TLcfgUnitItem& target) const {
  int64_t d = std::max(0, Attack() / 2 - target.Defense() / 4);
  const int32_t condition = Hooks_.BattleCondition();
  // Conditions 0 and 1 favour the front row, 2 (attacked from behind) the back, 3 everyone.
  const auto favoured = [condition](int32_t row) {
    return ((condition == 0 || condition == 1) && row == 0) || (condition == 2 && row == 1) ||
           condition == 3;
  };
  if (IsActor() && favoured(Row)) d = d * 125 / 100;
  std::vector<int32_t> attributes;
  for (size_t i = 0; i < DataBase_.Attributes.Count(); ++i) {
    const int32_t id = DataBase_.Attributes.ItemAt(i)->Id();
    if (HasAttackAttribute(id)) attributes.push_back(id);
  }
  int64_t result = ApplyAttributes(d, attributes, target);
  if (target.IsActor() && favoured(1 - target.Row)) result = result * 75 / 100;
  return ClampToInt32(result);
}

int32_t TLcfgUnitItem::SkillEffect(int32_t skillId, const TLcfgUnitItem& target,
                                   IRandom& random) const {
  const TLcfSkillItem& skill = DataBase_.Skills.Get(skillId);
  int64_t e = int64_t{skill.BaseEffect} + int64_t{Attack()} * skill.AttackInfluence / 20 +
              int64_t{Spirit()} * skill.SpiritInfluence / 40;
  if (IsEnemyScope(skill) && !skill.IgnoreDefense)
    e -= int64_t{target.Defense()} * skill.AttackInfluence / 40 +
         int64_t{target.Spirit()} * skill.SpiritInfluence / 80;
  e = std::max<int64_t>(e, 0);
  std::vector<int32_t> attributes;
  for (size_t i = 0; i < skill.Attribs.size(); ++i)
    if (skill.Attribs[i] != 0 && DataBase_.Attributes.Find(static_cast<int32_t>(i) + 1))
      attributes.push_back(static_cast<int32_t>(i) + 1);
  e = ApplyAttributes(e, attributes, target);
  if (e > 0 && skill.Variance > 0) {
    const int64_t h = std::clamp<int64_t>(e * skill.Variance / 10, 1, INT32_MAX - 1);
    e = e + random.Random(static_cast<int>(h + 1)) - h / 2;
  }
  return ClampToInt32(e);
}

int32_t TLcfgUnitItem::SkillCost(int32_t skillId) const {
  const TLcfSkillItem& skill = DataBase_.Skills.Get(skillId);
  int64_t cost =
      skill.MpPercent != 0 ? int64_t{MaxMp()} * skill.MpCostPercent / 100 : int64_t{skill.MpCost};
  if (HalvesMpCost()) cost = skill.MpPercent != 0 ? cost / 2 : (cost + 1) / 2;
  return ClampToInt32(cost);
}

int32_t TLcfgUnitItem::SealLimit(bool TLcfStatusItem::*seals,
                                 int32_t TLcfStatusItem::*limit) const {
  int32_t lowest = kNoSealLimit;
  bool any = false;
  ForEachState([&](const TLcfStatusItem& state) {
    if (state.*seals) lowest = any ? std::min(lowest, state.*limit) : state.*limit, any = true;
    return true;
  });
  return lowest;
}

bool TLcfgUnitItem::CanUseSkill(int32_t skillId) const {
  if (skillId == 0) return false;
  const TLcfSkillItem& skill = DataBase_.Skills.Get(skillId);
  if (Mp < SkillCost(skillId)) return false;
  if (skill.AttackInfluence >=
          SealLimit(&TLcfStatusItem::SealByAttack, &TLcfStatusItem::AttackSealLimit) ||
      skill.SpiritInfluence >=
          SealLimit(&TLcfStatusItem::SealBySpirit, &TLcfStatusItem::SpiritSealLimit))
    return false;
  if (IsActor() && !skill.AffectAttribs) {
    for (size_t i = 0; i < skill.Attribs.size(); ++i) {
      const auto id = static_cast<int32_t>(i) + 1;
      const TLcfAttribItem* attribute = DataBase_.Attributes.Find(id);
      if (skill.Attribs[i] != 0 && attribute && attribute->AttribType == 0 &&
          !HasAttackAttribute(id))
        return false;
    }
  }
  switch (Hooks_.Scene()) {
    case kSceneMenu:
      switch (skill.SkillType) {
        case kSkillTeleport:
          return Hooks_.CanTeleport();
        case kSkillEscape:
          return Hooks_.CanEscape();
        case kSkillSwitch:
          return skill.UsableOnField;
        default: {
          if (IsEnemyScope(skill)) return false;
          if (skill.AffectHp || skill.AffectMp) return true;
          bool persisting = false;
          for (size_t i = 0; i < skill.States.size() && !persisting; ++i)
            if (skill.States[i] != 0)
              if (const TLcfStatusItem* state = DataBase_.States.Find(static_cast<int32_t>(i) + 1))
                persisting = state->Persistence != 0;
          return persisting;
        }
      }
    case kSceneBattle:
      return skill.IsNormalSkill() || (skill.SkillType == kSkillSwitch && skill.UsableInBattle);
    default:
      return false;
  }
}

bool TLcfgUnitItem::IsSkillEffective(int32_t skillId) const {
  const TLcfSkillItem& skill = DataBase_.Skills.Get(skillId);
  if (skill.SkillType == kSkillSwitch) return true;
  if (!skill.IsNormalSkill()) return false;
  if (IsEnemyScope(skill)) return IsAlive();
  if (!IsAlive()) return skill.HasState(kKnockOutState);
  if (skill.AffectHp || skill.AffectMp || skill.AffectAttack || skill.AffectDefense ||
      skill.AffectSpirit || skill.AffectAgility)
    return true;
  for (size_t i = 0; i < skill.States.size(); ++i)
    if (skill.States[i] != 0 && HasState(static_cast<int32_t>(i) + 1)) return true;
  if (skill.AffectAttribs)
    for (const uint8_t listed : skill.Attribs)
      if (listed != 0) return true;
  return false;
}

// --- what the battle shows ---

int32_t TLcfgUnitItem::HpColor() const {
  if (Hp == 0) return kColorDead;
  return Hp <= MaxHp() / 4 ? kColorLow : kColorNormal;
}

int32_t TLcfgUnitItem::MpColor() const {
  return MaxMp() > 0 && Mp <= MaxMp() / 4 ? kColorLow : kColorNormal;
}

void TLcfgUnitItem::ShowPopupNumber(int32_t value, int32_t color) {
  PopupText = std::to_string(value);
  PopupColor = color;
}

void TLcfgUnitItem::ShowPopupText(const std::string& text) {
  PopupText = text;
  PopupColor = kColorNormal;
  PopupTimer = kPopupText;
}

void TLcfgUnitItem::StartFlash(int red, int green, int blue, int strength, int frames) {
  Flash = {red, green, blue, static_cast<double>(strength), frames};
}

void TLcfgUnitItem::StartShake(int power, int speed, int frames) {
  Shake = {power, speed, frames, 0};
}

}  // namespace zenval
