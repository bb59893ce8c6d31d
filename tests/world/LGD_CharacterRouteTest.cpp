// Move routes: the forced route's lifecycle, each rule that ends a route's run in a frame, the
// move, turn, wait and jump commands, and the commands that change a character's settings.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "support/CharacterMap.h"
#include "world/LGD_Character.h"

namespace zenval {
namespace {

class CharacterRouteTest : public testing::Test {
 protected:
  CharacterRouteTest() {
    Hero.Place(1, 10, 10);
    Walker.Place(1, 5, 5);
    Map.Characters = {&Walker, &Hero};
    Map.Events = 1;
    Map.HeroCharacter = &Hero;
  }

  TTestMap Map;
  TTestCharacter Walker{1, Map};
  TTestCharacter Hero{0, Map};
};

// --- How a route ends ---

TEST_F(CharacterRouteTest, ARepeatingRouteIsDoneAfterItsFirstLapAndKeepsRunning) {
  Walker.Speed = 4;
  Walker.StartForcedRoute(RouteParams({kDirRight}), true, false, 8);
  Map.Frames(7);
  EXPECT_FALSE(Walker.ForcedRouteDone);
  Map.Frame();
  EXPECT_TRUE(Walker.ForcedRouteDone);
  EXPECT_TRUE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.ForcedRouteIndex, 0);
  Map.Frames(16);
  EXPECT_EQ(Walker.X, 8);
  EXPECT_TRUE(Walker.ForcedRouteDone);
}

TEST_F(CharacterRouteTest, ARouteWithoutRepeatEndsAtItsLastCommandAndRestoresTheFrequency) {
  Walker.Speed = 6;
  Walker.StartForcedRoute(RouteParams({kDirRight, kDirRight}), false, false, 8);
  EXPECT_EQ(Walker.Frequency, 8);
  Map.Frames(3);
  EXPECT_TRUE(Walker.ForcedRouteActive);
  Map.Frame();
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_FALSE(Walker.ForcedRouteDone);
  EXPECT_EQ(Walker.X, 7);
  EXPECT_EQ(Walker.Frequency, 2);
  EXPECT_EQ(Walker.MoveWait, 128);
}

TEST_F(CharacterRouteTest, ARouteWithoutCommandsEndsAtOnce) {
  Walker.StartForcedRoute({}, true, false, 8);
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.Frequency, 2);
  // A last command cut short is dropped: a sound without its numbers is no command.
  Walker.StartForcedRoute(RouteParams({kDirRight, kMovePlaySound, 2, 'S', 'E', 100}), false, false,
                          8);
  ASSERT_EQ(Walker.ForcedRoute.Commands.size(), 1u);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
}

TEST_F(CharacterRouteTest, ABlockedMoveIsRetriedEveryFrameWithoutTheSkipFlag) {
  Map.SetUpper(6, 5, kWallTile);
  Walker.StartForcedRoute(RouteParams({kDirRight, kDirDown}), false, false, 8);
  Map.Frames(10);
  EXPECT_EQ(Walker.ForcedRouteIndex, 0);
  EXPECT_EQ(Walker.X, 5);
  EXPECT_EQ(Walker.Y, 5);
  EXPECT_EQ(Walker.Facing, kDirRight);
  Map.SetUpper(6, 5, kOpenUpperTile);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
}

TEST_F(CharacterRouteTest, WithTheSkipFlagABlockedMoveIsUndoneAndTheNextCommandRuns) {
  Map.SetUpper(6, 5, kWallTile);
  Walker.Facing = Walker.Direction = kDirUp;
  Walker.StartForcedRoute(RouteParams({kDirRight, kDirDown}), false, true, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 5);
  EXPECT_EQ(Walker.Y, 6);  // at frequency 8 in the same frame
  EXPECT_EQ(Walker.ForcedRouteIndex, 2);
}

// A route whose commands all finish at once runs one lap a frame, also from a saved index past
// its end.
TEST_F(CharacterRouteTest, ARouteThatNeverWaitsRunsOneLapAFrame) {
  Walker.StartForcedRoute(RouteParams({kMoveThroughOn, kMoveSpeedUp, kMoveThroughOff}), true, false,
                          8);
  Map.Frame();
  EXPECT_EQ(Walker.Speed, 4);
  EXPECT_TRUE(Walker.ForcedRouteDone);
  Map.Frame();
  EXPECT_EQ(Walker.Speed, 5);
  Walker.ForcedRouteIndex = 1000;
  Map.Frame();
  EXPECT_EQ(Walker.Speed, 6);
  EXPECT_EQ(Walker.ForcedRouteIndex, 3);
  EXPECT_FALSE(Walker.ThroughNow);
}

// A switch command makes the events choose their pages; when that restarts the route (index back
// to 0), the run stops for this frame.
TEST_F(CharacterRouteTest, ASwitchCommandStopsTheRouteWhenThePagesRestartIt) {
  TLcfMoveRoute route;
  route.SetFromParams(
      RouteParams({kDirRight, kMoveThroughOn, kMoveSwitchOn, 5, kMoveSwitchOff, 6, kDirDown}));
  Walker.OwnRoute = &route;
  Walker.Frequency = 8;
  Walker.RouteIndex = 1;
  Map.OnSwitch = [this] { Walker.RouteIndex = 0; };
  Map.Frame();
  EXPECT_TRUE(Map.Switches.at(5));
  EXPECT_EQ(Walker.RouteIndex, 0);
  EXPECT_EQ(Walker.X, 5);  // not on to the first command in this frame
  EXPECT_FALSE(Map.Switches.contains(6));
  // Pages that keep the route: the next commands run on in the same frame.
  Map.OnSwitch = nullptr;
  Walker.RouteIndex = 2;
  Map.Frame();
  EXPECT_FALSE(Map.Switches.at(6));
  EXPECT_EQ(Walker.RouteIndex, 5);
  EXPECT_EQ(Walker.Y, 6);
}

// --- The commands ---

TEST_F(CharacterRouteTest, TurnsChainWithinAFrameAtFrequencyEightAndWaitAtLowerOnes) {
  Walker.StartForcedRoute(RouteParams({kMoveFaceLeft, kMoveTurnRight, kDirRight}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Facing, kDirRight);
  TTestCharacter slow(2, Map);
  Map.Characters.push_back(&slow);
  slow.Place(1, 2, 2);
  slow.StartForcedRoute(RouteParams({kMoveFaceLeft, kMoveTurnRight}), false, false, 3);
  Map.Frame();
  EXPECT_EQ(slow.Facing, kDirLeft);
  Map.Frames(31);  // a turn waits half the frequency's wait
  EXPECT_EQ(slow.Facing, kDirLeft);
  Map.Frame();
  EXPECT_EQ(slow.Facing, kDirUp);
}

TEST_F(CharacterRouteTest, TurnCommandsTurnTheFacingEvenWhenTheDirectionIsFixed) {
  Walker.DirectionFixed = true;
  Walker.StartForcedRoute(RouteParams({kMoveTurnAround}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.Facing, kDirUp);
  Walker.StartForcedRoute(RouteParams({kDirLeft}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 4);
  EXPECT_EQ(Walker.Facing, kDirUp);  // a move keeps a fixed facing
}

TEST_F(CharacterRouteTest, MoveForwardGoesTheWayOfTheDirectionAndKeepsTheFacing) {
  Walker.Direction = kDirRight;
  Walker.Facing = kDirUp;
  Walker.StartForcedRoute(RouteParams({kMoveForward}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Facing, kDirUp);
}

TEST_F(CharacterRouteTest, AWaitStandsHalfTheFrequencysWaitAndTwentyFrames) {
  Walker.StartForcedRoute(RouteParams({kMoveWait, kDirRight}), false, false, 8);
  Map.Frames(20);
  EXPECT_EQ(Walker.X, 5);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
}

// Up-right goes when either L-shaped path is free.
TEST_F(CharacterRouteTest, ADiagonalMoveNeedsOneFreeLShapedPath) {
  Map.SetUpper(5, 4, kWallTile);
  Walker.StartForcedRoute(RouteParams({kDirUpRight}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Y, 4);
  EXPECT_EQ(Walker.Facing, kDirUp);  // turned from down toward the move
  Map.Frames(16);
  Map.SetUpper(6, 3, kWallTile);
  Map.SetUpper(7, 4, kWallTile);
  Walker.StartForcedRoute(RouteParams({kDirUpRight}), false, false, 8);
  Map.Frames(5);
  EXPECT_EQ(Walker.X, 6);
  EXPECT_EQ(Walker.Y, 4);
  EXPECT_TRUE(Walker.ForcedRouteActive);
}

TEST_F(CharacterRouteTest, RandomMovesAndTurnsDrawFromTheGamesGenerator) {
  Map.Draws.Draws = {3, 0, 1};
  Walker.StartForcedRoute(RouteParams({kMoveRandom, kMoveTurnRandomSide, kMoveTurnRandomSide}),
                          false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.X, 4);  // 3: left
  Map.Frames(16);
  EXPECT_TRUE(Map.Draws.Draws.empty());
  EXPECT_EQ(Walker.Facing, kDirLeft);  // right of left, then left of that
}

TEST_F(CharacterRouteTest, MovesTowardAndAwayFromTheHero) {
  Walker.StartForcedRoute(RouteParams({kMoveTowardHero, kMoveFaceAwayFromHero}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.Y, 6);  // the hero at (10, 10): as far across as down, so down
  Map.Frames(16);
  EXPECT_EQ(Walker.Facing, kDirLeft);  // from (5, 6) the hero lies more across than down
}

TEST_F(CharacterRouteTest, SettingCommandsChangeTheCharacterWithinTheirLimits) {
  Walker.AnimationType = 2;
  Walker.StartForcedRoute(RouteParams({kMoveChangeGraphic,
                                       5,
                                       'H',
                                       'e',
                                       'r',
                                       'o',
                                       '2',
                                       3,
                                       kMovePlaySound,
                                       4,
                                       'B',
                                       'e',
                                       'l',
                                       'l',
                                       90,
                                       100,
                                       50,
                                       kMoveSpeedUp,
                                       kMoveSpeedUp,
                                       kMoveSpeedUp,
                                       kMoveSpeedUp,
                                       kMoveFrequencyDown,
                                       kMoveMoreTransparent,
                                       kMoveMoreTransparent,
                                       kMoveLessTransparent,
                                       kMoveStopAnimation,
                                       kMoveFixDirection,
                                       kMoveUnfixDirection,
                                       kMoveThroughOn,
                                       kMoveEndJump}),
                          false, false, 8);
  Map.Frame();
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.GraphicName, "Hero2");
  EXPECT_EQ(Walker.GraphicIndex, 3);
  EXPECT_EQ(Map.CharSets, std::vector<std::string>{"Hero2"});
  EXPECT_EQ(Map.Sounds, std::vector<std::string>{"Bell"});
  EXPECT_EQ(Walker.Speed, 6);
  EXPECT_EQ(Walker.Transparency, 1);
  EXPECT_TRUE(Walker.AnimationStopped);
  EXPECT_TRUE(Walker.DirectionFixed);  // animation type 2 keeps its direction fixed
  EXPECT_TRUE(Walker.Through);
  EXPECT_TRUE(Walker.ThroughNow);
  EXPECT_EQ(Walker.Frequency, 2);  // the frequency down ended with the route
  Walker.StartForcedRoute(RouteParams({kMoveFrequencyDown, kMoveFrequencyDown, kMoveSpeedDown,
                                       kMoveLessTransparent, kMoveLessTransparent}),
                          true, false, 1);
  Map.Frame();
  EXPECT_EQ(Walker.Frequency, 1);
  EXPECT_EQ(Walker.Speed, 5);
  EXPECT_EQ(Walker.Transparency, 0);
  // Saved values at the ends of the integers step into the limits without overflowing.
  Walker.Speed = INT32_MAX;
  Walker.Transparency = INT32_MIN;
  Walker.AnimationCount = INT32_MAX;
  Walker.StartForcedRoute(RouteParams({kMoveSpeedUp, kMoveLessTransparent}), false, false, 8);
  Map.Frame();
  EXPECT_EQ(Walker.Speed, 6);
  EXPECT_EQ(Walker.Transparency, 0);
  EXPECT_EQ(Walker.AnimationCount, 0);
}

// --- Jumps ---

TEST_F(CharacterRouteTest, AZeroTileJumpAtSpeedFourLastsElevenFrames) {
  Walker.Speed = 4;
  Walker.StartForcedRoute(RouteParams({kMoveBeginJump, kMoveEndJump}), false, false, 8);
  Map.Frames(10);
  EXPECT_TRUE(Walker.Jumping);
  EXPECT_EQ(Walker.JumpHeight(), 4);
  Map.Frame();
  EXPECT_FALSE(Walker.Jumping);
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.X, 5);
}

TEST_F(CharacterRouteTest, ABlockedLandingIsRetriedEveryFrameWithoutTheSkipFlag) {
  Map.SetUpper(7, 5, kWallTile);
  Walker.StartForcedRoute(RouteParams({kMoveBeginJump, kDirRight, kDirRight, kMoveEndJump}), false,
                          false, 8);
  Map.Frames(5);
  EXPECT_FALSE(Walker.Jumping);
  EXPECT_EQ(Walker.ForcedRouteIndex, 0);
  EXPECT_EQ(Walker.Facing, kDirRight);
  Map.SetUpper(7, 5, kOpenUpperTile);
  Map.Frame();
  EXPECT_TRUE(Walker.Jumping);
  EXPECT_EQ(Walker.X, 7);
  EXPECT_EQ(Walker.JumpOriginX, 5);
}

TEST_F(CharacterRouteTest, WithTheSkipFlagABlockedJumpIsUndone) {
  Map.SetUpper(5, 3, kWallTile);
  Walker.Facing = Walker.Direction = kDirLeft;
  Walker.StartForcedRoute(
      RouteParams({kMoveBeginJump, kMoveFaceUp, kMoveForward, kMoveForward, kMoveEndJump}), false,
      true, 8);
  Map.Frame();
  EXPECT_FALSE(Walker.Jumping);
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.Direction, kDirLeft);
  EXPECT_EQ(Walker.Facing, kDirLeft);
  Map.SetUpper(5, 3, kOpenUpperTile);
  Walker.StartForcedRoute(
      RouteParams({kMoveBeginJump, kMoveFaceUp, kMoveForward, kMoveForward, kMoveEndJump}), false,
      true, 8);
  Map.Frame();
  EXPECT_TRUE(Walker.Jumping);
  EXPECT_EQ(Walker.Y, 3);
}

TEST_F(CharacterRouteTest, AJumpCutShortByTheRoutesEndDoesNotJump) {
  Walker.StartForcedRoute(RouteParams({kMoveBeginJump, kDirRight}), false, false, 8);
  Map.Frame();
  EXPECT_FALSE(Walker.Jumping);
  EXPECT_FALSE(Walker.ForcedRouteActive);
  EXPECT_EQ(Walker.X, 5);
}

}  // namespace
}  // namespace zenval
