// The menu's equipment and status screens, which show one member at a time and step to the
// next with Right and Left.

#include <algorithm>
#include <optional>

#include "menus/LS_Menu.h"
#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "world/SaveData.h"

namespace zenval {

using namespace menu;

namespace {

constexpr int32_t kVocabularyStatusLevel = 123;
constexpr int32_t kVocabularyStatusHp = 124;
constexpr int32_t kVocabularyStatusMp = 125;
constexpr int32_t kVocabularyExp = 127;
constexpr int32_t kVocabularyAttack = 132;
constexpr int32_t kVocabularyWeapon = 136;
constexpr int kRaisedColor = 2;
constexpr int kLoweredColor = 3;

// CP932 texts of the screens.
const std::string kArrow = "\x81\xa8";                       // "→"
const std::string kCountFormat = "\x81\x46%2d";              // "：%2d"
const std::string kBackRow = "\x8c\xe3\x89\x71";             // "後衛"
const std::string kFrontRow = "\x91\x4f\x89\x71";            // "前衛"
const std::string kNameLabel = "\x96\xbc\x91\x4f";           // "名前"
const std::string kClassLabel = "\x90\x45\x8b\xc6";          // "職業"
const std::string kTitleLabel = "\x8c\xa8\x8f\x91\x82\xab";  // "肩書き"
const std::string kStateLabel = "\x8f\xf3\x91\xd4";          // "状態"

// The slot labels and what each slot holds, as the equipment and status screens show them.
void DrawEquipment(TLcfWindow& window, const TLcfgPlayerItem& actor, const TLcfDataBase& data) {
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot) {
    const int32_t label =
        slot == 1 && actor.TwoWeapons ? kVocabularyWeapon : kVocabularyWeapon + slot;
    const int y = 16 * slot + 8;
    window.DrawText(8, y, data.Vocabulary.Text(label), kLabelColor, true);
    if (const TLcfItemItem* item = data.Items.Find(actor.EquipmentAt(slot)))
      window.DrawText(68, y, item->Name, 0, true);
  }
}

std::array<int32_t, 4> Parameters(const TLcfgPlayerItem& actor) {
  return {actor.Attack(), actor.Defense(), actor.Spirit(), actor.Agility()};
}

// The actor of the next (Right) or previous (Left) party position, wrapping around.
int32_t NeighbourActor(const TLcfgPartyInfo& party, int32_t actorId, bool next) {
  const int32_t count = party.MemberCount();
  const auto at = std::ranges::find(party.Members, actorId);
  const int32_t position = static_cast<int32_t>(at - party.Members.begin()) % count;
  return party.Members[static_cast<size_t>((position + (next ? 1 : count - 1)) % count)];
}

// Right or Left newly pressed, Right winning over Left; nothing with fewer than two members.
std::optional<bool> StepKey(const TMultiInput& input, const TLcfgPartyInfo& party) {
  if (party.MemberCount() < 2) return std::nullopt;
  if (input.Triggered(ibRight)) return true;
  if (input.Triggered(ibLeft)) return false;
  return std::nullopt;
}

TLcfgPlayerItem& ActorOf(TGameContext& game, int32_t actorId) {
  return game.SaveData.Actors.Get(actorId);
}

}  // namespace

// The parameters before and after.

TLcfEquipSubWindow1::TLcfEquipSubWindow1(TWindowContext& context, TLcfEquipWindow& owner)
    : TLcfWindow(context), Owner(owner) {}

void TLcfEquipSubWindow1::Setup() {
  TLcfWindow::Setup(0, 32, 124, 96, false);
  Refresh();
}

void TLcfEquipSubWindow1::Refresh() {
  TLcfWindow::Refresh();
  const TLcfgPlayerItem& actor = Owner.Actor();
  const std::array<int32_t, 4> old = Parameters(actor);
  OldAttack = old[0], OldDefense = old[1], OldSpirit = old[2], OldAgility = old[3];
  DrawText(8, 8, actor.GetName(), 0, true);
  for (int32_t k = 0; k < 4; ++k) {
    const int y = 16 * k + 24;
    DrawText(8, y, Owner.Game.DataBase.Vocabulary.Text(kVocabularyAttack + k), kLabelColor, true);
    DrawText(56, y, Formatted("%4d", old[k]), 0, true);
    DrawText(80, y, kArrow, kLabelColor, true);
  }
  DrawParameters();
}

// The new values' column is cleared from x 92, where a four-digit value begins, so that no
// digit of a longer value stays behind.
void TLcfEquipSubWindow1::DrawParameters() {
  const Rect column = Rect::Sized(92, 24, 25, 64);
  Surface.CopyFrom(column.Left, column.Top, Backdrop, column);
  Contents.FillRect(column, 0);
  if (!Owner.Active) return;
  const std::array<int32_t, 4> old = {OldAttack, OldDefense, OldSpirit, OldAgility};
  const std::array<int32_t, 4> now = Parameters(Owner.Actor());
  for (int k = 0; k < 4; ++k) {
    const int color = now[k] < old[k] ? kLoweredColor : now[k] > old[k] ? kRaisedColor : 0;
    DrawText(92, 16 * k + 24, Formatted("%4d", now[k]), color, true);
  }
}

// The slots.

TLcfEquipSubWindow2::TLcfEquipSubWindow2(TWindowContext& context, TLcfEquipWindow& owner)
    : TLcfWindow(context), Owner(owner) {}

void TLcfEquipSubWindow2::Setup() {
  TLcfWindow::Setup(124, 32, 196, 96, false);
  Refresh();
}

void TLcfEquipSubWindow2::Refresh() {
  TLcfWindow::Refresh();
  DrawEquipment(*this, Owner.Actor(), Owner.Game.DataBase);
}

// The candidates.

TLcfEquipWindow::TLcfEquipWindow(TWindowContext& context, TGameContext& game, TLcfMenuScene& menu)
    : TLcfWindow(context),
      Game(game),
      HelpWindow(context),
      ParameterWindow(context, *this),
      SlotWindow(context, *this),
      Menu(menu) {}

TLcfgPlayerItem& TLcfEquipWindow::Actor() const {
  return ActorOf(Game, ActorId);
}

void TLcfEquipWindow::Setup(int32_t actorId) {
  ActorId = actorId;
  SetColumns(2);
  Slot = 0;
  PreviewIndex = -1;
  HelpWindow.Setup(0, 0, kBoardWidth, 32, false);
  ParameterWindow.Setup();
  SlotWindow.Setup();
  SlotWindow.SetActive(true);
  TLcfWindow::Setup(0, 128, kBoardWidth, 112, false);
  Refresh();
}

void TLcfEquipWindow::Refresh() {
  TopRow = 0;
  Index = 0;
  const TLcfgPlayerItem& actor = Actor();
  SetItemCount(actor.LockEquipment ? 0 : actor.CountEquippable(Slot));
  TLcfWindow::Refresh();
  UpdateHelp();
}

// The last candidate, 0, stands for an empty slot and shows nothing.
void TLcfEquipWindow::DrawItem(int x, int y, int index) {
  const int32_t id = Actor().EquippableAt(Slot, index);
  const TLcfItemItem* item = Game.DataBase.Items.Find(id);
  if (!item) return;
  DrawText(x, y, item->Name, 0, false);
  DrawText(x + 120, y, Formatted(kCountFormat.c_str(), Game.SaveData.Party.ItemCount(id)), 0,
           false);
}

void TLcfEquipWindow::UpdateHelp() {
  const TLcfgPlayerItem& actor = Actor();
  int32_t id = 0;
  if (SlotWindow.Active) {
    id = actor.EquipmentAt(Slot);
  } else if (Index < ItemCount) {
    id = actor.EquippableAt(Slot, Index);
  }
  const TLcfItemItem* item = Game.DataBase.Items.Find(id);
  HelpWindow.SetText(item ? item->Description : "");
}

void TLcfEquipWindow::PutBackSaved() {
  TLcfgPlayerItem& actor = Actor();
  for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
    actor.SetEquipmentRaw(slot, SavedEquipment[static_cast<size_t>(slot)]);
}

// The candidate under the cursor worn for a look at the parameters; the inventory does not
// change, and leaving the list puts the saved equipment back.
void TLcfEquipWindow::Preview() {
  PreviewIndex = Index;
  PutBackSaved();
  Actor().SetEquipmentRaw(Slot, Actor().EquippableAt(Slot, Index));
  ParameterWindow.DrawParameters();
}

bool TLcfEquipWindow::SlotLocked() const {
  const TLcfgPlayerItem& actor = Actor();
  const TLcfItemItem* worn = Game.DataBase.Items.Find(actor.EquipmentAt(Slot));
  return actor.LockEquipment || (worn && worn->Cursed) || actor.LocksEquipment();
}

void TLcfEquipWindow::Update() {
  TLcfWindow::Update();
  UpdateHelp();
  SlotWindow.Update();
  if (Active && Index != PreviewIndex) Preview();
  if (SlotWindow.Active) {
    UpdateSlots();
  } else if (Active) {
    UpdateCandidates();
  }
}

void TLcfEquipWindow::UpdateSlots() {
  const TMultiInput& input = Game.Input;
  if (SlotWindow.Index != Slot) {
    Slot = SlotWindow.Index;
    Refresh();
  }
  if (Confirmed(input)) {
    if (SlotLocked()) {
      Game.PlaySystemSound(ESystemSound::Buzzer);
      return;
    }
    Game.PlaySystemSound(ESystemSound::Decision);
    for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
      SavedEquipment[static_cast<size_t>(slot)] = Actor().EquipmentAt(slot);
    SlotWindow.SetActive(false);
    SetActive(true);
    PreviewIndex = -1;
  } else if (Cancelled(input)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    Close();
  } else if (const std::optional<bool> next = StepKey(input, Game.SaveData.Party)) {
    Game.PlaySystemSound(ESystemSound::Cursor);
    Menu.FadeOut(TLcfMenuScene::kScreenFadeStep);
    ActorId = NeighbourActor(Game.SaveData.Party, ActorId, *next);
    ParameterWindow.Refresh();
    SlotWindow.Refresh();
    Refresh();
    Menu.FadeIn(TLcfMenuScene::kScreenFadeStep);
  }
}

void TLcfEquipWindow::UpdateCandidates() {
  const TMultiInput& input = Game.Input;
  if (Confirmed(input)) {
    Game.PlaySystemSound(ESystemSound::Decision);
    const int32_t chosen = Actor().EquippableAt(Slot, Index);
    SetCursorVisible(false);
    SlotWindow.SetActive(true);
    PutBackSaved();
    Actor().Equip(Slot, chosen);
    Refresh();
    ParameterWindow.Refresh();
    SlotWindow.Refresh();
  } else if (Cancelled(input)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    SetCursorVisible(false);
    SlotWindow.SetActive(true);
    PutBackSaved();
    Refresh();
    ParameterWindow.DrawParameters();
  }
}

// A close while a candidate is previewed (a reset of the menu) puts the saved equipment back.
void TLcfEquipWindow::Close() {
  if (Active && IsVisible()) PutBackSaved();
  HelpWindow.Close();
  ParameterWindow.Close();
  SlotWindow.Close();
  TLcfWindow::Close();
}

void TLcfEquipWindow::Draw(TAuroraBoard& board) {
  TLcfWindow::Draw(board);
  HelpWindow.Draw(board);
  ParameterWindow.Draw(board);
  SlotWindow.Draw(board);
}

// The status screen.

TLcfStatusViewWindow::TLcfStatusViewWindow(TWindowContext& context, TGameContext& game,
                                           TLcfMenuScene& menu)
    : TLcfWindow(context),
      HpWindow(context, *this),
      AbilityWindow(context, *this),
      EquipmentWindow(context, *this),
      Game(game),
      Menu(menu) {}

TLcfgPlayerItem& TLcfStatusViewWindow::Actor() const {
  return ActorOf(Game, ActorId);
}

// The texts are drawn once here rather than on every frame: the picture is the same.
void TLcfStatusViewWindow::Setup(int32_t actorId) {
  ActorId = actorId;
  const TLcfgPlayerItem& actor = Actor();
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;

  HpWindow.Open(124, 0, 196, 64, false);
  HpWindow.DrawText(8, 8, vocabulary.Text(kVocabularyStatusHp), kLabelColor, true);
  HpWindow.DrawText(8, 24, vocabulary.Text(kVocabularyStatusMp), kLabelColor, true);
  HpWindow.DrawText(8, 40, vocabulary.Text(kVocabularyExp), kLabelColor, true);
  HpWindow.DrawText(74, 8, Formatted("%4d", actor.Hp), actor.HpColor(), true);
  HpWindow.DrawText(74, 24, Formatted("%4d", actor.Mp), actor.MpColor(), true);
  HpWindow.DrawText(98, 8, Formatted("/%7d", actor.MaxHp()), 0, true);
  HpWindow.DrawText(98, 24, Formatted("/%7d", actor.MaxMp()), 0, true);
  std::string experience = "-------/-------";
  if (actor.Level < actor.MaxLevel())
    experience = Formatted("%7d", actor.Exp) + Formatted("/%7d", actor.NextLevelExp());
  HpWindow.DrawText(56, 40, experience, 0, true);

  AbilityWindow.Open(124, 64, 196, 80, false);
  const std::array<int32_t, 4> parameters = Parameters(actor);
  for (int32_t k = 0; k < 4; ++k) {
    const int y = 16 * k + 8;
    AbilityWindow.DrawText(8, y, vocabulary.Text(kVocabularyAttack + k), kLabelColor, true);
    AbilityWindow.DrawText(74, y, Formatted("%4d", parameters[k]), 0, true);
  }

  EquipmentWindow.Open(124, 144, 196, 96, false);
  DrawEquipment(EquipmentWindow, actor, Game.DataBase);

  TLcfWindow::Open(0, 0, 124, 208, false);
  DrawText(92, 8, actor.Row != 0 ? kBackRow : kFrontRow, 0, true);
  DrawText(8, 56, kNameLabel, kLabelColor, true);
  DrawText(44, 72, actor.GetName(), 0, true);
  DrawText(8, 88, kClassLabel, kLabelColor, true);
  if (const TLcfJobItem* job = Game.DataBase.Classes.Find(actor.GetClassId());
      job && actor.GetClassId() > 0)
    DrawText(44, 104, job->Name, 0, true);
  DrawText(8, 120, kTitleLabel, kLabelColor, true);
  DrawText(44, 136, actor.GetTitle(), 0, true);
  DrawText(8, 152, kStateLabel, kLabelColor, true);
  DrawText(44, 168, actor.StateName(), actor.StateColor(), true);
  DrawText(8, 184, vocabulary.Text(kVocabularyStatusLevel), kLabelColor, true);
  DrawText(74, 184, Formatted("%2d", actor.Level), 0, true);
  Faces.Load(Game);
}

void TLcfStatusViewWindow::Update() {
  TLcfWindow::Update();
  const std::optional<bool> next = StepKey(Game.Input, Game.SaveData.Party);
  if (!next) return;
  Game.PlaySystemSound(ESystemSound::Cursor);
  Menu.FadeOut(TLcfMenuScene::kScreenFadeStep);
  Setup(NeighbourActor(Game.SaveData.Party, ActorId, *next));
  Menu.FadeIn(TLcfMenuScene::kScreenFadeStep);
}

void TLcfStatusViewWindow::Close() {
  HpWindow.Close();
  AbilityWindow.Close();
  EquipmentWindow.Close();
  TLcfWindow::Close();
}

void TLcfStatusViewWindow::Draw(TAuroraBoard& board) {
  TLcfWindow::Draw(board);
  HpWindow.Draw(board);
  AbilityWindow.Draw(board);
  EquipmentWindow.Draw(board);
  if (!IsVisible()) return;
  const auto& members = Game.SaveData.Party.Members;
  const auto at = std::ranges::find(members, ActorId);
  if (at != members.end()) Faces.Draw(board, static_cast<int>(at - members.begin()), X + 8, Y + 8);
}

// The scene's equipment and status screens.

void TLcfMenuScene::OpenEquipment() {
  ChangeScreen(kModeEquipment, [&] { EquipWindow.Setup(ChosenMember().Id()); });
}

void TLcfMenuScene::UpdateEquipment() {
  EquipWindow.Update();
  if (!EquipWindow.IsVisible()) ReturnToMain();
}

void TLcfMenuScene::OpenStatus() {
  ChangeScreen(kModeStatus, [&] {
    StatusView.Setup(ChosenMember().Id());
    GoldWindow.Open(0, 208, 124, 32, false);
  });
}

void TLcfMenuScene::UpdateStatus() {
  StatusView.Update();
  if (!Cancelled(Input)) return;
  PlaySystemSound(ESystemSound::Cancel);
  StatusView.Close();
  GoldWindow.Open(0, 208, 88, 32, false);
  ReturnToMain();
}

}  // namespace zenval
