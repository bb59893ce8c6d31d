/*
 * Checks troops, their members and the battle pages with their triggers. Records written by hand
 * fix the defaults and the byte layout, and a filled table is saved, loaded and saved again to
 * show that nothing changes. The other tests put two rules to the test, on which terrains a troop
 * may appear and on which turns a trigger matches, with inputs at the ends of the integer range.
 */
#include "data/LD_MonGroup.h"

#include <gtest/gtest.h>

#include "support/CatalogBytes.h"

namespace zenval {
namespace {

// Records with every field at its default, written by hand from the record tables.
const Bytes kDefaultTrigger = {0x01, 0x02, 0x00, 0x00, 0x00};
// Chunk 11 gives the script's size in bytes, and chunk 12 the script itself: four zero bytes,
// which are one blank command.
const Bytes kDefaultBattlePage = Concat(
    {Chunk(2, kDefaultTrigger), Chunk(11, {0x04}), Chunk(12, {0x00, 0x00, 0x00, 0x00}), {0x00}});
const Bytes kDefaultTroop = Concat({Chunk(2, {0x00}),
                                    Chunk(5, {}),
                                    Chunk(11, Concat({{0x01, 0x01}, kDefaultBattlePage})),
                                    {0x00}});

// A cleared troop is not empty: it keeps one fresh battle page with id 1, so the added page and
// its flag must be gone.
TEST(MonGroup, ClearGivesTheDefaultsAndOneBattlePage) {
  TLcfMonGroupItem troop(2);
  troop.Members.AddNew();
  troop.TerrainCount = 4;
  troop.Terrains = {1};
  troop.BattlePages.AddNew().Trigger.Flags = 1;
  troop.Clear();
  EXPECT_EQ(troop.Members.Count(), 0u);
  EXPECT_EQ(troop.TerrainCount, 0);
  EXPECT_TRUE(troop.Terrains.empty());
  ASSERT_EQ(troop.BattlePages.Count(), 1u);
  const TLcfBattleEventPageItem& page = *troop.BattlePages.ItemAt(0);
  EXPECT_EQ(page.Id(), 1);
  EXPECT_EQ(page.Trigger.Flags, 0);
  EXPECT_EQ(page.Trigger.FatigueMax, 100);
  EXPECT_EQ(page.Trigger.EnemyHpMax, 100);
  EXPECT_EQ(page.Trigger.ActorHpMax, 100);
  EXPECT_EQ(page.Trigger.CommandId, 1);
  EXPECT_EQ(page.Script.Count(), 1u);
  EXPECT_EQ(Saved(troop), kDefaultTroop);

  TLcfMonGroupMonsterItem member(1);
  EXPECT_EQ(member.Enemy, 1);
  EXPECT_EQ(Saved(member), Bytes{0x00});
}

TEST(MonGroup, RoundTripsByteForByteAndEveryCutIsAReadError) {
  TLcfMonGroup troops;
  TLcfMonGroupItem& troop = troops.ItemById(3);
  troop.Name = "\x83\x58\x83\x89\x83\x43\x83\x80";
  TLcfMonGroupMonsterItem& member = troop.Members.ItemById(1);
  member.Enemy = 12;
  member.X = 160;
  member.Y = 120;
  member.Hidden = true;
  troop.Members.ItemById(2);
  troop.AutoPlace = 1;
  troop.TerrainCount = 3;
  troop.Terrains = {1, 0, 1};
  troop.RandomMembers = true;
  TLcfBattleEventPageItem& page = troop.BattlePages.ItemById(2);
  page.Trigger.Flags = TLcfBattleEventTrigger::kTurn | TLcfBattleEventTrigger::kCommand;
  page.Trigger.TurnEvery = 3;
  page.Trigger.TurnFrom = -2;
  page.Trigger.CommandId = 4;
  // The default script is cleared first, so the blank command added last is again what ends it.
  page.Script.Clear();
  page.Script.Add({10110, 0, "abc", {1}});
  page.Script.Add({});
  const Bytes saved = Saved(troops);

  TLcfMonGroup back;
  Load(back, saved);
  const TLcfMonGroupItem& loaded = back.Get(3);
  EXPECT_EQ(loaded.Name, troop.Name);
  EXPECT_EQ(loaded.Members.Find(1)->Enemy, 12);
  EXPECT_TRUE(loaded.Members.Find(1)->Hidden);
  EXPECT_EQ(loaded.Terrains, troop.Terrains);
  EXPECT_TRUE(loaded.RandomMembers);
  EXPECT_EQ(loaded.BattlePages.Find(2)->Trigger.Flags, 0x208);
  EXPECT_EQ(loaded.BattlePages.Find(2)->Trigger.TurnFrom, -2);
  EXPECT_EQ(loaded.BattlePages.Find(2)->Script.Line(0).Text, "abc");
  EXPECT_EQ(Saved(back), saved);
  for (size_t n = 0; n < saved.size(); ++n) {
    TLcfMonGroup cut;
    EXPECT_THROW(Load(cut, Bytes(saved.begin(), saved.begin() + n)), EReadError) << n;
  }
}

// 0x0208 is stored low byte first, as 08 02. A set top bit must stay positive, so 01 80 reads as
// 0x8001. The last load also shows that skipping the word gives 0, not the value from the load
// before.
TEST(MonGroup, TheFlagWordIsSixteenBitsLittleEndian) {
  TLcfBattleEventTrigger trigger;
  trigger.Flags = 0x0208;
  EXPECT_EQ(Saved(trigger), (Bytes{0x01, 0x02, 0x08, 0x02, 0x00}));
  Load(trigger, {0x01, 0x02, 0x01, 0x80, 0x00});
  EXPECT_EQ(trigger.Flags, 0x8001);
  Load(trigger, {0x01, 0x01, 0x01, 0x00});
  EXPECT_EQ(trigger.Flags, 0) << "a flag word of the wrong length is skipped";
}

// Terrains past the stored bytes count as outside the list, whatever TerrainCount says.
TEST(MonGroup, MayAppearOnReadsTheTerrainBytesItHas) {
  // Terrain t reads byte t - 1, and a 0 there bars the troop. The byte counts only if it lies
  // within both TerrainCount and the stored bytes: with count 1 and bytes {1, 0}, terrain 2 is
  // allowed. INT32_MIN is included because t - 1 would overflow.
  const struct {
    int32_t TerrainCount;
    Bytes Terrains;
    std::vector<int32_t> Yes, No;
  } cases[] = {
      {3, {1, 0, 1}, {1, 3, 4, 9, 0, -1, INT32_MIN, INT32_MAX}, {2}},
      {50, {0}, {2, 50, 51}, {1}},
      {1, {1, 0}, {1, 2}, {}},
      {-5, {0, 0}, {1, 2}, {}},
      {INT32_MAX, {}, {1, INT32_MAX}, {}},
  };
  for (const auto& c : cases) {
    TLcfMonGroupItem troop(1);
    troop.TerrainCount = c.TerrainCount;
    troop.Terrains = c.Terrains;
    for (int32_t terrain : c.Yes) EXPECT_TRUE(troop.MayAppearOn(terrain)) << terrain;
    for (int32_t terrain : c.No) EXPECT_FALSE(troop.MayAppearOn(terrain)) << terrain;
  }
}

// The count 50 stays as stored although only one terrain byte follows; correcting it to 1 would
// change the file on saving.
TEST(MonGroup, AStoredTerrainCountIsWrittenBackAsItWas) {
  const Bytes stored = Concat({Chunk(2, {0x00}),
                               Chunk(4, {0x32}),
                               Chunk(5, {0x00}),
                               Chunk(11, Concat({{0x01, 0x01}, kDefaultBattlePage})),
                               {0x00}});
  TLcfMonGroupItem troop(1);
  Load(troop, stored);
  EXPECT_EQ(troop.TerrainCount, 50);
  EXPECT_FALSE(troop.MayAppearOn(1));
  EXPECT_TRUE(troop.MayAppearOn(2));
  EXPECT_EQ(Saved(troop), stored);
}

// A turn matches if it is not before From and leaves the same remainder as From when divided by
// Every: with 3 and 2, turn 302 leaves 2 and matches. Every 0 matches From alone, and -3 acts like
// 3. Testing the difference instead would not do: with INT32_MIN and -1, INT32_MAX lies exactly
// 2147483648 away and still must not match.
TEST(MonGroup, TurnRule) {
  const struct {
    int32_t Every, From;
    std::vector<int32_t> Yes, No;
  } cases[] = {
      {3, 2, {2, 5, 8, 302}, {0, 1, 3, 4, -1}},
      {0, 2, {2}, {0, 1, 3, 5}},
      {1, 0, {0, 1, 7}, {-1}},
      {-3, 2, {2, 5, 8}, {3, -1}},
      {-1, INT32_MIN, {INT32_MIN, 0, INT32_MAX}, {}},
      {INT32_MIN, -1, {-1}, {0, INT32_MAX, -2}},
      {INT32_MIN, INT32_MIN, {INT32_MIN, 0}, {-1, INT32_MAX}},
      {INT32_MAX, INT32_MIN, {INT32_MIN, -1}, {0, INT32_MAX}},
  };
  for (const auto& c : cases) {
    for (int32_t turn : c.Yes)
      EXPECT_TRUE(TLcfBattleEventTrigger::TurnMatches(turn, c.Every, c.From))
          << c.Every << " " << c.From << " " << turn;
    for (int32_t turn : c.No)
      EXPECT_FALSE(TLcfBattleEventTrigger::TurnMatches(turn, c.Every, c.From))
          << c.Every << " " << c.From << " " << turn;
  }
}

TEST(MonGroup, EachTurnConditionReadsItsOwnFields) {
  // The three pairs differ so that reading the wrong one shows: turn 3 suits the party but not the
  // enemy, and turn 4 the reverse.
  TLcfBattleEventTrigger trigger;
  trigger.TurnEvery = 2;
  trigger.TurnFrom = 1;
  trigger.EnemyTurnEvery = 0;
  trigger.EnemyTurnFrom = 4;
  trigger.ActorTurnEvery = 5;
  trigger.ActorTurnFrom = 0;
  EXPECT_TRUE(trigger.PartyTurnMatches(3));
  EXPECT_FALSE(trigger.PartyTurnMatches(4));
  EXPECT_TRUE(trigger.EnemyTurnMatches(4));
  EXPECT_FALSE(trigger.EnemyTurnMatches(3));
  EXPECT_TRUE(trigger.ActorTurnMatches(10));
  EXPECT_FALSE(trigger.ActorTurnMatches(4));
}

TEST(MonGroup, GetFindsATroopAndNamesAMissingOne) {
  TLcfMonGroup troops;
  troops.ItemById(1);
  troops.ItemById(3);
  EXPECT_EQ(troops.Get(3).Id(), 3);
  // Id 2 lies between two existing troops, so a lookup by position would wrongly find one.
  for (int32_t id : {0, 2, 4, -1}) {
    ExpectMissing({"troop", [&] { troops.Get(id); }, "無効な敵グループが指定されました。"});
  }
}

}  // namespace
}  // namespace zenval
