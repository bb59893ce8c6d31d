// A character's saved chunks and what a load makes of them: every field round-trips byte for
// byte, mid-step and mid-route too; values that no table holds are kept as stored and bounded
// where they are used; and the drawing of sprites and tile characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "support/CatalogBytes.h"
#include "support/CharacterMap.h"
#include "support/ChipSetFixture.h"
#include "support/SplitChunks.h"
#include "world/LGD_Character.h"

namespace zenval {
namespace {

std::vector<int32_t> ChunkIds(const Bytes& bytes) {
  TByteReader reader(bytes);
  std::vector<int32_t> ids;
  for (const TChunkBytes& chunk : SplitChunks(reader)) ids.push_back(chunk.Id);
  return ids;
}

// Every field away from its default.
void SetEveryField(TLcfgCharacter& c) {
  c.Active = false;
  c.Place(7, 12, 9);
  c.Direction = kDirUpLeft;
  c.Facing = kDirLeft;
  c.Pattern = 2;
  c.Transparency = 3;
  c.Remaining = 96;
  c.Frequency = 5;
  c.Layer = 2;
  c.ForbidEventOverlap = true;
  c.AnimationType = 5;
  c.DirectionFixed = true;
  c.Speed = 6;
  c.ForcedRoute.SetFromParams(RouteParams({kDirRight, kMoveSwitchOn, 3}));
  c.ForcedRoute.Repeat = false;
  c.ForcedRouteActive = true;
  c.ForcedRouteIndex = 1;
  c.ForcedRouteDone = true;
  c.Hidden = true;
  c.Through = true;
  c.AnimationStopped = true;
  c.ThroughNow = true;
  c.StopCount = 17;
  c.AnimationCount = 4;
  c.MoveWait = 16;
  c.Jumping = true;
  c.JumpOriginX = 10;
  c.JumpOriginY = -1;
  c.Running = true;
  c.Airborne = true;
  c.GraphicName = "Hero";
  c.GraphicIndex = 4;
  c.Updated = true;
  c.StartFlash(31, 10, 0, 12.5, 20);
}

TEST(CharacterSave, EveryFieldRoundTripsByteForByteInItsOwnChunk) {
  TTestMap map;
  TTestCharacter original(3, map);
  const Bytes defaults = Saved(original);
  // Map, tile, direction, facing, layer, animation type, speed and route are always written.
  EXPECT_EQ(ChunkIds(defaults), (std::vector<int32_t>{11, 12, 13, 21, 22, 33, 35, 37, 41}));
  SetEveryField(original);
  const Bytes bytes = Saved(original);
  EXPECT_EQ(ChunkIds(bytes),
            (std::vector<int32_t>{1,  11, 12, 13, 21, 22, 23, 24, 31, 32, 33, 34, 35,
                                  36, 37, 41, 42, 43, 44, 46, 47, 48, 51, 52, 53, 54,
                                  61, 62, 63, 71, 72, 73, 74, 75, 81, 82, 83, 84, 85}));
  TTestCharacter loaded(3, map);
  Load(loaded, bytes);
  EXPECT_EQ(Saved(loaded), bytes);
  EXPECT_EQ(loaded.ForcedRoute.Commands, original.ForcedRoute.Commands);
  EXPECT_EQ(loaded.FlashStrength, 12.5);
  TTestCharacter cleared(3, map);
  Load(cleared, defaults);
  EXPECT_EQ(Saved(cleared), defaults);
  EXPECT_EQ(cleared.Speed, 3);
  EXPECT_EQ(cleared.Direction, kDirDown);
}

// Saved in the middle of a step of a forced route, a character goes on from the load as it
// would have gone on, and the route ends with the frequency it had when loaded (which is what the
// save holds; the frequency from before the route is not saved).
TEST(CharacterSave, ALoadInTheMiddleOfAStepAndARouteGoesOnAsBefore) {
  TTestMap map;
  TTestCharacter walker(1, map);
  map.Characters = {&walker};
  map.Events = 1;
  walker.Place(1, 5, 5);
  walker.Speed = 4;
  walker.Frequency = 5;
  walker.StartForcedRoute(RouteParams({kDirRight, kDirRight, kDirDown}), false, false, 7);
  map.Frames(16);  // halfway through the second step
  ASSERT_EQ(walker.X, 7);
  ASSERT_EQ(walker.Remaining, 128);
  const Bytes bytes = Saved(walker);

  TTestMap copyMap;
  TTestCharacter loaded(1, copyMap);
  copyMap.Characters = {&loaded};
  copyMap.Events = 1;
  Load(loaded, bytes);
  EXPECT_EQ(Saved(loaded), bytes);
  for (int frame = 0; frame < 40; ++frame) {
    map.Frame();
    copyMap.Frame();
    if (walker.ForcedRouteActive) {
      ASSERT_EQ(Saved(loaded), Saved(walker)) << frame;
    }
  }
  EXPECT_FALSE(loaded.ForcedRouteActive);
  EXPECT_EQ(loaded.X, 7);
  EXPECT_EQ(loaded.Y, 6);
  EXPECT_EQ(walker.Frequency, 5);
  EXPECT_EQ(loaded.Frequency, 7);
  EXPECT_EQ(loaded.MoveWait, MoveWaitFor(7));
}

// Values beyond the tables stay as stored and are taken at the nearest end where a table or the
// sprite sheet is indexed; motion and indexes that would never end or read before a route are
// bounded when loaded.
TEST(CharacterSave, ValuesBeyondTheTablesAreKeptAndBoundedWhereUsed) {
  TTestMap map;
  TTestCharacter c(1, map);
  map.Characters = {&c};
  map.Events = 1;
  c.Place(1, 5, 5);
  c.Speed = 0;
  c.Frequency = 0;
  c.Facing = 9;
  c.Direction = 200;
  c.Pattern = 7;
  c.Transparency = 12;
  c.GraphicIndex = 99;
  const Bytes bytes = Saved(c);
  TTestCharacter loaded(1, map);
  Load(loaded, bytes);
  EXPECT_EQ(Saved(loaded), bytes);
  EXPECT_EQ(loaded.Speed, 0);
  EXPECT_EQ(loaded.Frequency, 0);
  EXPECT_EQ(loaded.Facing, 9);

  c.Remaining = 5000;
  c.ForcedRouteIndex = -3;
  Load(loaded, Saved(c));
  EXPECT_EQ(loaded.Remaining, 256);
  EXPECT_EQ(loaded.ForcedRouteIndex, 0);
  c.Remaining = -40;
  Load(loaded, Saved(c));
  EXPECT_EQ(loaded.Remaining, 0);

  c.AnimationType = 5;
  c.AnimationCount = 100;
  map.Frame();
  EXPECT_EQ(c.Facing, kDirUp);  // turning on from the last facing row
  c.AnimationType = 0;
  c.Pattern = -7;
  c.AnimationCount = 100;
  map.Frame();
  EXPECT_EQ(c.Pattern, 1);
}

// --- Drawing ---

// Each 24 × 32 frame of the picture is filled with 1 + its cell number (12 to a row), drawn as
// that board word.
Image8 CellCodedCharSet() {
  Image8 image;
  image.Width = TLcfCharSetGraphic::kWidth;
  image.Height = TLcfCharSetGraphic::kHeight;
  image.Pixels.resize(static_cast<size_t>(image.Width * image.Height));
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.Pixels[static_cast<size_t>(y * image.Width + x)] =
          static_cast<uint8_t>(1 + y / 32 * 12 + x / 24);
  SetWordPalette(image);
  return image;
}

class CharacterDrawTest : public testing::Test {
 protected:
  CharacterDrawTest() { Board.SetSize(320, 240); }

  uint16_t At(int x, int y) const { return Board.ScanLine(y)[x]; }
  void Draw(TLcfgCharacter& character) {
    TCharacterCanvas canvas{Board, Chips, CharSets};
    canvas.FrameCount = 0;
    character.Draw(canvas);
  }

  TAuroraBoard Board;
  TLcfChipSetGraphic Chips{[](std::string_view) { return QuarterCodedChipSet(); }};
  TLcfCharSetGraphic CharSets{[](std::string_view) { return CellCodedCharSet(); }};
};

// Character 1 (the second block of a row) facing right in pattern 1: cell 1 × 12 + 3 + 1.
constexpr uint16_t kRightStanding = 1 + 12 + 3 + 1;

TEST_F(CharacterDrawTest, ASpriteCrossingTheSeamOfASmallLoopingMapShowsOnBothSides) {
  TTestMap looping(20, 15, true, false);
  TTestCharacter hero(0, looping);
  looping.Characters = {&hero};
  hero.Place(1, 19, 5);
  hero.GraphicName = "Hero";
  hero.GraphicIndex = 1;
  hero.Speed = 4;
  hero.Held = kDirRight;
  looping.Frame();
  ASSERT_EQ(hero.ScreenX(), -6);
  Draw(hero);
  EXPECT_EQ(At(2, 80), kRightStanding);    // sliding in at the left edge
  EXPECT_EQ(At(310, 80), kRightStanding);  // and out at the right one
  EXPECT_EQ(At(160, 80), 0);

  TTestMap wide(40, 15, true, false);
  TTestCharacter far(0, wide);
  wide.Characters = {&far};
  far.Place(1, 0, 5);
  far.GraphicName = "Hero";
  Board.Clear();
  Draw(far);
  EXPECT_NE(At(4, 80), 0);
  EXPECT_EQ(At(316, 80), 0);  // a wider map does not show its seam on one screen
}

TEST_F(CharacterDrawTest, FacingAndPatternOutsideTheSheetDrawItsNearestFrame) {
  TTestMap map;
  TTestCharacter hero(0, map);
  hero.Place(1, 5, 5);
  hero.GraphicName = "Hero";
  hero.GraphicIndex = 1;
  hero.Facing = 9;
  hero.Pattern = -4;
  Draw(hero);
  EXPECT_EQ(At(88, 80), 1 + 3 * 12 + 3);  // facing left, pattern 0
}

TEST_F(CharacterDrawTest, ATileCharacterDrawsItsUpperTileAsTheChipsetDoes) {
  TTestMap map;
  TTestCharacter crate(1, map);
  crate.Place(1, 5, 5);
  crate.GraphicIndex = 7;
  Chips.LoadImage("chips");
  Draw(crate);
  TAuroraBoard expected;
  expected.SetSize(320, 240);
  Chips.DrawTile(expected, 80, 80, 10007, 0, 16);
  EXPECT_TRUE(std::equal(Board.Pixels(), Board.Pixels() + 320 * 240, expected.Pixels()));
  EXPECT_NE(At(84, 84), 0);
}

}  // namespace
}  // namespace zenval
