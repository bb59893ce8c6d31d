// The map as a whole program: a new game from the title shows the party's start map, the view
// placed around the party and held within the map or wrapped around it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "support/PlayerRun.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

// With no logo and no title picture the window is ready from frame 26; New Game is its first
// command, and the map has faded in well before frame 200.
constexpr const char* kNewGameScript = "30 tap Return\n200 dump field.json\n201 quit\n";

TEST(FieldTest, ANewGameShowsTheStartMapWithTheViewAroundTheParty) {
  const struct {
    const char* What;
    int32_t Width, Height;
    uint8_t ScrollType;
    int32_t X, Y;
    const char* View;
  } cases[] = {
      {"nine tiles left of the party and seven above", 40, 30, 0, 10, 8,
       R"("view": {"x": 256, "y": 256})"},
      {"held at the far edges", 40, 30, 0, 39, 29, R"("view": {"x": 5120, "y": 3840})"},
      {"a map of the view's size", 20, 15, 0, 10, 8, R"("view": {"x": 0, "y": 0})"},
      {"wrapped around a looping map", 40, 30, 3, 2, 1, R"("view": {"x": 8448, "y": 6144})"},
  };
  for (const auto& c : cases) {
    TempFolder game;
    WriteTitleGame(game);
    TLcfMapTree tree;
    tree.ItemById(1).Name = "MAP0001";
    tree.TreeOrder = {1};
    tree.StartPosition.PartyMap = 1;
    tree.StartPosition.PartyX = c.X;
    tree.StartPosition.PartyY = c.Y;
    tree.SaveToFile(game.File(kMapTreeFileName));
    TLcfMap map;
    map.Width = c.Width;
    map.Height = c.Height;
    map.SetScrollType(c.ScrollType);
    // Found whatever the case of its name.
    std::filesystem::remove(game.File(MapFileName(1)));
    map.SaveToFile(game.File("map0001.lmu"));
    game.Write("script.txt", kNewGameScript);
    const PlayerResult result = RunPlayer(
        {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
        game.Path());
    ASSERT_EQ(result.ExitCode, 0) << c.What << ": " << result.Stderr;
    const std::string dump = game.Read("field.json");
    EXPECT_NE(dump.find(R"("scene": 0)"), std::string::npos) << c.What << ": " << dump;
    EXPECT_NE(dump.find(c.View), std::string::npos) << c.What << ": " << dump;
  }
}

TEST(FieldTest, ANewGameWithoutItsMapFileEndsWithTheFilesError) {
  TempFolder game;
  WriteTitleGame(game);
  std::filesystem::remove(game.File(MapFileName(1)));
  game.Write("script.txt", kNewGameScript);
  const PlayerResult result = RunPlayer(
      {"--headless", "--game", game.Path(), "--script", "script.txt", "TestPlay", "HideTitle"},
      game.Path());
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Stderr.find("Map0001.lmu"), std::string::npos) << result.Stderr;
}

}  // namespace
}  // namespace zenval
