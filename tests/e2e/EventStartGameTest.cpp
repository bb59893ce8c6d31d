// Map events started on the field in a whole game: the action key and the touches start them,
// the foreground interpreter runs their scripts, parallel pages run once a frame, and the test
// player's F10 ends a script.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"
#include "windows/GameWindows.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

TLcfEventScriptLine Line(int32_t code, int32_t indent, std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, indent, "", std::move(params)};
}

// v[id] += 1 and v[id] := value.
TLcfEventScriptLine AddOne(int32_t id) {
  return Line(10220, 0, {0, id, 0, 1, 0, 1});
}
TLcfEventScriptLine SetTo(int32_t id, int32_t value) {
  return Line(10220, 0, {0, id, 0, 0, 0, value});
}

// An event with one page: its tile, trigger, layer, script and movement.
struct TEventSpec {
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Trigger = 0;
  std::vector<TLcfEventScriptLine> Script;
  uint8_t Layer = 1;
  uint8_t MoveType = 0;
};

// The title game on an open 20 × 15 map whose party starts at (5, 5) facing down, with the
// events numbered 1 … in order, each facing down.
void WriteEventGame(const TempFolder& game, const std::vector<TEventSpec>& events) {
  WriteTitleGame(game);
  TLcfMapTree tree;
  tree.LoadFromFile(game.File(kMapTreeFileName));
  tree.StartPosition.PartyX = 5;
  tree.StartPosition.PartyY = 5;
  tree.SaveToFile(game.File(kMapTreeFileName));
  TLcfMap map;
  map.Width = 20;
  map.Height = 15;
  for (size_t i = 0; i < events.size(); ++i) {
    const TEventSpec& spec = events[i];
    TLcfEventItem& event = map.Events.ItemById(static_cast<int32_t>(i + 1));
    event.X = spec.X;
    event.Y = spec.Y;
    TLcfEventPageItem& page = event.Pages.ItemById(1);
    page.Trigger = spec.Trigger;
    page.Layer = spec.Layer;
    page.Direction = kDirDown;
    page.MoveType = spec.MoveType;
    page.MoveFrequency = 8;
    page.MoveSpeed = 4;
    page.Script.Clear();
    for (const TLcfEventScriptLine& line : spec.Script) page.Script.Add(line);
    page.Script.Add(Line(0, 0));
  }
  map.SaveToFile(game.File(MapFileName(1)));
}

// New Game is chosen at frame 30; the map has faded in long before kOnField.
constexpr uint64_t kOnField = 200;

// Runs the test play of the game; from kOnField on, act(frame) runs after each frame until it
// returns false. The exit code.
int PlayOnField(THeadlessForm& form, const std::function<bool(uint64_t)>& act) {
  return form.Run([&](uint64_t frame) {
    if (frame == 30) form.Key("Return", true);
    if (frame == 32) form.Key("Return", false);
    return frame < kOnField || act(frame);
  });
}

struct TPlay {
  explicit TPlay(const std::vector<TEventSpec>& events)
      : Form([&events](const TempFolder& game) { WriteEventGame(game, events); },
             {"TestPlay", "HideTitle"}) {}
  TLcfgSaveData& State() { return *Form.Form->SaveData; }
  TLcfgEventItem& Event(int32_t id) { return *State().Map.Events.Find(id); }
  int32_t Variable(int32_t id) { return State().System.GetVariable(id); }
  bool ScriptRuns() { return State().Interpreter.IsRunning(); }

  THeadlessForm Form;
};

// Event 1 stands below the hero; event 2, left of it, has a page whose script does nothing.
TEST(EventStartGameTest, TheActionKeyStartsTheEventAheadWhoseFirstLineRunsInTheSameFrame) {
  TPlay play({{5, 6, kTriggerActionKey, {AddOne(1), Line(11410, 0, {10}), SetTo(2, 1)}},
              {4, 5, kTriggerActionKey, {}}});
  int64_t startFrame = -1;
  int32_t atStart = -1;
  uint8_t facingWhileRunning = 255, facingAfter = 255, emptyFacing = 255;
  bool emptyStarted = false;
  ASSERT_EQ(PlayOnField(play.Form,
                        [&](uint64_t frame) {
                          if (frame == 200) play.Form.Key("Return", true);
                          if (frame == 202) play.Form.Key("Return", false);
                          if (startFrame < 0 && play.Event(1).Running) {
                            startFrame = static_cast<int64_t>(frame);
                            atStart = play.Variable(1);
                            facingWhileRunning = play.Event(1).Facing;
                          }
                          if (frame == 300) facingAfter = play.Event(1).Facing;
                          // Left turns the hero toward event 2, which is in its way.
                          if (frame == 300) play.Form.Key("Left", true);
                          if (frame == 302) play.Form.Key("Left", false);
                          if (frame == 320) play.Form.Key("Return", true);
                          if (frame == 322) play.Form.Key("Return", false);
                          if (frame > 320)
                            emptyStarted =
                                emptyStarted || play.Event(2).Running || play.ScriptRuns();
                          if (frame == 340) emptyFacing = play.Event(2).Facing;
                          return frame < 340;
                        }),
            0);
  EXPECT_GT(startFrame, 200);
  EXPECT_EQ(atStart, 1) << "the script's first line ran in the frame the key started it";
  EXPECT_EQ(facingWhileRunning, kDirUp) << "toward the hero while its script runs";
  EXPECT_EQ(facingAfter, kDirDown) << "and back afterwards";
  EXPECT_EQ(play.Variable(2), 1);
  EXPECT_FALSE(play.Event(1).Running);
  EXPECT_EQ(play.State().Hero.Direction, kDirLeft);
  EXPECT_FALSE(emptyStarted) << "a page whose script does nothing never starts";
  EXPECT_EQ(emptyFacing, kDirDown);
  EXPECT_EQ(play.State().Hero.X, 5) << "the hero stood throughout";
}

// Event 1 starts by itself, counts v1 to 5 in a loop, adds 1 to v2 and erases itself.
TEST(EventStartGameTest, AnAutoStartEventThatErasesItselfLeavesItsVariablesAndNeverRunsAgain) {
  TPlay play({{8,
               8,
               kTriggerAutoStart,
               {Line(12210, 0), Line(10220, 1, {0, 1, 0, 1, 0, 1}), Line(12010, 1, {1, 1, 0, 5, 1}),
                Line(12220, 2), Line(22011, 1), Line(22210, 0), AddOne(2), Line(12320, 0)}}});
  ASSERT_EQ(PlayOnField(play.Form,
                        [&](uint64_t frame) {
                          // Once it has gone the hero walks again.
                          if (frame == 240) play.Form.Key("Right", true);
                          if (frame == 256) play.Form.Key("Right", false);
                          return frame < 400;
                        }),
            0);
  EXPECT_EQ(play.Variable(1), 5);
  EXPECT_EQ(play.Variable(2), 1) << "it ran once";
  EXPECT_FALSE(play.Event(1).Active);
  EXPECT_FALSE(play.Event(1).Running);
  EXPECT_FALSE(play.ScriptRuns());
  EXPECT_EQ(play.State().Hero.X, 7);
}

// Event 1, on the hero's layer two tiles above it, walks down into the hero and starts;
// event 2 runs a parallel page that counts the frames.
TEST(EventStartGameTest, ATouchEventWalkingIntoTheHeroStartsAndAParallelPageRunsEveryFrame) {
  TPlay play({{5, 2, kTriggerEventTouch, {AddOne(3)}, 1, kMoveVertical},
              {12, 12, kTriggerParallel, {AddOne(9)}}});
  int32_t touchedAtY = -1;
  int32_t countAt250 = 0, countAt350 = 0;
  ASSERT_EQ(PlayOnField(play.Form,
                        [&](uint64_t frame) {
                          if (touchedAtY < 0 && play.Variable(3) > 0) touchedAtY = play.Event(1).Y;
                          if (frame == 250) countAt250 = play.Variable(9);
                          if (frame == 350) countAt350 = play.Variable(9);
                          return frame < 350;
                        }),
            0);
  EXPECT_EQ(touchedAtY, 4) << "next to the hero";
  EXPECT_GT(countAt250, 0);
  EXPECT_EQ(countAt350 - countAt250, 100) << "once a field frame";
}

// Event 1 below the hero waits for ever, a tenth of a second at a time; F10 held ends it in
// test play and nowhere else.
TEST(EventStartGameTest, F10HeldInTestPlayEndsTheRunningEvent) {
  for (const bool testPlay : {true, false}) {
    TPlay play({{5,
                 6,
                 kTriggerActionKey,
                 {Line(12110, 0, {1}), Line(11410, 0, {1}), Line(12120, 0, {1})}}});
    bool runningBeforeF10 = false;
    ASSERT_EQ(PlayOnField(play.Form,
                          [&](uint64_t frame) {
                            if (frame == 200) {
                              play.Form.Form->Startup.TestPlay = testPlay;
                              play.Form.Key("Return", true);
                            }
                            if (frame == 202) play.Form.Key("Return", false);
                            if (frame == 229) runningBeforeF10 = play.ScriptRuns();
                            if (frame == 230) play.Form.Key("F10", true);
                            if (frame == 240) play.Form.Key("F10", false);
                            return frame < 250;
                          }),
              0);
    EXPECT_TRUE(runningBeforeF10) << testPlay;
    EXPECT_EQ(play.ScriptRuns(), !testPlay) << testPlay;
    EXPECT_EQ(play.Event(1).Running, !testPlay) << testPlay;
    EXPECT_EQ(play.Event(1).Facing, testPlay ? kDirDown : kDirUp) << testPlay;
  }
}

// A message on screen keeps the hero standing; Cancel closes it then and does not ask for the
// menu. Once it has closed the hero walks.
TEST(EventStartGameTest, TheHeroStandsWhileAMessageShows) {
  TPlay play({});
  int32_t xWhileShown = -1;
  bool shownBeforeCancel = false;
  ASSERT_EQ(PlayOnField(play.Form,
                        [&](uint64_t frame) {
                          TLcfMessageWindow& window = *play.Form.Form->MessageWindow;
                          if (frame == 200) {
                            window.Start();
                            window.AddLine("Hello");
                          }
                          if (frame == 210) play.Form.Key("Right", true);
                          if (frame == 240) {
                            shownBeforeCancel = window.IsVisible();
                            xWhileShown = play.State().Hero.X;
                            play.Form.Key("Escape", true);
                          }
                          if (frame == 242) play.Form.Key("Escape", false);
                          return frame < 300;
                        }),
            0);
  EXPECT_TRUE(shownBeforeCancel);
  EXPECT_EQ(xWhileShown, 5);
  EXPECT_GT(play.State().Hero.X, 5) << "Right is still held";
  EXPECT_EQ(play.State().System.Scene, 0) << "no menu";
}

// Four random walkers and a hero walking right and down: two runs with the same seed and the
// same keys leave the same save, byte for byte.
TEST(EventStartGameTest, TwoRunsWithTheSameSeedAndKeysSaveTheSameBytes) {
  const std::vector<TEventSpec> walkers = {{2, 2, kTriggerActionKey, {}, 1, kMoveRandomly},
                                           {15, 3, kTriggerActionKey, {}, 1, kMoveRandomly},
                                           {3, 12, kTriggerActionKey, {}, 1, kMoveRandomly},
                                           {16, 11, kTriggerActionKey, {}, 1, kMoveRandomly}};
  std::vector<std::vector<uint8_t>> saves;
  int moved = 0;
  for (int run = 0; run < 2; ++run) {
    TPlay play(walkers);
    ASSERT_EQ(PlayOnField(play.Form,
                          [&](uint64_t frame) {
                            if (frame == 210) play.Form.Key("Right", true);
                            if (frame == 250) play.Form.Key("Right", false);
                            if (frame == 260) play.Form.Key("Down", true);
                            if (frame == 290) play.Form.Key("Down", false);
                            return frame < 400;
                          }),
              0);
    saves.push_back(play.State().SaveToBytes());
    for (size_t i = 0; i < walkers.size(); ++i) {
      const TLcfgEventItem& event = play.Event(static_cast<int32_t>(i + 1));
      if (event.X != walkers[i].X || event.Y != walkers[i].Y) ++moved;
    }
  }
  EXPECT_GT(moved, 0) << "the walkers walked";
  EXPECT_TRUE(saves[0] == saves[1]);
}

// Event 1 starts by itself and calls a page of its own: page 2, whose conditions fail so that
// it never shows, sets v4; a page the event lacks ends the game with its message.
TEST(EventStartGameTest, ACalledPageOfAMapEventRunsAndAMissingOneIsAnError) {
  for (const int32_t page : {2, 9}) {
    TempFolder game;
    WriteEventGame(game,
                   {{8, 8, kTriggerAutoStart, {Line(12330, 0, {1, 10005, page}), Line(12320, 0)}}});
    TLcfMap map;
    map.LoadFromFile(game.File(MapFileName(1)));
    TLcfEventPageItem& called = map.Events.ItemById(1).Pages.ItemById(2);
    called.Condition.Flags = TLcfEventCondition::kSwitchA;
    called.Condition.SwitchA = 99;
    called.Script.Clear();
    called.Script.Add(SetTo(4, 7));
    called.Script.Add(Line(0, 0));
    map.SaveToFile(game.File(MapFileName(1)));
    game.Write("script.txt", "30 tap Return\n250 dump field.json\n251 quit\n");
    const PlayerResult result = RunPlayer(
        {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
        game.Path());
    if (page == 9) {
      EXPECT_EQ(result.ExitCode, 1);
      EXPECT_NE(result.Stderr.find("無効なイベントページが指定されました。"), std::string::npos)
          << result.Stderr;
      continue;
    }
    ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
    const std::string dump = game.Read("field.json");
    EXPECT_NE(dump.find(R"("variables": {"4": 7})"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("page": 1, "running": false)"), std::string::npos) << dump;
  }
}

// In the first frame on the map events 1 and 2 start by themselves, and event 3's parallel page
// turns switch 5 on, which lets common event 9 start by itself. Each appends its number to v1
// (v1 := v1 × 10 + n): the common event runs first, then the map events in list order.
TEST(EventStartGameTest, StartedEventsRunOneAfterAnotherAfterTheAutoStartCommonEvent) {
  const auto append = [](int32_t n) {
    return std::vector<TLcfEventScriptLine>{Line(10220, 0, {0, 1, 0, 3, 0, 10}),
                                            Line(10220, 0, {0, 1, 0, 1, 0, n})};
  };
  std::vector<TLcfEventScriptLine> first = append(1), second = append(2);
  first.push_back(Line(12320, 0));
  second.push_back(Line(12320, 0));
  THeadlessForm form(
      [&](const TempFolder& game) {
        WriteEventGame(game,
                       {{2, 2, kTriggerAutoStart, first},
                        {3, 3, kTriggerAutoStart, second},
                        {4, 4, kTriggerParallel, {Line(10210, 0, {0, 5, 5, 0}), Line(12320, 0)}}});
        TLcfDataBase dataBase;
        dataBase.LoadFromFile(game.File(kDataBaseFileName));
        TLcfCommonEventItem& common = dataBase.CommonEvents.ItemById(9);
        common.Trigger = kCommonEventAutoStart;
        common.SwitchCondition = true;
        common.Switch = 5;
        common.Script.Clear();
        for (const TLcfEventScriptLine& line : append(9)) common.Script.Add(line);
        common.Script.Add(Line(10210, 0, {0, 5, 5, 1}));
        common.Script.Add(Line(0, 0));
        dataBase.SaveToFile(game.File(kDataBaseFileName));
      },
      {"TestPlay", "HideTitle"});
  ASSERT_EQ(PlayOnField(form, [](uint64_t frame) { return frame < 250; }), 0);
  EXPECT_EQ(form.Form->SaveData->System.GetVariable(1), 912);
}

// The hero walks into event 1 on its layer, then two steps down onto event 2 below it: both
// are touch events and start.
TEST(EventStartGameTest, TheHeroStartsATouchEventByWalkingIntoItOrOntoIt) {
  TPlay play(
      {{6, 5, kTriggerHeroTouch, {SetTo(1, 1)}, 1}, {5, 7, kTriggerHeroTouch, {SetTo(2, 1)}, 0}});
  int32_t yWhenTouched = -1;
  ASSERT_EQ(PlayOnField(play.Form,
                        [&](uint64_t frame) {
                          if (frame == 210) play.Form.Key("Right", true);
                          if (frame == 220) play.Form.Key("Right", false);
                          if (frame == 260) play.Form.Key("Down", true);
                          if (frame == 276) play.Form.Key("Down", false);
                          if (yWhenTouched < 0 && play.Variable(2) == 1)
                            yWhenTouched = play.State().Hero.Y;
                          return frame < 320;
                        }),
            0);
  EXPECT_EQ(play.Variable(1), 1) << "walked into";
  EXPECT_EQ(yWhenTouched, 7) << "stepped onto";
  EXPECT_EQ(play.State().Hero.X, 5);
}

}  // namespace
}  // namespace zenval
