#pragma once

// The game-over screen: its picture fades in, and a key sends the whole game back to the title.

#include "graphics/AuroraSheet.h"
#include "scenes/GameScenes.h"
#include "windows/GR_System.h"

namespace zenval {

class TLcfGameOverScene : public TLcfScene {
 public:
  explicit TLcfGameOverScene(TGameContext& game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  bool Started = false;
  TAuroraSheet Picture;

 private:
  TPictureLoader LoadPicture;
};

}  // namespace zenval
