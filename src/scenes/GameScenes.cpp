#include "scenes/GameScenes.h"

#include <algorithm>
#include <cmath>

#include "common/Numerics.h"

namespace zenval {

namespace {
const Rect kFullBoard(0, 0, kBoardWidth, kBoardHeight);
}

TLcfScene::TLcfScene(TGameContext& game) : Game(game), Display(game.Display), Input(game.Input) {
  FromBoard.SetSize(kBoardWidth, kBoardHeight);
  ToBoard.SetSize(kBoardWidth, kBoardHeight);
}

void TLcfScene::Reset() {
  FromBoard.Clear();
  ToBoard.Clear();
}

void TLcfScene::ShowFrame() {
  if (Display.ShouldDraw()) {
    Draw();
    Display.Present();
  }
  Display.WaitFrame();
}

void TLcfScene::ShowFrames(int frames) {
  for (int i = 0; i < frames; ++i) ShowFrame();
}

void TLcfScene::WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) Display.WaitFrame();
}

void TLcfScene::PlaySystemSound(ESystemSound kind) {
  Game.PlaySystemSound(kind);
}

void TLcfScene::EndAnimation() {
  Draw();
  Display.Present();
  Input.Flush();
}

void TLcfScene::FadeIn(double step) {
  TAuroraBoard& board = Display.Board();
  // A step that cannot reach the end would never finish: show the result at once.
  if (!(step > 0)) board.SetBrightness(std::max(board.Brightness(), 100));
  double level = board.Brightness();
  while (board.Brightness() < 100) {
    level += step;
    board.SetBrightness(static_cast<int>(std::min<int64_t>(Trunc(level), 100)));
    ShowFrame();
  }
  EndAnimation();
}

void TLcfScene::FadeOut(double step) {
  TAuroraBoard& board = Display.Board();
  if (!(step > 0)) board.SetBrightness(0);
  double level = board.Brightness();
  while (board.Brightness() > 0) {
    level -= step;
    board.SetBrightness(static_cast<int>(std::max<int64_t>(Trunc(level), 0)));
    ShowFrame();
  }
  EndAnimation();
}

void TLcfScene::Flash() {
  TAuroraBoard& board = Display.Board();
  for (int flash = 0; flash < 2; ++flash) {
    for (int i = 0; i < 10; ++i) {
      board.SetBrightness(200 - 10 * i);
      ShowFrame();
    }
  }
  board.SetBrightness(100);
  EndAnimation();
}

void TLcfScene::ShowScreen(uint8_t kind) {
  TAuroraBoard& board = Display.Board();
  if (kind != 0) board.SetBrightness(100);
  FromBoard.CopyFrom(0, 0, board, kFullBoard);
  Draw();
  ToBoard.CopyFrom(0, 0, board, kFullBoard);
  board.CopyFrom(0, 0, FromBoard, kFullBoard);
  Transition(true, kind);
  Input.Flush();
}

void TLcfScene::EraseScreen(uint8_t kind) {
  TAuroraBoard& board = Display.Board();
  Draw();
  FromBoard.CopyFrom(0, 0, board, kFullBoard);
  ToBoard.Clear();
  Transition(false, kind);
  board.SetBrightness(0);
  Draw();
  Input.Flush();
}

// Every kind switches to the target picture at once for now; a fade in, which would raise the
// brightness step by step, ends at full brightness too.
void TLcfScene::Transition(bool showing, uint8_t /*kind*/) {
  TAuroraBoard& board = Display.Board();
  board.CopyFrom(0, 0, ToBoard, kFullBoard);
  if (showing) board.SetBrightness(100);
  Display.Present();
}

void TLcfBlankScene::Draw() {
  Display.Board().Clear();
}

}  // namespace zenval
