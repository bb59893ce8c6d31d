#pragma once

// The nine scenes, each by its name and its own class; the frame loop runs the one whose number
// the game-system state holds.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/LS_Battle.h"
#include "menus/LS_Menu.h"
#include "menus/LS_Name.h"
#include "menus/LS_Shop.h"
#include "scenes/GameContext.h"
#include "scenes/SceneNumber.h"
#include "shell/LS_Debug.h"
#include "shell/LS_GameOver.h"
#include "shell/LS_SaveFile.h"
#include "shell/LS_Title.h"
#include "world/LS_Field.h"

namespace zenval {

struct TScenes {
  // Creates every scene over game, which outlives them, and sets game.Scenes.
  explicit TScenes(TGameContext& game);
  TScenes(const TScenes&) = delete;
  TScenes& operator=(const TScenes&) = delete;

  // The scene that the number selects; null for a number that selects none.
  TLcfScene* ByNumber(uint8_t number) const;
  // Runs scene for the number in place of the named one, which stays (for tests that watch
  // the loop through a scene of their own).
  void Replace(uint8_t number, std::unique_ptr<TLcfScene> scene);

  TLcfFieldScene Field;
  TLcfMenuScene Menu;
  TLcfBattleScene Battle;
  TLcfShopScene Shop;
  TLcfNameScene Name;
  TLcfSaveFileScene SaveFile;
  TLcfTitleScene Title;
  TLcfGameOverScene GameOver;
  TLcfDebugScene Debug;

 private:
  std::array<TLcfScene*, kSceneCount> ByNumber_;
  std::vector<std::unique_ptr<TLcfScene>> Replacements_;
};

}  // namespace zenval
