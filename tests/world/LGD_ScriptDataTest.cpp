#include "world/LGD_ScriptData.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/ByteReader.h"
#include "support/CatalogBytes.h"

namespace zenval {
namespace {

TScriptSnapshot Script(std::initializer_list<TLcfEventScriptLine> lines) {
  auto script = std::make_shared<TLcfEventScriptList>();
  for (const TLcfEventScriptLine& line : lines) script->Add(line);
  return script;
}

// A stack of two frames, the top one inside a wait, as a save made in a called common event.
void FillWaiting(TLcfgBaseScripter& state) {
  TLcfgScriptData& bottom =
      state.Push(4, Script({{12010, 0, "", {0, 1, 0}}, {1005, 1, "", {2}}, {0, 0, "", {}}}), true);
  bottom.LineIndex = 2;
  bottom.SetBranch(0, kBranchTaken);
  TLcfgScriptData& top = state.Push(0, Script({{11410, 0, "", {10}}, {0, 0, "", {}}}));
  top.LineIndex = 1;
  state.WaitFrames = 37;
  state.KeyVariable = 12;
  state.WaitForKey = true;
}

TEST(ScriptData, AStackInsideAWaitRoundTripsByteForByte) {
  TLcfgBaseScripter state;
  FillWaiting(state);
  const Bytes saved = Saved(state);
  TLcfgBaseScripter loaded;
  Load(loaded, saved);
  EXPECT_EQ(Saved(loaded), saved);
  ASSERT_EQ(loaded.Depth(), 2u);
  const TLcfgScriptData& bottom = *loaded.Stack.ItemAt(0);
  EXPECT_EQ(bottom.Id(), 1);
  EXPECT_EQ(bottom.EventId, 4);
  EXPECT_TRUE(bottom.ByActionKey);
  EXPECT_EQ(bottom.LineIndex, 2);
  EXPECT_EQ(bottom.Branch(0), kBranchTaken);
  EXPECT_EQ(*bottom.Script, *state.Stack.ItemAt(0)->Script);
  EXPECT_EQ(loaded.Top()->LineIndex, 1);
  EXPECT_EQ(loaded.WaitFrames, 37);
  EXPECT_EQ(loaded.KeyVariable, 12);
  EXPECT_TRUE(loaded.WaitForKey);
  EXPECT_NE(loaded.Top()->Serial, bottom.Serial);
}

TEST(ScriptData, TheBlocksOwnLengthsStandOverTheirCountsAndFramesAreRenumbered) {
  // Frames numbered 3 and 9; sizes and counts that lie about their blocks.
  const Bytes frame3 = Concat({Chunk(1, {99}),
                               Chunk(2, {0, 0, 0, 0}),
                               Chunk(11, {1}),
                               Chunk(21, {50}),
                               Chunk(22, {1, 0}),
                               {0}});
  const Bytes frame9 = Concat({Chunk(1, {0}),
                               Chunk(2, {0x5D, 0x5A, 0, 0, 0, 0, 0, 0}),
                               Chunk(21, {0}),
                               Chunk(22, {7}),
                               {0}});
  const Bytes list = Concat({{2, 3}, frame3, {9}, frame9});
  TLcfgBaseScripter state;
  Load(state, Concat({Chunk(1, list), {0}}));
  ASSERT_EQ(state.Depth(), 2u);
  EXPECT_EQ(state.Stack.ItemAt(0)->Id(), 1);
  EXPECT_EQ(state.Stack.ItemAt(1)->Id(), 2);
  EXPECT_EQ(state.Stack.ItemAt(0)->LineCount(), 1u);
  EXPECT_EQ(state.Stack.ItemAt(0)->Branches, (Bytes{1, 0}));
  EXPECT_EQ(state.Stack.ItemAt(1)->LineCount(), 2u);
  EXPECT_EQ(state.Stack.ItemAt(1)->Branch(0), 7);
  // Saved again, the counts are the blocks' lengths.
  TLcfgBaseScripter again;
  Load(again, Saved(state));
  EXPECT_EQ(Saved(again), Saved(state));
  EXPECT_EQ(again.Stack.ItemAt(0)->BranchCount, 2);
  EXPECT_EQ(again.Stack.ItemAt(0)->ScriptSize, 4);
}

TEST(ScriptData, MoreThanAThousandAndOneFramesAreAReadError) {
  for (const size_t frames : {kMaxStackFrames, kMaxStackFrames + 1}) {
    Bytes list;
    TByteWriter writer;
    WriteInt(writer, static_cast<int32_t>(frames));
    for (size_t i = 1; i <= frames; ++i) {
      WriteInt(writer, static_cast<int32_t>(i));
      WriteInt(writer, 0);
    }
    const Bytes payload = writer.Take();
    TByteWriter file;
    WriteChunk(file, 1, payload);
    WriteInt(file, 0);
    TLcfgBaseScripter state;
    if (frames == kMaxStackFrames) {
      EXPECT_NO_THROW(Load(state, file.Take()));
      EXPECT_EQ(state.Depth(), frames);
    } else {
      EXPECT_THROW(Load(state, file.Take()), EReadError);
    }
  }
}

TEST(ScriptData, LinesIndentedOutsideZeroToTenTwentyFourAreAReadError) {
  const struct {
    Bytes Indent;
    bool Reads;
  } cases[] = {
      {{0}, true},
      {{0x88, 0x00}, true},                     // 1024
      {{0x88, 0x01}, false},                    // 1025
      {{0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, false},  // -1
  };
  for (const auto& c : cases) {
    const Bytes line = Concat({{0x0A}, c.Indent, {0, 0}});
    TLcfEventScriptList script;
    TByteReader reader(line);
    if (c.Reads) {
      EXPECT_NO_THROW(script.Decode(reader));
      EXPECT_EQ(script.Count(), 1u);
    } else {
      EXPECT_THROW(script.Decode(reader), EReadError);
      EXPECT_EQ(script.Count(), 0u);
    }
  }
}

TEST(ScriptData, AFullStackRefusesAnotherCallAndAMapChangeForgetsTheEvents) {
  TLcfgBaseScripter state;
  for (size_t i = 0; i < kMaxStackFrames; ++i) state.Push(7, nullptr);
  EXPECT_THROW(state.Push(7, nullptr), std::runtime_error);
  state.ForgetEventIds();
  EXPECT_EQ(state.Stack.ItemAt(0)->EventId, 0);
  EXPECT_EQ(state.Top()->EventId, 0);
  EXPECT_EQ(state.Top()->LineAt(0), nullptr) << "a missing script has no lines";
}

}  // namespace
}  // namespace zenval
