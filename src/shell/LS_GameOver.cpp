#include "shell/LS_GameOver.h"

namespace zenval {

TLcfGameOverScene::TLcfGameOverScene(TGameContext& game)
    : TLcfScene(game), LoadPicture(ResourcePictureLoader(game.Resources)) {
  TLcfGameOverScene::Reset();
}

void TLcfGameOverScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  Picture.FreePixels();
}

// The music is started by whoever calls this scene.
void TLcfGameOverScene::Update() {
  if (!Started) {
    Picture.SetSize(kBoardWidth, kBoardHeight);
    Picture.LoadFromBitmap(
        LoadPicture(TResourceFolder::GameOver, Game.DataBase.System.GameOverName), Point{0, 0});
    Started = true;
    FadeIn(1);
  }
  if (!Input.Triggered(ibDecide) && !Input.Triggered(ibCancel)) return;
  FadeOut(1);
  // Puts Started back to false, so a later Update loads the picture and fades in again.
  Reset();
  Display.RequestReset();
}

void TLcfGameOverScene::Draw() {
  if (!Started) return;
  TAuroraBoard& board = Display.Board();
  board.Clear();
  board.Draw(0, 0, Picture, Picture.GetBounds());
}

}  // namespace zenval
