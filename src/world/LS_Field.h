#pragma once

// The map scene: once a frame it updates what stands on the map and draws the map's tiles, the
// lower ones under the characters and those marked "above" over them.

#include <functional>

#include "scenes/GameScenes.h"

namespace zenval {

class TLcfgSaveData;

// The map under the view as the field shows it at frame count tick: the tiles below, the
// hero, the tiles marked above. Nothing before a map is loaded.
void DrawFieldMap(TAuroraBoard& board, TLcfgSaveData& state, int64_t tick);

class TLcfFieldScene : public TLcfScene {
 public:
  // The map's characters read the context's input from now on.
  explicit TLcfFieldScene(TGameContext& game);
  void Reset() override;
  void Update() override;
  void Draw() override;

  // A teleport of the hero to (x, y) of map, facing direction (0 keeps it, 1 up, 2 right, 3
  // down, 4 left), done at the end of the frame. A later request replaces one not yet done. Map 0
  // or below raises the map's error and is not requested; a map without a file raises its
  // file's error when the teleport is done.
  void RequestTeleport(int32_t map, int32_t x, int32_t y, uint8_t direction);
  // The pending teleport, with the teleport transitions; at most one a frame. A destination
  // off the map is brought onto it: a true modulo on a looping axis, the nearest edge on others.
  void DoTeleport();

  // A night at the inn: the music fades and the screen goes dark, the inn's tune plays while the
  // whole party recovers, for as long as the tune lasts before it loops (ten seconds at most),
  // then the music of before comes back and so does the screen.
  void InnRest();
  // The game-over music, the screen faded out and the game-over scene.
  void GameOver();
  // When the party has members and none of them can act: the message window closes over field
  // frames, then the game is over.
  void CheckGameOver();

  // The first frame has faded in.
  bool Started = false;
  // The frame loop draws this frame even when it lags.
  bool ForceDraw = false;
  // The foreground interpreter's frame; the interpreters sit above the field.
  std::function<void()> ForegroundStep;
  bool TeleportPending = false;
  int32_t TeleportMap = 0;
  int32_t TeleportX = 0;
  int32_t TeleportY = 0;
  uint8_t TeleportDirection = 0;

 private:
  static constexpr double kFadeStep = 10;

  // The battle's opening; until there is a battle the field comes back at once.
  void StartBattle(int32_t troop);
};

}  // namespace zenval
