#pragma once

#include "shell/GameScenes.h"

namespace zenval {

// The battle scene. Blank until its screens exist.
class TLcfBattleScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
