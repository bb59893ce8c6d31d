// The main menu in a whole game: Cancel on the map opens it, Cancel in it goes back to the map.

#include <gtest/gtest.h>

#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "support/HeadlessForm.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

// New Game at frame 30, the map faded in well before 200.
TEST(MenuGameTest, CancelOnTheMapOpensTheMenuAndCancelInTheMenuClosesIt) {
  TempFolder game;
  WriteTitleGame(game);
  TLcfMap map;
  map.Width = 20;
  map.Height = 15;
  map.SaveToFile(game.File(MapFileName(1)));
  game.Write("script.txt",
             "30 tap Return\n200 tap Escape\n240 dump menu.json\n250 tap Escape\n"
             "290 dump field.json\n291 quit\n");
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string menu = game.Read("menu.json");
  EXPECT_NE(menu.find(R"("scene": 1)"), std::string::npos) << menu;
  const std::string field = game.Read("field.json");
  EXPECT_NE(field.find(R"("scene": 0)"), std::string::npos) << field;
}

}  // namespace
}  // namespace zenval
