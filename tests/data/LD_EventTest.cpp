/*
 * Checks event scripts, then the pages that hold them, the page conditions and the events that
 * hold the pages. A script is a run of lines with no count in front, so decoding goes on until the
 * bytes are used up. A page keeps it as decoded lines in Script, as bytes in ScriptData and as
 * their number in ScriptSize; clearing and loading bring the three into step, and saving encodes
 * Script. The byte constants build on each other, from the end line to the default page and the
 * page without its script.
 */
#include "data/LD_Event.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CatalogBytes.h"

namespace zenval {
namespace {

using Lines = std::vector<TLcfEventScriptLine>;

// Copies the lines out so that a script can be compared with a plain vector.
Lines LinesOf(const TLcfEventScriptList& script) {
  Lines lines;
  for (size_t i = 0; i < script.Count(); ++i) lines.push_back(script.Line(i));
  return lines;
}

// A new script has no lines and Add appends no end line, so the result holds exactly `lines`.
TLcfEventScriptList ScriptOf(const Lines& lines) {
  TLcfEventScriptList script;
  for (const TLcfEventScriptLine& line : lines) script.Add(line);
  return script;
}

Bytes Encoded(const TLcfEventScriptList& script) {
  TByteWriter writer;
  script.Encode(writer);
  return writer.Take();
}

const Bytes kEndLine = {0x00, 0x00, 0x00, 0x00};
// In a number, a set top bit says that another byte follows, and each byte adds seven bits: 0xCE
// 0x7E is 78 * 128 + 126 = 10110. Then come the number 1, the text length 3 with its text, and the
// parameter count 2 with its values.
const Bytes kTextLine = {0xCE, 0x7E, 0x01, 0x03, 0x61, 0x62, 0x63, 0x02, 0x01, 0x02};

// Each case is checked in both directions. Later tests take entry 3 by its index and rely on its
// line lengths of 10, 16 and 4 bytes, so new cases belong at the end. Its five-byte numbers are -1
// and INT32_MIN, and the second byte of its text, 0x5C, would be a backslash in ASCII.
const struct ScriptCase {
  const char* What;
  Bytes Encoded;
  Lines Decoded;
} kScriptCases[] = {
    {"no lines", {}, {}},
    {"the end line", kEndLine, {{0, 0, "", {}}}},
    {"a line with text and parameters", kTextLine, {{10110, 1, "abc", {1, 2}}}},
    {"lines in order, Shift-JIS text and extreme numbers",
     Concat({kTextLine,
             {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x81, 0x00, 0x02, 0x83, 0x5C, 0x01, 0x88, 0x80, 0x80,
              0x80, 0x00},
             kEndLine}),
     {{10110, 1, "abc", {1, 2}}, {-1, 128, "\x83\x5C", {INT32_MIN}}, {0, 0, "", {}}}},
};

TEST(EventScript, LinesDecodeFromAndEncodeToTheirBytes) {
  for (const ScriptCase& c : kScriptCases) {
    TLcfEventScriptList script;
    // Decode has to replace this line, not append to it.
    script.Add({7, 7, "stale", {7}});
    TByteReader reader(c.Encoded);
    script.Decode(reader);
    EXPECT_EQ(LinesOf(script), c.Decoded) << c.What;
    EXPECT_EQ(Encoded(ScriptOf(c.Decoded)), c.Encoded) << c.What;
  }
}

TEST(EventScript, ParametersPastTheEndReadAsZeroAndIgnoreWrites) {
  TLcfEventScriptLine line{10110, 0, "", {5, 6}};
  EXPECT_EQ(line.ParamCount(), 2u);
  EXPECT_EQ(line.Param(1), 6);
  EXPECT_EQ(line.Param(2), 0);
  // SIZE_MAX catches a bounds check that adds 1 to the index, since the sum would wrap to 0.
  EXPECT_EQ(line.Param(SIZE_MAX), 0);
  line.SetParam(0, -3);
  // A write just past the end must not make the list grow.
  line.SetParam(2, 9);
  line.SetParam(SIZE_MAX, 9);
  EXPECT_EQ(line.Params, (std::vector<int32_t>{-3, 6}));
}

// A count that cannot fit is refused as soon as it is read, before anything it counts is
// allocated or read.
TEST(EventScript, MalformedLinesAreReadErrorsThatLeaveTheScriptEmpty) {
  // StoppedAt pins down how far the reader got. In the first case the count 3 is read at byte 4
  // with 2 bytes left, so it is refused there. The five-byte counts end at 3 + 5 = 8. In the last
  // case the count 1 fits, but 0x80 promises a further byte, and the reader stays at 4, in front
  // of that number.
  const struct {
    const char* What;
    Bytes Encoded;
    size_t StoppedAt;
  } cases[] = {
      {"more parameters than bytes", {0x00, 0x00, 0x00, 0x03, 0x01, 0x02}, 4},
      {"a huge parameter count", {0x00, 0x00, 0x00, 0x87, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}, 8},
      {"a negative parameter count", {0x00, 0x00, 0x00, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}, 8},
      {"text longer than the bytes", {0x00, 0x00, 0x05, 0x41, 0x00}, 3},
      {"an Int that never ends", {0x00, 0x00, 0x00, 0x01, 0x80}, 4},
  };
  for (const auto& c : cases) {
    // Starts with one line, so that a count of 0 afterwards shows that the old content was
    // dropped.
    TLcfEventScriptList script = ScriptOf({{1, 0, "", {}}});
    TByteReader reader(c.Encoded);
    EXPECT_THROW(script.Decode(reader), EReadError) << c.What;
    EXPECT_EQ(reader.Position(), c.StoppedAt) << c.What;
    EXPECT_EQ(script.Count(), 0u) << c.What;
  }

  // Cut anywhere but between lines.
  const Bytes full = kScriptCases[3].Encoded;
  // The first line ends at 10 and the second at 10 + 16 = 26. A cut there leaves whole lines, and
  // no bytes at all are an empty script, so these three lengths decode without an error.
  const std::vector<size_t> boundaries = {0, 10, 26};
  for (size_t n = 0; n < full.size(); ++n) {
    TLcfEventScriptList script;
    TByteReader reader(std::span<const uint8_t>(full).first(n));
    if (std::ranges::find(boundaries, n) != boundaries.end())
      EXPECT_NO_THROW(script.Decode(reader)) << n;
    else
      EXPECT_THROW(script.Decode(reader), EReadError) << n;
  }
}

// A page with every field at its default, written by hand from the record tables.
const Bytes kConditionDefault = {0x01, 0x01, 0x00, 0x07, 0x01, 0x01, 0x00};
// Must stay below kConditionDefault and kEndLine, because constants in one source file are
// initialised in the order they are defined. Some defaults are stored, such as the direction 2 in
// chunk 23; others, such as the move frequency 3, have no chunk.
const Bytes kDefaultPage = Concat({
    Chunk(2, kConditionDefault),
    {0x17, 0x01, 0x02, 0x19, 0x01, 0x00, 0x1F, 0x01, 0x00, 0x21, 0x01,
     0x00, 0x22, 0x01, 0x00, 0x23, 0x01, 0x00, 0x24, 0x01, 0x00},
    Chunk(41, {0x0C, 0x00, 0x00}),
    Chunk(51, {0x04}),
    Chunk(52, kEndLine),
    {0x00},
});
// The 10 bytes dropped are 3 for the size chunk, 6 for the script chunk and the closing 0.
// Changing the tail of kDefaultPage means changing this number too.
const Bytes kPageBeforeScript(kDefaultPage.begin(), kDefaultPage.end() - 10);

TEST(EventPage, ClearGivesTheDefaultsAndTheEndLine) {
  TLcfEventPageItem page(3);
  // Every value set here differs from its default, so Clear has to restore each one. The id is
  // kept.
  page.Condition.Flags = 5;
  page.Condition.Actor = 0;
  page.Direction = 0;
  page.MoveRoute.Repeat = false;
  page.Script.Add({10, 0, "", {}});
  page.Clear();
  EXPECT_EQ(page.Id(), 3);
  EXPECT_EQ(page.Condition.Flags, 0);
  EXPECT_EQ(page.Condition.SwitchA, 1);
  EXPECT_EQ(page.Condition.Actor, 1);
  EXPECT_EQ(page.Condition.Compare, 1);
  EXPECT_EQ(page.Direction, 2);
  EXPECT_EQ(page.Pattern, 1);
  EXPECT_EQ(page.MoveFrequency, 3);
  EXPECT_EQ(page.MoveSpeed, 3);
  EXPECT_TRUE(page.MoveRoute.Repeat);
  EXPECT_EQ(LinesOf(page.Script), (Lines{{0, 0, "", {}}}));
  EXPECT_EQ(page.ScriptData, kEndLine);
  EXPECT_EQ(page.ScriptSize, 4);
  EXPECT_EQ(Saved(page), kDefaultPage);
}

TEST(EventPage, RoundTripsByteForByteAndSavesTheEditedScript) {
  TLcfEventPageItem page(1);
  page.Condition.Flags = TLcfEventCondition::kSwitchA | TLcfEventCondition::kTimer2;
  page.Condition.SwitchA = 12;
  page.Condition.Timer2 = 90;
  page.CharSetName = "\x83\x5C";
  page.CharSetIndex = 7;
  page.Direction = 3;
  page.Trigger = 4;
  page.Layer = 1;
  page.MoveSpeed = 6;
  page.MoveRoute.Commands.resize(1);
  page.MoveRoute.Commands[0].Code = 14;
  // The test sets only Script and leaves the page's ScriptData alone, so the bytes found after
  // loading prove that saving encodes the lines.
  page.Script = ScriptOf(kScriptCases[3].Decoded);
  const Bytes saved = Saved(page);

  TLcfEventPageItem back(1);
  Load(back, saved);
  EXPECT_EQ(back.Condition.Flags, 0x41);
  EXPECT_EQ(back.Condition.Timer2, 90);
  EXPECT_EQ(back.CharSetName, "\x83\x5C");
  EXPECT_EQ(back.Direction, 3);
  EXPECT_EQ(back.Trigger, 4);
  EXPECT_EQ(back.MoveSpeed, 6);
  EXPECT_EQ(back.MoveRoute.Commands.size(), 1u);
  EXPECT_EQ(back.Script, page.Script);
  EXPECT_EQ(back.ScriptData, kScriptCases[3].Encoded);
  EXPECT_EQ(Saved(back), saved);
}

TEST(EventPage, TheScriptBytesDecideWhatIsDecodedNotTheSizeChunk) {
  // A stored size of 2 for ten bytes, or 127 for four, is ignored on load and corrected on save. A
  // missing chunk 52 gives the default end line, whereas an empty one gives no lines at all. The
  // empty script is saved as a chunk 52 of length 0, and chunk 51 is then left out.
  const struct {
    const char* What;
    Bytes Stored;
    Lines Script;
    Bytes Written;
  } cases[] = {
      {"a size too small",
       Concat({Chunk(51, {0x02}), Chunk(52, kTextLine), {0x00}}),
       {{10110, 1, "abc", {1, 2}}},
       Concat({Chunk(51, {0x0A}), Chunk(52, kTextLine)})},
      {"a size too large",
       Concat({Chunk(51, {0x7F}), Chunk(52, kEndLine), {0x00}}),
       {{0, 0, "", {}}},
       Concat({Chunk(51, {0x04}), Chunk(52, kEndLine)})},
      {"no bytes chunk",
       Concat({Chunk(51, {0x0A}), {0x00}}),
       {{0, 0, "", {}}},
       Concat({Chunk(51, {0x04}), Chunk(52, kEndLine)})},
      {"an empty script", Concat({Chunk(52, {}), {0x00}}), {}, Chunk(52, {})},
  };
  for (const auto& c : cases) {
    TLcfEventPageItem page(1);
    Load(page, c.Stored);
    EXPECT_EQ(LinesOf(page.Script), c.Script) << c.What;
    EXPECT_EQ(page.ScriptSize, static_cast<int32_t>(page.ScriptData.size())) << c.What;
    EXPECT_EQ(Saved(page), Concat({kPageBeforeScript, c.Written, {0x00}})) << c.What;
  }
}

TEST(EventPage, AScriptCutInsideItsLastLineFailsTheLoad) {
  TLcfEventPageItem page(1);
  // Chunk 52 itself is complete; it is the line inside that promises 3 characters of text and has
  // 1.
  EXPECT_THROW(Load(page, Concat({Chunk(52, {0xCE, 0x7E, 0x01, 0x03, 0x61}), {0x00}})), EReadError);
}

TEST(EventCondition, VariableComparesByItsCompareCode) {
  // The variable stands on the left of the comparison: 0 is equal, 1 at least, 2 at most, 3
  // greater, 4 less and 5 not equal. With code 3 and value 5, a variable of 6 holds and 5 does
  // not. The codes 6 and -1, outside that range, hold.
  const struct {
    int32_t Compare, Value, Variable;
    bool Holds;
  } cases[] = {
      {3, 5, 6, true},  {3, 5, 5, false}, {0, 5, 5, true},
      {0, 5, 6, false}, {1, 5, 5, true},  {1, 5, 4, false},
      {2, 5, 5, true},  {2, 5, 6, false}, {4, 5, 4, true},
      {4, 5, 5, false}, {5, 5, 4, true},  {5, 5, 5, false},
      {6, 5, 4, true},  {-1, 5, 4, true}, {1, INT32_MIN, INT32_MIN, true},
  };
  for (const auto& c : cases) {
    TLcfEventCondition condition;
    condition.Compare = c.Compare;
    condition.Value = c.Value;
    EXPECT_EQ(condition.VariableHolds(c.Variable), c.Holds)
        << c.Compare << " " << c.Value << " " << c.Variable;
  }
}

TEST(EventCondition, AnActorMissingFromTheFileIsActorOne) {
  TLcfEventCondition condition;
  // Chunk 1 is Flags and chunk 7 is Actor. This record has no chunk 7, so Actor takes its default.
  // The second record stores a 0, which is kept in memory and then left out on saving; it has no
  // chunk 1, so the earlier flag is reset as well.
  Load(condition, {0x01, 0x01, 0x10, 0x00});
  EXPECT_EQ(condition.Flags, TLcfEventCondition::kActor);
  EXPECT_EQ(condition.Actor, 1);
  Load(condition, {0x07, 0x01, 0x00, 0x00});
  EXPECT_EQ(condition.Actor, 0);
  EXPECT_EQ(Saved(condition), (Bytes{0x01, 0x01, 0x00, 0x00}));
}

TEST(Event, ClearLeavesOneDefaultPageAndTheEventRoundTrips) {
  TLcfEvent events;
  // ItemById creates the missing event, which already has its page 1.
  TLcfEventItem& event = events.ItemById(2);
  ASSERT_EQ(event.Pages.Count(), 1u);
  EXPECT_EQ(event.Pages.ItemAt(0)->Id(), 1);
  // The page list in chunk 5 is a count of 1, the page id 1 and the page record. The name and the
  // coordinates are still at their defaults and are not stored.
  EXPECT_EQ(Saved(event), Concat({Chunk(5, Concat({{0x01, 0x01}, kDefaultPage})), {0x00}}));

  event.Name = "EV0002";
  event.X = 19;
  // 300 needs a two-byte number, 0x82 0x2C, which is 2 * 128 + 44.
  event.Y = 300;
  event.Pages.ItemById(3).Trigger = 3;
  const Bytes saved = Saved(events);
  TLcfEvent back;
  Load(back, saved);
  EXPECT_EQ(back.Get(2).Pages.Get(3).Trigger, 3);
  EXPECT_EQ(back.Get(2).Y, 300);
  EXPECT_EQ(Saved(back), saved);
  // Unlike a script, an event list has no length at which a cut goes unnoticed: it opens with a
  // count and closes with the 0 of its last item, so even n = 0 fails.
  for (size_t n = 0; n < saved.size(); ++n) {
    TLcfEvent cut;
    EXPECT_THROW(Load(cut, Bytes(saved.begin(), saved.begin() + n)), EReadError) << n;
  }
}

TEST(Event, CheckedAccessorsFindWhatExistsAndNameWhatDoesNot) {
  TLcfEvent events;
  events.ItemById(1);
  // Event 4 is created with page 1 in it, so page 5 comes second and is found at position 1.
  events.ItemById(4).Pages.ItemById(5);
  EXPECT_EQ(events.GetAt(1).Id(), 4);
  EXPECT_EQ(events.Get(4).Pages.GetAt(1).Id(), 5);
  EXPECT_EQ(events.Get(4).Pages.Get(5).Id(), 5);

  const char* noEvent = "無効なイベントが指定されました。";
  const char* noPage = "無効なイベントページが指定されました。";
  // Positions count from 0, so with two events or pages position 2 is just past the end, and -1
  // cast to size_t is the largest position there is.
  const TMissingCase cases[] = {
      {"event 2", [&] { events.Get(2); }, noEvent},
      {"event 0", [&] { events.Get(0); }, noEvent},
      {"event at 2", [&] { events.GetAt(2); }, noEvent},
      {"event at -1", [&] { events.GetAt(static_cast<size_t>(-1)); }, noEvent},
      {"page 2", [&] { events.Get(4).Pages.Get(2); }, noPage},
      {"page at 2", [&] { events.Get(4).Pages.GetAt(2); }, noPage},
  };
  for (const TMissingCase& c : cases) ExpectMissing(c);
}

}  // namespace
}  // namespace zenval
