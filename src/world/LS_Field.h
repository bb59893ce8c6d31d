#pragma once

// The map scene: once a frame it updates what stands on the map and draws the map's tiles, the
// lower ones under the characters and those marked "above" over them.

#include "scenes/GameScenes.h"

namespace zenval {

class TLcfFieldScene : public TLcfScene {
 public:
  // The map's characters read the context's input from now on.
  explicit TLcfFieldScene(TGameContext& game);
  void Reset() override;
  void Update() override;
  void Draw() override;

  // The first frame has faded in.
  bool Started = false;
  // The frame loop draws this frame even when it lags.
  bool ForceDraw = false;

 private:
  static constexpr double kFadeStep = 10;

  // The battle's opening; until there is a battle the field comes back at once.
  void StartBattle(int32_t troop);
};

}  // namespace zenval
