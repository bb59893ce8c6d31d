#pragma once

// The player's form on an empty game folder, headless, for tests that put a scene of their own
// in place of one of the nine and read the pictures it presents.

#include <cstdint>
#include <functional>
#include <string_view>

#include "data/DataBaseObj.h"
#include "data/LD_MapTree.h"
#include "platform/HeadlessPlatform.h"
#include "shell/GameMain.h"
#include "support/PlayerRun.h"

namespace zenval {

class THeadlessForm {
 public:
  THeadlessForm() {
    TLcfMapTree().SaveToFile(Game.File(kMapTreeFileName));
    TLcfDataBase().SaveToFile(Game.File(kDataBaseFileName));
    TCommandLine line;
    line.Headless = true;
    line.Seed = 1;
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
