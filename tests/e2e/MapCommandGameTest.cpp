// The map commands in the whole program: teleports from the foreground and from a parallel
// page, a return to a memorized position, a move route waited for and a scroll of the view
// waited for and saved.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"
#include "world/LGD_Character.h"
#include "world/LGD_Event.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, 0, "", std::move(params)};
}
TLcfEventScriptLine Memorize(int32_t first) {
  return Line(10820, {first, first + 1, first + 2});
}
// Waits a second at a time for ever.
const Lines kIdle = {Line(12110, {1}), Line(11410, {10}), Line(12120, {1})};

Lines Then(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The title game with map 1 (40 × 30, the party starting at (10, 8)) and map 2 (30 × 20);
// common event 1 starts by itself with common, and map 1's event 1 at (3, 3) runs parallel as a
// parallel page when given. Teleports show no transition, so that they take no frames.
void WriteMapGame(const TempFolder& game, const Lines& common, const Lines& parallel = {}) {
  WriteTitleGame(game);
  TLcfMapTree tree;
  tree.ItemById(1).Name = "MAP0001";
  tree.ItemById(2).Name = "MAP0002";
  tree.TreeOrder = {1, 2};
  tree.StartPosition.PartyMap = 1;
  tree.StartPosition.PartyX = 10;
  tree.StartPosition.PartyY = 8;
  tree.SaveToFile(game.File(kMapTreeFileName));
  TLcfMap first;
  first.Width = 40;
  first.Height = 30;
  if (!parallel.empty()) {
    TLcfEventItem& event = first.Events.ItemById(1);
    event.X = event.Y = 3;
    TLcfEventPageItem& page = event.Pages.ItemById(1);
    page.Trigger = kTriggerParallel;
    page.Script.Clear();
    for (const TLcfEventScriptLine& line : parallel) page.Script.Add(line);
  }
  first.SaveToFile(game.File(MapFileName(1)));
  TLcfMap second;
  second.Width = 30;
  second.Height = 20;
  second.SaveToFile(game.File(MapFileName(2)));

  TLcfDataBase dataBase;
  dataBase.LoadFromFile(game.File(kDataBaseFileName));
  dataBase.System.TeleportEraseTransition = 20;
  TLcfCommonEventItem& event = dataBase.CommonEvents.ItemById(1);
  event.Trigger = kCommonEventAutoStart;
  event.Script.Clear();
  for (const TLcfEventScriptLine& line : common) event.Script.Add(line);
  dataBase.SaveToFile(game.File(kDataBaseFileName));
}

// Runs the game with the script, New Game chosen at frame 30, until frame last or until done
// returns true; every frame goes to watch first.
void Play(THeadlessForm& headless, uint64_t last, const std::function<void(uint64_t)>& watch) {
  headless.Run([&](uint64_t frame) {
    if (frame == 30) headless.Key("Return", true);
    if (frame == 32) headless.Key("Return", false);
    watch(frame);
    return frame < last;
  });
}

std::string DumpOf(THeadlessForm& headless) {
  return headless.Form->DumpState();
}

TEST(MapCommandGameTest,
     AForegroundTeleportMovesTheHeroBeforeTheNextLineAndTheMemorizedPlaceBringsItBack) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteMapGame(game, Then({Memorize(1), Line(10810, {2, 5, 6, 2}), Memorize(4),
                                 Line(10830, {1, 2, 3, 0})},
                                kIdle));
      },
      {"TestPlay", "HideTitle"});
  Play(headless, 200, [](uint64_t) {});
  const std::string dump = DumpOf(headless);
  EXPECT_NE(dump.find(R"("variables": {"1": 1, "2": 10, "3": 8, "4": 2, "5": 5, "6": 6})"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find(R"("hero": {"map": 1, "x": 10, "y": 8, "direction": "right")"),
            std::string::npos)
      << dump;
  EXPECT_EQ(headless.Form->SaveData->Map.MapId(), 1);
}

// The parallel page asks for the teleport and stops; the foreground's common event, later in
// that frame, still reads the old tile; the page's next line, once the field has moved the
// hero at the frame's end, reads the new one.
TEST(MapCommandGameTest, AParallelTeleportMovesTheHeroAtTheEndOfTheFrame) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteMapGame(game, Then({Memorize(4)}, kIdle),
                     Then({Line(10810, {1, 12, 13}), Memorize(1)}, kIdle));
      },
      {"TestPlay", "HideTitle"});
  Play(headless, 200, [](uint64_t) {});
  const std::string dump = DumpOf(headless);
  EXPECT_NE(dump.find(R"("variables": {"1": 1, "2": 12, "3": 13, "4": 1, "5": 10, "6": 8})"),
            std::string::npos)
      << dump;
}

// Two steps right, then a wait for all movement: the next line runs in the frame in which the
// route ends, no sooner.
TEST(MapCommandGameTest, AMoveRouteWaitedForResumesTheScriptOnlyWhenTheRouteIsDone) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteMapGame(game, Then({Line(11330, {10001, 8, 0, 0, 1, 1}), Line(11340),
                                 Line(10220, {0, 1, 0, 0, 0, 1})},
                                kIdle));
      },
      {"TestPlay", "HideTitle"});
  std::optional<uint64_t> routeStarted, routeEnded, resumed;
  Play(headless, 200, [&](uint64_t frame) {
    const TLcfgSaveData& save = *headless.Form->SaveData;
    if (!routeStarted && save.Hero.ForcedRouteActive) routeStarted = frame;
    if (routeStarted && !routeEnded && !save.Hero.ForcedRouteActive) routeEnded = frame;
    if (!resumed && save.System.GetVariable(1) == 1) resumed = frame;
  });
  ASSERT_TRUE(routeStarted && routeEnded && resumed);
  EXPECT_GT(*routeEnded, *routeStarted + 8) << "two steps take frames";
  EXPECT_EQ(*resumed, *routeEnded);
  const std::string dump = DumpOf(headless);
  EXPECT_NE(dump.find(R"("hero": {"map": 1, "x": 12, "y": 8)"), std::string::npos) << dump;
}

// The trace shows the wait: the line after it runs as many frames after the route began as the
// hero's two steps take (each kStepLength at the walking step of speed 4).
TEST(MapCommandGameTest, TheTraceShowsTheLineAfterTheWaitForAllMovementOnceTheStepsAreDone) {
  TempFolder game;
  WriteMapGame(game, Then({Line(11330, {10001, 8, 0, 0, 1, 1}), Line(11340),
                           Line(10220, {0, 1, 0, 0, 0, 1})},
                          kIdle));
  game.Write("script.txt", "30 tap Return\n200 quit\n");
  const PlayerResult result =
      RunPlayer({"--headless", "--game", game.Path(), "--script", "script.txt", "--trace-script",
                 "trace.txt", "TestPlay", "HideTitle"},
                game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  std::istringstream trace(game.Read("trace.txt"));
  std::map<int32_t, uint64_t> frameOfCode;
  uint64_t frame = 0;
  std::string interpreter, event, index, code, indent;
  while (trace >> frame >> interpreter >> event >> index >> code >> indent)
    frameOfCode.try_emplace(std::stoi(code), frame);
  ASSERT_TRUE(frameOfCode.count(11330) && frameOfCode.count(11340) && frameOfCode.count(10220));
  EXPECT_EQ(frameOfCode[11340], frameOfCode[11330]);
  EXPECT_EQ(frameOfCode[10220] - frameOfCode[11330],
            static_cast<uint64_t>(2 * kStepLength / WalkStepFor(4)));
}

// Right 5 tiles at speed 3 (16 a frame) is 1 280 / 16 = 80 frames.
TEST(MapCommandGameTest, AScrollOfTheViewWaitedForResumesAfterItsFramesAndIsSaved) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteMapGame(game,
                     Then({Line(11060, {2, 1, 5, 3, 1}), Line(10220, {0, 1, 0, 0, 0, 1})}, kIdle));
      },
      {"TestPlay", "HideTitle"});
  std::optional<uint64_t> scrolled, resumed;
  Play(headless, 300, [&](uint64_t frame) {
    const TLcfgSaveData& save = *headless.Form->SaveData;
    if (!scrolled && save.Hero.TargetOffsetX != kHeroScreenOffsetX) scrolled = frame;
    if (!resumed && save.System.GetVariable(1) == 1) resumed = frame;
  });
  ASSERT_TRUE(scrolled && resumed);
  EXPECT_EQ(*resumed, *scrolled + 80);
  EXPECT_EQ(headless.Form->SaveData->Map.DisplayX, 256 + 1280) << "the view went all the way";

  headless.Form->SaveData->Save(3);
  const PlayerResult dumped =
      RunDataTool({"dump", "Save03.lsd", "--out", "save.json"}, headless.Game.Path());
  ASSERT_EQ(dumped.ExitCode, 0) << dumped.Stderr;
  const std::string save = headless.Game.Read("save.json");
  EXPECT_NE(save.find(R"("TargetOffsetX": 1024)"), std::string::npos) << save;
}

TEST(MapCommandGameTest, ATeleportToATilePastTheMapsEdgesTakesTheHeroToTheNearestEdges) {
  THeadlessForm headless(
      [](const TempFolder& game) {
        WriteMapGame(game,
                     Then({Line(10220, {0, 1, 0, 0, 0, 2}), Line(10220, {0, 2, 0, 0, 0, 9999999}),
                           Line(10220, {0, 3, 0, 0, 0, -5}), Line(10830, {1, 2, 3})},
                          kIdle));
      },
      {"TestPlay", "HideTitle"});
  Play(headless, 200, [](uint64_t) {});
  const std::string dump = DumpOf(headless);
  EXPECT_NE(dump.find(R"("hero": {"map": 2, "x": 29, "y": 0)"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("view": {"x": 2560, "y": 0})"), std::string::npos) << dump;
}

TEST(MapCommandGameTest, ATeleportToAMapWithoutAFileEndsTheGameWithTheFilesError) {
  TempFolder game;
  WriteMapGame(game, Then({Line(10810, {7, 1, 1})}, kIdle));
  game.Write("script.txt", "30 tap Return\n200 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Map0007.lmu"), std::string::npos) << result.Stderr;
}

}  // namespace
}  // namespace zenval
