// The menu's equipment and status screens played headless: equipping, the preview and its
// colours, the two-handed rule, the refused slots, and stepping through the members.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "party/LGD_PartyInfo.h"
#include "support/MenuRun.h"
#include "world/SaveData.h"

namespace zenval {
namespace {

// The keys from the commands to the equipment and to the status screen of the first member.
const std::vector<std::string> kToEquipment = {"Down", "Down", "Return", "Return"};
const std::vector<std::string> kToStatus = {"Down", "Down", "Down", "Down", "Return", "Return"};

std::vector<std::string> Keys(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Aren's slots and the pieces held of each item that can be worn.
struct TWorn {
  std::array<uint16_t, 5> Slots{};
  std::map<int32_t, int32_t> Held;
  bool operator==(const TWorn&) const = default;
};
TWorn Worn(TLcfgSaveData& state) {
  TWorn worn{.Slots = state.Actors.Get(1).Equipment, .Held = {}};
  for (int32_t item : {kMenuClub, kMenuSword, kMenuAxe, kMenuBuckler})
    worn.Held[item] = state.Party.ItemCount(item);
  return worn;
}

// The pixels of colour `color` of the skin's text colours in the rectangle.
int CountColor(const std::vector<uint16_t>& picture, const Rect& rect, int color) {
  int count = 0;
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    for (int x = rect.Left; x < rect.Right; ++x)
      count += Pixel(picture, x, y) == SkinColor(static_cast<uint8_t>(kTitleColorIndex + color));
  }
  return count;
}

TEST(MenuEquipTest, EquippingAStrongerWeaponSwapsThePiecesAndRaisesAttackInTheStatusScreen) {
  TMenuRun run;
  std::vector<TWorn> worn;
  std::vector<std::vector<uint16_t>> shown;
  // The status, the equipment screen with the sword previewed and equipped, the status again.
  const std::vector<std::string> keys = Keys(
      Keys(
          Keys(kToStatus, {"Escape", "Up", "Up", "Return", "Return", "Return", "Return", "Escape"}),
          {"Down", "Down", "Return", "Return"}),
      {"Escape"});
  run.Play(keys, [&](int step) {
    if (step == 0) run.SaveData().Party.AddItem(kMenuSword, 1);
    worn.push_back(Worn(run.SaveData()));
    shown.push_back(run.Headless.Shown());
  });
  ASSERT_EQ(worn.size(), keys.size() + 1);
  EXPECT_EQ(worn[12].Slots[0], kMenuSword) << "the preview wears the sword";
  EXPECT_EQ(worn[12].Held[kMenuSword], 1) << "the preview takes nothing from the inventory";
  EXPECT_EQ(worn[13].Slots[0], kMenuSword);
  EXPECT_EQ(worn[13].Held[kMenuSword], 0);
  EXPECT_EQ(worn[13].Held[kMenuClub], 1);
  // The preview's new attack, at x 92 of the parameters, adds pixels in the colour of a rise;
  // the defence, unchanged, in colour 0. The wallpaper holds some of each colour already.
  auto added = [&](const Rect& rect, int color) {
    return CountColor(shown[12], rect, color) - CountColor(shown[11], rect, color);
  };
  const Rect attack = Rect::Sized(92, 32 + 24, 24, 16);
  const Rect defense = Rect::Sized(92, 32 + 40, 24, 16);
  EXPECT_GT(added(attack, 2), 0);
  EXPECT_EQ(added(attack, 3), 0);
  EXPECT_GT(added(defense, 0), 0);
  EXPECT_EQ(added(defense, 2), 0);
  // The status screen's attack (x 198, y 72) differs; its defence (y 88) does not.
  const std::vector<uint16_t>& before = shown[6];
  const std::vector<uint16_t>& after = shown[18];
  auto same = [&](const Rect& rect) {
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      for (int x = rect.Left; x < rect.Right; ++x)
        if (Pixel(before, x, y) != Pixel(after, x, y)) return false;
    }
    return true;
  };
  EXPECT_FALSE(same(Rect::Sized(198, 72, 24, 16)));
  EXPECT_TRUE(same(Rect::Sized(198, 88, 24, 16)));
}

TEST(MenuEquipTest, PreviewingAndCancellingLeavesTheEquipmentAndTheInventoryAsTheyWere) {
  TMenuRun run;
  std::vector<TWorn> worn;
  // The weapon slot, the empty entry previewed, Cancel, and the screen closed.
  run.Play(Keys(kToEquipment, {"Return", "Right", "Escape", "Escape"}), [&](int step) {
    if (step == 0) run.SaveData().Party.AddItem(kMenuSword, 1);
    worn.push_back(Worn(run.SaveData()));
  });
  EXPECT_EQ(worn[6].Slots[0], 0) << "the empty entry previewed";
  EXPECT_EQ(worn[7], worn[4]);
  EXPECT_EQ(worn[8], worn[4]);
  EXPECT_EQ(run.Menu().Mode, TLcfMenuScene::kModeCommands);
}

TEST(MenuEquipTest, ATwoHandedWeaponPreviewsWithoutTheShieldAndReturnsItWhenWorn) {
  TMenuRun run;
  std::vector<TWorn> worn;
  run.Play(Keys(kToEquipment, {"Return", "Escape", "Return", "Return"}), [&](int step) {
    if (step == 0) {
      run.SaveData().Actors.Get(1).SetEquipmentRaw(1, kMenuBuckler);
      run.SaveData().Party.AddItem(kMenuAxe, 1);
    }
    worn.push_back(Worn(run.SaveData()));
  });
  EXPECT_EQ(worn[5].Slots[0], kMenuAxe);
  EXPECT_EQ(worn[5].Slots[1], 0) << "the preview without the shield";
  EXPECT_EQ(worn[6].Slots[1], kMenuBuckler) << "Cancel puts the shield back";
  const TWorn& after = worn[8];
  EXPECT_EQ(after.Slots[0], kMenuAxe);
  EXPECT_EQ(after.Slots[1], 0);
  EXPECT_EQ(after.Held.at(kMenuBuckler), 1);
  EXPECT_EQ(after.Held.at(kMenuClub), 1);
  EXPECT_EQ(after.Held.at(kMenuAxe), 0);
}

TEST(MenuEquipTest, ALockedActorBuzzesOnEverySlotAndACursedPieceOnlyOnItsOwn) {
  struct Case {
    std::string Name;
    bool Locked;
    bool CursedClub;
    std::string WeaponSound, ArmourSound;
  };
  for (const Case& c : {Case{"a locked actor", true, false, "Buzzer.wav", "Buzzer.wav"},
                        Case{"a cursed club", false, true, "Buzzer.wav", "Decide.wav"}}) {
    TMenuRun run;
    int candidates = -1;
    // The weapon slot, then the armour slot.
    run.Play(Keys(kToEquipment, {"Return", "Down", "Down", "Return"}), [&](int step) {
      if (step == 0) {
        run.SaveData().Actors.Get(1).LockEquipment = c.Locked;
        run.Headless.Form->DataBase->Items.Get(kMenuClub).Cursed = c.CursedClub;
      }
      if (step == 5) candidates = run.Menu().EquipWindow.ItemCount;
    });
    EXPECT_EQ(run.FirstSoundSince(4), c.WeaponSound) << c.Name;
    EXPECT_EQ(run.FirstSoundSince(7), c.ArmourSound) << c.Name;
    EXPECT_EQ(candidates, c.Locked ? 0 : 1) << c.Name << ": the empty entry alone";
  }
}

TEST(MenuEquipTest, RightAndLeftStepThroughTheMembersOnBothScreens) {
  struct Case {
    std::string Name;
    std::vector<std::string> ToScreen;
    std::function<int32_t(const TLcfMenuScene&)> Actor;
  };
  for (const Case& c : {Case{"status", kToStatus,
                             [](const TLcfMenuScene& menu) { return menu.StatusView.ActorId; }},
                        Case{"equipment", kToEquipment,
                             [](const TLcfMenuScene& menu) { return menu.EquipWindow.ActorId; }}}) {
    TMenuRun run;
    std::vector<int32_t> actors;
    run.Play(Keys(c.ToScreen, {"Right", "Right", "Right", "Left"}),
             [&](int) { actors.push_back(c.Actor(run.Menu())); });
    const size_t at = c.ToScreen.size();
    EXPECT_EQ(std::vector<int32_t>(actors.begin() + static_cast<long>(at), actors.end()),
              (std::vector<int32_t>{1, 2, 3, 1, 3}))
        << c.Name;
    EXPECT_EQ(run.FirstSoundSince(at), "Cursor.wav") << c.Name;
  }
}

TEST(MenuEquipTest, WithOneMemberRightDoesNothingAndIsSilent) {
  TMenuGame game;
  game.PartySize = 1;
  TMenuRun run(game);
  run.Play(Keys(kToStatus, {"Right"}));
  EXPECT_EQ(run.Menu().StatusView.ActorId, 1);
  EXPECT_EQ(run.SoundsSince(kToStatus.size()), std::vector<std::string>{});
}

}  // namespace
}  // namespace zenval
