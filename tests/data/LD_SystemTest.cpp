#include "data/LD_System.h"

#include <gtest/gtest.h>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfSystem, PartyAndMenuEntriesAreTheFewerOfTheCountAndTheBlock) {
  const struct {
    const char* What;
    int32_t Count;
    // Two bytes per entry, low byte first: index 1 of {5, 0, 0x34, 0x12, 7, 0} is bytes 2 and 3,
    // so 0x1234. A three-byte block holds one whole entry, and its odd byte is never read as a
    // second.
    Bytes Block;
    int32_t Index;
    int32_t Expected;
  } cases[] = {
      {"the default party's actor", 1, {1, 0}, 0, 1},
      {"the index PartySize", 1, {1, 0}, 1, 0},
      {"a negative index", 1, {1, 0}, -1, 0},
      {"a 16-bit entry", 3, {5, 0, 0x34, 0x12, 7, 0}, 1, 0x1234},
      {"a count larger than the block", 50, {1, 0}, 1, 0},
      {"a count smaller than the block", 1, {5, 0, 6, 0}, 1, 0},
      {"half an entry", 2, {5, 0, 6}, 1, 0},
      {"a negative count", -1, {5, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    TLcfSystem system;
    system.PartySize = c.Count;
    system.PartyMembers = c.Block;
    system.MenuCommandCount = c.Count;
    system.MenuCommands = c.Block;
    // Both lists get the same count and block because they share the rule: an index outside either
    // limit gives 0 and does not throw.
    EXPECT_EQ(system.PartyMember(c.Index), c.Expected) << c.What;
    EXPECT_EQ(system.MenuCommand(c.Index), c.Expected) << c.What;
  }
}

TEST(LcfSystem, KeepsAStoredCountThatItsBlockCannotHold) {
  TLcfSystem system;
  // Chunk 0x15 stores the count 50 and chunk 0x16 two bytes, room for one entry. Saving must write
  // 50 again, not the usable count 1, or a load and save would change the file.
  Load(system, {0x15, 0x01, 0x32, 0x16, 0x02, 0x03, 0x00, 0x00});
  EXPECT_EQ(system.PartyMember(0), 3);
  EXPECT_EQ(system.PartyMember(1), 0);
  TLcfSystem back;
  Load(back, Saved(system));
  EXPECT_EQ(back.PartySize, 50);
  EXPECT_EQ(back.PartyMembers, (Bytes{3, 0}));
}

TEST(LcfTestPlayer, EachEquipmentChunkPacksItsSlotAndTheNext) {
  const struct {
    const char* What;
    Bytes Record;
    std::array<int32_t, 5> Slots;
  } cases[] = {
      {"2 + 65536 × 3 in chunk 11", {0x0B, 0x03, 0x8C, 0x80, 0x02, 0x00}, {2, 3, 0, 0, 0}},
      {"a later chunk 12 replaces the shield",
       {0x0B, 0x03, 0x8C, 0x80, 0x02, 0x0C, 0x01, 0x05, 0x00},
       {2, 5, 0, 0, 0}},
      {"a later chunk 11 replaces it back",
       {0x0C, 0x01, 0x05, 0x0B, 0x03, 0x8C, 0x80, 0x02, 0x00},
       {2, 3, 0, 0, 0}},
      {"the accessory's high half is dropped",
       {0x0F, 0x03, 0x8C, 0x80, 0x02, 0x00},
       {0, 0, 0, 0, 2}},
      {"a high half of 0x8000",
       {0x0D, 0x05, 0x88, 0x80, 0x80, 0x80, 0x00, 0x00},
       {0, 0, 0, 0x8000, 0}},
      {"an empty chunk 12 keeps what chunk 11 put in both slots",
       {0x0B, 0x03, 0x8C, 0x80, 0x02, 0x0C, 0x00, 0x00},
       {2, 3, 0, 0, 0}},
      {"a chunk 13 cut inside its Int keeps the defaults",
       {0x0D, 0x01, 0x81, 0x00},
       {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TLcfTestPlayerItem member(1);
    Load(member, c.Record);
    for (int32_t slot = 0; slot < kEquipmentSlotCount; ++slot)
      EXPECT_EQ(member.EquipmentOf(slot), c.Slots[slot]) << c.What << ", slot " << slot;
  }
  TLcfTestPlayerItem member(1);
  member.Equipment = {1, 2, 3, 4, 5};
  EXPECT_EQ(member.EquipmentOf(-1), 0);
  EXPECT_EQ(member.EquipmentOf(5), 0);
}

TEST(LcfTestPlayer, WritesEachSlotWithTheNextInItsHighHalf) {
  TLcfTestPlayerItem member(1);
  member.Actor = 2;
  member.Equipment = {2, 3, 0, 0, 9};
  // Chunk 13 (armour and helmet both 0) is left out; chunk 14 is 9 × 65536.
  const Bytes expected = {0x01, 0x01, 0x02, 0x0B, 0x03, 0x8C, 0x80, 0x02, 0x0C, 0x01,
                          0x03, 0x0E, 0x03, 0xA4, 0x80, 0x00, 0x0F, 0x01, 0x09, 0x00};
  EXPECT_EQ(Saved(member), expected);
  TLcfTestPlayerItem back(1);
  Load(back, expected);
  EXPECT_EQ(back.Equipment, member.Equipment);
  EXPECT_EQ(back.Level, 1);
}

TEST(LcfMusic, DefaultsToSilenceAndComparesEveryField) {
  TLcfMusic music;
  // Only the name chunk is written, holding "(OFF)"; the fields at their defaults leave no chunk
  // behind.
  EXPECT_EQ(Saved(music), (Bytes{0x01, 0x05, 0x28, 0x4F, 0x46, 0x46, 0x29, 0x00}));
  EXPECT_EQ(music.Volume, 100);
  EXPECT_EQ(music.Tempo, 100);
  EXPECT_EQ(music.Balance, 50);

  const struct {
    const char* What;
    void (*Change)(TLcfMusic&);
  } changes[] = {
      {"name", [](TLcfMusic& m) { m.Name = "(off)"; }},
      {"fade-in", [](TLcfMusic& m) { m.FadeIn = 1; }},
      {"volume", [](TLcfMusic& m) { m.Volume = 99; }},
      {"tempo", [](TLcfMusic& m) { m.Tempo = 101; }},
      {"balance", [](TLcfMusic& m) { m.Balance = 0; }},
  };
  for (const auto& c : changes) {
    TLcfMusic other;
    EXPECT_TRUE(other.Equals(music));
    c.Change(other);
    EXPECT_FALSE(other.Equals(music)) << c.What;
    EXPECT_FALSE(music.Equals(other)) << c.What;
  }
}

TEST(LcfSound, HasNoFadeIn) {
  TLcfSound sound;
  // Chunk 2 carries the value 7 here and must be skipped by its length, so that chunk 5 after it
  // still gives the balance 10.
  Load(sound, {0x01, 0x01, 0x41, 0x02, 0x01, 0x07, 0x05, 0x01, 0x0A, 0x00});
  EXPECT_EQ(sound.Name, "A");
  EXPECT_EQ(sound.Balance, 10);
  TLcfSound other;
  other.Name = "A";
  other.Balance = 10;
  EXPECT_TRUE(sound.Equals(other)) << "chunk 2 is no field of a sound";
  other.Tempo = 50;
  EXPECT_FALSE(sound.Equals(other));
}

}  // namespace
}  // namespace zenval
