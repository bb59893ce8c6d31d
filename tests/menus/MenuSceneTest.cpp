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
#include "shell/Scenes.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

constexpr uint8_t kFaceIndex = 60;

// Three actors, Aren, Mira and Tor, each with a face cell of a solid colour of its own.
struct TMenuGame {
  int32_t PartySize = 3;
  std::vector<uint8_t> Commands = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
  int32_t CommandCount = 8;

  void Write(const TempFolder& game) const {
    WriteTitleGame(game);
    TLcfDataBase dataBase;
    dataBase.LoadFromFile(game.File(kDataBaseFileName));
    const char* names[] = {"Aren", "Mira", "Tor"};
    for (int32_t id = 1; id <= 3; ++id) {
      TLcfPlayerItem& actor = dataBase.Actors.ItemById(id);
      actor.Name = names[id - 1];
      actor.FaceName = "Faces";
      actor.FaceIndex = id - 1;
    }
    TLcfSystem& system = dataBase.System;
    system.PartySize = PartySize;
    system.PartyMembers = {1, 0, 2, 0, 3, 0};
    system.MenuCommandCount = CommandCount;
    system.MenuCommands = Commands;
    system.CancelSound.Name = "Cancel";
    // State 2 keeps its bearer from acting.
    dataBase.States.ItemById(2).Restriction = kRestrictNoAction;
    // The commands' texts: "C106", "C107" ….
    for (int32_t text : {106, 107, 108, 110, 118, 119, 120, 121, 122})
      dataBase.Vocabulary.Text(text) = "C" + std::to_string(text);
    dataBase.Vocabulary.Text(112) = "End";
    dataBase.Vocabulary.Text(152) = "Yes";
    dataBase.Vocabulary.Text(153) = "No";
    dataBase.SaveToFile(game.File(kDataBaseFileName));
    WriteGameFile(game, "Sound", "Cancel.wav", {'R', 'I', 'F', 'F'});
    // Cells 0, 1, 2 of the faces in indices kFaceIndex + cell.
    Image8 faces = Blank8(192, 192);
    for (int i = 0; i < 256; ++i) faces.Palette[i * 4] = static_cast<uint8_t>(i);
    for (int cell = 0; cell < 3; ++cell) {
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) At(faces, 48 * cell + x, y) = kFaceIndex + cell;
      }
    }
    WriteGameFile(game, "FaceSet", "Faces.png", WritePng(faces));
  }
};

// Starts a new game and opens the menu on its first update.
class TMenuOpener : public TLcfBlankScene {
 public:
  explicit TMenuOpener(TFormLcfGameMain& form) : TLcfBlankScene(*form.Game), Form(form) {}
  void Update() override {
    Form.SaveData->NewGame();
    Form.SaveData->System.Scene = kSceneMenu;
  }
  TFormLcfGameMain& Form;
};

// Frames between the keys of a run: enough for a screen change or a trip to the save screen.
constexpr uint64_t kKeyGap = 30;

// The menu game played headless: the keys go one every kKeyGap frames once the menu has
// faded in, and the run ends twice that after the last.
class TMenuRun {
 public:
  explicit TMenuRun(const TMenuGame& game = {})
      : Headless([game](const TempFolder& folder) { game.Write(folder); }) {
    RecordAudioInstead(Calls);
    Headless.Form->Scenes->Replace(kSceneTitle, std::make_unique<TMenuOpener>(*Headless.Form));
  }

  TLcfMenuScene& Menu() { return Headless.Form->Scenes->Menu; }
  TLcfgSaveData& SaveData() { return *Headless.Form->SaveData; }

  // `atEachKey` sees the game just before each key goes down, and once more at the end.
  void Play(std::vector<std::string> keys, const std::function<void(int)>& atEachKey = {}) {
    std::deque<std::string> queue(keys.begin(), keys.end());
    uint64_t next = 0, upAt = 0;
    int step = 0;
    Headless.Run([&](uint64_t frame) {
      if (frame > 2000) return false;
      if (next == 0) {
        if (Menu().Started && Headless.Form->Draw->Board().Brightness() == 100) {
          Ready = Headless.Shown();
          next = frame + 1;
        }
        return true;
      }
      if (frame == upAt && !Up.empty()) Headless.Key(std::exchange(Up, ""), false);
      if (frame != next) return true;
      if (atEachKey) atEachKey(step);
      ++step;
      if (queue.empty()) return false;
      Up = queue.front();
      queue.pop_front();
      CallsBefore.push_back(Calls.size());
      Headless.Key(Up, true);
      upAt = frame + 2;
      next = frame + (queue.empty() ? 2 * kKeyGap : kKeyGap);
      return true;
    });
  }
  // The sounds played since key `key` went down.
  std::vector<std::string> SoundsSince(size_t key) const {
    std::vector<std::string> sounds;
    for (size_t i = CallsBefore.at(key); i < Calls.size(); ++i) {
      if (Calls[i].rfind("sound ", 0) == 0)
        sounds.push_back(Calls[i].substr(Calls[i].rfind('/') + 1));
    }
    return sounds;
  }

  std::vector<std::string> Calls;
  THeadlessForm Headless;
  std::vector<uint16_t> Ready;  // the picture once the menu has faded in
  std::vector<size_t> CallsBefore;
  std::string Up;
};

uint16_t SkinColor(uint8_t index) {
  static const Image8 skin = TitleSkin();
  const uint8_t* rgb = &skin.Palette[index * 4];
  return To565(rgb[0], rgb[1], rgb[2]);
}
uint16_t FaceColor(int cell) {
  return To565(kFaceIndex + cell, 0, 0);
}
uint16_t Pixel(const std::vector<uint16_t>& picture, int x, int y) {
  return picture.at(y * kBoardWidth + x);
}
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
