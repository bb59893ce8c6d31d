#pragma once

// The title screen: once per run the built-in logo, then the title picture with the commands
// new game, continue and end.

#include "graphics/AuroraSheet.h"
#include "scenes/GameScenes.h"
#include "windows/GR_System.h"
#include "windows/GameWindows.h"

namespace zenval {

// Vocabulary entries of the three commands.
inline constexpr int32_t kVocabularyNewGame = 114;
inline constexpr int32_t kVocabularyContinue = 115;
inline constexpr int32_t kVocabularyEnd = 117;

class TLcfTitleScene : public TLcfScene {
 public:
  explicit TLcfTitleScene(TGameContext& game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  bool Started = false;
  // The next start opens the window with its animation and may show the logo.
  bool Animate = true;
  bool HasSave = false;
  TAuroraSheet Picture;
  TLcfWindow CommandWindow;

 private:
  void Start();
  void ShowLogo();
  bool AnySlotHoldsAGame();
  void SetupCommands();
  void NewGame();
  void Continue();
  void End();
  void Leave();

  TPictureLoader LoadPicture;
};

}  // namespace zenval
