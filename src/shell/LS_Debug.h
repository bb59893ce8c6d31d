#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// The debug scene of test plays. Blank until its screens exist.
class TLcfDebugScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
