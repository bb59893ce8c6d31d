#include "shell/LS_SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/TextEncoding.h"
#include "shell/Scenes.h"

namespace zenval {
namespace {

constexpr int kNormalColor = 0;
constexpr int kSystemColor = 1;
constexpr int kDisabledColor = 3;
constexpr int kFacesLeft = 96;
constexpr int kFaceSpacing = 56;
constexpr int kFacesTop = 8;
constexpr int kHelpHeight = 32;
constexpr int kStripHeight = 8;
constexpr int kArrowX = 152;
constexpr int kUpArrowY = 32;
constexpr int kDownArrowY = 232;
constexpr int kArrowBlinkFrames = 20;
// The load's music fade and the waits around stopping it.
constexpr int kLoadFadeMs = 800;
// At 60 frames a second, 48 frames last the 800 ms of the music fade.
constexpr int kLoadFadeFrames = 48;
constexpr int kLoadSilenceFrames = 16;
constexpr double kSceneFadeStep = 20;
constexpr double kFieldFadeStep = 3;

// Vocabulary texts of the screen.
constexpr int32_t kSaveHelpText = 146;
constexpr int32_t kLoadHelpText = 147;
constexpr int32_t kSlotText = 148;
constexpr int32_t kLevelText = 128;
constexpr int32_t kHpText = 129;

std::string Formatted(const char* format, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

TLcfSaveFileWindow::TLcfSaveFileWindow(TWindowContext& context) : TLcfWindow(context) {
  for (TAuroraSheet& face : Faces_) {
    face.SetTransparent(true);
    face.SetSize(kFaceSide, kFaceSide);
  }
}

void TLcfSaveFileWindow::Fill(int slot, const TLcfgSaveHeader& header, bool saving,
                              const TLcfVocabulary& vocabulary, TResourceLookup& resources) {
  SaveTime = header.SaveTime;
  HoldsGame = header.HoldsGame();
  Enabled_ = HoldsGame || saving;
  Label_ = vocabulary.Text(kSlotText) + '\x01' + Formatted("%2d", slot);
  LeaderName_ = header.LeaderName;
  LevelLabel_ = vocabulary.Text(kLevelText);
  HpLabel_ = vocabulary.Text(kHpText);
  LeaderLevel_ = header.LeaderLevel;
  LeaderHp_ = header.LeaderHp;
  for (int i = 0; i < kFaceCount; ++i) {
    if (HoldsGame) {
      LoadFaceCell(Faces_[i], resources, header.FaceName(i), header.FaceIndex(i));
    } else {
      // The same sheets are refilled on every visit and Draw paints them whether or not the slot
      // holds a game, so old faces have to be wiped here.
      Faces_[i].Clear();
    }
  }
  Setup(0, 0, kBoardWidth, TLcfSaveFileScene::kSlotHeight, false);
  SetItemCount(1);
  Refresh();
}

void TLcfSaveFileWindow::Refresh() {
  TLcfWindow::Refresh();
  DrawText(8, 8, Label_, Enabled_ ? kNormalColor : kDisabledColor, true);
  if (!HoldsGame) return;
  DrawText(8, 24, LeaderName_, kNormalColor, true);
  DrawText(8, 40, LevelLabel_, kSystemColor, true);
  DrawText(20, 40, Formatted("%2d", LeaderLevel_), kNormalColor, true);
  DrawText(50, 40, HpLabel_, kSystemColor, true);
  DrawText(62, 40, Formatted("%3d", LeaderHp_), kNormalColor, true);
}

void TLcfSaveFileWindow::Draw(TAuroraBoard& board) {
  TLcfWindow::Draw(board);
  if (!IsVisible()) return;
  for (int i = 0; i < kFaceCount; ++i) {
    board.Draw(X + kFacesLeft + kFaceSpacing * i, Y + kFacesTop, Faces_[i], Faces_[i].GetBounds());
  }
}

TLcfSaveFileScene::TLcfSaveFileScene(TGameContext& game)
    : TLcfScene(game), HelpWindow(game.Windows) {
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    Slots_.push_back(std::make_unique<TLcfSaveFileWindow>(game.Windows));
  }
}

void TLcfSaveFileScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  Request = {};
  TopSlot = Cursor = 1;
  BlinkCounter = ScrollOffset = 0;
  HelpWindow.Close();
}

void TLcfSaveFileScene::Start() {
  TAuroraBoard& board = Display.Board();
  board.Clear();
  Display.Present();
  Started = true;
  // A scene number loaded from a save opens the screen with no request: it loads.
  Request = std::exchange(Game.Calls.SaveFile, std::nullopt).value_or(TSaveFileRequest{});
  const bool saving = Request.Saving;
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  HelpWindow.Open(0, 0, kBoardWidth, kHelpHeight, false);
  HelpWindow.SetText(vocabulary.Text(saving ? kSaveHelpText : kLoadHelpText));
  TLcfgSaveData& saveData = Game.SaveData;
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    saveData.LoadHeader(slot);
    SlotWindow(slot).Fill(slot, saveData.Header, saving, vocabulary, Game.Resources);
  }
  Cursor = FirstCursor();
  TopSlot = std::max(1, Cursor - 2);
  SlotWindow(Cursor).SetActive(true);
  BlinkCounter = 0;
  FadeIn(kSceneFadeStep);
}

int TLcfSaveFileScene::FirstCursor() const {
  // A save may carry any number; the cursor stays on a slot.
  if (Request.Saving) return std::clamp<int32_t>(Game.System.LastSaveSlot, 1, kSaveSlotCount);
  int newest = 1;
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    const TLcfSaveFileWindow& window = SlotWindow(slot);
    const TLcfSaveFileWindow& best = SlotWindow(newest);
    if (window.HoldsGame && (!best.HoldsGame || window.SaveTime > best.SaveTime)) newest = slot;
  }
  return newest;
}

// The slot must lie within 1 to kSaveSlotCount, because SlotWindow indexes without a check;
// MoveCursor tests the bounds first.
void TLcfSaveFileScene::Select(int slot) {
  SlotWindow(Cursor).SetCursorVisible(false);
  Cursor = slot;
  SlotWindow(Cursor).SetActive(true);
}

void TLcfSaveFileScene::Update() {
  if (!Started) {
    Start();
    return;
  }
  HelpWindow.Update();
  for (auto& window : Slots_) window->Update();
  ++BlinkCounter;
  // Moves the offset 8 pixels towards zero from either side without passing it, so a scroll of 64
  // takes 8 updates. The cursor waits until it is over, but Decide and Cancel do not.
  ScrollOffset = ScrollOffset < 0 ? std::min(0, ScrollOffset + kScrollStep)
                                  : std::max(0, ScrollOffset - kScrollStep);
  if (ScrollOffset == 0) MoveCursor();
  // Once Decide has ended the scene, Cancel must not be handled in the same update, or it would
  // end the scene again and overwrite the next one.
  if (Input.Triggered(ibDecide) && Decide()) return;
  if (Input.Triggered(ibCancel)) Cancel();
}

void TLcfSaveFileScene::MoveCursor() {
  if (Input.Repeated(ibDown) && Cursor < kSaveSlotCount) {
    PlaySystemSound(ESystemSound::Cursor);
    Select(Cursor + 1);
    // Moving from slot 3 to 4 with TopSlot 1 makes TopSlot 2. The offset of -64 first draws slot 4
    // at (4 - 2) * 64 + 40 + 64 = 232, where it stood before, and it then slides up to 168.
    if (Cursor - 3 >= TopSlot) {
      ++TopSlot;
      ScrollOffset = -kSlotHeight;
    }
  }
  if (Input.Repeated(ibUp) && Cursor > 1) {
    PlaySystemSound(ESystemSound::Cursor);
    Select(Cursor - 1);
    // The mirror case: going up to slot 3 from TopSlot 4, slot 3 starts at 40 - 64 = -24 and
    // slides down to 40.
    if (Cursor < TopSlot) {
      --TopSlot;
      ScrollOffset = kSlotHeight;
    }
  }
}

bool TLcfSaveFileScene::Decide() {
  if (Request.Saving) return SaveGame();
  if (!SlotWindow(Cursor).HoldsGame) {
    PlaySystemSound(ESystemSound::Buzzer);
    return false;
  }
  LoadGame();
  return true;
}

// A save that cannot be written leaves the game as it was, so the player can try another slot.
bool TLcfSaveFileScene::SaveGame() {
  PlaySystemSound(ESystemSound::Decision);
  TLcfgSystem& system = Game.System;
  const int32_t lastSlot = system.LastSaveSlot;
  const int32_t saveCount = system.SaveCount;
  system.LastSaveSlot = Cursor;
  system.SaveCount = static_cast<int32_t>(
      std::min<int64_t>(int64_t{saveCount} + 1, std::numeric_limits<int32_t>::max()));
  try {
    Game.SaveData.Save(Cursor);
  } catch (const std::runtime_error& error) {
    system.LastSaveSlot = lastSlot;
    system.SaveCount = saveCount;
    std::fprintf(stderr, "zenval: the game could not be saved in slot %d: %s\n", Cursor,
                 EscapeControls(error.what()).c_str());
    PlaySystemSound(ESystemSound::Buzzer);
    return false;
  }
  EndScene();
  Request.Slot.Write(Cursor);
  system.Scene = Request.FromMenu ? kSceneMenu : kSceneField;
  return true;
}

void TLcfSaveFileScene::LoadGame() {
  TLcfgSystem& system = Game.System;
  PlaySystemSound(ESystemSound::Decision);
  system.FadeOutMusic(kLoadFadeMs);
  EndScene();
  ShowFrames(kLoadFadeFrames);
  system.StopMusic();
  ShowFrames(kLoadSilenceFrames);
  Game.SaveData.Load(Cursor);
  Request.Slot.Write(Cursor);
  system.Scene = kSceneField;
  // From the start, at once, even when the same piece played before; the loaded record keeps
  // its own fade-in for later plays.
  TLcfMusic music;
  music.Assign(system.CurrentMusic);
  music.FadeIn = 0;
  const int32_t fadeIn = system.CurrentMusic.FadeIn;
  system.PlayMusic(music, true);
  system.CurrentMusic.FadeIn = fadeIn;
  Game.Scenes->Field.FadeIn(kFieldFadeStep);
}

void TLcfSaveFileScene::Cancel() {
  PlaySystemSound(ESystemSound::Cancel);
  EndScene();
  Request.Slot.Write(0);
  if (Request.Saving) {
    Game.System.Scene = Request.FromMenu ? kSceneMenu : kSceneField;
  } else {
    Game.System.Scene = kSceneTitle;
  }
}

// Leaves Saving and FromMenu alone, since SaveGame and Cancel still read FromMenu afterwards to
// pick the next scene. The fade-out comes before Started is cleared, because Draw paints nothing
// without it.
void TLcfSaveFileScene::EndScene() {
  FadeOut(kSceneFadeStep);
  Display.Board().Clear();
  Display.Present();
  Started = false;
  HelpWindow.Close();
  BlinkCounter = ScrollOffset = 0;
}

void TLcfSaveFileScene::Draw() {
  if (!Started) return;
  TAuroraBoard& board = Display.Board();
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    TLcfSaveFileWindow& window = SlotWindow(slot);
    // At rest the three visible windows stand at 40, 104 and 168, and the last ends at 232, where
    // the lower strip begins.
    window.Y = (slot - TopSlot) * kSlotHeight + kSlotsTop - ScrollOffset;
    window.Draw(board);
  }
  // Drawn after the slots, so it covers a window that scrolls up into the help line.
  HelpWindow.Draw(board);
  // The strips cut off the windows that scroll behind them.
  const uint32_t background = Game.System.Graphic().BackgroundColor();
  board.FillRect(Rect::Sized(0, kHelpHeight, kBoardWidth, kStripHeight), background);
  board.FillRect(Rect::Sized(0, kDownArrowY, kBoardWidth, kStripHeight), background);
  // The arrows show for counts 0 to 19, are hidden for 20 to 39, and so on.
  if (BlinkCounter / kArrowBlinkFrames % 2 != 0) return;
  TLcfSystemGraphic& skin = Game.System.Graphic();
  if (TopSlot > 1) skin.DrawUpArrow(board, kArrowX, kUpArrowY);
  if (TopSlot < kLastTopSlot) skin.DrawDownArrow(board, kArrowX, kDownArrowY);
}

}  // namespace zenval
