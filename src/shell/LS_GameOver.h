#pragma once

// The game-over screen: its picture fades in, and a key sends the whole game back to the title.

#include "graphics/AuroraSheet.h"
#include "scenes/GameScenes.h"
#include "shell/GameContext.h"
#include "windows/GR_System.h"

namespace zenval {

class TLcfGameOverScene : public TLcfScene {
 public:
  TLcfGameOverScene(TAuroraDraw& display, TMultiInput& input, TGameContext& game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  bool Started = false;
  TAuroraSheet Picture;

 private:
  TGameContext& Game;
  TPictureLoader LoadPicture;
};

}  // namespace zenval
