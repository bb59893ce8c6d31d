#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// The map scene. Blank until its screens exist.
class TLcfFieldScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
