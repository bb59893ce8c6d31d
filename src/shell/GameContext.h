#pragma once

// What the scenes reach beyond the display and the input: the start-up flags and the global
// objects the main form owns.

#include <functional>
#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "files/ResourceLookup.h"
#include "scenes/GameScenes.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"
#include "world/SaveData.h"

namespace zenval {

// Set once at start-up.
struct TStartup {
  std::string GameFolder;  // absolute, ending in "/"
  std::string GameFolderName;
  bool BattleTest = false;
  bool TestPlay = false;
  bool ShowLogo = false;
  bool ShowTitle = false;
  bool ProgramReadOnly = false;
};

struct TGameContext {
  TStartup& Startup;
  TResourceLookup& Resources;
  TLcfDataBase& DataBase;
  TLcfMapTree& MapTree;
  TLcfgSystem& System;
  TLcfgSaveData& SaveData;
  TWindowContext& Windows;
  // Asks the program to end through its normal close.
  std::function<void()> RequestClose;
  // The scene of a number below kSceneCount, for a scene that hands over to another and runs
  // that one's fade.
  std::function<TLcfScene&(uint8_t number)> SceneOf;
};

}  // namespace zenval
