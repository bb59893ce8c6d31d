// The main menu played headless: its layout after the fade-in, the commands a party allows,
// the row change, the party order, saving from the menu and ending the game.

#include "menus/LS_Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "party/LGD_Player.h"
#include "support/MenuRun.h"

namespace zenval {
namespace {

std::vector<int32_t> Rows(TLcfgSaveData& saveData) {
  std::vector<int32_t> rows;
  for (int32_t i = 0; i < saveData.Party.MemberCount(); ++i)
    rows.push_back(saveData.Party.Member(i)->Row);
  return rows;
}

TEST(MenuSceneTest, TheMenuShowsCommandsGoldAndThePartyWithFacesByRow) {
  TMenuRun run;
  std::vector<uint16_t> shown;
  // Tor's row changes while the menu shows.
  run.Play({"Down"}, [&](int step) {
    run.SaveData().Party.Member(1)->Row = 1;
    if (step == 1) shown = run.Headless.Shown();
  });
  const TLcfMenuScene& menu = run.Menu();
  EXPECT_EQ(Rect::Sized(menu.CommandWindow.X, menu.CommandWindow.Y, menu.CommandWindow.Width,
                        menu.CommandWindow.Height),
            Rect::Sized(0, 0, 88, 16 * 8 + 32));
  EXPECT_EQ(Rect::Sized(menu.GoldWindow.X, menu.GoldWindow.Y, menu.GoldWindow.Width,
                        menu.GoldWindow.Height),
            Rect::Sized(0, 208, 88, 32));
  EXPECT_EQ(Rect::Sized(menu.StatusWindow.X, menu.StatusWindow.Y, menu.StatusWindow.Width,
                        menu.StatusWindow.Height),
            Rect::Sized(88, 0, 232, 240));
  EXPECT_EQ(menu.CommandWindow.ItemCount, 9);
  // Below the commands and above the gold only the background shows.
  for (int y : {168, 200}) EXPECT_EQ(Pixel(run.Ready, 40, y), SkinColor(At(TitleSkin(), 0, 32)));
  // Front-row faces at x 92, the back row's at x 100: all three front when the menu opened.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Pixel(run.Ready, 92, 58 * i + 8), FaceColor(i)) << "member " << i;
    EXPECT_EQ(Pixel(run.Ready, 92 + 47, 58 * i + 8 + 47), FaceColor(i)) << "member " << i;
  }
  EXPECT_NE(Pixel(shown, 92, 58 + 8), FaceColor(1));
  EXPECT_EQ(Pixel(shown, 100, 58 + 8), FaceColor(1));
  EXPECT_EQ(Pixel(shown, 100 + 47, 58 + 8 + 47), FaceColor(1));
}

TEST(MenuSceneTest, WithoutMembersThePartyCommandsAreGreyAndBuzz) {
  TMenuGame game;
  game.PartySize = 0;
  TMenuRun run(game);
  // Items, then skills, equipment; save is allowed; status, row, order; the wait mode.
  run.Play({"Return", "Down", "Return", "Down", "Return", "Down", "Down", "Return", "Down",
            "Return", "Down", "Return"});
  for (size_t key : {0u, 2u, 4u, 7u, 9u, 11u})
    EXPECT_EQ(run.SoundsSince(key).front(), "Buzzer.wav") << "key " << key;
  EXPECT_EQ(run.Menu().Mode, TLcfMenuScene::kModeCommands);
  // The disabled texts are drawn in colour 3, whose cell the skin fills with its own index;
  // the wallpaper may hold that colour here and there, the text in most of its pixels.
  const std::vector<uint16_t>& shown = run.Ready;
  auto grey = [&](int row) {
    int disabled = 0, enabled = 0;
    for (int y = 16 * row + 8; y < 16 * row + 24; ++y) {
      for (int x = 8; x < 80; ++x) {
        disabled += Pixel(shown, x, y) == SkinColor(kTitleColorIndex + 3);
        enabled += Pixel(shown, x, y) == SkinColor(kTitleColorIndex);
      }
    }
    return disabled > enabled;
  };
  for (int row : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(grey(row)) << row;
  for (int row : {3, 7, 8}) EXPECT_FALSE(grey(row)) << row;
}

TEST(MenuSceneTest, TheWaitModeCommandTurnsTheBattleWaitOnAndOff) {
  TMenuRun run;
  std::vector<bool> modes;
  run.Play({"Up", "Up", "Return", "Return"},
           [&](int) { modes.push_back(run.SaveData().System.BattleWaitMode); });
  EXPECT_EQ(modes, (std::vector<bool>{false, false, false, true, false}));
}

TEST(MenuSceneTest, TheSkillCommandRefusesAMemberWhoCannotAct) {
  TMenuRun run;
  std::vector<bool> choosing;
  run.Play({"Down", "Return", "Return", "Down", "Return"}, [&](int step) {
    if (step == 0) run.SaveData().Party.Member(0)->AddState(2);
    choosing.push_back(run.Menu().StatusWindow.Active);
  });
  EXPECT_EQ(run.SoundsSince(2).front(), "Buzzer.wav");
  EXPECT_EQ(choosing, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_EQ(run.SoundsSince(4).front(), "Decide.wav");
}

TEST(MenuSceneTest, TheRowChangeKeepsOneMemberInFront) {
  TMenuRun run;
  std::vector<std::vector<int32_t>> rows;
  // The row command is the sixth; each member in turn.
  const std::vector<std::string> toRow = {"Down", "Down", "Down", "Down", "Down"};
  std::vector<std::string> keys = toRow;
  for (const char* key :
       {"Return", "Return", "Return", "Down", "Return", "Return", "Down", "Down", "Return"})
    keys.emplace_back(key);
  run.Play(keys, [&](int step) {
    if (step == 0) run.SaveData().Party.Member(2)->Row = 1;
    rows.push_back(Rows(run.SaveData()));
  });
  // (front, front, back): the first goes back, the second stays as the only front member,
  // the third comes to the front.
  EXPECT_EQ(rows[7], (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(rows[10], (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(rows.back(), (std::vector<int32_t>{1, 0, 0}));
  EXPECT_EQ(run.SaveData().Party.Member(0)->PendingRow, 1);
}

TEST(MenuSceneTest, TheOrderScreenRebuildsThePartyAndASaveFromTheMenuKeepsIt) {
  TMenuRun run;
  std::vector<std::vector<uint16_t>> members;
  std::vector<int> modes, cursors, pickCounts;
  // Order: Tor, then Mira taken back with Cancel, Aren and Mira, then "決定"; then save to
  // slot 1 and come back.
  run.Play({"Up",     "Up",     "Up",     "Return", "Down", "Down",   "Return",
            "Down",   "Down",   "Return", "Escape", "Up",   "Return", "Down",
            "Return", "Return", "Up",     "Up",     "Up",   "Return", "Return"},
           [&](int) {
             members.push_back(run.SaveData().Party.Members);
             modes.push_back(run.Menu().Mode);
             cursors.push_back(run.Menu().CommandWindow.Index);
             pickCounts.push_back(run.Menu().SortWindow.PickCount);
           });
  EXPECT_EQ(modes[4], TLcfMenuScene::kModeOrder);
  EXPECT_EQ(pickCounts[10], 2);
  EXPECT_EQ(pickCounts[11], 1) << "Cancel undoes the last pick only";
  EXPECT_EQ(members[15], (std::vector<uint16_t>{1, 2, 3})) << "nothing changes before 決定";
  EXPECT_EQ(members[16], (std::vector<uint16_t>{3, 1, 2}));
  EXPECT_EQ(modes[16], TLcfMenuScene::kModeCommands);
  // Back from the save screen at the first command.
  EXPECT_EQ(run.SaveData().System.Scene, kSceneMenu);
  EXPECT_EQ(cursors.back(), 0);
  EXPECT_TRUE(run.Menu().Started);
  TLcfgSaveData& saveData = run.SaveData();
  saveData.ResetAll();
  ASSERT_TRUE(saveData.Load(1));
  EXPECT_EQ(saveData.Party.Members, (std::vector<uint16_t>{3, 1, 2}));
}

TEST(MenuSceneTest, CancellingTheOrderWithoutPicksLeavesSilently) {
  TMenuRun run;
  run.Play({"Up", "Up", "Up", "Return", "Escape"});
  EXPECT_EQ(run.SoundsSince(4), std::vector<std::string>{});
  EXPECT_EQ(run.Menu().Mode, TLcfMenuScene::kModeCommands);
  EXPECT_EQ(run.SaveData().Party.Members, (std::vector<uint16_t>{1, 2, 3}));
}

TEST(MenuSceneTest, EndingTheGameFadesTheMusicAndReturnsToTheTitle) {
  TMenuRun run;
  std::vector<uint8_t> scenes;
  run.Play({"Up", "Return", "Return"}, [&](int) { scenes.push_back(run.SaveData().System.Scene); });
  EXPECT_EQ(run.Menu().Mode, TLcfMenuScene::kModeCommands);
  EXPECT_EQ(run.SoundsSince(2).front(), "Decide.wav");
  EXPECT_NE(std::find(run.Calls.begin() + static_cast<long>(run.CallsBefore[2]), run.Calls.end(),
                      "fadeout 400"),
            run.Calls.end());
  // The reset starts the game again, and the opener in the title's place opens the menu anew.
  EXPECT_EQ(scenes.back(), kSceneMenu);
  EXPECT_EQ(run.Menu().CommandWindow.Index, 0);
  EXPECT_FALSE(run.Menu().EndWindow.IsVisible());
}

TEST(MenuSceneTest, TheCommandColumnHoldsNoMoreThanTheListAndTheScreen) {
  struct Case {
    std::string Name;
    int32_t Count;
    size_t Entries;
    int Shown;
  };
  for (const Case& c :
       {Case{"a count beyond the list", 1000, 2, 2}, Case{"a negative count", -5, 3, 0},
        Case{"more than the screen holds", 20, 20, 13}, Case{"an odd byte at the end", 3, 2, 2}}) {
    TMenuGame game;
    game.CommandCount = c.Count;
    game.Commands.assign(c.Entries * 2 + (c.Name == "an odd byte at the end"), 8);
    TMenuRun run(game);
    run.Play({});
    EXPECT_EQ(run.Menu().CommandCount(), c.Shown) << c.Name;
    EXPECT_EQ(run.Menu().CommandWindow.Height, 16 * c.Shown + 32) << c.Name;
  }
}

}  // namespace
}  // namespace zenval
