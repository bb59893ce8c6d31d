#include "data/LD_Item.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfItem, AFreshItemHasItsDefaultsAndOneMotionRecord) {
  TLcfItemItem item(1);
  EXPECT_EQ(item.Uses, 1);
  EXPECT_EQ(item.HitRate, 90);
  EXPECT_EQ(item.Animation, 1);
  EXPECT_EQ(item.Skill, 1);
  EXPECT_EQ(item.Switch, 1);
  EXPECT_TRUE(item.SwitchOnField);
  EXPECT_EQ(item.Unused69, -1);
  ASSERT_EQ(item.WeaponGraphics.Count(), 1u);
  EXPECT_EQ(item.WeaponGraphics.ItemAt(0)->Id(), 1);
  EXPECT_EQ(ChunkIds(Saved(item)), (std::vector<int32_t>{3, 15, 31, 51, 62, 64, 66, 70, 73}));
}

TEST(LcfItem, ItemTypesGiveTheirEquipmentSlots) {
  const struct {
    uint8_t Type;
    int32_t Slot;
    bool Weapon;
    bool Armour;
  } cases[] = {
      {kItemOrdinary, -1, false, false}, {kItemWeapon, 0, true, false},
      {kItemShield, 1, false, true},     {kItemArmour, 2, false, true},
      {kItemHelmet, 3, false, true},     {kItemAccessory, 4, false, true},
      {kItemMedicine, -1, false, false}, {kItemSwitch, -1, false, false},
      {200, -1, false, false},
  };
  for (const auto& c : cases) {
    TLcfItemItem item(1);
    item.ItemType = c.Type;
    EXPECT_EQ(item.EquipSlot(), c.Slot) << int{c.Type};
    EXPECT_EQ(item.IsWeapon(), c.Weapon) << int{c.Type};
    EXPECT_EQ(item.IsArmour(), c.Armour) << int{c.Type};
    item.TwoHanded = 1;
    EXPECT_EQ(item.IsTwoHandedWeapon(), c.Weapon) << int{c.Type};
  }
}

TEST(LcfItem, PermissionsAllowOutsideTheirArraysAndAreWrittenAsTheyAre) {
  TLcfItemItem item(1);
  Load(item,
       Concat({Chunk(61, {4}), Chunk(62, {1, 0, 1, 1}), Chunk(72, {3}), Chunk(73, {0, 1}), {0}}));
  EXPECT_FALSE(item.ActorUsable(2));
  EXPECT_TRUE(item.ActorUsable(4));
  EXPECT_TRUE(item.ActorUsable(9)) << "past the four entries";
  EXPECT_TRUE(item.ActorUsable(0));
  EXPECT_FALSE(item.ClassUsable(1));
  EXPECT_FALSE(item.UsableByClass(0)) << "entry 1 stands for no class";
  EXPECT_TRUE(item.UsableByClass(1));
  EXPECT_TRUE(item.UsableByClass(2)) << "the count's third entry, past the block";
  EXPECT_EQ(item.ClassPermissions, (Bytes{0, 1, 1}));
  const Bytes saved = Saved(item);
  EXPECT_EQ(ChunkPayload(saved, 61), Bytes{4});
  EXPECT_EQ(ChunkPayload(saved, 62), (Bytes{1, 0, 1, 1}));
  EXPECT_EQ(ChunkPayload(saved, 72), Bytes{3});
  EXPECT_EQ(ChunkPayload(saved, 73), (Bytes{0, 1, 1}));
  EXPECT_TRUE(TLcfItemItem(2).ActorUsable(1)) << "an item without an array";
}

}  // namespace
}  // namespace zenval
