#pragma once

#include "scenes/GameScenes.h"

namespace zenval {

// The shop. Blank until its screens exist.
class TLcfShopScene : public TLcfBlankScene {
 public:
  using TLcfBlankScene::TLcfBlankScene;
};

}  // namespace zenval
