#pragma once

// What every scene reaches: the display, the input, the start-up flags and the global objects
// the main form owns, the requests of called scenes and the scenes themselves. The context only
// refers to the objects above this layer, so that any unit can take it.

#include <functional>
#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "data/LD_System.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraDraw.h"
#include "input/MultiInput.h"
#include "scenes/SceneCall.h"

namespace zenval {

class TLcfgSaveData;
class TLcfgSystem;
struct TScenes;
struct TWindowContext;
class TLcfMessagePool;
class TLcfMessageWindow;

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
  TAuroraDraw& Display;
  TMultiInput& Input;
  TStartup& Startup;
  TResourceLookup& Resources;
  TLcfDataBase& DataBase;
  TLcfMapTree& MapTree;
  // Every run-time state, and the game-system state among them.
  TLcfgSaveData& SaveData;
  TLcfgSystem& System;
  TWindowContext& Windows;
  TLcfMessagePool& MessagePool;
  TLcfMessageWindow& MessageWindow;
  // The system sound in effect, played through the game-system state.
  std::function<void(ESystemSound)> PlaySystemSound;
  // Asks the program to end through its normal close.
  std::function<void()> RequestClose;
  TSceneCalls Calls;
  // The form's nine scenes, set as soon as they exist.
  TScenes* Scenes = nullptr;
};

}  // namespace zenval
