#pragma once

#include "shell/GameContext.h"
#include "shell/GameScenes.h"

namespace zenval {

// The save and load screen. Blank until its screens exist.
class TLcfSaveFileScene : public TLcfBlankScene {
 public:
  TLcfSaveFileScene(TAuroraDraw& display, TMultiInput& input, TGameContext& game)
      : TLcfBlankScene(display, input), Game(game) {}

 private:
  TGameContext& Game;
};

}  // namespace zenval
