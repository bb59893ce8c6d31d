// The bundled demo game played headless from a copy of its built folder: the title after the
// logo, a new game, continuing from a save, ending from the title, the mushrooms and the
// healer beside the start, the chest beside it and the townspeople's scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/MidiTestSupport.h"
#include "data/LD_MapTree.h"
#include "graphics/AuroraPng.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

// First screen row of the command window in the title shot; the rows above it show only the
// picture.
constexpr int kTitleWindowTop = 148;

// Every test works on its own copy of the game, so scripts, shots and saves never reach the built
// folder or another test.
class DemoGameTest : public ::testing::Test {
 protected:
  DemoGameTest() {
    std::filesystem::copy(ZENVAL_DEMO_GAME, Game.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  // The script and the files it names are relative to the game folder, where the tests read them
  // back. The limit of 1000 frames ends a run whose script never gets to quit, with a nonzero exit
  // code that the tests then report.
  PlayerResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    Game.Write("script.txt", script);
    std::vector<std::string> args = {"--headless", "--game",       Game.Path(), "--script",
                                     "script.txt", "--max-frames", "1000"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlayer(args, Game.Path());
  }

  std::vector<uint16_t> Shot(const std::string& name) const {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels = Decode565(Game.ReadBytes(name), width, height);
    // EXPECT is used because ASSERT returns without a value, which a function returning pixels
    // cannot do.
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    return pixels;
  }

  std::string Dump(const std::string& name) const { return Game.Read(name); }

  TempFolder Game;
};

TEST_F(DemoGameTest, AfterTheLogoTheTitlePictureShowsWithItsCommandWindow) {
  // Without TestPlay the run passes through the logo first, hence the late frame 400; the tests
  // with TestPlay can press a key at frame 59.
  const PlayerResult result = Play("400 shot title.png\n401 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::vector<uint16_t> shown = Shot("title.png");
  // The source picture is brought to the same 16-bit colours as the decoded shot, since the pixels
  // are compared exactly.
  const std::vector<uint16_t> title = Shown565(ReadPng(Game.ReadBytes("Title/title.png")));
  // The equal size keeps the std::equal calls below inside title, as they take no end for it.
  ASSERT_EQ(shown.size(), title.size());
  // 148 rows of 320 pixels, so the window part starts at pixel 47360.
  const size_t windowStart = size_t{kTitleWindowTop} * 320;
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + windowStart, title.begin()))
      << "the picture above the window";
  EXPECT_FALSE(std::equal(shown.begin() + windowStart, shown.end(), title.begin() + windowStart))
      << "the window over the picture";
}

TEST_F(DemoGameTest, NewGameFadesTheTitleOutAndStartsTheField) {
  const PlayerResult result = Play("59 tap Return\n200 dump field.json\n201 quit\n", {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string field = Dump("field.json");
  EXPECT_NE(field.find("\"scene\": 0,"), std::string::npos) << field;
  // The starting party of three, each at level 1 with full HP and the initial equipment.
  for (const char* member :
       {"{\"id\": 1, \"name\": \"Aren\", \"level\": 1, \"exp\": 0, \"hp\": 60, \"maxhp\": 60, "
        "\"sp\": 10, \"maxsp\": 10, \"states\": [], \"equipment\": [3, 5, 4, 0, 0]}",
        "{\"id\": 2, \"name\": \"Mira\", \"level\": 1, \"exp\": 0, \"hp\": 40, \"maxhp\": 40, "
        "\"sp\": 30, \"maxsp\": 30, \"states\": [], \"equipment\": [0, 0, 4, 0, 0]}",
        "{\"id\": 3, \"name\": \"Tobin\", \"level\": 1, \"exp\": 0, \"hp\": 70, \"maxhp\": 70, "
        "\"sp\": 8, \"maxsp\": 8, \"states\": [], \"equipment\": [3, 0, 4, 0, 0]}"})
    EXPECT_NE(field.find(member), std::string::npos) << member << "\n" << field;
}

// Left of the start the mushrooms take 30 HP from everyone and poison them; the healer two steps
// down restores them.
TEST_F(DemoGameTest, TheMushroomsMakeThePartySickAndTheHealerRestoresIt) {
  const PlayerResult result = Play(
      "59 tap Return\n210 tap Left\n230 tap Return\n310 tap Return\n400 tap Return\n"
      "480 dump sick.json\n490 tap Down\n520 tap Down\n550 tap Return\n630 tap Return\n"
      "710 tap Return\n790 dump healed.json\n791 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string sick = Dump("sick.json");
  for (const char* member : {R"("name": "Aren", "level": 1, "exp": 0, "hp": 30, "maxhp": 60, )"
                             R"("sp": 10, "maxsp": 10, "states": [2])",
                             R"("name": "Mira", "level": 1, "exp": 0, "hp": 10, "maxhp": 40, )"
                             R"("sp": 30, "maxsp": 30, "states": [2])",
                             R"("name": "Tobin", "level": 1, "exp": 0, "hp": 40, "maxhp": 70, )"
                             R"("sp": 8, "maxsp": 8, "states": [2])"})
    EXPECT_NE(sick.find(member), std::string::npos) << member << "\n" << sick;
  const std::string healed = Dump("healed.json");
  EXPECT_NE(healed.find(R"("hero": {"map": 1, "x": 14, "y": 17, "direction": "down")"),
            std::string::npos)
      << healed;
  for (const char* member : {R"("hp": 60, "maxhp": 60, "sp": 10, "maxsp": 10, "states": [])",
                             R"("hp": 40, "maxhp": 40, "sp": 30, "maxsp": 30, "states": [])",
                             R"("hp": 70, "maxhp": 70, "sp": 8, "maxsp": 8, "states": [])"})
    EXPECT_NE(healed.find(member), std::string::npos) << member << "\n" << healed;
  EXPECT_NE(healed.find(R"("message": {"open": false)"), std::string::npos) << healed;
}

// The party starts beside the musician (event 6 at (22, 10)); Right turns the hero to her and
// Decide speaks to her. "I love it!" turns switch 1 on and counts v1; "Not really." turns it off.
TEST_F(DemoGameTest, TheMusiciansQuestionSetsASwitchAndCountsPraiseInAVariable) {
  TLcfMapTree tree;
  tree.LoadFromFile(Game.File(kMapTreeFileName));
  tree.StartPosition.PartyX = 21;
  tree.StartPosition.PartyY = 10;
  tree.SaveToFile(Game.File(kMapTreeFileName));
  const PlayerResult result = Play(
      "59 tap Return\n200 tap Right\n210 tap Return\n290 dump asked.json\n300 tap Return\n"
      "360 dump praised.json\n370 tap Return\n400 tap Return\n470 tap Down\n480 tap Return\n"
      "540 dump declined.json\n541 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string asked = Dump("asked.json");
  EXPECT_NE(asked.find(R"("message": {"open": true, "lines": ["Listen - every note of this tune", )"
                       R"("was written by a program. Like it?", "  I love it!", "  Not really."], )"
                       R"("choice": 0})"),
            std::string::npos)
      << asked;
  const std::string praised = Dump("praised.json");
  EXPECT_NE(praised.find(R"("switches": {"1": true},)"), std::string::npos) << praised;
  EXPECT_NE(praised.find(R"("variables": {"1": 1},)"), std::string::npos) << praised;
  EXPECT_NE(praised.find(R"("lines": ["Thank you! That makes 1 kind", "words for my tune."])"),
            std::string::npos)
      << praised;
  const std::string declined = Dump("declined.json");
  EXPECT_NE(declined.find(R"("switches": {},)"), std::string::npos) << declined;
  EXPECT_NE(declined.find(R"("variables": {"1": 1},)"), std::string::npos) << declined;
  EXPECT_NE(declined.find(R"("lines": ["Oh... Then I will write", "a better one, with a loop."])"),
            std::string::npos)
      << declined;
}

// The farmer counts his turnips in a loop: a message and a wait for each, until the count
// reaches three, then the total.
TEST_F(DemoGameTest, TheFarmerCountsHisTurnipsInALoopWithAWaitForEach) {
  TLcfMapTree tree;
  tree.LoadFromFile(Game.File(kMapTreeFileName));
  tree.StartPosition.PartyX = 7;
  tree.StartPosition.PartyY = 17;
  tree.SaveToFile(Game.File(kMapTreeFileName));
  const PlayerResult result = Play(
      "59 tap Return\n200 tap Left\n210 tap Return\n271 tap Return\n330 dump first.json\n"
      "331 tap Return\n400 tap Return\n470 tap Return\n540 dump counted.json\n541 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string first = Dump("first.json");
  EXPECT_NE(first.find(R"("variables": {"2": 1},)"), std::string::npos) << first;
  EXPECT_NE(first.find(R"("lines": ["Turnip number 1..."])"), std::string::npos) << first;
  const std::string counted = Dump("counted.json");
  EXPECT_NE(counted.find(R"("variables": {"2": 3},)"), std::string::npos) << counted;
  EXPECT_NE(counted.find(R"("lines": ["3 turnips. A good year!"])"), std::string::npos) << counted;
}

TEST_F(DemoGameTest, ContinueOpensTheLoadScreenOnTheSaveAndLoadsIt) {
  Game.Write("save.json",
             R"({"Type": "save", "Header": {"SaveTime": 46374.25, "LeaderName": "Rin",
                 "LeaderLevel": 7, "LeaderHp": 120},
                 "System": {"SwitchCount": 2, "Switches": [0, 1]}})");
  // The save has to exist before the player starts, because the title offers continue only when it
  // finds one.
  const PlayerResult built = RunDataTool({"build", "save.json", "Save02.lsd"}, Game.Path());
  ASSERT_EQ(built.ExitCode, 0) << built.Stderr;
  // The title lights continue and starts on new game; down once, then Decide.
  const PlayerResult result = Play(
      "70 tap Down\n80 tap Return\n140 shot load.png\n140 dump load.json\n150 tap Return\n"
      "320 dump field.json\n321 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_NE(Dump("load.json").find("\"scene\": 5,"), std::string::npos) << Dump("load.json");
  // The load screen: the help window on top and slot windows below it, not a black screen.
  const std::vector<uint16_t> load = Shot("load.png");
  // More than 64000 of the 76800 pixels must be other than black.
  EXPECT_GT(std::count_if(load.begin(), load.end(), [](uint16_t p) { return p != 0; }), 320 * 200);
  const std::string field = Dump("field.json");
  EXPECT_NE(field.find("\"scene\": 0,"), std::string::npos) << field;
  // The dump lists just the switch that is on: the second entry of Switches becomes switch 2,
  // counted from 1.
  EXPECT_NE(field.find("\"switches\": {\"2\": true}"), std::string::npos) << field;
}

// From the start, a step up and three right face the chest: the first Decide opens it, the
// second finds it empty.
TEST_F(DemoGameTest, TheChestGivesItsPotionAndGoldOnceAndThenShowsItsEmptyPage) {
  const PlayerResult result = Play(
      "59 tap Return\n200 tap Up\n220 tap Right\n240 tap Right\n260 tap Right\n"
      "310 tap Return\n380 dump opened.json\n400 tap Return\n440 tap Return\n"
      "500 dump again.json\n520 tap Return\n560 dump closed.json\n561 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string opened = Dump("opened.json");
  EXPECT_NE(opened.find(R"("hero": {"map": 1, "x": 17, "y": 15, "direction": "right")"),
            std::string::npos)
      << opened;
  EXPECT_NE(opened.find(R"("lines": ["Inside the chest: a Potion", "and 50 gold."])"),
            std::string::npos)
      << opened;
  for (const std::string& dump : {opened, Dump("again.json"), Dump("closed.json")}) {
    EXPECT_NE(dump.find(R"("gold": 50,)"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("items": {"1": 1})"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("10": true)"), std::string::npos) << dump;
  }
  const std::string again = Dump("again.json");
  EXPECT_NE(again.find(R"("lines": ["The chest is empty."])"), std::string::npos) << again;
  EXPECT_NE(again.find(R"({"id": 10, "x": 18, "y": 15, "direction": "down", "page": 2)"),
            std::string::npos)
      << again;
}

// The chronicle stands at (12, 15), two steps from the start (14, 16): up, left, and left again
// turns the hero to face it.
TEST_F(DemoGameTest, TheChronicleBesideTheStartSavesThroughTheSaveScreenAndReturnsToTheTown) {
  const PlayerResult result = Play(
      "59 tap Return\n220 tap Up\n250 tap Left\n280 tap Left\n300 tap Return\n"
      "400 tap Return\n500 dump save.json\n520 tap Return\n700 dump field.json\n701 quit\n",
      {"TestPlay"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_NE(Dump("save.json").find("\"scene\": 5,"), std::string::npos) << Dump("save.json");
  const std::string field = Dump("field.json");
  EXPECT_NE(field.find("\"scene\": 0,"), std::string::npos) << field;
  EXPECT_NE(field.find(R"("hero": {"map": 1, "x": 13, "y": 15, "direction": "left")"),
            std::string::npos)
      << field;
  EXPECT_TRUE(std::filesystem::exists(Game.File("Save01.lsd")));
}

TEST_F(DemoGameTest, EndFromTheTitleClosesTheProgram) {
  // Up from new game wraps round to end.
  const PlayerResult result = Play("59 tap Up\n65 tap Return\n", {"TestPlay"});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr;
}

// The chest right of the start, then the menu: the Vigor Seed on Aren, the Tome of Spark on
// Mira, and the Iron Sword in Aren's hand.
TEST_F(DemoGameTest, TheMenusChestGivesASeedATomeAndASwordThatTheMenuUses) {
  const PlayerResult result = Play(
      "30 tap Return\n200 tap Return\n320 down Right\n400 up Right\n420 tap Return\n"
      "500 tap Return\n560 dump chest.json\n"
      "580 tap Escape\n630 tap Return\n670 tap Return\n700 tap Return\n730 tap Escape\n"
      "770 tap Return\n800 tap Down\n820 tap Return\n850 tap Escape\n890 tap Escape\n"
      "930 tap Down\n940 tap Down\n950 tap Return\n980 tap Return\n1020 tap Return\n"
      "1050 tap Return\n1080 dump menu.json\n1081 quit\n",
      {"--max-frames", "2000"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string chest = Dump("chest.json");
  EXPECT_NE(chest.find(R"("items": {"6": 1, "7": 1, "8": 1})"), std::string::npos) << chest;
  const std::string menu = Dump("menu.json");
  EXPECT_NE(menu.find(R"("name": "Aren", "level": 1, "exp": 0, "hp": 60, "maxhp": 80,)"),
            std::string::npos)
      << menu;
  EXPECT_NE(menu.find(R"("equipment": [8, 5, 4, 0, 0])"), std::string::npos) << menu;
  EXPECT_NE(menu.find(R"("items": {"3": 1})"), std::string::npos)
      << "seed and tome used, the bronze sword back: " << menu;
}

// Up to the wall of the house north of the start, two steps right and up into its door: the
// potter's house, drawn; two steps down and onto its steps: the town again, below the door.
TEST_F(DemoGameTest, TheDoorNorthOfTheStartLeadsIntoThePottersHouseAndItsStepsBack) {
  const PlayerResult result = Play(
      "59 tap Return\n210 down Up\n335 up Up\n390 down Right\n403 up Right\n"
      "440 down Up\n450 up Up\n530 down Down\n545 up Down\n600 dump inside.json\n"
      "601 shot inside.png\n610 tap Down\n700 dump outside.json\n701 quit\n",
      {"TestPlay", "--seed", "1"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string inside = Dump("inside.json");
  EXPECT_NE(inside.find(R"("hero": {"map": 2, "x": 10, "y": 13)"), std::string::npos) << inside;
  const std::vector<uint16_t> shown = Shot("inside.png");
  EXPECT_GT(std::ranges::count_if(shown, [](uint16_t pixel) { return pixel != 0; }),
            static_cast<std::ptrdiff_t>(shown.size() / 2))
      << "the house shows after the teleport";
  const std::string outside = Dump("outside.json");
  EXPECT_NE(outside.find(R"("hero": {"map": 1, "x": 16, "y": 7, "direction": "down")"),
            std::string::npos)
      << outside;
}

// The same walk with the MIDI log: after the title's air (its flute, program 73, on channel 1)
// the town's tune (its ocarina, 79) plays until the door, the house's (its music box, 10)
// inside, and the town's again outside.
TEST_F(DemoGameTest, ThePottersHouseHasItsOwnMusicAndTheTownsComesBackOutside) {
  const PlayerResult result = Play(
      "59 tap Return\n210 down Up\n335 up Up\n390 down Right\n403 up Right\n"
      "440 down Up\n450 up Up\n530 down Down\n545 up Down\n600 dump inside.json\n"
      "610 tap Down\n700 dump outside.json\n701 quit\n",
      {"TestPlay", "--seed", "1", "--midi-log", "midi.txt"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  ASSERT_NE(Dump("inside.json").find(R"("hero": {"map": 2)"), std::string::npos);
  ASSERT_NE(Dump("outside.json").find(R"("hero": {"map": 1)"), std::string::npos);
  std::vector<int> programs;  // channel 1's program changes in order
  for (const TLoggedMessage& message : ParseMidiLog(Game.Read("midi.txt")))
    if (message.Bytes.size() == 2 && message.Bytes[0] == 0xC0) programs.push_back(message.Bytes[1]);
  EXPECT_EQ(programs, (std::vector<int>{73, 79, 10, 79}));
}

// Down and right along the path to the walker, who walks his round of eight steps when spoken
// to and speaks again only once he is back.
TEST_F(DemoGameTest, TheWalkerWalksHisRoundWhenSpokenToAndSpeaksWhenItIsDone) {
  const PlayerResult result = Play(
      "59 tap Return\n210 down Down\n216 up Down\n240 down Right\n288 up Right\n"
      "330 tap Return\n400 tap Return\n430 dump walking.json\n600 dump back.json\n"
      "610 tap Return\n680 dump done.json\n681 quit\n",
      {"TestPlay", "--seed", "1"});
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string walking = Dump("walking.json");
  EXPECT_NE(walking.find(R"({"id": 30, "x": 22, "y": 18, "direction": "right")"), std::string::npos)
      << walking;
  EXPECT_NE(walking.find(R"("message": {"open": false)"), std::string::npos) << walking;
  const std::string back = Dump("back.json");
  EXPECT_NE(back.find(R"({"id": 30, "x": 21, "y": 17)"), std::string::npos) << back;
  EXPECT_NE(back.find(R"("lines": ["There - the same eight steps as")"), std::string::npos) << back;
  const std::string done = Dump("done.json");
  EXPECT_NE(done.find(R"("interpreter": {"running": false)"), std::string::npos) << done;
}

}  // namespace
}  // namespace zenval
