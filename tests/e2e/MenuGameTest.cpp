// The main menu in a whole game: Cancel on the map opens it, Cancel in it goes back to the map;
// a potion used from it heals, and a weapon equipped raises the attack that the status shows.

#include <gtest/gtest.h>

#include <string>

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "support/HeadlessForm.h"
#include "support/MenuRun.h"
#include "support/PlayerRun.h"
#include "support/PngDecode.h"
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

// The menu game continued from a save in which Mira has 10 HP and the party holds two potions
// and a sword; the menu heals her, then Aren's status is looked at before and after he
// trades his club for the sword.
TEST(MenuGameTest, APotionHealsAMemberAndASwordRaisesTheAttackTheStatusShows) {
  TempFolder game;
  TMenuGame().Write(game);
  game.Write("save.json", R"({"Type": "save",
      "Header": {"SaveTime": 36526.5, "LeaderName": "Aren", "LeaderLevel": 1},
      "Hero": {"MapId": 1, "X": 2, "Y": 2},
      "Actors": [{"Id": 1, "Hp": 100, "Equipment": [3, 0, 0, 0, 0]}, {"Id": 2, "Hp": 10},
                 {"Id": 3, "Hp": 100}],
      "Party": {"MemberCount": 3, "Members": [1, 0, 2, 0, 3, 0], "ItemCount": 2,
                "ItemIds": [2, 0, 4, 0], "ItemCounts": [2, 1], "ItemUses": [0, 0]}})");
  const PlayerResult built = RunDataTool({"build", "save.json", "Save01.lsd"}, game.Path());
  ASSERT_EQ(built.ExitCode, 0) << built.Stderr;
  // Continue and load; the menu; items, the potion, Mira, use it; back to the commands; the
  // status of Aren; his equipment, the weapon slot, the sword; his status again.
  game.Write("script.txt",
             "40 tap Down\n50 tap Return\n110 tap Return\n"
             "300 tap Escape\n340 tap Return\n380 tap Return\n420 tap Down\n450 tap Return\n"
             "490 dump healed.json\n500 tap Escape\n540 tap Escape\n"
             "580 tap Down\n590 tap Down\n600 tap Down\n610 tap Down\n620 tap Return\n"
             "650 tap Return\n690 shot before.png\n700 tap Escape\n"
             "740 tap Up\n750 tap Up\n760 tap Return\n790 tap Return\n830 tap Return\n"
             "860 tap Return\n890 tap Escape\n930 tap Down\n940 tap Down\n950 tap Return\n"
             "980 tap Return\n1020 shot after.png\n1030 dump equipped.json\n1031 quit\n");
  const PlayerResult result =
      RunPlayer({"--headless", "--game", game.Path(), "--script", "script.txt", "--max-frames",
                 "2000", "TestPlay", "HideTitle"},
                game.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Stderr;
  const std::string healed = game.Read("healed.json");
  EXPECT_NE(healed.find(R"("name": "Mira", "level": 1, "exp": 0, "hp": 60,)"), std::string::npos)
      << healed;
  EXPECT_NE(healed.find(R"("items": {"2": 1, "4": 1})"), std::string::npos) << healed;
  const std::string equipped = game.Read("equipped.json");
  EXPECT_NE(equipped.find(R"("equipment": [4, 0, 0, 0, 0])"), std::string::npos) << equipped;
  EXPECT_NE(equipped.find(R"("items": {"2": 1, "3": 1})"), std::string::npos) << equipped;
  // The status screen's attack (x 198, y 72) changed; its defence below did not.
  int width = 0, height = 0;
  const std::vector<uint16_t> before = Decode565(game.ReadBytes("before.png"), width, height);
  const std::vector<uint16_t> after = Decode565(game.ReadBytes("after.png"), width, height);
  ASSERT_EQ(before.size(), size_t{320 * 240});
  ASSERT_EQ(after.size(), size_t{320 * 240});
  auto same = [&](int top) {
    for (int y = top; y < top + 16; ++y) {
      for (int x = 198; x < 222; ++x)
        if (Pixel(before, x, y) != Pixel(after, x, y)) return false;
    }
    return true;
  };
  EXPECT_FALSE(same(72)) << "the attack";
  EXPECT_TRUE(same(88)) << "the defence";
}

}  // namespace
}  // namespace zenval
