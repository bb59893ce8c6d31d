// The player run headless as a whole program: exit codes, messages, screenshots, dumps.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/PlayerRun.h"
#include "support/PngDecode.h"

namespace zenval {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() { Game.Write("ZENVAL_RT.ini", "[ZENVAL_RT]\r\nFullPackageFlag=1\r\n"); }

  PlayerResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    Game.Write("script.txt", script);
    std::vector<std::string> args = {"--headless", "--game", Game.Path(), "--script",
                                     "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlayer(args, Game.Path());
  }

  TempFolder Game;
};

TEST_F(PlayerTest, AShotOfTheEmptyGameIsA320x240BlackPicture) {
  const PlayerResult result = Play("30 shot a.png\n31 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  int width = 0, height = 0;
  const std::vector<uint16_t> pixels = Decode565(Game.ReadBytes("a.png"), width, height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  ASSERT_EQ(pixels.size(), 320u * 240u);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == 0; }));
}

TEST_F(PlayerTest, ExitCodesForTheFrameLimitAndUsageErrors) {
  EXPECT_EQ(Play("", {"--max-frames", "10"}).ExitCode, 3);

  const PlayerResult unknown = RunPlayer({"--no-such-option"}, Game.Path());
  EXPECT_EQ(unknown.ExitCode, 2);
  EXPECT_NE(unknown.Stderr.find("usage: zenval"), std::string::npos) << unknown.Stderr;

  const PlayerResult badScript = Play("7 press Z\n");
  EXPECT_EQ(badScript.ExitCode, 2);
  EXPECT_NE(badScript.Stderr.find("script line 1"), std::string::npos) << badScript.Stderr;

  const PlayerResult help = RunPlayer({"--help"}, Game.Path());
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Stdout.find("--max-frames"), std::string::npos);
}

TEST_F(PlayerTest, HotKeysReachTheDisplayThroughTheScript) {
  const PlayerResult result = Play(
      "25 tap F5\n"
      "30 dump zoom.json\n"
      "31 tap F4\n"
      "36 dump mode.json\n"
      "37 down Left Alt\n"
      "38 tap F4\n"
      "42 up Left Alt\n"
      "44 dump altf4.json\n"
      "45 quit\n");
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  EXPECT_EQ(Game.Read("zoom.json"),
            "{\n  \"frame\": 30,\n  \"scene\": 6,\n"
            "  \"display\": {\"mode\": \"fullscreen\", \"zoom\": false}\n}\n");
  EXPECT_NE(Game.Read("mode.json").find("\"mode\": \"window\", \"zoom\": false"),
            std::string::npos);
  EXPECT_NE(Game.Read("altf4.json").find("\"mode\": \"window\""), std::string::npos);
}

TEST_F(PlayerTest, FatalErrorsExitWithOneAndTheirMessage) {
  struct Case {
    std::vector<std::string> Args;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {{"BattleTest", "x", "Window", "abc", "0", "0", "0"}, "無効な敵グループが指定されました。"},
      {{"BattleTest", "x", "Window", "1", "0", "0"}, "無効な敵グループが指定されました。"},
      {{"BattleTest", "x", "Window", "1", "0", "0", "0"}, "Battle tests cannot be played yet"},
  };
  for (const Case& c : cases) {
    const PlayerResult result = Play("", c.Args);
    EXPECT_EQ(result.ExitCode, 1) << c.Args[3];
    EXPECT_NE(result.Stderr.find(c.Message), std::string::npos) << result.Stderr;
  }
}

TEST(PlayerStart, WithoutAFullPackageFlagThePackageCheckFailsFirst) {
  TempFolder empty;
  const PlayerResult result = RunPlayer({"--headless", "--game", empty.Path()}, empty.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("ZENVALKITのランタイムパッケージがセットアップされていません。"),
            std::string::npos)
      << result.Stderr;

  const PlayerResult missing = RunPlayer({"--headless", "--game", empty.File("nowhere")},
                                         empty.Path());
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Stderr.find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace zenval
