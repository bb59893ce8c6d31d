#pragma once

// The player's form on a game folder of the test's, headless, for tests that run its scenes or
// put a scene of their own in place of one of the nine, and read the pictures presented.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileIo.h"
#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "platform/HeadlessPlatform.h"
#include "shell/GameMain.h"
#include "support/PlayerRun.h"

namespace zenval {

// The data files of a game with nothing in it.
inline void WriteEmptyGame(const TempFolder& game) {
  TLcfMapTree().SaveToFile(game.File(kMapTreeFileName));
  TLcfDataBase().SaveToFile(game.File(kDataBaseFileName));
}

// The file `name` in the game's resource folder `folder`, which is created when missing.
inline void WriteGameFile(const TempFolder& game, const std::string& folder,
                          const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directory(game.File(folder));
  WriteFileAtomically(game.File(folder + "/" + name), bytes);
}

class THeadlessForm {
 public:
  // The game that writeGame puts into the folder, started with the runtime's arguments.
  explicit THeadlessForm(const std::function<void(const TempFolder&)>& writeGame = WriteEmptyGame,
                         std::vector<std::string> arguments = {}) {
    writeGame(Game);
    TCommandLine line;
    line.Headless = true;
    line.Seed = 1;
    line.Positional = std::move(arguments);
    Form = std::make_unique<TFormLcfGameMain>(Platform, line, Game.Path());
    Form->FormCreate();
    Form->FormShow();
  }

  // Runs the frame loop; `onFrame` sees every waited frame, after its picture was presented,
  // and returns false to end the run. The loop's exit code.
  int Run(std::function<bool(uint64_t frame)> onFrame) {
    Form->Draw->OnFrameWaited = [this, onFrame](uint64_t frame) {
      if (onFrame(frame)) return;
      PlatformEvent quit;
      quit.Type = PlatformEventType::Quit;
      Platform.InjectEvent(quit);
    };
    return Form->RunMessageLoop();
  }

  void Key(std::string_view name, bool down) {
    PlatformEvent event;
    event.Type = down ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
    event.Key = *KeyFromName(name);
    Platform.InjectEvent(event);
  }

  const std::vector<uint16_t>& Shown() const { return Form->Draw->LastPresented(); }

  TempFolder Game;
  THeadlessPlatform Platform;
  std::unique_ptr<TFormLcfGameMain> Form;
};

}  // namespace zenval
