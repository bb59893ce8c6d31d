#pragma once

// The base of the nine scenes, with the blocking animations every scene uses.

#include <cstdint>

#include "data/LD_System.h"
#include "graphics/AuroraDraw.h"
#include "graphics/AuroraSheet.h"
#include "input/MultiInput.h"
#include "scenes/GameContext.h"

namespace zenval {

class TLcfScene {
 public:
  explicit TLcfScene(TGameContext& game);
  virtual ~TLcfScene() = default;
  TLcfScene(const TLcfScene&) = delete;
  TLcfScene& operator=(const TLcfScene&) = delete;

  // Back to the state of a scene just entered, with nothing begun.
  virtual void Reset();
  // One frame of the scene while it is current; may change the scene number.
  virtual void Update() = 0;
  // Paints the whole scene into the display's board.
  virtual void Draw() = 0;

  // One frame of a blocking animation: draw unless lagging, then wait. The fades, the flash
  // and the transitions end by flushing the input, so that no key held through them counts
  // as newly pressed.
  void ShowFrame();
  // Frames of the scene as it stands, drawn.
  void ShowFrames(int frames);
  // Frames that only pass: the picture on the board stays.
  void WaitFrames(int frames);
  void PlaySystemSound(ESystemSound kind);
  void FadeIn(double step);
  void FadeOut(double step);
  void Flash();
  void ShowScreen(uint8_t kind);
  void EraseScreen(uint8_t kind);

 protected:
  TGameContext& Game;
  TAuroraDraw& Display;
  TMultiInput& Input;
  TAuroraBoard FromBoard;
  TAuroraBoard ToBoard;

 private:
  void Transition(bool showing, uint8_t kind);
  void EndAnimation();
};

// A scene that does nothing yet and draws black.
class TLcfBlankScene : public TLcfScene {
 public:
  using TLcfScene::TLcfScene;
  void Update() override {}
  void Draw() override;
};

}  // namespace zenval
