#pragma once

#include "shell/GameContext.h"
#include "shell/GameScenes.h"

namespace zenval {

// The game-over screen. Blank until its screens exist.
class TLcfGameOverScene : public TLcfBlankScene {
 public:
  TLcfGameOverScene(TAuroraDraw& display, TMultiInput& input, TGameContext& game)
      : TLcfBlankScene(display, input), Game(game) {}

 private:
  TGameContext& Game;
};

}  // namespace zenval
