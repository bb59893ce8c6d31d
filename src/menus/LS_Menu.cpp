#include "menus/LS_Menu.h"

#include <algorithm>
#include <cstdio>

#include "party/LGD_PartyInfo.h"
#include "party/LGD_Player.h"
#include "world/SaveData.h"

namespace zenval {

using namespace menu;

namespace {

constexpr int kDisabledColor = 3;
constexpr int kFrontFaceLeft = 4;
constexpr int kBackFaceLeft = 12;

// Vocabulary of the commands, the labels and the end-game question.
constexpr int32_t kVocabularyItems = 106;
constexpr int32_t kVocabularySkills = 107;
constexpr int32_t kVocabularyEquipment = 108;
constexpr int32_t kVocabularySave = 110;
constexpr int32_t kVocabularyEndGame = 112;
constexpr int32_t kVocabularyStatus = 118;
constexpr int32_t kVocabularyRow = 119;
constexpr int32_t kVocabularyOrder = 120;
constexpr int32_t kVocabularyWaitOn = 121;
constexpr int32_t kVocabularyWaitOff = 122;
constexpr int32_t kVocabularyEndQuestion = 151;
constexpr int32_t kVocabularyYes = 152;
constexpr int32_t kVocabularyNo = 153;

// The confirmation of the party order, in CP932: "決定" and "やりなおし".
const std::string kConfirmText = "\x8c\x88\x92\xe8";
const std::string kRestartText = "\x82\xe2\x82\xe8\x82\xc8\x82\xa8\x82\xb5";

const Rect kFullBoard(0, 0, kBoardWidth, kBoardHeight);

// The width of a window around texts of `bytes` bytes, 6 pixels each, within the screen.
int TextWindowWidth(size_t bytes) {
  return static_cast<int>(
      std::min<size_t>(6 * std::min<size_t>(bytes, kBoardWidth) + 16, kBoardWidth));
}

}  // namespace

namespace menu {

std::string Formatted(const char* format, int32_t value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace menu

// The faces of the members.

TMemberFaces::TMemberFaces() {
  for (TAuroraSheet& face : Faces_) {
    face.SetTransparent(true);
    face.SetSize(kFaceSide, kFaceSide);
  }
}

void TMemberFaces::Load(TGameContext& game) {
  const TLcfgPartyInfo& party = game.SaveData.Party;
  for (int32_t i = 0; i < party.MemberCount() && i < kMaxPartyMembers; ++i) {
    const TLcfgPlayerItem& actor = *party.Member(i);
    LoadFaceCell(Faces_[i], game.Resources, actor.GetFace(), actor.GetFaceIndex());
  }
}

void TMemberFaces::Draw(TAuroraBoard& board, int member, int x, int y) {
  if (member < 0 || member >= kMaxPartyMembers) return;
  board.Draw(x, y, Faces_[member], Faces_[member].GetBounds());
}

// The party beside the commands.

TLcfMenuStatusWindow1::TLcfMenuStatusWindow1(TWindowContext& context, TGameContext& game)
    : TLcfWindow(context), Game(game) {}

void TLcfMenuStatusWindow1::Setup() {
  Close();
  TLcfWindow::Setup(88, 0, 232, 240, false);
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  for (int32_t i = 0; i < party.MemberCount(); ++i) {
    const TLcfgPlayerItem& actor = *party.Member(i);
    const int y = kMemberBlock * i;
    DrawText(64, y + 8, actor.GetName(), 0, true);
    DrawText(152, y + 8, actor.GetTitle(), 0, true);
    DrawText(64, y + 24, vocabulary.Text(kVocabularyLevel), kLabelColor, true);
    DrawText(76, y + 24, Formatted("%2d", actor.Level), 0, true);
    DrawText(106, y + 24, actor.StateName(), actor.StateColor(), true);
    DrawText(158, y + 24, vocabulary.Text(kVocabularyHp), kLabelColor, true);
    DrawText(170, y + 24, Formatted("%4d", actor.Hp), actor.HpColor(), true);
    DrawText(194, y + 24, Formatted("/%4d", actor.MaxHp()), 0, true);
    std::string experience = "-------/-------";
    if (actor.Level < actor.MaxLevel())
      experience = Formatted("%7d", actor.Exp) + Formatted("/%7d", actor.NextLevelExp());
    DrawText(64, y + 40, experience, 0, true);
    DrawText(158, y + 40, vocabulary.Text(kVocabularyMp), kLabelColor, true);
    DrawText(170, y + 40, Formatted("%4d", actor.Mp), actor.MpColor(), true);
    DrawText(194, y + 40, Formatted("/%4d", actor.MaxMp()), 0, true);
  }
  Faces.Load(Game);
  ItemLeft = 64;
  ItemWidth = 160;
  ItemHeight = 48;
  RowHeight = kMemberBlock;
  VisibleRows = party.MemberCount();
  SetItemCount(party.MemberCount());
}

void TLcfMenuStatusWindow1::Draw(TAuroraBoard& board) {
  TLcfWindow::Draw(board);
  if (!IsVisible()) return;
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  for (int32_t i = 0; i < party.MemberCount(); ++i) {
    const int left = party.Member(i)->Row == 0 ? kFrontFaceLeft : kBackFaceLeft;
    Faces.Draw(board, i, X + left, Y + kMemberBlock * i + kFaceTop);
  }
}

// The party order.

TLcfSortWindow::TLcfSortWindow(TWindowContext& context, TGameContext& game)
    : TLcfWindow(context), NewOrderWindow(context), ConfirmWindow(context), Game(game) {}

void TLcfSortWindow::Setup() {
  Done = false;
  NewOrderWindow.Setup(164, 48, 88, 80, false);
  TLcfWindow::Setup(68, 48, 88, 80, false);
  ResetPicks();
}

void TLcfSortWindow::ResetPicks() {
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  PickCount = 0;
  Remaining.fill(0);
  NewOrder.fill(0);
  for (int32_t i = 0; i < party.MemberCount(); ++i) Remaining[i] = party.Members[i];
  SetItemCount(party.MemberCount());
  SetIndex(0);
  SetActive(true);
}

void TLcfSortWindow::RefreshLists() {
  Refresh();
  NewOrderWindow.Refresh();
}

void TLcfSortWindow::Update() {
  TLcfWindow::Update();
  if (ConfirmWindow.Active) {
    UpdateConfirm();
  } else if (Active) {
    UpdatePicks();
  }
}

void TLcfSortWindow::UpdateConfirm() {
  ConfirmWindow.Update();
  TLcfgPartyInfo& party = Game.SaveData.Party;
  const TMultiInput& input = Game.Input;
  if (Confirmed(input) && ConfirmWindow.Index == 0) {
    Game.PlaySystemSound(ESystemSound::Decision);
    const int32_t count = party.MemberCount();
    while (!party.Members.empty()) party.RemoveMember(party.Members.back());
    for (int32_t i = 0; i < count; ++i) party.AddMember(NewOrder[i]);
    // The hero wears the new leader's sprite.
    Game.SaveData.Hero.RefreshGraphic();
    Done = true;
  } else if (Confirmed(input) || Cancelled(input)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    RefreshLists();
    ConfirmWindow.Close();
    ResetPicks();
  }
}

void TLcfSortWindow::UpdatePicks() {
  const TMultiInput& input = Game.Input;
  const int32_t members = Game.SaveData.Party.MemberCount();
  if (Confirmed(input)) {
    if (Remaining[Index] == 0) {
      Game.PlaySystemSound(ESystemSound::Buzzer);
    } else {
      Game.PlaySystemSound(ESystemSound::Decision);
      RefreshLists();
      NewOrder[PickCount] = Remaining[Index];
      PickedFrom[PickCount] = Index;
      Remaining[Index] = 0;
      ++PickCount;
      if (PickCount >= members) {
        SetCursorVisible(false);
        ConfirmWindow.Setup(120, 144, 80, 48, false);
        ConfirmWindow.DrawText(8, 8, kConfirmText, 0, true);
        ConfirmWindow.DrawText(8, 24, kRestartText, 0, true);
        ConfirmWindow.SetActive(true);
      }
    }
  } else if (Cancelled(input)) {
    if (PickCount == 0) {
      Done = true;
      return;
    }
    Game.PlaySystemSound(ESystemSound::Cancel);
    RefreshLists();
    --PickCount;
    Remaining[PickedFrom[PickCount]] = NewOrder[PickCount];
    NewOrder[PickCount] = 0;
    NewOrderWindow.Refresh();
  }
  DrawNames();
}

void TLcfSortWindow::DrawNames() {
  const TLcfgPartyInfo& party = Game.SaveData.Party;
  for (int32_t i = 0; i < party.MemberCount(); ++i) {
    if (Remaining[i] != 0) DrawText(8, 16 * i + 8, party.Member(i)->GetName(), 0, true);
  }
  for (int i = 0; i < PickCount; ++i) {
    if (NewOrder[i] != 0)
      NewOrderWindow.DrawText(8, 16 * i + 8, party.Member(PickedFrom[i])->GetName(), 0, true);
  }
}

void TLcfSortWindow::Draw(TAuroraBoard& board) {
  TLcfWindow::Draw(board);
  NewOrderWindow.Draw(board);
  ConfirmWindow.Draw(board);
}

void TLcfSortWindow::Close() {
  NewOrderWindow.Close();
  ConfirmWindow.Close();
  TLcfWindow::Close();
}

// The end-game question.

TLcfEndWindow::TLcfEndWindow(TWindowContext& context, TGameContext& game)
    : TLcfWindow(context), QuestionWindow(context), Game(game) {}

void TLcfEndWindow::Setup() {
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  const std::string& question = vocabulary.Text(kVocabularyEndQuestion);
  const std::string& yes = vocabulary.Text(kVocabularyYes);
  const std::string& no = vocabulary.Text(kVocabularyNo);
  const int questionWidth = TextWindowWidth(question.size());
  QuestionWindow.Setup(160 - questionWidth / 2, 72, questionWidth, 32, false);
  QuestionWindow.DrawText(8, 8, question, 0, true);
  const int answerWidth = TextWindowWidth(std::max(yes.size(), no.size()));
  TLcfWindow::Setup(160 - answerWidth / 2, 120, answerWidth, 48, false);
  DrawText(8, 8, yes, 0, true);
  DrawText(8, 24, no, 0, true);
  SetActive(true);
}

void TLcfEndWindow::Close() {
  QuestionWindow.Close();
  TLcfWindow::Close();
}

void TLcfEndWindow::Update() {
  QuestionWindow.Update();
  TLcfWindow::Update();
}

void TLcfEndWindow::Draw(TAuroraBoard& board) {
  QuestionWindow.Draw(board);
  TLcfWindow::Draw(board);
}

// The scene.

TLcfMenuScene::TLcfMenuScene(TGameContext& game)
    : TLcfScene(game),
      CommandWindow(game.Windows),
      GoldWindow(game.Windows),
      StatusWindow(game.Windows, game),
      TargetWindow(game.Windows, game),
      ItemWindow(game.Windows),
      SkillWindow(game.Windows),
      TeleportWindow(game.Windows, game),
      EquipWindow(game.Windows, game, *this),
      EndWindow(game.Windows, game),
      StatusView(game.Windows, game, *this),
      SortWindow(game.Windows, game) {
  TLcfMenuScene::Reset();
}

void TLcfMenuScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  for (TLcfWindow* window : std::initializer_list<TLcfWindow*>{
           &CommandWindow, &GoldWindow, &StatusWindow, &TargetWindow, &ItemWindow, &SkillWindow,
           &TeleportWindow, &EquipWindow, &EndWindow, &StatusView, &SortWindow})
    window->Close();
}

TLcfgPartyInfo& TLcfMenuScene::Party() const {
  return Game.SaveData.Party;
}

int TLcfMenuScene::CommandCount() const {
  const TLcfSystem& system = Game.DataBase.System;
  const int64_t listed = static_cast<int64_t>(system.MenuCommands.size() / 2);
  return static_cast<int>(
      std::clamp<int64_t>(std::min<int64_t>(system.MenuCommandCount, listed), 0, kMaxCommands));
}

int32_t TLcfMenuScene::CommandCode(int position) const {
  return Game.DataBase.System.MenuCommand(position);
}

bool TLcfMenuScene::IsEnabled(int32_t code) const {
  const int32_t members = Party().MemberCount();
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
      return members > 0;
    case 4:
      return Game.System.SaveAllowed;
    case 7:
      return members >= 2;
    default:
      return true;
  }
}

const std::string& TLcfMenuScene::CommandText(int32_t code) const {
  static const std::string kNone;
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  switch (code) {
    case 1:
      return vocabulary.Text(kVocabularyItems);
    case 2:
      return vocabulary.Text(kVocabularySkills);
    case 3:
      return vocabulary.Text(kVocabularyEquipment);
    case 4:
      return vocabulary.Text(kVocabularySave);
    case 5:
      return vocabulary.Text(kVocabularyStatus);
    case 6:
      return vocabulary.Text(kVocabularyRow);
    case 7:
      return vocabulary.Text(kVocabularyOrder);
    case 8:
      return vocabulary.Text(Game.System.BattleWaitMode ? kVocabularyWaitOn : kVocabularyWaitOff);
    default:
      return kNone;
  }
}

void TLcfMenuScene::Begin() {
  Reset();
  Display.Board().Clear();
  Display.Present();
  Mode = kModeCommands;
  Started = true;
  CommandWindow.Setup(0, 0, 88, 16 * CommandCount() + 32, false);
  GoldWindow.Open(0, 208, 88, 32, false);
  StatusWindow.Setup();
  ComposeCommands();
  FadeIn(kScreenFadeStep);
}

void TLcfMenuScene::ComposeCommands() {
  const int count = CommandCount();
  for (int i = 0; i < count; ++i) {
    const int32_t code = CommandCode(i);
    CommandWindow.DrawText(8, 16 * i + 8, CommandText(code), IsEnabled(code) ? 0 : kDisabledColor,
                           true);
  }
  CommandWindow.DrawText(8, 16 * count + 8, Game.DataBase.Vocabulary.Text(kVocabularyEndGame), 0,
                         true);
  CommandWindow.SetActive(true);
}

void TLcfMenuScene::ClearToBackground() {
  Display.Board().FillRect(kFullBoard, Game.System.Graphic().BackgroundColor());
  Display.Present();
}

void TLcfMenuScene::ReturnToMain() {
  FadeOut(kScreenFadeStep);
  Mode = kModeCommands;
  TargetWindow.Close();
  StatusWindow.Setup();
  FadeIn(kScreenFadeStep);
}

void TLcfMenuScene::LeaveMenu(double fadeStep) {
  FadeOut(fadeStep);
  Display.Board().Clear();
  Display.Present();
  Reset();
  Game.System.Scene = kSceneField;
}

void TLcfMenuScene::Update() {
  if (!Started) Begin();
  switch (Mode) {
    case kModeCommands:
      UpdateCommands();
      break;
    case kModeItems:
      UpdateItems();
      break;
    case kModeItemTarget:
      UpdateItemTarget();
      break;
    case kModeSkills:
      UpdateSkills();
      break;
    case kModeSkillTarget:
      UpdateSkillTarget();
      break;
    case kModeTeleport:
      UpdateTeleport();
      break;
    case kModeEquipment:
      UpdateEquipment();
      break;
    case kModeStatus:
      UpdateStatus();
      break;
    case kModeEnd:
      UpdateEnd();
      break;
    case kModeOrder:
      UpdateOrder();
      break;
    default:
      break;
  }
}

void TLcfMenuScene::UpdateCommands() {
  CommandWindow.Update();
  StatusWindow.Update();
  if (CommandWindow.Active) {
    if (Confirmed(Input)) {
      DecideCommand();
    } else if (Cancelled(Input)) {
      PlaySystemSound(ESystemSound::Cancel);
      LeaveMenu(kScreenFadeStep);
    }
  } else if (StatusWindow.Active) {
    if (Confirmed(Input)) {
      DecideMember();
    } else if (Cancelled(Input)) {
      PlaySystemSound(ESystemSound::Cancel);
      CommandWindow.SetActive(true);
      StatusWindow.SetCursorVisible(false);
    }
  }
}

void TLcfMenuScene::DecideCommand() {
  if (CommandWindow.Index >= CommandCount()) {
    PlaySystemSound(ESystemSound::Decision);
    OpenEnd();
    return;
  }
  const int32_t code = CommandCode(CommandWindow.Index);
  if (code < 1 || code > 8) return;
  if (!IsEnabled(code)) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySystemSound(ESystemSound::Decision);
  switch (code) {
    case 1:
      OpenItems();
      break;
    case 4:
      LeaveMenu(kScreenFadeStep);
      Game.Calls.SaveFile = TSaveFileRequest{.Saving = true, .FromMenu = true, .Slot = {}};
      Game.System.Scene = kSceneSaveFile;
      break;
    case 7:
      OpenOrder();
      break;
    case 8:
      Game.System.BattleWaitMode = !Game.System.BattleWaitMode;
      CommandWindow.Refresh();
      ComposeCommands();
      break;
    default:
      CommandWindow.SetActive(false);
      StatusWindow.SetActive(true);
      StatusWindow.SetIndex(0);
      break;
  }
}

void TLcfMenuScene::DecideMember() {
  const int32_t code = CommandCode(CommandWindow.Index);
  const int member = StatusWindow.Index;
  const TLcfgPlayerItem* actor = Party().Member(member);
  if (code == 2 && actor != nullptr && !actor->CanAct()) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySystemSound(ESystemSound::Decision);
  switch (code) {
    case 2:
      OpenSkills();
      break;
    case 3:
      OpenEquipment();
      break;
    case 5:
      OpenStatus();
      break;
    case 6:
      ChangeRow(member);
      break;
    default:
      break;
  }
  CommandWindow.SetActive(true);
  StatusWindow.SetCursorVisible(false);
}

// At least one member stays in the front row.
void TLcfMenuScene::ChangeRow(int member) {
  TLcfgPartyInfo& party = Party();
  TLcfgPlayerItem* actor = party.Member(member);
  if (!actor) return;
  int front = 0;
  for (int32_t i = 0; i < party.MemberCount(); ++i) front += party.Member(i)->Row == 0;
  const int32_t row = front >= 2 && actor->Row == 0 ? 1 : 0;
  actor->Row = actor->PendingRow = row;
}

void TLcfMenuScene::OpenOrder() {
  ChangeScreen(kModeOrder, [&] { SortWindow.Setup(); });
}

void TLcfMenuScene::UpdateOrder() {
  SortWindow.Update();
  if (!SortWindow.Done) return;
  StatusWindow.Close();
  SortWindow.Close();
  ReturnToMain();
}

void TLcfMenuScene::OpenEnd() {
  ChangeScreen(kModeEnd, [&] { EndWindow.Setup(); });
}

void TLcfMenuScene::UpdateEnd() {
  EndWindow.Update();
  if (Confirmed(Input)) {
    PlaySystemSound(ESystemSound::Decision);
    if (EndWindow.Index == 0) {
      Game.System.FadeOutMusic(400);
      LeaveMenu(kSlowFadeStep);
      Display.RequestReset();
    }
    ReturnToMain();
  } else if (Cancelled(Input)) {
    PlaySystemSound(ESystemSound::Cancel);
    ReturnToMain();
  }
}

void TLcfMenuScene::Draw() {
  if (!Started) return;
  TAuroraBoard& board = Display.Board();
  board.FillRect(kFullBoard, Game.System.Graphic().BackgroundColor());
  switch (Mode) {
    case kModeCommands:
      CommandWindow.Draw(board);
      GoldWindow.Draw(board);
      StatusWindow.Draw(board);
      break;
    case kModeItems:
      ItemWindow.Draw(board);
      break;
    case kModeItemTarget:
    case kModeSkillTarget:
      TargetWindow.Draw(board);
      break;
    case kModeSkills:
      SkillWindow.Draw(board);
      break;
    case kModeTeleport:
      TeleportWindow.Draw(board);
      break;
    case kModeEquipment:
      EquipWindow.Draw(board);
      break;
    case kModeStatus:
      StatusView.Draw(board);
      GoldWindow.Draw(board);
      break;
    case kModeEnd:
      EndWindow.Draw(board);
      break;
    case kModeOrder:
      SortWindow.Draw(board);
      break;
    default:
      break;
  }
}

}  // namespace zenval
