// The menu's item and skill screens: the lists, the choice of a target, the teleport
// destinations, and what items and skills do to the party.

#include <algorithm>
#include <stdexcept>

#include "menus/LS_Menu.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "world/SaveData.h"

namespace zenval {

using namespace menu;

namespace {

constexpr int32_t kVocabularyHeld = 92;
constexpr int32_t kVocabularyCost = 131;
constexpr int kTargetCursorTop = 8;

// The skill scopes.
constexpr uint8_t kScopeUser = 2;
constexpr uint8_t kScopeMember = 3;
constexpr uint8_t kScopeParty = 4;

int32_t PercentOf(int32_t value, int32_t percent) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{value} * percent / 100, INT32_MIN, INT32_MAX));
}

int32_t Sum(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

// What items and skills do.

bool TPartyUse::UsesSkill(const TLcfItemItem& item) {
  return item.ItemType == kItemSpecial ||
         ((item.IsWeapon() || item.IsArmour()) && item.InvokeSkill);
}

bool TPartyUse::ApplyMedicine(const TLcfItemItem& item, TLcfgPlayerItem& actor) const {
  if (!actor.MayUse(item)) return false;
  if (item.DeadOnly && actor.Hp != 0) return false;
  const int32_t hpBefore = actor.Hp;
  bool changed = false;
  const int32_t hp = Sum(PercentOf(actor.MaxHp(), item.HpPercent), item.HpPoints);
  if (item.HpPercent > 0 || item.HpPoints > 0) changed = actor.Heal(hp) > 0;
  const int32_t mp = Sum(PercentOf(actor.MaxMp(), item.MpPercent), item.MpPoints);
  if ((item.MpPercent > 0 || item.MpPoints > 0) && actor.GainMp(mp) > 0) changed = true;
  for (size_t i = 0; i < DataBase_.States.Count(); ++i) {
    const int32_t state = DataBase_.States.ItemAt(i)->Id();
    // A state that a worn piece imposes stays, and so does the medicine.
    if (item.HasState(state) && actor.StateCounter(state) > 0 && actor.RemoveState(state))
      changed = true;
  }
  // Revived with the 1 HP that removing the knock-out leaves: the rest of the recovery.
  if (hpBefore == 0 && actor.Hp > 0) actor.Heal(std::max(0, Sum(hp, -1)));
  return changed;
}

bool TPartyUse::UseItem(int32_t itemId, int target) const {
  const TLcfItemItem& item = DataBase_.Items.Get(itemId);
  TLcfgPlayerItem* actor = Party_.Member(target);
  switch (item.ItemType) {
    case kItemMedicine: {
      if (item.MedicineScope == 0) return actor && ApplyMedicine(item, *actor);
      bool any = false;
      for (int32_t i = 0; i < Party_.MemberCount(); ++i)
        any = ApplyMedicine(item, *Party_.Member(i)) || any;
      return any;
    }
    case kItemBook:
      if (!actor || !actor->MayUse(item) || actor->Hp <= 0 || actor->HasSkill(item.Skill))
        return false;
      DataBase_.Skills.Get(item.Skill);  // a book of no skill is the skill table's error
      actor->LearnSkill(item.Skill);
      return true;
    case kItemSeed: {
      if (!actor || !actor->MayUse(item) || actor->Hp <= 0) return false;
      const int32_t changes[] = {item.MaxHpGain,   item.MaxMpGain,  item.AttackGain,
                                 item.DefenseGain, item.SpiritGain, item.AgilityGain};
      for (int32_t kind = 0; kind < 6; ++kind) actor->ChangeParameter(kind, changes[kind]);
      return true;
    }
    default:
      return false;
  }
}

TLcfgPlayerItem* TPartyUse::ItemSkillUser(int32_t itemId) const {
  const TLcfItemItem& item = DataBase_.Items.Get(itemId);
  TLcfgPlayerItem* user = nullptr;
  for (int32_t i = 0; i < Party_.MemberCount(); ++i) {
    TLcfgPlayerItem* actor = Party_.Member(i);
    if (actor->MayUse(item) && actor->CanAct() && (!user || actor->Level > user->Level))
      user = actor;
  }
  return user;
}

bool TPartyUse::UseSkill(int32_t skillId, TLcfgPlayerItem& user, int target) const {
  switch (DataBase_.Skills.Get(skillId).Scope) {
    case kScopeUser:
      return ApplySkill(skillId, user, user);
    case kScopeMember: {
      TLcfgPlayerItem* actor = Party_.Member(target);
      return actor && ApplySkill(skillId, user, *actor);
    }
    case kScopeParty: {
      bool any = false;
      for (int32_t i = 0; i < Party_.MemberCount(); ++i)
        any = ApplySkill(skillId, user, *Party_.Member(i)) || any;
      return any;
    }
    default:
      return false;
  }
}

// The revival heal follows every listed state removed once the target lives again, not only
// the knock-out: a skill that cures more states than that heals once for each.
bool TPartyUse::ApplySkill(int32_t skillId, TLcfgPlayerItem& user, TLcfgPlayerItem& target) const {
  const TLcfSkillItem& skill = DataBase_.Skills.Get(skillId);
  const int32_t effect = user.SkillEffect(skillId, target, Random_);
  const bool dead = target.Hp == 0;
  bool changed = false;
  if (skill.AffectHp) changed = target.Heal(effect) > 0;
  if (skill.AffectMp && target.GainMp(effect) > 0) changed = true;
  for (size_t i = 0; i < DataBase_.States.Count(); ++i) {
    const int32_t state = DataBase_.States.ItemAt(i)->Id();
    if (!skill.HasState(state)) continue;
    if (skill.ReverseStates == 0 && target.StateCounter(state) > 0) {
      if (!target.RemoveState(state)) continue;
      if (dead && target.Hp > 0)
        target.Heal(Sum(skill.AffectHp ? effect : PercentOf(target.MaxHp(), effect), -1));
      changed = true;
    } else if (skill.ReverseStates != 0 && target.StateCounter(state) == 0) {
      target.AddState(state);
      changed = true;
    }
  }
  return changed;
}

TCostText SkillCostText(const TLcfSkillItem& skill, const TLcfgPlayerItem& actor) {
  const int32_t cost = actor.SkillCost(skill.Id());
  if (skill.MpPercent == 0) return {Formatted("%3d", cost), 110};
  if (skill.MpCostPercent < 100) return {Formatted("%2d", cost) + "%", 110};
  return {Formatted("%3d", cost) + "%", 104};
}

// The target window.

TLcfMenuStatusWindow2::TLcfMenuStatusWindow2(TWindowContext& context, TGameContext& game)
    : TLcfWindow(context), NameWindow(context), InfoWindow(context), Game(game) {}

void TLcfMenuStatusWindow2::Setup() {
  NameWindow.Setup(0, 0, 136, 32, false);
  InfoWindow.Setup(0, 32, 136, 32, false);
  TLcfWindow::Setup(136, 0, 184, 240, false);
  const int32_t members = Game.SaveData.Party.MemberCount();
  ItemLeft = 64;
  ItemWidth = 112;
  ItemHeight = 48;
  RowHeight = kMemberBlock;
  VisibleRows = members;
  SetItemCount(members);
  Faces.Load(Game);
}

void TLcfMenuStatusWindow2::CoverParty() {
  ItemHeight = kMemberBlock * Game.SaveData.Party.MemberCount() - 10;
  SetItemCount(1);
}

void TLcfMenuStatusWindow2::FixOn(int member) {
  ItemTop = kMemberBlock * member + kTargetCursorTop;
  SetItemCount(1);
}

void TLcfMenuStatusWindow2::Refresh() {
  TLcfWindow::Refresh();
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  for (int32_t i = 0; i < party.MemberCount(); ++i) {
    const TLcfgPlayerItem& actor = *party.Member(i);
    const int y = kMemberBlock * i;
    DrawText(64, y + 8, actor.GetName(), 0, true);
    DrawText(64, y + 24, vocabulary.Text(kVocabularyLevel), kLabelColor, true);
    DrawText(76, y + 24, Formatted("%2d", actor.Level), 0, true);
    DrawText(110, y + 24, vocabulary.Text(kVocabularyHp), kLabelColor, true);
    DrawText(110, y + 40, vocabulary.Text(kVocabularyMp), kLabelColor, true);
    DrawText(64, y + 40, actor.StateName(), actor.StateColor(), true);
    DrawText(122, y + 24, Formatted("%4d", actor.Hp), actor.HpColor(), true);
    DrawText(128, y + 40, Formatted("%3d", actor.Mp), actor.MpColor(), true);
    DrawText(146, y + 24, Formatted("/%4d", actor.MaxHp()), 0, true);
    DrawText(146, y + 40, Formatted("/%4d", actor.MaxMp()), 0, true);
  }
}

void TLcfMenuStatusWindow2::Close() {
  NameWindow.Close();
  InfoWindow.Close();
  TLcfWindow::Close();
}

void TLcfMenuStatusWindow2::Draw(TAuroraBoard& board) {
  NameWindow.Draw(board);
  InfoWindow.Draw(board);
  TLcfWindow::Draw(board);
  if (!IsVisible()) return;
  for (int32_t i = 0; i < Game.SaveData.Party.MemberCount(); ++i)
    Faces.Draw(board, i, X + 8, Y + kMemberBlock * i + kFaceTop);
}

// The teleport destinations.

TLcfTeleportWindow::TLcfTeleportWindow(TWindowContext& context, TGameContext& game)
    : TLcfWindow(context), Game(game) {}

void TLcfTeleportWindow::Setup() {
  SetColumns(2);
  TLcfWindow::Setup(0, 160, kBoardWidth, 80, false);
  SetItemCount(static_cast<int>(Game.SaveData.Teleports.Count()) - 1);
  SetActive(true);
  Refresh();
}

void TLcfTeleportWindow::DrawItem(int x, int y, int index) {
  const TLcfgTeleportItem& point = Game.SaveData.Teleports.Point(static_cast<size_t>(index) + 1);
  if (const TLcfMapTreeItem* map = Game.MapTree.Find(point.MapId))
    DrawText(x, y, map->Name, 0, false);
}

// The scene's item screens.

TPartyUse TLcfMenuScene::Use() const {
  return TPartyUse(Game.DataBase, Party(), Game.SaveData.Characters.Random());
}

TLcfgPlayerItem& TLcfMenuScene::ChosenMember() const {
  TLcfgPlayerItem* actor = Party().Member(StatusWindow.Index);
  if (!actor) throw std::logic_error("LS_Menu: no member chosen");
  return *actor;
}

std::vector<TListEntry> TLcfMenuScene::ItemEntries() const {
  const TLcfgPartyInfo& party = Party();
  std::vector<TListEntry> entries;
  for (int32_t at = 0; at < party.ItemKinds(); ++at) {
    const int32_t id = party.ItemIdAt(at);
    const TLcfItemItem& item = Game.DataBase.Items.Get(id);
    entries.push_back({.Id = id,
                       .Name = item.Name,
                       .Description = item.Description,
                       .Number = party.ItemCountAt(at),
                       .Enabled = party.IsItemUsableNow(id)});
  }
  return entries;
}

void TLcfMenuScene::OpenItems() {
  ChangeScreen(kModeItems,
               [&] { ItemWindow.Setup(ItemEntries(), Rect::Sized(0, 32, kBoardWidth, 208)); });
}

void TLcfMenuScene::UpdateItems() {
  ItemWindow.Update();
  if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    ItemWindow.Close();
    ReturnToMain();
    return;
  }
  if (!Confirmed(Input)) return;
  const int32_t id = ItemWindow.SelectedItem();
  if (!Party().IsItemUsableNow(id)) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  UsedItem = id;
  PlaySystemSound(ESystemSound::Decision);
  const TLcfItemItem& item = Game.DataBase.Items.Get(id);
  if (TPartyUse::UsesSkill(item)) {
    UsedSkill = item.Skill;
    if (Game.DataBase.Skills.Get(UsedSkill).IsNormalSkill()) {
      OpenItemTarget();
    } else {
      PerformSkill();
    }
    return;
  }
  switch (item.ItemType) {
    case kItemMedicine:
    case kItemBook:
    case kItemSeed:
      OpenItemTarget();
      break;
    case kItemSwitch:
      Party().UseItemOnce(id);
      TurnSwitchOn(item.Switch);
      LeaveMenu(kScreenFadeStep);
      break;
    default:
      break;
  }
}

void TLcfMenuScene::OpenItemTarget() {
  ChangeScreen(kModeItemTarget, [&] {
    SavedItemTop = ItemWindow.TopRow;
    SavedItemIndex = ItemWindow.Index;
    ItemWindow.Close();
    TargetWindow.Setup();
    const TLcfItemItem& item = Game.DataBase.Items.Get(UsedItem);
    const uint8_t scope = TPartyUse::UsesSkill(item) ? Game.DataBase.Skills.Get(item.Skill).Scope
                          : item.ItemType == kItemMedicine && item.MedicineScope != 0
                              ? kScopeParty
                              : kScopeMember;
    if (scope == kScopeParty) {
      TargetWindow.CoverParty();
    } else if (scope == kScopeUser) {
      // The cursor shows the member chosen on the commands; the skill acts on whoever
      // performs it.
      TargetWindow.FixOn(StatusWindow.Index);
    }
    ShowItemInfo();
  });
}

void TLcfMenuScene::ShowItemInfo() {
  const TLcfItemItem& item = Game.DataBase.Items.Get(UsedItem);
  TargetWindow.Refresh();
  TargetWindow.NameWindow.Refresh();
  TargetWindow.NameWindow.DrawText(8, 8, item.Name, 0, true);
  TargetWindow.InfoWindow.Refresh();
  TargetWindow.InfoWindow.DrawText(8, 8, Game.DataBase.Vocabulary.Text(kVocabularyHeld),
                                   kLabelColor, true);
  TargetWindow.InfoWindow.DrawText(116, 8, Formatted("%2d", Party().ItemCount(UsedItem)), 0, true);
  TargetWindow.SetActive(true);
}

void TLcfMenuScene::UpdateItemTarget() {
  TargetWindow.Update();
  if (Confirmed(Input)) {
    UseItemOnTarget();
  } else if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    BackToItems();
  }
}

void TLcfMenuScene::BackToItems() {
  FadeOut(kScreenFadeStep);
  Mode = kModeItems;
  TargetWindow.Close();
  ItemWindow.Setup(ItemEntries(), Rect::Sized(0, 32, kBoardWidth, 208));
  if (ItemWindow.ItemCount > 0) {
    ItemWindow.ScrollTo(SavedItemTop);
    ItemWindow.SetIndex(SavedItemIndex);
    ItemWindow.UpdateHelp();
  }
  FadeIn(kScreenFadeStep);
}

void TLcfMenuScene::UseItemOnTarget() {
  if (Party().ItemCount(UsedItem) == 0) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  if (TPartyUse::UsesSkill(Game.DataBase.Items.Get(UsedItem))) {
    UseSkillOnTarget();
    return;
  }
  if (!Use().UseItem(UsedItem, TargetWindow.Index)) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySystemSound(ESystemSound::Item);
  Party().UseItemOnce(UsedItem);
  ShowItemInfo();
}

// The scene's skill screens.

void TLcfMenuScene::OpenSkills() {
  ChangeScreen(kModeSkills, [&] { SetupSkillWindow(); });
}

void TLcfMenuScene::SetupSkillWindow() {
  const TLcfgPlayerItem& actor = ChosenMember();
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  const TActorLine line{.Name = actor.GetName(),
                        .LevelLabel = vocabulary.Text(kVocabularyLevel),
                        .HpLabel = vocabulary.Text(kVocabularyHp),
                        .MpLabel = vocabulary.Text(kVocabularyMp),
                        .State = actor.StateName(),
                        .StateColor = actor.StateColor(),
                        .Level = actor.Level,
                        .Hp = actor.Hp,
                        .MaxHp = actor.MaxHp(),
                        .Mp = actor.Mp,
                        .MaxMp = actor.MaxMp(),
                        .HpColor = actor.HpColor(),
                        .MpColor = actor.MpColor()};
  std::vector<TListEntry> skills;
  for (const uint16_t id : actor.Skills) {
    const TLcfSkillItem& skill = Game.DataBase.Skills.Get(id);
    skills.push_back({.Id = id,
                      .Name = skill.Name,
                      .Description = skill.Description,
                      .Number = actor.SkillCost(id),
                      .Enabled = actor.CanUseSkill(id)});
  }
  SkillWindow.SetupInMenu(line, std::move(skills));
}

void TLcfMenuScene::UpdateSkills() {
  SkillWindow.Update();
  if (Confirmed(Input)) {
    const int32_t skill = SkillWindow.SelectedSkill();
    if (skill == 0 || !ChosenMember().CanUseSkill(skill)) {
      PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    UsedItem = 0;
    UsedSkill = skill;
    PlaySystemSound(ESystemSound::Decision);
    PerformSkill();
  } else if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    SkillWindow.Close();
    ReturnToMain();
  }
}

void TLcfMenuScene::PerformSkill() {
  const TLcfSkillItem& skill = Game.DataBase.Skills.Get(UsedSkill);
  switch (skill.SkillType) {
    case kSkillTeleport:
      OpenTeleport();
      break;
    case kSkillEscape:
      PayCost();
      LeaveMenu(kSlowFadeStep);
      UsePoint(Game.SaveData.Teleports.EscapePoint());
      break;
    case kSkillSwitch:
      PayCost();
      TurnSwitchOn(skill.Switch);
      LeaveMenu(kScreenFadeStep);
      break;
    default:
      OpenSkillTarget();
      break;
  }
}

void TLcfMenuScene::PayCost() {
  if (UsedItem != 0) {
    Party().UseItemOnce(UsedItem);
  } else {
    TLcfgPlayerItem& actor = ChosenMember();
    actor.LoseMp(actor.SkillCost(UsedSkill));
  }
}

void TLcfMenuScene::OpenSkillTarget() {
  ChangeScreen(kModeSkillTarget, [&] {
    SavedSkillTop = SkillWindow.TopRow;
    SavedSkillIndex = SkillWindow.Index;
    SkillWindow.Close();
    TargetWindow.Setup();
    const uint8_t scope = Game.DataBase.Skills.Get(UsedSkill).Scope;
    if (scope == kScopeParty) {
      TargetWindow.CoverParty();
    } else if (scope == kScopeUser) {
      TargetWindow.FixOn(StatusWindow.Index);
    }
    ShowSkillInfo();
  });
}

void TLcfMenuScene::ShowSkillInfo() {
  const TLcfSkillItem& skill = Game.DataBase.Skills.Get(UsedSkill);
  TargetWindow.Refresh();
  TargetWindow.NameWindow.Refresh();
  TargetWindow.NameWindow.DrawText(8, 8, skill.Name, 0, true);
  TargetWindow.InfoWindow.Refresh();
  TargetWindow.InfoWindow.DrawText(8, 8, Game.DataBase.Vocabulary.Text(kVocabularyCost),
                                   kLabelColor, true);
  const TCostText cost = SkillCostText(skill, ChosenMember());
  TargetWindow.InfoWindow.DrawText(cost.X, 8, cost.Text, 0, true);
  TargetWindow.SetActive(true);
}

void TLcfMenuScene::UpdateSkillTarget() {
  TargetWindow.Update();
  if (Confirmed(Input)) {
    UseSkillOnTarget();
  } else if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    BackToSkills();
  }
}

void TLcfMenuScene::BackToSkills() {
  ChangeScreen(kModeSkills, [&] {
    TargetWindow.Close();
    SetupSkillWindow();
    SkillWindow.ScrollTo(SavedSkillTop);
    SkillWindow.SetIndex(SavedSkillIndex);
    SkillWindow.UpdateHelp();
  });
}

void TLcfMenuScene::UseSkillOnTarget() {
  const TPartyUse use = Use();
  TLcfgPlayerItem* user = UsedItem != 0 ? use.ItemSkillUser(UsedItem) : &ChosenMember();
  if (!user || (UsedItem == 0 && !user->CanUseSkill(UsedSkill)) ||
      !use.UseSkill(UsedSkill, *user, TargetWindow.Index)) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySkillAnimationSound(Game.DataBase.Skills.Get(UsedSkill));
  if (UsedItem != 0) {
    Party().UseItemOnce(UsedItem);
    ShowItemInfo();
  } else {
    user->LoseMp(user->SkillCost(UsedSkill));
    ShowSkillInfo();
  }
}

// The first sound of the skill's battle animation that is not silence.
void TLcfMenuScene::PlaySkillAnimationSound(const TLcfSkillItem& skill) {
  const TLcfAnimationItem* animation = Game.DataBase.Animations.Find(skill.Animation);
  if (!animation) return;
  for (size_t i = 0; i < animation->Timings.Count(); ++i) {
    const TLcfSound& sound = animation->Timings.ItemAt(i)->Sound;
    if (sound.Name != kSilenceName) {
      Game.System.PlaySound(sound);
      return;
    }
  }
}

void TLcfMenuScene::TurnSwitchOn(int32_t switchId) {
  Game.System.SetSwitch(switchId, true);
  Game.SaveData.PartyHooks.RefreshEventPages();
}

// Teleports and escapes.

void TLcfMenuScene::OpenTeleport() {
  ChangeScreen(kModeTeleport, [&] {
    SavedItemTop = ItemWindow.TopRow;
    SavedItemIndex = ItemWindow.Index;
    SavedSkillTop = SkillWindow.TopRow;
    SavedSkillIndex = SkillWindow.Index;
    ItemWindow.Close();
    SkillWindow.Close();
    TeleportWindow.Setup();
  });
}

void TLcfMenuScene::UpdateTeleport() {
  TeleportWindow.Update();
  if (Confirmed(Input)) {
    if (TeleportWindow.ItemCount == 0) {
      PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    Game.System.PlaySound(Game.DataBase.Skills.Get(UsedSkill).Sound);
    PayCost();
    LeaveMenu(kSlowFadeStep);
    UsePoint(Game.SaveData.Teleports.Point(static_cast<size_t>(TeleportWindow.Index) + 1));
  } else if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    TeleportWindow.Close();
    if (UsedItem != 0) {
      BackToItems();
    } else {
      BackToSkills();
    }
  }
}

// The hero goes to the point (an area's parent map for a point in an area), facing down; the
// field fades in as it starts again.
void TLcfMenuScene::UsePoint(const TLcfgTeleportItem& point) {
  int32_t map = point.MapId;
  if (const TLcfMapTreeItem* item = Game.MapTree.Find(map); item && item->IsArea())
    map = item->Parent;
  TLcfgParty& hero = Game.SaveData.Hero;
  hero.Place(map, point.X, point.Y);
  hero.Direction = kDirDown;
  hero.UpdateFacing();
  if (point.SwitchOnArrival) Game.System.SetSwitch(point.Switch, true);
  Game.SaveData.PartyHooks.RefreshEventPages();
}

}  // namespace zenval
