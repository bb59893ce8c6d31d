#include "shell/LS_Title.h"

#include <algorithm>

#include "graphics/AuroraXyz.h"
#include "shell/LogoResource.h"
#include "shell/Scenes.h"

namespace zenval {

namespace {

constexpr int kLogoLeadFrames = 10;
constexpr int kLogoHoldFrames = 20;
// The part of the logo's showing that a held Decide cuts short.
constexpr int kLogoSkippableFrames = 60;
constexpr int kCommandHeight = 64;
constexpr int kDisabledColor = 3;
// Frames after the new game's decision: the music fades, then silence before the map.
constexpr int kMusicFadeFrames = 48;
constexpr int kSilentFrames = 16;

const Rect kFullBoard(0, 0, kBoardWidth, kBoardHeight);

}  // namespace

TLcfTitleScene::TLcfTitleScene(TGameContext& game)
    : TLcfScene(game),
      CommandWindow(game.Windows),
      LoadPicture(ResourcePictureLoader(game.Resources)) {
  TLcfTitleScene::Reset();
}

void TLcfTitleScene::Reset() {
  TLcfScene::Reset();
  Started = false;
  Animate = true;
  Picture.FreePixels();
  CommandWindow.Close();
}

void TLcfTitleScene::Start() {
  Started = true;
  Picture.SetSize(kBoardWidth, kBoardHeight);
  TStartup& startup = Game.Startup;
  if (Animate && startup.ShowLogo) ShowLogo();
  HasSave = AnySlotHoldsAGame();
  // Loaded even when hidden, so that a game without its title picture fails alike.
  Picture.LoadFromBitmap(LoadPicture(TResourceFolder::Title, Game.DataBase.System.TitleName),
                         Point{0, 0});
  if (startup.ShowTitle) Game.System.PlayMusic(Game.System.SystemMusic(ESystemMusic::Title), false);
  // Runs before SetupCommands, so the picture fades in while the command window is still closed.
  if (startup.ShowTitle && Animate) FadeIn(3);
  SetupCommands();
  FadeIn(20);
}

void TLcfTitleScene::ShowLogo() {
  ShowFrames(kLogoLeadFrames);
  Picture.LoadFromBitmap(ReadXyz(LogoResource()), Point{0, 0});
  FadeIn(10);
  Display.ResyncTiming();
  ShowFrames(kLogoHoldFrames);
  for (int i = 0; i < kLogoSkippableFrames; ++i) {
    Input.Update();
    if (Input.Held(ibDecide)) break;
    ShowFrame();
  }
  Input.Flush();
  FadeOut(10);
  Game.Startup.ShowLogo = false;
}

bool TLcfTitleScene::AnySlotHoldsAGame() {
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    // HoldsGame is asked only after a successful LoadHeader, so a header left from an earlier slot
    // is not counted.
    if (Game.SaveData.LoadHeader(slot) && Game.SaveData.Header.HoldsGame()) return true;
  }
  return false;
}

void TLcfTitleScene::SetupCommands() {
  const TLcfVocabulary& vocabulary = Game.DataBase.Vocabulary;
  const std::string& newGame = vocabulary.Text(kVocabularyNewGame);
  const std::string& resume = vocabulary.Text(kVocabularyContinue);
  const std::string& end = vocabulary.Text(kVocabularyEnd);
  // Bounded before the multiplication; Setup cuts the width to the window's limit anyway.
  const int longest = static_cast<int>(std::min<size_t>(
      std::max({newGame.size(), resume.size(), end.size()}), TLcfWindow::kMaxSide));
  // Six pixels for each byte of the longest text plus 16 for the margins: 10 bytes give a width of
  // 76, and the window starts at 160 - 38 = 122, centred on x = 160.
  const int width = 6 * longest + 16;
  const bool shown = Game.Startup.ShowTitle;
  CommandWindow.Setup(160 - width / 2, shown ? 148 : 88, width, kCommandHeight, shown && Animate);
  CommandWindow.DrawText(8, 8, newGame, 0, true);
  CommandWindow.DrawText(8, 24, resume, HasSave ? 0 : kDisabledColor, true);
  CommandWindow.DrawText(8, 40, end, 0, true);
  CommandWindow.SetActive(true);
  if (!Animate) CommandWindow.SetIndex(1);
}

void TLcfTitleScene::Update() {
  if (!Started) Start();
  CommandWindow.Update();
  // Decide has no effect until the window reports itself ready.
  if (!CommandWindow.IsReady() || !Input.Triggered(ibDecide)) return;
  switch (CommandWindow.Index) {
    case 0:
      NewGame();
      break;
    case 1:
      Continue();
      break;
    default:
      End();
      break;
  }
}

void TLcfTitleScene::NewGame() {
  TLcfgSystem& system = Game.System;
  PlaySystemSound(ESystemSound::Decision);
  system.FadeOutMusic(800);
  Leave();
  WaitFrames(kMusicFadeFrames);
  system.StopMusic();
  WaitFrames(kSilentFrames);
  system.Scene = kSceneField;
  Game.SaveData.NewGame();
  Game.Scenes->Field.FadeIn(3);
}

void TLcfTitleScene::Continue() {
  if (!HasSave) {
    PlaySystemSound(ESystemSound::Buzzer);
    return;
  }
  PlaySystemSound(ESystemSound::Decision);
  Leave();
  Game.Calls.SaveFile = TSaveFileRequest{};
  Game.System.Scene = kSceneSaveFile;
}

void TLcfTitleScene::End() {
  PlaySystemSound(ESystemSound::Decision);
  Game.System.FadeOutMusic(400);
  FadeOut(4);
  Game.RequestClose();
}

// A later return from the save screen starts without the window's animation, on continue.
void TLcfTitleScene::Leave() {
  FadeOut(20);
  Display.Board().Clear();
  Display.Present();
  Reset();
  // Has to follow Reset, which sets Animate to true.
  Animate = false;
}

void TLcfTitleScene::Draw() {
  if (!Started) return;
  TAuroraBoard& board = Display.Board();
  board.FillRect(kFullBoard, Game.System.Graphic().BackgroundColor());
  // With both flags off only the background colour lies behind the commands, although Picture is
  // loaded.
  if (Game.Startup.ShowLogo || Game.Startup.ShowTitle)
    board.Draw(0, 0, Picture, Picture.GetBounds());
  CommandWindow.Draw(board);
}

}  // namespace zenval
