#include "world/LGD_System.h"

namespace zenval {

void TLcfgSystem::Clear() {
  Scene = kSceneField;
  FrameCount = 0;
}

}  // namespace zenval
