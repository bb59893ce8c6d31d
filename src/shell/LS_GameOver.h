#pragma once

#include "shell/GameScenes.h"

namespace zenval {

// The game-over screen. Blank until its screens exist.
class TLcfGameOverScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
