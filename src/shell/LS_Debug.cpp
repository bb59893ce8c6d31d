#include "shell/LS_Debug.h"

#include <cstdio>
#include <cstdlib>

#include "scenes/SceneNumber.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

namespace {

constexpr int kRows = 10;
// The value editor: a sign and seven digits.
constexpr int kValueColumns = 8;

std::string Printed(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

// The left window.

void TLcfDebugLeftWindow::Setup() {
  TLcfWindow::Setup(0, 32, 96, 176, false);
  SetItemCount(kRows);
  SetActive(true);
  SetIndex(Place_.Pos() % kRows);
  Refresh();
}

void TLcfDebugLeftWindow::Refresh() {
  TLcfWindow::Refresh();
  // "\x01" is the thin space.
  const char* format = Place_.Mode == TDebugPlace::kSwitches ? "S\x01[\x01%.4lld-%.4lld\x01]"
                                                             : "V\x01[\x01%.4lld-%.4lld\x01]";
  const int64_t first = int64_t{Place_.Pos() / kRows} * 100;
  for (int r = 0; r < kRows; ++r)
    DrawText(8, 16 * r + 8,
             Printed(format, static_cast<long long>(first + 10 * r + 1),
                     static_cast<long long>(first + 10 * r + 10)),
             0, true);
}

// The right window.

void TLcfDebugRightWindow::Setup() {
  TLcfWindow::Setup(96, 32, 224, 176, false);
  SetItemCount(kRows);
  SetIndex(Place_.RightIndex);
  Refresh();
}

void TLcfDebugRightWindow::Refresh() {
  TLcfWindow::Refresh();
  const bool switches = Place_.Mode == TDebugPlace::kSwitches;
  const TLcfDataBase& dataBase = Game_.DataBase;
  const int64_t limit = switches ? dataBase.Switches.Count() : dataBase.Variables.Count();
  for (int r = 0; r < kRows; ++r) {
    const int64_t n = int64_t{Place_.Pos()} * kRows + r + 1;
    if (n > limit) break;
    const auto id = static_cast<int32_t>(n);
    const TLcfNameItem* named = switches
                                    ? static_cast<const TLcfNameItem*>(dataBase.Switches.Find(id))
                                    : dataBase.Variables.Find(id);
    const int y = 16 * r + 8;
    DrawText(8, y, Printed("%.4d:%s", id, named != nullptr ? named->Name.c_str() : ""), 0, true);
    if (switches)
      DrawText(180, y, Game_.System.GetSwitch(id) ? "[ ON ]" : "[\x01OFF\x01]", 0, true);
    else
      DrawText(168, y, Printed("%8d", Game_.System.GetVariable(id)), 0, true);
  }
}

// The value editor.

std::string TLcfDebugValueWindow::Text() const {
  return Printed("%c%.7lld", Value < 0 ? '-' : '+', std::llabs(static_cast<long long>(Value)));
}

void TLcfDebugValueWindow::Setup() {
  SetColumns(kValueColumns);
  TLcfWindow::Setup(120, 104, 110, 32, false);
  SetItemCount(kValueColumns);
  SetIndex(kValueColumns - 1);
  SetActive(true);
  Refresh();
}

void TLcfDebugValueWindow::Refresh() {
  TLcfWindow::Refresh();
  const std::string text = Text();
  for (size_t i = 0; i < text.size(); ++i)
    DrawText(ItemLeft + 12 * static_cast<int>(i), 8, text.substr(i, 1), 0, true);
}

// Up and Down turn the sign, or the digit under the cursor without carrying into the next.
void TLcfDebugValueWindow::Update() {
  TLcfWindow::Update();
  if (!Active) return;
  const TInputSet repeated = Context.Repeated();
  const bool down = repeated & InputBit(ibDown), up = repeated & InputBit(ibUp);
  if (!down && !up) return;
  std::string text = Text();
  if (Index == 0) {
    Context.PlayCursorSound();
    Value = -Value;
  } else if (Index < static_cast<int>(text.size())) {
    const int digit = text[static_cast<size_t>(Index)] - '0';
    const auto setDigit = [&](int value) {
      Context.PlayCursorSound();
      text[static_cast<size_t>(Index)] = static_cast<char>('0' + value);
      Value = static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    };
    if (down) setDigit((digit + 9) % 10);
    if (up) setDigit((digit + 1) % 10);
  }
  Refresh();
}

// The scene.

TLcfDebugScene::TLcfDebugScene(TGameContext& game)
    : TLcfScene(game),
      LeftWindow(game.Windows, Place),
      RightWindow(game.Windows, game, Place),
      ValueWindow(game.Windows) {
  TLcfDebugScene::Reset();
}

void TLcfDebugScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  LeftWindow.Close();
  RightWindow.Close();
  ValueWindow.Close();
}

int32_t TLcfDebugScene::Limit(uint8_t mode) const {
  const size_t count = mode == TDebugPlace::kSwitches ? Game.DataBase.Switches.Count()
                                                      : Game.DataBase.Variables.Count();
  return static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
}

void TLcfDebugScene::Update() {
  if (!Started) {
    Started = true;
    LeftWindow.Setup();
    RightWindow.Setup();
  }
  LeftWindow.Update();
  RightWindow.Update();
  ValueWindow.Update();
  if (LeftWindow.Active)
    UpdateRanges();
  else if (RightWindow.Active)
    UpdateIds();
  else if (ValueWindow.Active)
    UpdateValue();
}

void TLcfDebugScene::UpdateRanges() {
  int32_t& pos = Place.Pos();
  if (pos % kRows != LeftWindow.Index) {
    pos = pos / kRows * kRows + LeftWindow.Index;
    RightWindow.Refresh();
  }
  if (Input.Repeated(ibRight)) NextPage();
  if (Input.Repeated(ibLeft)) PreviousPage();
  if (Input.Triggered(ibDecide)) {
    Game.PlaySystemSound(ESystemSound::Decision);
    LeftWindow.SetActive(false);
    RightWindow.SetActive(true);
  }
  if (Input.Triggered(ibCancel)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    Leave();
  }
}

void TLcfDebugScene::NextPage() {
  Game.PlaySystemSound(ESystemSound::Cursor);
  int32_t& pos = Place.Pos();
  if (pos / kRows < (Limit(Place.Mode) - 1) / 100) {
    pos += kRows;
  } else {
    Place.Mode ^= 1;
    Place.Pos() = LeftWindow.Index;
  }
  LeftWindow.Refresh();
  RightWindow.Refresh();
  LeftWindow.SetActive(true);
}

void TLcfDebugScene::PreviousPage() {
  Game.PlaySystemSound(ESystemSound::Cursor);
  int32_t& pos = Place.Pos();
  if (pos / kRows <= 0) {
    Place.Mode ^= 1;
    Place.Pos() = std::max(0, (Limit(Place.Mode) - 1) / 100) * kRows + LeftWindow.Index;
  } else {
    pos -= kRows;
  }
  LeftWindow.Refresh();
  RightWindow.Refresh();
  LeftWindow.SetActive(true);
}

void TLcfDebugScene::UpdateIds() {
  const int64_t n = int64_t{Place.Pos()} * kRows + RightWindow.Index + 1;
  const bool known = n <= Limit(Place.Mode);
  const auto id = static_cast<int32_t>(n);
  if (Input.Triggered(ibDecide) && known) {
    Game.PlaySystemSound(ESystemSound::Decision);
    if (Place.Mode == TDebugPlace::kSwitches) {
      Game.System.SetSwitch(id, !Game.System.GetSwitch(id));
      RightWindow.Refresh();
      RightWindow.SetActive(true);
    } else {
      RightWindow.SetActive(false);
      ValueWindow.Value = Game.System.GetVariable(id);
      ValueWindow.Setup();
    }
  }
  if (Input.Triggered(ibCancel)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    LeftWindow.SetActive(true);
    RightWindow.SetCursorVisible(false);
  }
}

void TLcfDebugScene::UpdateValue() {
  if (Input.Triggered(ibDecide)) {
    Game.PlaySystemSound(ESystemSound::Decision);
    ValueWindow.Close();
    Game.System.SetVariable(Place.VariablePos * kRows + RightWindow.Index + 1, ValueWindow.Value);
    RightWindow.Refresh();
    RightWindow.SetActive(true);
  } else if (Input.Triggered(ibCancel)) {
    Game.PlaySystemSound(ESystemSound::Cancel);
    ValueWindow.Close();
    RightWindow.SetActive(true);
  }
}

// Until battles exist the scene always goes back to the map.
void TLcfDebugScene::Leave() {
  Place.RightIndex = RightWindow.Index;
  Reset();
  Game.System.Scene = kSceneField;
  Game.SaveData.Map.Events.RefreshPages();
}

void TLcfDebugScene::Draw() {
  if (!Started) return;
  TAuroraBoard& board = Display.Board();
  board.FillRect(Rect(0, 0, board.Width(), board.Height()),
                 Game.System.Graphic().BackgroundColor());
  LeftWindow.Draw(board);
  RightWindow.Draw(board);
  ValueWindow.Draw(board);
}

}  // namespace zenval
