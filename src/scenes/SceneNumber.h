#pragma once

#include <cstdint>

namespace zenval {

// Numbers of the nine scenes, as the game-system state holds and saves the current one.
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

}  // namespace zenval
