/*
 * Checks that the vocabulary record always writes its full set of text chunks, and that the shop
 * and inn texts are views of fixed ranges in that set. Text looks a string up by chunk id, while
 * ShopTexts and InnTexts take a style number and give the strings of that style's range. Ids and
 * styles outside the set throw.
 */
#include "data/LD_Vocabulary.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/SplitChunks.h"

namespace zenval {
namespace {

TEST(LcfVocabulary, WritesEveryOneOfItsChunksEvenWhenEmpty) {
  std::vector<int32_t> expected;
  // The first element spells out std::pair so that the braced ranges after it take the same type.
  // The gaps between ranges are ids the record does not have.
  for (auto [first, last] : {std::pair{2, 2},
                             {4, 39},
                             {41, 51},
                             {54, 64},
                             {67, 77},
                             {80, 89},
                             {92, 93},
                             {95, 95},
                             {101, 108},
                             {110, 110},
                             {112, 112},
                             {114, 115},
                             {117, 140},
                             {146, 148},
                             {151, 153}})
    for (int32_t id = first; id <= last; ++id) expected.push_back(id);
  // Guards the table itself: a mistyped range would change the total before the written ids are
  // compared.
  ASSERT_EQ(expected.size(), 125u);
  const Bytes written = Saved(TLcfVocabulary());
  EXPECT_EQ(ChunkIds(written), expected);
  TByteReader reader(written);
  for (const TChunkBytes& chunk : SplitChunks(reader))
    EXPECT_TRUE(chunk.Payload.empty()) << chunk.Id;
}

TEST(LcfVocabulary, ShopAndInnStylesAreTheirRangesOfChunks) {
  TLcfVocabulary vocabulary;
  // Only the ends of some ranges are filled, so a range starting or ending one chunk off would
  // return an empty string instead of its marker.
  Load(vocabulary,
       Concat({IntChunk(2, Text("first")), IntChunk(41, Text("s0")), IntChunk(51, Text("s0z")),
               IntChunk(54, Text("s1")), IntChunk(77, Text("s2z")), IntChunk(80, Text("i0")),
               IntChunk(89, Text("i1z")), IntChunk(153, Text("no")), Bytes{0x00}}));
  EXPECT_EQ(vocabulary.Text(2), "first");
  EXPECT_EQ(vocabulary.Text(153), "no");
  EXPECT_EQ(vocabulary.ShopTexts(0).Texts.front(), "s0");
  EXPECT_EQ(vocabulary.ShopTexts(0).Texts.back(), "s0z");
  EXPECT_EQ(vocabulary.ShopTexts(1).Texts.front(), "s1");
  EXPECT_EQ(vocabulary.ShopTexts(2).Texts.back(), "s2z");
  EXPECT_EQ(vocabulary.InnTexts(0).Texts.front(), "i0");
  EXPECT_EQ(vocabulary.InnTexts(1).Texts.back(), "i1z");
  // Chunk 89 is the last text of inn style 1, and its first was not in the bytes, so it stays
  // empty.
  EXPECT_EQ(vocabulary.InnTexts(1).Texts.front(), "");
  EXPECT_EQ(vocabulary.Text(89), "i1z");

  for (int32_t style : {-1, 3}) EXPECT_THROW(vocabulary.ShopTexts(style), std::out_of_range);
  for (int32_t style : {-1, 2}) EXPECT_THROW(vocabulary.InnTexts(style), std::out_of_range);
  // These ids lie just outside the ranges or in the gaps between them, such as 52 and 53 between
  // two shop styles.
  for (int32_t chunk : {0, 1, 3, 40, 52, 53, 109, 154})
    EXPECT_THROW(vocabulary.Text(chunk), std::out_of_range) << chunk;
}

}  // namespace
}  // namespace zenval
