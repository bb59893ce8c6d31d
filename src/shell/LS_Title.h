#pragma once

#include "shell/GameScenes.h"

namespace zenval {

// The title screen. Blank until its screens exist.
class TLcfTitleScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
