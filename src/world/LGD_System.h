#pragma once

#include <cstdint>

namespace zenval {

// Numbers of the nine scenes held in TLcfgSystem::Scene.
enum SceneNumber : uint8_t {
  kSceneField = 0,
  kSceneMenu = 1,
  kSceneBattle = 2,
  kSceneShop = 3,
  kSceneName = 4,
  kSceneSaveFile = 5,
  kSceneTitle = 6,
  kSceneGameOver = 7,
  kSceneDebug = 8,
  kSceneCount = 9,
};

// The game-system state: which scene runs and how many loop passes since the game began.
class TLcfgSystem {
 public:
  void Clear();

  uint8_t Scene = kSceneField;  // any other value selects no scene
  int FrameCount = 0;           // loop passes since the last restart (saved with the game)
};

}  // namespace zenval
