#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// Name entry. Blank until its screens exist.
class TLcfNameScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
