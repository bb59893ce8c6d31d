#pragma once

#include "shell/GameScenes.h"

namespace zenval {

// The save and load screen. Blank until its screens exist.
class TLcfSaveFileScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
