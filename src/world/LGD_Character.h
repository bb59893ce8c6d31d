#pragma once

// Map characters: the base of the hero, the map events and the vehicles. A character owns its
// tile and the motion within a step, its direction and facing, speed and move frequency, the
// walking and spinning animation, jumps, the forced move route and the move commands, the
// passability test against the map's tiles and the collision with other characters, the flash
// and the drawing of its sprite or chipset tile.
//
// Everything a character asks of the map it stands on and of the game around it goes through
// TCharacterMap, so that movement runs without a display, audio or the field scene.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/Random.h"
#include "data/Catalog.h"
#include "data/LD_ChipSet.h"
#include "data/LD_MoveRoute.h"
#include "data/LD_System.h"
#include "graphics/AuroraSheet.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"

namespace zenval {

class TLcfgCharacter;

// Directions: 0 up, 1 right, 2 down, 3 left, then the diagonals for movement.
inline constexpr uint8_t kDirUp = 0;
inline constexpr uint8_t kDirRight = 1;
inline constexpr uint8_t kDirDown = 2;
inline constexpr uint8_t kDirLeft = 3;
inline constexpr uint8_t kDirUpRight = 4;
inline constexpr uint8_t kDirDownRight = 5;
inline constexpr uint8_t kDirDownLeft = 6;
inline constexpr uint8_t kDirUpLeft = 7;

// The move commands of a route by their type numbers; 0 … 7 move in directions 0 … 7.
enum EMoveCode : int32_t {
  kMoveRandom = 8,
  kMoveTowardHero = 9,
  kMoveAwayFromHero = 10,
  kMoveForward = 11,
  kMoveFaceUp = 12,  // … 15: face up, right, down, left
  kMoveFaceLeft = 15,
  kMoveTurnRight = 16,
  kMoveTurnLeft = 17,
  kMoveTurnAround = 18,
  kMoveTurnRandomSide = 19,
  kMoveFaceRandom = 20,
  kMoveFaceHero = 21,
  kMoveFaceAwayFromHero = 22,
  kMoveWait = 23,
  kMoveBeginJump = 24,
  kMoveEndJump = 25,
  kMoveFixDirection = 26,
  kMoveUnfixDirection = 27,
  kMoveSpeedUp = 28,
  kMoveSpeedDown = 29,
  kMoveFrequencyUp = 30,
  kMoveFrequencyDown = 31,
  kMoveSwitchOn = 32,
  kMoveSwitchOff = 33,
  kMoveChangeGraphic = 34,
  kMovePlaySound = 35,
  kMoveThroughOn = 36,
  kMoveThroughOff = 37,
  kMoveStopAnimation = 38,
  kMoveResumeAnimation = 39,
  kMoveMoreTransparent = 40,
  kMoveLessTransparent = 41,
};

// A tile is 256 in the motion within a step.
inline constexpr int32_t kStepLength = 256;

// The passage bit of a move across one edge (0 lower, 1 left, 2 right, 3 upper); 4 for a move
// that crosses no single edge.
inline constexpr int kExitDown = 0;
inline constexpr int kExitLeft = 1;
inline constexpr int kExitRight = 2;
inline constexpr int kExitUp = 3;
inline constexpr int kExitNone = 4;

// The timing tables, each indexed by the speed (1 … 6) or the frequency (1 … 8); a value outside
// is taken at the nearest end.
int32_t MoveWaitFor(int32_t frequency);
int32_t WalkStepFor(int32_t speed);
int32_t JumpStepFor(int32_t speed);
int32_t WalkPatternPeriodFor(int32_t speed);
int32_t StandPatternPeriodFor(int32_t speed);
int32_t SpinPeriodFor(int32_t speed);

// Whether an autotile pattern (a lower tile number mod 50) passes a lower tile's closed edge when
// the tile has the edge bit.
bool EdgePatternPasses(int32_t lowerTile);
// Whether the passage tests of one cell let a move with bit through (the rule of the lower and
// upper passage bytes, the above bit and the edge exception).
bool PassagesAllow(uint8_t lowerPassage, uint8_t upperPassage, int32_t lowerTile, int bit);

struct TTile {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TTile&) const = default;
};

// What a character sees of the map it stands on and of the game around it. The run-time map
// implements it; the tests implement it with small doubles.
class TCharacterMap {
 public:
  virtual ~TCharacterMap() = default;

  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool WrapsX() const = 0;
  virtual bool WrapsY() const = 0;
  // The tile numbers at a cell inside the map, after the map's substitution.
  virtual int32_t LowerTile(int32_t x, int32_t y) const = 0;
  virtual int32_t UpperTile(int32_t x, int32_t y) const = 0;
  // The chipset in effect; nullptr gives every tile passage 0.
  virtual const TLcfChipSetItem* ChipSet() const = 0;
  // The bush depth (0 … 3) of a terrain; 0 for one that does not exist.
  virtual int32_t BushDepthOf(int32_t terrain) const = 0;
  // The display position: the view's top-left corner in 1/16 pixel.
  virtual int32_t DisplayX() const = 0;
  virtual int32_t DisplayY() const = 0;

  // The characters in update order: the events (list order) first, then the hero, then the
  // vehicles on the hero's map.
  virtual size_t CharacterCount() const = 0;
  virtual TLcfgCharacter& Character(size_t index) = 0;
  // How many of the first characters are events.
  virtual size_t EventCount() const = 0;
  virtual TLcfgCharacter& Hero() = 0;

  // The game's generator, from which every random move and turn draws.
  virtual IRandom& Random() = 0;
  // Whether the foreground interpreter has nothing to run.
  virtual bool InterpreterIdle() const = 0;
  // The message option that lets events move while the foreground interpreter runs.
  virtual bool MessageKeepsEventsMoving() const = 0;
  // Sets a switch and has the map's events choose their pages again.
  virtual void SetSwitch(int32_t id, bool value) = 0;
  virtual void PlaySound(const TLcfSound& sound) = 0;
  // Makes a character set ready in the map's cache; its errors pass on.
  virtual void PrepareCharSet(const std::string& name) = 0;

  // Within the map, or on an axis that loops.
  bool InBounds(int64_t x, int64_t y) const;
  // On a looping axis the coordinate within 0 … size − 1; unchanged on the others.
  int32_t WrapX(int64_t x) const;
  int32_t WrapY(int64_t y) const;
  TTile Wrap(TTile tile) const { return {WrapX(tile.X), WrapY(tile.Y)}; }
  // The passage bit of a move from one tile to a neighbour, across the seam of a looping map
  // too.
  int ExitBit(TTile from, TTile to) const;
  // The tile id (10000 + upper chip) shown at (x, y) by the last event in the list that stands
  // there on layer 0 as a chipset tile, is not erased, is not passing through and is not
  // excludeId; 0 if none.
  int32_t TileEventAt(int32_t x, int32_t y, int32_t excludeId);
  // Whether the cell (x, y) lets a move with bit through. A tile event there stands for the
  // upper tile unless its tile is drawn above.
  bool TilePassable(int32_t x, int32_t y, int bit, int32_t excludeId);
  // The lower tile's terrain at (x, y), 0 outside.
  int32_t TerrainAt(int32_t x, int32_t y) const;

  // The start of a frame: no character has updated yet.
  void ClearUpdated();
  // Update of every character in order (each at most once a frame).
  void UpdateCharacters();
};

// What drawing a character needs beyond the character: the board, the map's chipset graphic and
// character-set cache, the screen's shake and tone, and the frame counter that animates tiles.
struct TCharacterCanvas {
  TAuroraBoard& Board;
  TLcfChipSetGraphic& ChipSet;
  TLcfCharSetGraphic& CharSets;
  int ShakeX = 0;
  int ShakeY = 0;
  int ToneRed = 100;
  int ToneGreen = 100;
  int ToneBlue = 100;
  int ToneSaturation = 100;
  // The screen's flash: a 5-bit colour and its level.
  int FlashRed = 0;
  int FlashGreen = 0;
  int FlashBlue = 0;
  int FlashLevel = 0;
  int64_t FrameCount = 0;
};

class TLcfgCharacter : public TCatalogItem {
 public:
  // The item number is the event id, 0 for the hero and the vehicles. map outlives the
  // character.
  TLcfgCharacter(int32_t id, TCharacterMap& map);
  std::span<const TCatalogVarData> Fields() const override;
  void Clear() override;

  virtual bool OnScreen();
  virtual bool CollidesWith(const TLcfgCharacter& other, bool solidTile) const;
  // Whether the character may move to `to`, from the neighbour tile `from` or, without one, onto
  // `to` alone (a jump's landing). Characters standing on `to` update first.
  virtual bool CanMove(std::optional<TTile> from, TTile to);
  virtual void Step(uint8_t direction);
  virtual void Advance(int32_t amount);
  virtual void Animate();
  // How the next move is chosen, each frame in which the character stands.
  virtual void DecideMove() = 0;
  virtual void UpdateFacing();
  virtual void SetGraphic(const std::string& name, int32_t index);
  virtual void Place(int32_t mapId, int32_t x, int32_t y);
  virtual void Update();
  virtual void Draw(TCharacterCanvas& canvas);

  // The route of the set-move-route command, its commands one byte per parameter.
  void StartForcedRoute(std::span<const int32_t> params, bool repeat, bool skip, int32_t frequency);
  void EndForcedRoute();
  // Runs the route's commands from index as far as this frame allows; forced for the forced
  // route (whose index is ForcedRouteIndex), otherwise an event's own route.
  void RunRoute(const TLcfMoveRoute& route, int32_t& index, bool forced);
  // Runs the forced route, if one is active.
  void RunForcedRoute() { RunRoute(ForcedRoute, ForcedRouteIndex, true); }

  void FaceToward(int32_t x, int32_t y);
  void TurnLeft();
  void TurnRight();
  void TurnAround();
  void TurnRandomSide();
  void FaceRandom();
  void FaceHero();
  void FaceAwayFromHero();
  // A jump to (x, y); false (nothing changes but the direction) when the landing is blocked.
  bool Jump(int32_t x, int32_t y);

  bool Moving() const { return Remaining > 0; }
  int32_t ScreenX() const;
  int32_t ScreenY() const;
  int32_t JumpHeight() const;
  int32_t BushDepth() const;
  int32_t TerrainId() const;
  // Same tile, and neither is between tiles.
  bool SameTileAs(const TLcfgCharacter& other) const;
  void SetHidden(bool value);
  void StartFlash(int32_t red, int32_t green, int32_t blue, double strength, int32_t frames);

  // The saved fields, in chunk order.
  bool Active{};
  int32_t MapId{};
  int32_t X{};
  int32_t Y{};
  uint8_t Direction{};
  uint8_t Facing{};
  int32_t Pattern{};
  int32_t Transparency{};
  int32_t Remaining{};
  int32_t Frequency{};
  uint8_t Layer{};
  bool ForbidEventOverlap{};
  uint8_t AnimationType{};
  bool DirectionFixed{};
  int32_t Speed{};
  TLcfMoveRoute ForcedRoute;
  bool ForcedRouteActive{};
  int32_t ForcedRouteIndex{};
  bool ForcedRouteDone{};
  bool Hidden{};
  bool Through{};
  bool AnimationStopped{};
  bool ThroughNow{};
  int32_t StopCount{};
  int32_t AnimationCount{};
  int32_t MoveWait{};
  bool Jumping{};
  int32_t JumpOriginX{};
  int32_t JumpOriginY{};
  bool Running{};
  bool Airborne{};
  std::string GraphicName;
  int32_t GraphicIndex{};
  bool Updated{};
  int32_t FlashRed{};
  int32_t FlashGreen{};
  int32_t FlashBlue{};
  double FlashStrength{};
  int32_t FlashFrames{};

  // Not saved: the frequency that ends the forced route. A load takes it from the loaded
  // Frequency while a forced route is active; an event, whose page holds its own frequency,
  // sets it from the page once it has one.
  int32_t SavedFrequency{};

 protected:
  TCharacterMap& Map() const { return Map_; }
  // Speed, facing and pattern as the tables and the sprite sheet take them.
  int32_t UsedSpeed() const;
  uint8_t UsedFacing() const;

  void SaveField(const TCatalogVarData& field, TByteWriter& writer) const override;
  void Loaded() override;

 private:
  // The move command at index; false when the route must stop for this frame whatever the index
  // (a switch that restarted it).
  bool RunMoveCommand(const TLcfMoveRoute& route, int32_t& index);
  // A command that only changes a setting; index has already moved past it.
  bool RunSimpleCommand(const TLcfMoveRouteItem& command, const int32_t& index);
  void RunMove(const TLcfMoveRoute& route, int32_t& index, int32_t code);
  void RunTurn(int32_t& index, int32_t code);
  void RunJump(const TLcfMoveRoute& route, int32_t& index);
  // The turn of a move or turn command (8 … 10, 16 … 22) applied to Direction.
  void TurnByCode(int32_t code);
  // One leg of a diagonal or a straight move, from (X, Y) by the given offsets.
  bool CanStep(int32_t fromX, int32_t fromY, int dx, int dy);
  void DrawAt(TCharacterCanvas& canvas, int x, int y);

  TCharacterMap& Map_;
};

// The column and row offsets of a step in direction (0 for directions above 7).
int DirectionDx(uint8_t direction);
int DirectionDy(uint8_t direction);

}  // namespace zenval
