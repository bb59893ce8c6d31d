#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// The battle scene. Blank until its screens exist.
class TLcfBattleScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
