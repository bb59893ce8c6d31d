#pragma once

// The main form: reads the command line and the game's ini file, creates the global
// objects in their fixed order, runs the frame loop and frees everything at the end.

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Random.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "files/GameEncoding.h"
#include "files/IniFile.h"
#include "files/PlayerSettings.h"
#include "files/ResourceLookup.h"
#include "graphics/AuroraDraw.h"
#include "input/MultiInput.h"
#include "interpreter/FieldScripts.h"
#include "platform/Platform.h"
#include "scenes/GameContext.h"
#include "scenes/GameScenes.h"
#include "shell/Automation.h"
#include "shell/CommandLine.h"
#include "shell/Scenes.h"
#include "windows/GameWindows.h"
#include "world/LGD_System.h"

namespace zenval {

class TFormLcfGameMain {
 public:
  TFormLcfGameMain(IPlatform& platform, TCommandLine commandLine, std::string gameFolder,
                   std::vector<TScriptAction> script = {});
  ~TFormLcfGameMain();
  TFormLcfGameMain(const TFormLcfGameMain&) = delete;
  TFormLcfGameMain& operator=(const TFormLcfGameMain&) = delete;

  // Creates the display, reads the arguments and the title.
  void FormCreate();
  // Creates the other global objects in their order.
  void FormShow();
  // Blacks the screen; closing is always allowed.
  bool FormCloseQuery();
  // The frame loop, run by the display's idle handler.
  void AuroraDrawMain();
  // Puts the whole game back to its start and selects the first scene.
  void Restart();
  void StartBattleTest();

  // Creates and shows the form, runs until the program ends and returns its exit code.
  int Run();
  // The application's message loop; returns the exit code.
  int RunMessageLoop();
  // The run-time state as JSON, for the automation script's dumps.
  std::string DumpState() const;

  TStartup Startup;
  TEncodingChoice Encoding;  // the code page of the game's text, chosen once its data is loaded
  std::unique_ptr<TResourceLookup> Resources;
  // Shift-JIS, for the system's own messages of a fatal error; they outlive the display.
  std::unique_ptr<IGlyphSource> MessageGlyphs;
  std::unique_ptr<TAuroraDraw> Draw;
  std::unique_ptr<TPcg32> Random;
  std::unique_ptr<TMultiInput> Input;
  std::unique_ptr<TLcfMapTree> MapTree;
  std::unique_ptr<TLcfDataBase> DataBase;
  std::unique_ptr<IGlyphSource> Glyphs;  // in the game's code page
  // Every run-time state, the game-system state among them.
  std::unique_ptr<TLcfgSaveData> SaveData;
  std::unique_ptr<TWindowContext> Windows;
  std::unique_ptr<TMessageContext> MessageContext;
  std::unique_ptr<TLcfMessagePool> MessagePool;
  std::unique_ptr<TLcfMessageWindow> MessageWindow;
  std::unique_ptr<TGameContext> Game;
  std::unique_ptr<TScenes> Scenes;
  // The --trace-script file and the field's interpreters that write it.
  std::unique_ptr<std::ofstream> ScriptTrace;
  std::unique_ptr<TFieldScripts> FieldScripts;

 private:
  void OpenAudio();
  // The folder the save files go to: the game's, or when it cannot be written, one named after
  // it in the documents folder.
  std::string SaveFolder() const;
  int ReportFatalError(std::exception_ptr error);
  // What the message window reads of the input, the state and the database.
  std::unique_ptr<TMessageContext> MessageContextOf(TLcfgSystem& system);
  // Chooses Encoding from the command line, the settings, the game's ini and the texts of the
  // database and the map tree, and hands it to what reads the game's text.
  void ChooseGameEncoding();
  // The window's title: the game's title in its code page.
  void ShowGameTitle();
  // Window or full screen, and the window's scale: the options, else the settings, else the
  // runtime's own rules.
  void ChooseDisplay();

  IPlatform& Platform_;
  TCommandLine CommandLine_;
  TIniFile GameIni_;
  std::vector<TScriptAction> Script_;
  TIniFile UserSettings_;
  TPlayerSettings PlayerSettings_;
  std::unique_ptr<TAutomation> Automation_;
};

// The program: parses the command line, checks the game folder and runs the form.
int ZenvalMain(const std::vector<std::string>& args);

}  // namespace zenval
