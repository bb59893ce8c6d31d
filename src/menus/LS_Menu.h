#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// The main menu. Blank until its screens exist.
class TLcfMenuScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
