#pragma once

#include "shell/GameContext.h"
#include "shell/GameScenes.h"

namespace zenval {

// The title screen. Blank until its screens exist.
class TLcfTitleScene : public TLcfBlankScene {
 public:
  TLcfTitleScene(TAuroraDraw& display, TMultiInput& input, TGameContext& game)
      : TLcfBlankScene(display, input), Game(game) {}

 private:
  TGameContext& Game;
};

}  // namespace zenval
