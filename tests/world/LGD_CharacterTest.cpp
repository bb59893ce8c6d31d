// Characters on the map: the step and jump timing, the waits between moves, the animation, the
// screen position, the tile passage rules, collisions by layer and the nested updates of
// characters in each other's way.

#include "world/LGD_Character.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/CharacterMap.h"
#include "support/NamedCase.h"

namespace zenval {
namespace {

class CharacterTest : public testing::Test {
 protected:
  // A character of the map at (x, y); ids above 0 are events, listed before the hero.
  TTestCharacter& Add(int32_t id, int32_t x, int32_t y, TTestMap* map = nullptr) {
    TTestMap& on = map ? *map : Map;
    auto& character = *Owned.emplace_back(std::make_unique<TTestCharacter>(id, on));
    character.Place(1, x, y);
    on.Characters.push_back(&character);
    if (id > 0) ++on.Events;
    if (id == 0) on.HeroCharacter = &character;
    return character;
  }
  // Frames until the character stands again, from the frame in which its step starts.
  static int FramesToStand(TTestMap& map, const TLcfgCharacter& character) {
    int frames = 0;
    do {
      map.Frame();
      ++frames;
    } while (character.Moving() && frames < 1000);
    return frames;
  }

  TTestMap Map;
  std::vector<std::unique_ptr<TTestCharacter>> Owned;
};

// --- Timing ---

const struct SpeedCase : TNamedCase {
  int32_t Speed;
  int WalkFrames;
  int JumpFrames;
} kSpeedCases[] = {
    {{"Speed1"}, 1, 64, 32},
    {{"Speed2"}, 2, 32, 22},
    {{"Speed3"}, 3, 16, 16},
    {{"Speed4"}, 4, 8, 11},
    {{"Speed5"}, 5, 4, 8},
    {{"Speed6"}, 6, 2, 4},
    // Speeds from data outside 1 … 6 move as the nearest one; 0 no longer stops a character.
    {{"Speed0"}, 0, 64, 32},
    {{"Speed9"}, 9, 2, 4},
};

class CharacterSpeedTest : public CharacterTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(CharacterSpeedTest, AStepAndAJumpTakeTheFramesOfTheSpeed) {
  TTestCharacter& walker = Add(0, 5, 5);
  walker.Speed = GetParam().Speed;
  walker.Held = kDirRight;
  EXPECT_EQ(FramesToStand(Map, walker), GetParam().WalkFrames);
  EXPECT_EQ(walker.X, 6);
  walker.Held.reset();
  ASSERT_TRUE(walker.Jump(walker.X, walker.Y));
  EXPECT_EQ(FramesToStand(Map, walker), GetParam().JumpFrames);
  EXPECT_FALSE(walker.Jumping);
  EXPECT_EQ(walker.Speed, GetParam().Speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CharacterSpeedTest, testing::ValuesIn(kSpeedCases), TCaseName());

const struct FrequencyCase : TNamedCase {
  int32_t Frequency;
  int StandingFrames;
} kFrequencyCases[] = {
    {{"Frequency1"}, 1, 256}, {{"Frequency2"}, 2, 128}, {{"Frequency3"}, 3, 64},
    {{"Frequency4"}, 4, 32},  {{"Frequency5"}, 5, 16},  {{"Frequency6"}, 6, 8},
    {{"Frequency7"}, 7, 4},   {{"Frequency8"}, 8, 0},   {{"Frequency0"}, 0, 256},
};

class CharacterFrequencyTest : public CharacterTest,
                               public testing::WithParamInterface<FrequencyCase> {};

// A repeating "move right" at speed 6: each step takes 2 frames, then the character stands for
// the frequency's wait.
TEST_P(CharacterFrequencyTest, AMoveRouteStandsTheFrequencysWaitBetweenSteps) {
  TTestMap wide(400, 15);
  TTestCharacter& event = Add(1, 0, 5, &wide);
  event.Speed = 6;
  event.StartForcedRoute(RouteParams({kDirRight}), true, false, GetParam().Frequency);
  std::vector<int> stepStarts;
  for (int frame = 1; stepStarts.size() < 3; ++frame) {
    const int32_t before = event.X;
    wide.Frame();
    if (event.X != before) stepStarts.push_back(frame);
    ASSERT_LT(frame, 2000);
  }
  EXPECT_EQ(stepStarts[0], 1);  // the route starts at once
  EXPECT_EQ(stepStarts[1] - stepStarts[0], 2 + GetParam().StandingFrames);
  EXPECT_EQ(stepStarts[2] - stepStarts[1], 2 + GetParam().StandingFrames);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, CharacterFrequencyTest, testing::ValuesIn(kFrequencyCases),
                         TCaseName());

TEST_F(CharacterTest, AHeldDirectionMovesTwoPixelsAFrameAtSpeedFour) {
  TTestCharacter& hero = Add(0, 3, 5);
  hero.Speed = 4;
  hero.Held = kDirRight;
  for (int frame = 1; frame <= 8; ++frame) {
    Map.Frame();
    EXPECT_EQ(hero.ScreenX(), 3 * 16 + 8 + 2 * frame) << frame;
    EXPECT_EQ(hero.Remaining, 256 - 32 * frame) << frame;
  }
  EXPECT_EQ(hero.X, 4);
  Map.Frames(72);
  EXPECT_EQ(hero.X, 13);  // 80 frames: exactly ten tiles
}

// While the foreground interpreter runs, a standing character does not count toward its next
// move unless the message option lets events move or its forced route runs.
TEST_F(CharacterTest, TheStopCountRisesOnlyWhenTheCharacterMayMoveOnItsOwn) {
  TTestCharacter& event = Add(1, 5, 5);
  Map.Frames(3);
  EXPECT_EQ(event.StopCount, 3);
  Map.Idle = false;
  event.StopCount = 0;
  Map.Frames(3);
  EXPECT_EQ(event.StopCount, 1);
  Map.KeepMoving = true;
  Map.Frames(3);
  EXPECT_EQ(event.StopCount, 4);
  Map.KeepMoving = false;
  event.Running = true;
  Map.Idle = true;
  Map.Frames(3);
  EXPECT_EQ(event.StopCount, 4);
  event.StartForcedRoute(RouteParams({kMoveWait}), true, false, 1);
  event.Running = true;
  Map.Idle = false;
  event.StopCount = 0;
  Map.Frames(3);
  EXPECT_EQ(event.StopCount, 3);
}

TEST_F(CharacterTest, AFlashFadesLinearlyToZeroOnItsLastFrame) {
  TTestCharacter& hero = Add(0, 5, 5);
  hero.StartFlash(31, 0, 0, 31.0, 30);
  Map.Frames(15);
  EXPECT_NEAR(hero.FlashStrength, 15.5, 1e-9);
  Map.Frames(14);
  EXPECT_GT(hero.FlashStrength, 0.0);
  Map.Frame();
  EXPECT_EQ(hero.FlashStrength, 0.0);
  EXPECT_EQ(hero.FlashFrames, 0);
}

// --- Animation ---

TEST_F(CharacterTest, AWalkerStepsThroughItsPatternsAndRestsOnAStandingOne) {
  TTestCharacter& hero = Add(0, 5, 5);
  hero.Speed = 4;  // a new pattern every 6 frames walking, 8 standing
  hero.AnimationType = 0;
  hero.Held = kDirRight;
  std::vector<int32_t> patterns;
  for (int frame = 0; frame < 24; ++frame) {
    Map.Frame();
    if (frame % 6 == 5) patterns.push_back(hero.Pattern);
  }
  EXPECT_EQ(patterns, (std::vector<int32_t>{2, 3, 0, 1}));
  hero.Held.reset();
  hero.Pattern = 2;  // stopped in a stride: it finishes it, then rests
  hero.AnimationCount = 0;
  Map.Frames(8);
  EXPECT_EQ(hero.Pattern, 3);
  Map.Frames(100);
  EXPECT_EQ(hero.Pattern, 3);
}

TEST_F(CharacterTest, ASpinnerTurnsClockwiseEverySpinPeriod) {
  TTestCharacter& event = Add(1, 5, 5);
  event.AnimationType = 5;
  event.Speed = 3;  // a quarter turn every 12 frames
  event.Facing = kDirLeft;
  Map.Frames(11);
  EXPECT_EQ(event.Facing, kDirLeft);
  Map.Frame();
  EXPECT_EQ(event.Facing, kDirUp);
  Map.Frames(12);
  EXPECT_EQ(event.Facing, kDirRight);
}

TEST_F(CharacterTest, AStoppedOrJumpingAnimationHoldsTheStandingPose) {
  TTestCharacter& hero = Add(0, 5, 5);
  hero.AnimationType = 1;
  hero.AnimationStopped = true;
  hero.Held = kDirRight;
  for (int frame = 0; frame < 30; ++frame) {
    Map.Frame();
    ASSERT_EQ(hero.Pattern, 1) << frame;
  }
  hero.AnimationStopped = false;
  hero.Held.reset();
  Map.Frames(20);
  ASSERT_TRUE(hero.Jump(hero.X, hero.Y));
  hero.Pattern = 0;
  Map.Frame();
  EXPECT_EQ(hero.Pattern, 1);
}

// --- Screen position ---

const struct ScreenCase : TNamedCase {
  uint8_t Direction;
  int32_t Remaining;
  int32_t ScreenX;
  int32_t ScreenY;
} kScreenCases[] = {
    // Tile (4, 3) with the view at (16, 32) pixels: standing at (56, 32).
    {{"Standing"}, kDirRight, 0, 56, 32},
    // Moving right, down and their diagonal round the distance left up; left and up round down.
    {{"Right"}, kDirRight, 17, 54, 32},
    {{"Left"}, kDirLeft, 17, 57, 32},
    {{"Up"}, kDirUp, 17, 56, 33},
    {{"Down"}, kDirDown, 17, 56, 30},
    {{"UpRight"}, kDirUpRight, 31, 54, 33},
    {{"DownLeft"}, kDirDownLeft, 31, 57, 30},
    {{"DirectionBeyondTheDiagonals"}, 9, 100, 56, 32},
};

class CharacterScreenTest : public CharacterTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CharacterScreenTest, TheSpriteLiesBetweenTilesByTheStepLeft) {
  TTestCharacter& hero = Add(0, 4, 3);
  Map.ViewX = 16 * 16;
  Map.ViewY = 32 * 16;
  hero.Direction = GetParam().Direction;
  hero.Remaining = GetParam().Remaining;
  EXPECT_EQ(hero.ScreenX(), GetParam().ScreenX);
  EXPECT_EQ(hero.ScreenY(), GetParam().ScreenY);
}

INSTANTIATE_TEST_SUITE_P(Directions, CharacterScreenTest, testing::ValuesIn(kScreenCases),
                         TCaseName());

TEST_F(CharacterTest, AJumpRisesSixteenPixelsAtItsMiddle) {
  TTestCharacter& hero = Add(0, 5, 5);
  hero.Speed = 4;
  ASSERT_TRUE(hero.Jump(5, 5));
  std::vector<int32_t> heights;
  for (int frame = 0; frame < 11; ++frame) {
    Map.Frame();
    heights.push_back(hero.JumpHeight());
  }
  EXPECT_EQ(heights, (std::vector<int32_t>{6, 10, 13, 15, 16, 16, 15, 12, 9, 4, 0}));
  EXPECT_EQ(hero.Direction, kDirDown);  // the own tile counts as below
}

TEST_F(CharacterTest, AJumpSlidesTheSpriteFromItsStartToItsLanding) {
  TTestCharacter& hero = Add(0, 5, 5);
  hero.Speed = 4;
  ASSERT_TRUE(hero.Jump(7, 5));
  EXPECT_EQ(hero.X, 7);
  EXPECT_EQ(hero.JumpOriginX, 5);
  EXPECT_EQ(hero.Facing, kDirRight);
  EXPECT_EQ(hero.ScreenX(), 5 * 16 + 8);
  hero.Remaining = 128;
  EXPECT_EQ(hero.ScreenX(), 6 * 16 + 8);
}

// --- Passability ---

TEST(CharacterMapTest, TheExitBitNamesTheEdgeCrossedAlsoAcrossTheSeam) {
  TTestMap map(20, 15, true, true);
  const struct {
    TTile From, To;
    int Bit;
  } cases[] = {
      {{5, 5}, {5, 6}, kExitDown},   {{5, 5}, {4, 5}, kExitLeft},  {{5, 5}, {6, 5}, kExitRight},
      {{5, 5}, {5, 4}, kExitUp},     {{5, 5}, {6, 6}, kExitNone},  {{5, 5}, {5, 5}, kExitNone},
      {{19, 5}, {0, 5}, kExitRight}, {{0, 5}, {19, 5}, kExitLeft}, {{5, 14}, {5, 0}, kExitDown},
      {{5, 0}, {5, 14}, kExitUp},
  };
  for (const auto& c : cases)
    EXPECT_EQ(map.ExitBit(c.From, c.To), c.Bit)
        << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y;
}

const struct PassageCase : TNamedCase {
  uint8_t Lower;
  uint8_t Upper;
  int32_t LowerTile;
  int Bit;
  bool Passes;
} kPassageCases[] = {
    {{"UpperWithTheBit"}, 0, 4, kFloorTile, kExitRight, true},
    {{"UpperWithoutTheBit"}, 15, 11, kFloorTile, kExitRight, false},
    {{"UpperAboveLowerWithTheBit"}, 4, 16 | 15, kFloorTile, kExitRight, true},
    {{"UpperAboveLowerWithoutTheBit"}, 11, 16 | 15, kFloorTile, kExitRight, false},
    {{"EdgeOnPattern20"}, 32, 16 | 15, 4020, kExitRight, true},
    {{"EdgeOnPattern0"}, 32, 16 | 15, 4000, kExitRight, false},
    {{"EdgeOnPattern70"}, 32, 16 | 15, 4070, kExitRight, true},
    {{"EdgeOnPattern46"}, 32, 16 | 15, 4046, kExitUp, true},
    {{"EdgeOnPattern47"}, 32, 16 | 15, 4047, kExitUp, false},
    {{"NoEdgeBitOnPattern20"}, 0, 16 | 15, 4020, kExitRight, false},
    // No single edge: the upper tile needs any side, the lower one too when the upper is above.
    {{"NoEdgeUpperClosed"}, 15, 16, kFloorTile, kExitNone, false},
    {{"NoEdgeUpperOneSide"}, 0, 8, kFloorTile, kExitNone, true},
    {{"NoEdgeAboveLowerOneSide"}, 1, 16 | 2, kFloorTile, kExitNone, true},
    {{"NoEdgeAboveLowerClosed"}, 0, 16 | 2, kFloorTile, kExitNone, false},
    {{"NoEdgeAboveEdgePattern20"}, 32, 16 | 2, 4020, kExitNone, true},
    {{"BitBeyondFour"}, 15, 15, kFloorTile, 5, false},
};

class CharacterPassageTest : public testing::TestWithParam<PassageCase> {};

TEST_P(CharacterPassageTest, TheTileBytesDecideTheMove) {
  const PassageCase& c = GetParam();
  EXPECT_EQ(PassagesAllow(c.Lower, c.Upper, c.LowerTile, c.Bit), c.Passes);
  TTestMap map;
  map.SetLower(3, 3, c.LowerTile);
  map.Chips.LowerPassage[static_cast<size_t>(ChipIndexOf(c.LowerTile))] = c.Lower;
  map.Chips.UpperPassage[0] = c.Upper;
  EXPECT_EQ(map.TilePassable(3, 3, c.Bit, 0), c.Passes);
}

INSTANTIATE_TEST_SUITE_P(Passages, CharacterPassageTest, testing::ValuesIn(kPassageCases),
                         TCaseName());

const struct WalkCase : TNamedCase {
  int32_t LowerTile;
  uint8_t Lower;
  uint8_t Upper;
  int32_t ExpectedX;
} kWalkCases[] = {
    {{"OpenTiles"}, kFloorTile, 15, 15, 7},
    {{"UpperLackingTheBit"}, kFloorTile, 15, 15 & ~4, 5},
    {{"UpperLackingTheEntryBit"}, kFloorTile, 15, 15 & ~2, 5},
    {{"UpperOpenOverAClosedLower"}, kFloorTile, 0, 15, 7},
    {{"UpperAboveOverAnOpenLower"}, kFloorTile, 15, 16 | 15, 7},
    {{"UpperAboveOverAClosedLower"}, kFloorTile, 0, 16 | 15, 5},
    {{"EdgeBitOnPattern20"}, 4020, 32, 16 | 15, 7},
    {{"EdgeBitOnPattern0"}, 4000, 32, 16 | 15, 5},
};

class CharacterWalkTest : public CharacterTest, public testing::WithParamInterface<WalkCase> {};

// Every cell alike; the hero holds Right at speed 4 for 16 frames (two tiles when free).
TEST_P(CharacterWalkTest, TheHeroWalksOnlyWhereTheTilesLetHim) {
  const WalkCase& c = GetParam();
  std::fill(Map.Lower.begin(), Map.Lower.end(), c.LowerTile);
  Map.Chips.LowerPassage.fill(c.Lower);
  Map.Chips.UpperPassage.fill(c.Upper);
  TTestCharacter& hero = Add(0, 5, 5);
  hero.Speed = 4;
  hero.Held = kDirRight;
  Map.Frames(16);
  EXPECT_EQ(hero.X, c.ExpectedX);
  EXPECT_EQ(hero.Y, 5);
  EXPECT_EQ(hero.Facing, kDirRight);  // a blocked hero still shows the new facing row
}

INSTANTIATE_TEST_SUITE_P(Tiles, CharacterWalkTest, testing::ValuesIn(kWalkCases), TCaseName());

TEST_F(CharacterTest, ThroughPassesWallsAndCharactersButNeverLeavesTheMap) {
  Map.Chips.UpperPassage.fill(0);
  TTestCharacter& hero = Add(0, 17, 5);
  Add(1, 18, 5);
  hero.Through = hero.ThroughNow = true;
  hero.Held = kDirRight;
  Map.Frames(40);
  EXPECT_EQ(hero.X, 19);
}

TEST_F(CharacterTest, ALoopingMapWrapsAStepAcrossItsSeam) {
  TTestMap looping(20, 15, true, false);
  TTestCharacter& hero = Add(0, 19, 5, &looping);
  hero.Speed = 4;
  hero.Held = kDirRight;
  looping.Frame();
  EXPECT_EQ(hero.X, 0);
  // Tile 0 less 14 pixels: the sprite slides over the seam, drawn at both edges.
  EXPECT_EQ(hero.ScreenX(), -6);
  looping.Frames(7);
  EXPECT_EQ(hero.ScreenX(), 8);
  hero.Held = kDirUp;
  looping.Frames(8);
  EXPECT_EQ(hero.Y, 4);
  hero.Y = 0;
  looping.Frames(8);
  EXPECT_EQ(hero.Y, 0);  // the rows do not loop
}

// A tile-shaped event on layer 0 stands for the upper tile of its cell unless its tile is drawn
// above, passes through or has been erased; it does not stand in its own way.
TEST_F(CharacterTest, ATileEventCountsAsTheUpperTileOfItsCell) {
  TTestCharacter& crate = Add(1, 6, 5);
  crate.Layer = 0;
  crate.GraphicIndex = 1;  // the closed upper chip
  TTestCharacter& hero = Add(0, 5, 5);
  hero.Held = kDirRight;
  Map.Frames(20);
  EXPECT_EQ(hero.X, 5);
  EXPECT_EQ(Map.TileEventAt(6, 5, 0), kWallTile);
  EXPECT_EQ(Map.TileEventAt(6, 5, 1), 0);
  crate.ThroughNow = true;
  EXPECT_EQ(Map.TileEventAt(6, 5, 0), 0);
  crate.ThroughNow = false;
  crate.Active = false;
  EXPECT_EQ(Map.TileEventAt(6, 5, 0), 0) << "an erased event is gone";
  crate.Active = true;
  Map.Chips.UpperPassage[1] = 16;  // drawn above: the map's own tile decides
  Map.Frames(16);
  EXPECT_EQ(hero.X, 6);
}

TEST_F(CharacterTest, ATileEventClosedTowardItsMoveStopsCharactersOfTheHerosLevel) {
  TTestCharacter& crate = Add(1, 5, 5);
  crate.Layer = 0;
  crate.GraphicIndex = 2;
  Map.Chips.UpperPassage[2] = 15 & ~4;  // closed to the right
  TTestCharacter& guard = Add(2, 6, 5);
  crate.StartForcedRoute(RouteParams({kDirRight}), false, false, 8);
  Map.Frames(10);
  EXPECT_EQ(crate.X, 5);
  guard.Layer = 2;
  Map.Frames(10);
  EXPECT_EQ(crate.X, 6);
}

const struct LayerCase : TNamedCase {
  int32_t MoverId;
  uint8_t MoverLayer;
  uint8_t OtherLayer;
  bool Forbid;
  bool Blocked;
} kLayerCases[] = {
    {{"TwoEventsAtTheHerosLevel"}, 1, 1, 1, false, true},
    {{"TwoEventsBelow"}, 1, 0, 0, false, true},
    {{"EventsBelowAndAtTheHerosLevel"}, 1, 0, 1, false, false},
    {{"EventsAboveAndAtTheHerosLevel"}, 1, 2, 1, false, false},
    {{"EventsOnOtherLayersThatForbidOverlap"}, 1, 0, 1, true, true},
    {{"TheHeroAndAnEventBelowThatForbidsOverlap"}, 0, 1, 0, true, false},
    {{"TheHeroAndAnEventAtHisLevel"}, 0, 1, 1, false, true},
};

class CharacterLayerTest : public CharacterTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(CharacterLayerTest, CharactersBlockEachOtherByLayer) {
  const LayerCase& c = GetParam();
  TTestCharacter& other = Add(2, 6, 5);
  other.Layer = c.OtherLayer;
  other.ForbidEventOverlap = c.Forbid;
  other.GraphicName = "Villager";  // a sprite, not a tile
  TTestCharacter& mover = Add(c.MoverId, 5, 5);
  mover.Layer = c.MoverLayer;
  mover.GraphicName = "Hero";
  mover.Held = kDirRight;
  Map.Frames(10);
  EXPECT_EQ(mover.X, c.Blocked ? 5 : 6);
}

INSTANTIATE_TEST_SUITE_P(Layers, CharacterLayerTest, testing::ValuesIn(kLayerCases), TCaseName());

TEST_F(CharacterTest, NoCollisionWithACharacterNotActiveAirborneOrPassingThrough) {
  TTestCharacter& a = Add(1, 5, 5);
  TTestCharacter& b = Add(2, 6, 5);
  EXPECT_TRUE(a.CollidesWith(b, false));
  b.Active = false;
  EXPECT_FALSE(a.CollidesWith(b, false));
  b.Active = true;
  b.Airborne = true;
  EXPECT_FALSE(a.CollidesWith(b, false));
  b.Airborne = false;
  a.ThroughNow = true;
  EXPECT_FALSE(a.CollidesWith(b, false));
}

// --- Nested updates ---

// The one ahead updates inside the other's move test and steps away in the same frame, across
// the seam of a looping map; nobody updates twice.
TEST_F(CharacterTest, ACharacterAheadStepsAwayWithinTheSameFrame) {
  TTestMap looping(20, 15, true, false);
  std::vector<int32_t> log;
  TTestCharacter& behind = Add(1, 19, 5, &looping);
  TTestCharacter& ahead = Add(2, 0, 5, &looping);
  for (TTestCharacter* c : {&behind, &ahead}) {
    c->Held = kDirRight;
    c->Log = &log;
  }
  looping.Frame();
  EXPECT_EQ(behind.X, 0);
  EXPECT_EQ(ahead.X, 1);
  EXPECT_EQ(log, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(behind.Remaining, ahead.Remaining);
}

// Head-on across the seam: the first updates the second inside its test, whose own test finds
// the first still there; both stay, turned toward each other, and the second's frame has run.
TEST_F(CharacterTest, TwoCharactersWalkingIntoEachOtherBothStay) {
  TTestMap looping(20, 15, true, false);
  std::vector<int32_t> log;
  TTestCharacter& left = Add(1, 0, 5, &looping);
  TTestCharacter& right = Add(2, 19, 5, &looping);
  left.Held = kDirLeft;
  right.Held = kDirRight;
  left.Log = right.Log = &log;
  left.Facing = right.Facing = kDirDown;
  looping.Frame();
  EXPECT_EQ(log, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(left.X, 0);
  EXPECT_EQ(right.X, 19);
  EXPECT_EQ(left.Facing, kDirLeft);
  EXPECT_EQ(right.Facing, kDirRight);
  EXPECT_EQ(left.StopCount, 1);
  EXPECT_EQ(right.StopCount, 1);
  looping.Frame();
  EXPECT_EQ(log, (std::vector<int32_t>{1, 2, 1, 2}));
}

TEST_F(CharacterTest, FacingTowardATargetTakesItsNearerPlaceOnALoopingMap) {
  TTestMap looping(20, 15, true, false);
  TTestCharacter& hero = Add(0, 1, 5, &looping);
  hero.FaceToward(18, 5);
  EXPECT_EQ(hero.Direction, kDirLeft);
  hero.FaceToward(1, 9);
  EXPECT_EQ(hero.Direction, kDirDown);
  hero.FaceToward(3, 3);  // equal distances: vertical
  EXPECT_EQ(hero.Direction, kDirUp);
  EXPECT_EQ(hero.Facing, kDirDown);  // only the direction turns
}

}  // namespace
}  // namespace zenval
