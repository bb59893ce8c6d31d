// Scripts run by the whole program on the field: an auto-start common event's loop leaves its
// variables in the dump, and --trace-script lists the lines executed, in order; a chest's
// gifts come once and its timer counts down frame by frame; visible timers show in the corners; a
// healer restores a hurt party and a trainer's level-up lines show in the message window.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/JsonObject.h"
#include "data/DataBaseObj.h"
#include "data/LD_CmnEvent.h"
#include "support/CommonEventGame.h"
#include "support/HeadlessForm.h"
#include "support/PartyFixture.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
#include "support/TitleGame.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

TLcfEventScriptLine Line(int32_t code, int32_t indent, std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, indent, "", std::move(params)};
}

// The title game whose common event 1 starts by itself with the script.
void WriteScriptGame(const TempFolder& game, const std::vector<TLcfEventScriptLine>& script,
                     const std::function<void(TLcfDataBase&)>& change = {}) {
  WriteCommonEventGame(game, kCommonEventAutoStart, script, change);
}

// Common event 1 counts v1 up to 5 in a loop, sets v2 to 7 and then waits a second at a time
// for ever.
void WriteCountingGame(const TempFolder& game) {
  WriteScriptGame(game, {
                            Line(12210, 0),                      // 0 loop
                            Line(10220, 1, {0, 1, 0, 1, 0, 1}),  // 1   v1 += 1
                            Line(12010, 1, {1, 1, 0, 5, 1}),     // 2   if v1 >= 5
                            Line(12220, 2),                      // 3     break
                            Line(22011, 1),                      // 4   end
                            Line(22210, 0),                      // 5 loop end
                            Line(10220, 0, {0, 2, 0, 0, 0, 7}),  // 6 v2 := 7
                            Line(12110, 0, {1}),                 // 7 label 1
                            Line(11410, 0, {10}),                // 8 wait 1 s
                            Line(12120, 0, {1}),                 // 9 jump to label 1
                            Line(0, 0),                          // 10
                        });
}

// The line index and code of each trace line ("frame interpreter event line code indent").
std::vector<std::string> LinesAndCodes(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  std::string frame, interpreter, event, line, code, indent;
  while (in >> frame >> interpreter >> event >> line >> code >> indent) {
    EXPECT_EQ(interpreter, "foreground");
    EXPECT_EQ(event, "0");
    lines.push_back(line + ":" + code);
  }
  return lines;
}

TEST(InterpreterGameTest, AnAutoStartCommonEventsLoopSetsItsVariablesAndTheTraceListsItsLines) {
  TempFolder game;
  WriteCountingGame(game);
  game.Write("script.txt", "30 tap Return\n200 dump field.json\n201 quit\n");
  const PlayerResult result =
      RunPlayer({"--headless", "--game", game.Path(), "--script", "script.txt", "--trace-script",
                 "trace.txt", "TestPlay", "HideTitle"},
                game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string dump = game.Read("field.json");
  EXPECT_NE(dump.find(R"("variables": {"1": 5, "2": 7})"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("interpreter": {"running": true, "event": 0, "line": 9, "depth": 1})"),
            std::string::npos)
      << "waiting in line 8: " << dump;

  const std::vector<std::string> lines = LinesAndCodes(game.Read("trace.txt"));
  std::vector<std::string> expected = {"0:12210"};
  for (int i = 1; i <= 4; ++i)
    expected.insert(expected.end(), {"1:10220", "2:12010", "4:22011", "5:22210"});
  expected.insert(expected.end(), {"1:10220", "2:12010", "3:12220", "6:10220", "7:12110", "8:11410",
                                   "9:12120", "8:11410"});
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

TEST(InterpreterGameTest, AKeyInputWaitStoresTheNumberOfTheKeyPressed) {
  TempFolder game;
  WriteScriptGame(game, {
                            Line(11610, 0, {3, 1, 1, 1, 1}),  // v3 := key, waiting
                            Line(10220, 0, {0, 4, 0, 0, 0, 1}),
                            Line(12110, 0, {1}),
                            Line(11410, 0, {10}),
                            Line(12120, 0, {1}),
                        });
  game.Write("script.txt", "30 tap Return\n150 tap Left\n200 dump field.json\n201 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string dump = game.Read("field.json");
  EXPECT_NE(dump.find(R"("variables": {"3": 2, "4": 1})"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("hero": {"map": 1, "x": 0, "y": 0)"), std::string::npos)
      << "the hero stands while the script runs: " << dump;
}

// The value of "key": in the dump, up to the next comma or brace.
std::string DumpValue(const std::string& dump, const std::string& key) {
  const size_t at = dump.find("\"" + key + "\": ");
  if (at == std::string::npos) return "";
  const size_t begin = at + key.size() + 4;
  return dump.substr(begin, dump.find_first_of(",}", begin) - begin);
}

// Common event 1 starts over whenever it ends; only its first run finds switch 5 off, gives an
// item and gold, counts the run in v1 and starts timer 1 at 10 seconds; every run copies the
// timer's seconds into v2.
std::vector<TLcfEventScriptLine> ChestScript() {
  return {
      Line(12010, 0, {0, 5, 1}),            // if switch 5 is off
      Line(10320, 1, {0, 0, 1, 0, 1}),      //   item 1 + 1
      Line(10310, 1, {0, 0, 150}),          //   gold + 150
      Line(10210, 1, {0, 5, 0, 0}),         //   switch 5 on
      Line(10220, 1, {0, 1, 0, 1, 0, 1}),   //   v1 += 1
      Line(10230, 1, {0, 0, 10, 0, 0, 0}),  //   timer 1 := 10 s
      Line(10230, 1, {1, 0, 0, 1, 0, 0}),   //   start it, shown
      Line(22011, 0),                       // end
      Line(10220, 0, {0, 2, 0, 0, 7, 1}),   // v2 := timer 1 seconds
      Line(11410, 0, {1}),                  // wait 0.1 s
      Line(0, 0),
  };
}

TEST(InterpreterGameTest, AChestGivesItsItemAndGoldOnceAndItsTimerCountsDownEachFrame) {
  TempFolder game;
  WriteScriptGame(game, ChestScript());
  game.Write("script.txt",
             "30 tap Return\n200 dump early.json\n300 dump later.json\n900 dump end.json\n"
             "901 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string early = game.Read("early.json");
  const std::string later = game.Read("later.json");
  const std::string end = game.Read("end.json");
  EXPECT_NE(early.find(R"("switches": {"5": true})"), std::string::npos) << early;
  for (const std::string& dump : {early, end}) {
    EXPECT_EQ(DumpValue(dump, "1"), "1") << "one run of the chest: " << dump;
    EXPECT_EQ(DumpValue(dump, "gold"), "150") << dump;
    EXPECT_NE(dump.find(R"("items": {"1": 1})"), std::string::npos) << dump;
  }
  const int earlyFrames = std::stoi(DumpValue(early, "frames"));
  EXPECT_LT(earlyFrames, 659);
  EXPECT_EQ(std::stoi(DumpValue(later, "frames")), earlyFrames - 100);
  EXPECT_NE(later.find(R"("timers": [{"seconds": )" + std::to_string((earlyFrames - 100) / 60) +
                       R"(, "frames": )" + std::to_string(earlyFrames - 100) +
                       R"(, "active": true, "visible": true)"),
            std::string::npos)
      << later;
  EXPECT_NE(
      end.find(R"("timers": [{"seconds": 0, "frames": 59, "active": false, "visible": false)"),
      std::string::npos)
      << "stopped at 0 seconds: " << end;
  EXPECT_EQ(end.find(R"("2": )"), std::string::npos) << "v2 reads 0 seconds: " << end;
}

// --- messages ---

TLcfEventScriptLine Text(int32_t code, int32_t indent, std::string text,
                         std::vector<int32_t> params = {}) {
  return TLcfEventScriptLine{code, indent, std::move(text), std::move(params)};
}

// Common event 1: a message of two lines with two choices (v1 := the answer + 1), then a number
// input of three digits into v2, then waits for ever.
void WriteMessageGame(const TempFolder& game) {
  WriteScriptGame(game, {
                            Text(10110, 0, "Line one"),
                            Text(20110, 0, "Line two"),
                            Line(10140, 0, {0}),
                            Text(20140, 0, "Yes", {0}),
                            Line(10220, 1, {0, 1, 0, 0, 0, 1}),
                            Text(20140, 0, "No", {1}),
                            Line(10220, 1, {0, 1, 0, 0, 0, 2}),
                            Line(20141, 0),
                            Line(10150, 0, {3, 2}),
                            Line(12110, 0, {1}),
                            Line(11410, 0, {10}),
                            Line(12120, 0, {1}),
                        });
}

// The field starts after the title's New Game at frame 30 and the message is typed out by frame
// 170; Down and Decide take the second choice, two Ups and Decide enter 200.
TEST(InterpreterGameTest, AMessageWithItsChoicesInOneWindowRunsTheChosenCaseAndANumberIsStored) {
  TempFolder game;
  WriteMessageGame(game);
  game.Write("script.txt",
             "30 tap Return\n170 dump choices.json\n180 tap Down\n190 tap Return\n"
             "220 dump number.json\n230 tap Up\n240 tap Up\n250 tap Return\n300 dump end.json\n"
             "301 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string choices = game.Read("choices.json");
  EXPECT_NE(choices.find(R"("message": {"open": true, "lines": ["Line one", "Line two", "  Yes", )"
                         R"("  No"], "choice": 0})"),
            std::string::npos)
      << choices;
  const std::string number = game.Read("number.json");
  EXPECT_NE(number.find(R"("message": {"open": true, "lines": [], "number": 0})"),
            std::string::npos)
      << number;
  EXPECT_NE(number.find(R"("variables": {"1": 2})"), std::string::npos)
      << "the second case ran: " << number;
  const std::string end = game.Read("end.json");
  EXPECT_NE(end.find(R"("variables": {"1": 2, "2": 200})"), std::string::npos) << end;
  EXPECT_NE(end.find(R"("message": {"open": false)"), std::string::npos) << end;
}

// The picture the script game shows at the frame, after New Game at frame 30.
std::vector<uint16_t> ScriptGameShot(const std::vector<TLcfEventScriptLine>& script, int frame) {
  TempFolder game;
  WriteScriptGame(game, script);
  game.Write("script.txt", "30 tap Return\n" + std::to_string(frame) + " shot shot.png\n" +
                               std::to_string(frame + 1) + " quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
  int width = 0, height = 0;
  std::vector<uint16_t> shot = Decode565(game.ReadBytes("shot.png"), width, height);
  EXPECT_EQ(shot.size(), size_t{320 * 240});
  shot.resize(320 * 240);
  return shot;
}

// Pixels that differ between two pictures inside each timer's five characters of 8 × 16 pixels
// from (4, y) and (276, y), and elsewhere.
struct TTimerChanges {
  int Left = 0, Right = 0, Elsewhere = 0;
};

TTimerChanges TimerChanges(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int y0) {
  const auto inTimer = [y0](int x, int y, int left) {
    return x >= left && x < left + 40 && y >= y0 && y < y0 + 16;
  };
  TTimerChanges changes;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      if (a[y * 320 + x] == b[y * 320 + x]) continue;
      if (inTimer(x, y, 4))
        ++changes.Left;
      else if (inTimer(x, y, 276))
        ++changes.Right;
      else
        ++changes.Elsewhere;
    }
  return changes;
}

// Timers 1 and 2 run shown for three seconds, then stop.
TEST(InterpreterGameTest, VisibleTimersShowInTheTopCornersUntilTheyStop) {
  const std::vector<TLcfEventScriptLine> script = {
      Line(10230, 0, {0, 0, 10, 0, 0, 0}),  // timer 1 := 10 s
      Line(10230, 0, {1, 0, 0, 1, 0, 0}),   // start it, shown
      Line(10230, 0, {0, 0, 5, 0, 0, 1}),   // timer 2 := 5 s
      Line(10230, 0, {1, 0, 0, 1, 0, 1}),   // start it, shown
      Line(11410, 0, {30}),                 // wait 3 s
      Line(10230, 0, {2, 0, 0, 0, 0, 0}),   // stop both
      Line(10230, 0, {2, 0, 0, 0, 0, 1}),
      Line(12110, 0, {1}),
      Line(11410, 0, {10}),
      Line(12120, 0, {1}),
  };
  const TTimerChanges changes =
      TimerChanges(ScriptGameShot(script, 200), ScriptGameShot(script, 450), 4);
  EXPECT_GT(changes.Left, 0);
  EXPECT_GT(changes.Right, 0);
  EXPECT_EQ(changes.Elsewhere, 0);
}

// The same message at the top of the screen, with and without the two timers shown.
TEST(InterpreterGameTest, VisibleTimersMoveToTheBottomWhileAMessageStandsAtTheTop) {
  const auto script = [](bool timers) {
    std::vector<TLcfEventScriptLine> lines = {Line(10120, 0, {0, 0, 0, 0})};  // at the top
    if (timers)
      lines.insert(lines.end(),
                   {Line(10230, 0, {0, 0, 10, 0, 0, 0}), Line(10230, 0, {1, 0, 0, 1, 0, 0}),
                    Line(10230, 0, {0, 0, 5, 0, 0, 1}), Line(10230, 0, {1, 0, 0, 1, 0, 1})});
    lines.push_back(TLcfEventScriptLine{10110, 0, "Hello", {}});
    return lines;
  };
  const TTimerChanges changes =
      TimerChanges(ScriptGameShot(script(true), 250), ScriptGameShot(script(false), 250), 220);
  EXPECT_GT(changes.Left, 0);
  EXPECT_GT(changes.Right, 0);
  EXPECT_EQ(changes.Elsewhere, 0);
}

std::string DumpOf(const TLcfgSaveData& saveData) {
  TJsonObject dump;
  saveData.DumpState(dump);
  return dump.Lines();
}

TEST(InterpreterGameTest, TheStateDumpAndTheSaveAgreeOnWhatTheChestChanged) {
  THeadlessForm form([](const TempFolder& game) { WriteScriptGame(game, ChestScript()); },
                     {"TestPlay", "HideTitle"});
  form.Run([&](uint64_t frame) {
    if (frame == 30 || frame == 32) form.Key("Return", frame == 30);
    return frame < 200;
  });
  TLcfgSaveData& saveData = *form.Form->SaveData;
  const std::string before = DumpOf(saveData);
  for (const char* part : {R"("switches": {"5": true})", R"("gold": 150)", R"("items": {"1": 1})",
                           R"("variables": {"1": 1, "2": )"})
    EXPECT_NE(before.find(part), std::string::npos) << part << " in " << before;
  const std::vector<uint8_t> bytes = saveData.SaveToBytes();
  saveData.ResetAll();
  EXPECT_EQ(DumpOf(saveData).find(R"("gold": 150)"), std::string::npos) << "a new game's state";
  saveData.LoadFromBytes(bytes);
  EXPECT_EQ(DumpOf(saveData), before);
}

// --- party and actors ---

// The script game with Aren (100 + 10 HP and 10 + 1 MP a level) and Mira (50 + 5 HP, 20 + 4 MP)
// in the party, death and poison as states 1 and 2, and the level-up words.
void WritePartyGame(const TempFolder& game, const std::vector<TLcfEventScriptLine>& script) {
  WriteScriptGame(game, script, [](TLcfDataBase& dataBase) {
    TLcfPlayerItem& aren = dataBase.Actors.ItemById(1);
    aren.Name = "Aren";
    SetCurve(aren, 0, 100, 10);
    SetCurve(aren, 1, 10, 1);
    TLcfPlayerItem& mira = dataBase.Actors.ItemById(2);
    mira.Name = "Mira";
    SetCurve(mira, 0, 50, 5);
    SetCurve(mira, 1, 20, 4);
    TLcfStatusItem& death = dataBase.States.ItemById(1);
    death.Name = "Dead";
    death.Restriction = kRestrictNoAction;
    dataBase.States.ItemById(2).Name = "Poison";
    dataBase.Vocabulary.Text(123) = "Lv";
    dataBase.Vocabulary.Text(36) = " up!";
    dataBase.System.PartySize = 2;
    dataBase.System.PartyMembers = {1, 0, 2, 0};
  });
}

// Common event 1, once (switch 5): a fight hurts the party (60 HP, 5 MP, poison); three seconds
// later the healer restores everyone; then a trainer raises Aren's level with its message.
std::vector<TLcfEventScriptLine> HealerScript() {
  return {
      Line(12010, 0, {0, 5, 1}),            // if switch 5 is off
      Line(10210, 1, {0, 5, 0, 0}),         //   switch 5 on
      Line(10460, 1, {0, 0, 1, 0, 60, 0}),  //   every member −60 HP, never the last
      Line(10470, 1, {0, 0, 1, 0, 5}),      //   every member −5 MP
      Line(10480, 1, {0, 0, 0, 2}),         //   every member poisoned
      Line(11410, 1, {30}),                 //   wait 3 s
      Line(10490, 1, {0}),                  //   the healer: full recovery
      Line(11410, 1, {30}),                 //   wait 3 s
      Line(10420, 1, {1, 1, 0, 0, 1, 1}),   //   Aren + 1 level, with the message
      Line(22011, 0),                       // end
      Line(11410, 0, {1}),                  // wait 0.1 s
      Line(0, 0),
  };
}

TEST(InterpreterGameTest, AHealerRestoresTheHurtPartyAndALevelUpShowsItsLines) {
  TempFolder game;
  WritePartyGame(game, HealerScript());
  game.Write("script.txt",
             "30 tap Return\n150 dump hurt.json\n400 dump healed.json\n700 dump level.json\n"
             "701 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string hurt = game.Read("hurt.json");
  EXPECT_NE(hurt.find(R"("hp": 50, "maxhp": 110, "sp": 6, "maxsp": 11, "states": [2])"),
            std::string::npos)
      << hurt;
  EXPECT_NE(hurt.find(R"("hp": 1, "maxhp": 55, "sp": 19, "maxsp": 24, "states": [2])"),
            std::string::npos)
      << "Mira keeps her last hit point: " << hurt;
  const std::string healed = game.Read("healed.json");
  EXPECT_NE(healed.find(R"("hp": 110, "maxhp": 110, "sp": 11, "maxsp": 11, "states": [])"),
            std::string::npos)
      << healed;
  EXPECT_NE(healed.find(R"("hp": 55, "maxhp": 55, "sp": 24, "maxsp": 24, "states": [])"),
            std::string::npos)
      << healed;
  const std::string level = game.Read("level.json");
  EXPECT_NE(level.find(R"("name": "Aren", "level": 2)"), std::string::npos) << level;
  // The 3-pixel spaces around the level show as spaces.
  EXPECT_NE(level.find(R"("message": {"open": true, "lines": ["ArenはLv 2  up!")"),
            std::string::npos)
      << "the level-up line from the message pool: " << level;
}

TEST(InterpreterGameTest, TheSaveKeepsTheHurtPartyAsTheDumpShowsIt) {
  THeadlessForm form([](const TempFolder& game) { WritePartyGame(game, HealerScript()); },
                     {"TestPlay", "HideTitle"});
  form.Run([&](uint64_t frame) {
    if (frame == 30 || frame == 32) form.Key("Return", frame == 30);
    return frame < 150;
  });
  TLcfgSaveData& saveData = *form.Form->SaveData;
  const std::string hurt = DumpOf(saveData);
  EXPECT_NE(hurt.find(R"("hp": 1, "maxhp": 55, "sp": 19, "maxsp": 24, "states": [2])"),
            std::string::npos)
      << hurt;
  const std::vector<uint8_t> bytes = saveData.SaveToBytes();
  saveData.ResetAll();
  EXPECT_EQ(DumpOf(saveData).find(R"("states": [2])"), std::string::npos) << "a new game's party";
  saveData.LoadFromBytes(bytes);
  EXPECT_EQ(DumpOf(saveData), hurt);
}

}  // namespace
}  // namespace zenval
