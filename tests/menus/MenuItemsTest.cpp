// The menu's item and skill screens played headless: using a potion and a switch item,
// casting a skill from the skill list, and a teleport item that is used only once a
// destination is chosen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/LGD_PartyInfo.h"
#include "support/MenuRun.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

struct TSeen {
  int Mode = 0;
  int32_t MiraHp = 0;
  int32_t ArenMp = 0;
  int32_t Held = 0;
  int ListIndex = 0;
};

// What the run shows before each key: the mode, Mira's HP, Aren's MP, the pieces of `item`
// held and the cursor of the list of the screen.
std::vector<TSeen> Watch(TMenuRun& run, std::vector<std::string> keys, int32_t item,
                         const std::function<void(TLcfgSaveData&)>& arrange) {
  std::vector<TSeen> seen;
  run.Play(std::move(keys), [&](int step) {
    TLcfgSaveData& state = run.SaveData();
    if (step == 0) arrange(state);
    const TLcfMenuScene& menu = run.Menu();
    seen.push_back({.Mode = menu.Mode,
                    .MiraHp = state.Actors.Get(2).Hp,
                    .ArenMp = state.Actors.Get(1).Mp,
                    .Held = state.Party.ItemCount(item),
                    .ListIndex = menu.Mode == TLcfMenuScene::kModeSkills ? menu.SkillWindow.Index
                                                                         : menu.ItemWindow.Index});
  });
  return seen;
}

TEST(MenuItemsTest, APotionHealsTheMemberChosenAndIsRefusedWhereItHealsNothing) {
  TMenuRun run;
  // Items; the potion (the second entry); Mira; use; Aren, at full HP; use; back to the list.
  const std::vector<TSeen> seen =
      Watch(run, {"Return", "Right", "Return", "Down", "Return", "Up", "Return", "Escape"},
            kMenuPotion, [](TLcfgSaveData& state) {
              state.Party.AddItem(kMenuLever, 1);
              state.Party.AddItem(kMenuPotion, 2);
              state.Actors.Get(2).Hp = 10;
            });
  EXPECT_EQ(seen[1].Mode, TLcfMenuScene::kModeItems);
  EXPECT_EQ(seen[3].Mode, TLcfMenuScene::kModeItemTarget);
  EXPECT_EQ(seen[4].MiraHp, 10);
  EXPECT_EQ(seen[5].MiraHp, 60);
  EXPECT_EQ(seen[5].Held, 1);
  EXPECT_EQ(run.FirstSoundSince(4), "Item.wav");
  EXPECT_EQ(run.FirstSoundSince(6), "Buzzer.wav");
  EXPECT_EQ(seen[7].Held, 1) << "nothing is used up on a member it cannot heal";
  EXPECT_EQ(seen[8].Mode, TLcfMenuScene::kModeItems);
  EXPECT_EQ(seen[8].ListIndex, 1) << "the cursor is back on the potion";
}

TEST(MenuItemsTest, TheLastPotionUsedPutsTheCursorOnTheEntryBeforeIt) {
  TMenuRun run;
  const std::vector<TSeen> seen = Watch(run, {"Return", "Right", "Return", "Return", "Escape"},
                                        kMenuPotion, [](TLcfgSaveData& state) {
                                          state.Party.AddItem(kMenuLever, 1);
                                          state.Party.AddItem(kMenuPotion, 1);
                                          state.Actors.Get(1).Hp = 1;
                                        });
  EXPECT_EQ(seen[4].Held, 0);
  EXPECT_EQ(seen[5].Mode, TLcfMenuScene::kModeItems);
  EXPECT_EQ(seen[5].ListIndex, 0);
  EXPECT_EQ(run.Menu().ItemWindow.ItemCount, 1);
}

TEST(MenuItemsTest, ASwitchItemTurnsItsSwitchOnAndLeavesTheMenu) {
  TMenuRun run;
  const std::vector<TSeen> seen =
      Watch(run, {"Return", "Return"}, kMenuLever,
            [](TLcfgSaveData& state) { state.Party.AddItem(kMenuLever, 2); });
  EXPECT_TRUE(run.SaveData().System.GetSwitch(kLeverSwitch));
  EXPECT_EQ(run.SaveData().System.Scene, kSceneField);
  EXPECT_EQ(seen.back().Held, 1) << "one piece used";
}

TEST(MenuItemsTest, ASkillFromTheSkillListHealsTheTargetAndCostsItsMp) {
  TMenuRun run;
  // Skills; Aren; Cure; Mira; cast; back to the skill list; back to the commands.
  const std::vector<TSeen> seen =
      Watch(run, {"Down", "Return", "Return", "Return", "Down", "Return", "Escape", "Escape"}, 0,
            [](TLcfgSaveData& state) {
              state.Actors.Get(1).Mp = 20;
              state.Actors.Get(2).Hp = 10;
            });
  EXPECT_EQ(seen[3].Mode, TLcfMenuScene::kModeSkills);
  EXPECT_EQ(seen[4].Mode, TLcfMenuScene::kModeSkillTarget);
  EXPECT_EQ(seen[6].MiraHp, 40);
  EXPECT_EQ(seen[6].ArenMp, 13);
  EXPECT_EQ(seen[7].Mode, TLcfMenuScene::kModeSkills);
  EXPECT_EQ(seen[8].Mode, TLcfMenuScene::kModeCommands);
}

TEST(MenuItemsTest, ASkillTheMemberCannotPayForBuzzes) {
  TMenuRun run;
  const std::vector<TSeen> seen = Watch(run, {"Down", "Return", "Return", "Return"}, 0,
                                        [](TLcfgSaveData& state) { state.Actors.Get(1).Mp = 6; });
  EXPECT_EQ(run.FirstSoundSince(3), "Buzzer.wav");
  EXPECT_EQ(seen.back().Mode, TLcfMenuScene::kModeSkills);
  EXPECT_EQ(seen.back().ArenMp, 6);
}

TEST(MenuItemsTest, ATeleportItemIsUsedOnlyOnceADestinationIsChosen) {
  TMenuRun run;
  // Items; the gate; back from the destinations; the gate again; the first destination.
  const std::vector<TSeen> seen = Watch(run, {"Return", "Return", "Escape", "Return", "Return"},
                                        kMenuGate, [](TLcfgSaveData& state) {
                                          state.Party.AddItem(kMenuGate, 1);
                                          state.System.TeleportAllowed = true;
                                          state.Teleports.SetPoint(1, 3, 4, true, 7);
                                        });
  EXPECT_EQ(seen[2].Mode, TLcfMenuScene::kModeTeleport);
  EXPECT_EQ(seen[3].Mode, TLcfMenuScene::kModeItems);
  EXPECT_EQ(seen[3].Held, 1);
  EXPECT_EQ(seen[3].ListIndex, 0);
  EXPECT_EQ(seen[5].Held, 0);
  EXPECT_EQ(run.FirstSoundSince(4), "Gate.wav");
  const TLcfgSaveData& state = run.SaveData();
  EXPECT_EQ(state.System.Scene, kSceneField);
  EXPECT_EQ(state.Hero.X, 3);
  EXPECT_EQ(state.Hero.Y, 4);
  EXPECT_TRUE(state.System.GetSwitch(7)) << "the point's switch";
}

// Where Decide on an item leads, by its type, whether it invokes its skill, and the skill's type.
TEST(MenuItemsTest, AnItemLeadsToTheTargetTheDestinationsOrTheMapByWhatItIs) {
  constexpr int32_t kCharm = 9;
  constexpr int32_t kEscapeSkill = 3;
  struct Case {
    std::string Name;
    uint8_t Type;
    bool InvokesSkill;
    int32_t Skill;
    int Mode;  // after Decide; -1: back on the map
    std::string Sound;
  };
  const Case cases[] = {
      {"medicine", kItemMedicine, false, 0, TLcfMenuScene::kModeItemTarget, "Decide.wav"},
      {"a special item of a normal skill", kItemSpecial, false, kMenuCure,
       TLcfMenuScene::kModeItemTarget, "Decide.wav"},
      {"a special item of a teleport", kItemSpecial, false, kMenuTeleport,
       TLcfMenuScene::kModeTeleport, "Decide.wav"},
      {"a special item of an escape", kItemSpecial, false, kEscapeSkill, -1, "Decide.wav"},
      {"a weapon that invokes a normal skill", kItemWeapon, true, kMenuCure,
       TLcfMenuScene::kModeItemTarget, "Decide.wav"},
      {"a weapon that does not", kItemWeapon, false, kMenuCure, TLcfMenuScene::kModeItems,
       "Buzzer.wav"},
  };
  for (const Case& c : cases) {
    TMenuRun run;
    TLcfDataBase& dataBase = *run.Headless.Form->DataBase;
    TLcfItemItem& charm = dataBase.Items.ItemById(kCharm);
    charm.Name = "Charm";
    charm.ItemType = c.Type;
    charm.InvokeSkill = c.InvokesSkill;
    charm.Skill = c.Skill;
    charm.HpPoints = 10;
    TLcfSkillItem& escape = dataBase.Skills.ItemById(kEscapeSkill);
    escape.SkillType = kSkillEscape;
    std::vector<int> modes;
    std::vector<uint8_t> scenes;
    run.Play({"Return", "Return"}, [&](int step) {
      TLcfgSaveData& state = run.SaveData();
      if (step == 0) {
        state.Party.AddItem(kCharm, 1);
        state.System.TeleportAllowed = state.System.EscapeAllowed = true;
        state.Teleports.SetPoint(1, 3, 4, false, 0);
        state.Teleports.EscapePoint().MapId = 1;
        state.Teleports.EscapePoint().X = 5;
        state.Teleports.EscapePoint().Y = 6;
      }
      modes.push_back(run.Menu().Mode);
      scenes.push_back(state.System.Scene);
    });
    EXPECT_EQ(run.FirstSoundSince(1), c.Sound) << c.Name;
    if (c.Mode < 0) {
      EXPECT_EQ(scenes.back(), kSceneField) << c.Name;
      EXPECT_EQ(run.SaveData().Hero.X, 5) << c.Name;
      EXPECT_EQ(run.SaveData().Party.ItemCount(kCharm), 0) << c.Name << ": used up";
    } else {
      EXPECT_EQ(modes.back(), c.Mode) << c.Name;
    }
  }
}

TEST(MenuItemsTest, AnItemsSkillIsPerformedByTheHighestLevelMemberWithoutMp) {
  constexpr int32_t kCharm = 9;
  TMenuRun run;
  TLcfItemItem& charm = run.Headless.Form->DataBase->Items.ItemById(kCharm);
  charm.Name = "Charm";
  charm.ItemType = kItemSpecial;
  charm.Skill = kMenuCure;
  charm.Uses = 1;
  std::vector<int32_t> mp;
  // Items; the charm; Tor; use.
  run.Play({"Return", "Return", "Up", "Return"}, [&](int step) {
    TLcfgSaveData& state = run.SaveData();
    if (step == 0) {
      state.Party.AddItem(kCharm, 1);
      state.Actors.Get(2).Level = 5;  // Mira performs it: she does not know the skill
      state.Actors.Get(3).Hp = 10;
    }
    mp.push_back(state.Actors.Get(2).Mp);
  });
  const TLcfgSaveData& state = run.SaveData();
  EXPECT_EQ(state.Actors.Get(3).Hp, 40);
  EXPECT_EQ(state.Party.ItemCount(kCharm), 0);
  EXPECT_EQ(mp.front(), mp.back()) << "no MP spent";
  EXPECT_EQ(run.SoundsSince(3), std::vector<std::string>{}) << "a skill without animation sounds";
}

TEST(MenuItemsTest, TheTargetScreenShowsThePartyWithFacesAndOneCursorForAMedicineForAll) {
  constexpr int32_t kElixir = 9;
  TMenuRun run;
  TLcfItemItem& elixir = run.Headless.Form->DataBase->Items.ItemById(kElixir);
  elixir.Name = "Elixir";
  elixir.ItemType = kItemMedicine;
  elixir.MedicineScope = 1;
  elixir.HpPoints = 10;
  std::vector<uint16_t> shown;
  run.Play({"Return", "Return", "Down"}, [&](int step) {
    if (step == 0) run.SaveData().Party.AddItem(kElixir, 1);
    if (step == 2) shown = run.Headless.Shown();
  });
  const TLcfMenuStatusWindow2& target = run.Menu().TargetWindow;
  auto place = [](const TLcfWindow& window) {
    return Rect::Sized(window.X, window.Y, window.Width, window.Height);
  };
  EXPECT_EQ(place(target.NameWindow), Rect::Sized(0, 0, 136, 32));
  EXPECT_EQ(place(target.InfoWindow), Rect::Sized(0, 32, 136, 32));
  EXPECT_EQ(place(target), Rect::Sized(136, 0, 184, 240));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Pixel(shown, 144, 58 * i + 8), FaceColor(i)) << "member " << i;
    EXPECT_EQ(Pixel(shown, 144 + 47, 58 * i + 8 + 47), FaceColor(i)) << "member " << i;
  }
  EXPECT_EQ(target.ItemCount, 1);
  EXPECT_EQ(target.ItemHeight, 58 * 3 - 10);
  EXPECT_EQ(target.Index, 0) << "Down has nowhere to go";
}

TEST(MenuItemsTest, ATeleportSkillCostsItsMpOnlyOnceADestinationIsChosen) {
  TMenuRun run;
  run.Headless.Form->DataBase->Skills.Get(kMenuTeleport).MpCost = 5;
  // Skills; Aren; Teleport (after Cure); back from the destinations; Teleport again; go.
  const std::vector<TSeen> seen =
      Watch(run, {"Down", "Return", "Return", "Right", "Return", "Escape", "Return", "Return"}, 0,
            [](TLcfgSaveData& state) {
              state.Actors.Get(1).LearnSkill(kMenuTeleport);
              state.Actors.Get(1).Mp = 20;
              state.System.TeleportAllowed = true;
              state.Teleports.SetPoint(1, 3, 4, false, 0);
            });
  EXPECT_EQ(seen[5].Mode, TLcfMenuScene::kModeTeleport);
  EXPECT_EQ(seen[6].Mode, TLcfMenuScene::kModeSkills);
  EXPECT_EQ(seen[6].ListIndex, 1) << "the cursor back on Teleport";
  EXPECT_EQ(seen[6].ArenMp, 20);
  EXPECT_EQ(seen[8].ArenMp, 15);
  EXPECT_EQ(run.SaveData().System.Scene, kSceneField);
  EXPECT_EQ(run.SaveData().Hero.X, 3);
}

}  // namespace
}  // namespace zenval
