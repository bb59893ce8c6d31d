/*
 * Checks how MIDI files are parsed into a single time-ordered list of events. Damage to the file's
 * chunks must throw EInvalidMidiFile, while damage inside a track's events must give an empty song
 * without throwing. Both groups are parameterized over small files built in code, either by
 * spoiling a good two-track file or by wrapping raw event bytes in a track. The remaining tests
 * cover the event limit, running status, the merging of tracks, the loop point and
 * system-exclusive messages.
 */
#include "audio/MidiFile.h"

#include <gtest/gtest.h>

#include "audio/MidiTestSupport.h"

namespace zenval {
namespace {

// The good file that BadHeaders spoils; it needs a second track so that damage after the first one
// can be tested.
std::vector<uint8_t> TwoTrackFile() {
  TMidiTrackWriter first, second;
  AddNotes(first, {0});
  AddNotes(second, {0});
  return WriteMidiFile(480, {first.Finish(), second.Finish()});
}

// Works on its own copy, so the caller's file stays good. The four bytes from at must exist: 7
// written at 4 gives 00 00 00 07 in bytes 4 to 7.
std::vector<uint8_t> SetU32BE(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  return bytes;
}

constexpr size_t kFirstTrackLength = 18;  // after "MThd", 6, the header and "MTrk"

// Name becomes part of the test's name, so it must be unique within its suite and hold only
// letters, digits and underscores.
struct TBadFile {
  const char* Name;
  std::vector<uint8_t> Bytes;
};

class MidiFileHeaderTest : public testing::TestWithParam<TBadFile> {};

TEST_P(MidiFileHeaderTest, IsInvalid) {
  EXPECT_THROW(ReadMidiSong(GetParam().Bytes), EInvalidMidiFile);
}

// Each case has a single defect, so that a throw can be put down to it.
std::vector<TBadFile> BadHeaders() {
  const std::vector<uint8_t> good = TwoTrackFile();
  std::vector<uint8_t> notMThd = good;
  notMThd[3] = 'x';
  std::vector<uint8_t> secondNotMTrk = good;
  // The first track's data starts at 22, after its length field, so adding the length gives the
  // second chunk's identifier.
  const size_t second = 22 + (good[18] << 24 | good[19] << 16 | good[20] << 8 | good[21]);
  secondNotMTrk[second + 3] = 'x';
  // Three bytes short, so the second track's stated length runs past the end of the file.
  const std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  return {
      {"Empty", {}},
      {"NotMThd", notMThd},
      {"HeaderLength7", SetU32BE(good, 4, 7)},
      {"HeaderCut", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"SecondChunkNotMTrk", secondNotMTrk},
      {"TruncatedTrack", truncated},
      {"HugeTrackLength", SetU32BE(good, kFirstTrackLength, 0xFFFFFFF0)},
      {"EmptyTrack", WriteMidiFile(480, {{}})},
  };
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileHeaderTest, testing::ValuesIn(BadHeaders()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A track whose events start with a note-on, then the given bytes.
std::vector<uint8_t> FileWithTrack(std::vector<uint8_t> events) {
  // The valid note-on in front shows that a later error discards the events already read too.
  events.insert(events.begin(), {0x00, 0x90, 0x3C, 0x64});
  return WriteMidiFile(480, {events});
}

// Events with running status after a first note-on: count in all, with the end of track.
std::vector<uint8_t> ManyEvents(size_t count) {
  std::vector<uint8_t> events;
  // The first note-on and the end of track make up the other two: a count of 4 adds two events
  // here. count must be at least 2; 0 would wrap around in the loop's bound.
  for (size_t i = 1; i < count - 1; ++i) events.insert(events.end(), {0x00, 0x3C, 0x64});
  events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
  return FileWithTrack(events);
}

class MidiFileTrackDataTest : public testing::TestWithParam<TBadFile> {};

// Nothing may be left over, not even the reset message that a readable song holds at the front of
// its SysEx list.
TEST_P(MidiFileTrackDataTest, GivesASilentSong) {
  TMidiSong song;
  ASSERT_NO_THROW(song = ReadMidiSong(GetParam().Bytes));
  EXPECT_TRUE(song.Events.empty());
  EXPECT_TRUE(song.SysEx.empty());
}

// The two overlong lengths, 8F FF FF 7F, decode to 33 554 431 bytes. NoEvents is a file without
// tracks, which is silent, whereas a track of length zero is invalid in the suite above.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiFileTrackDataTest,
    testing::Values(
        TBadFile{"DataByteWithoutStatus", WriteMidiFile(480, {{0x00, 0x3C, 0x64}})},
        TBadFile{"MetaLongerThanTrack", FileWithTrack({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0x7F})},
        TBadFile{"SysExLongerThanTrack", FileWithTrack({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F})},
        TBadFile{"TempoOfTwoBytes", FileWithTrack({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})},
        TBadFile{"EventCutOff", FileWithTrack({0x00, 0x90, 0x3C})},
        TBadFile{"NoEvents", WriteMidiFile(480, {})},
        TBadFile{"TooManyEvents", ManyEvents(kMaxMidiEvents + 1)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Together with TooManyEvents this fixes the limit exactly: kMaxMidiEvents are kept, one more
// empties the song.
TEST(MidiFileTest, HoldsTheMostEvents) {
  EXPECT_EQ(ReadMidiSong(ManyEvents(kMaxMidiEvents)).Events.size(), kMaxMidiEvents);
}

TEST(MidiFileTest, RunningStatusCarriesAcrossMetaEvents) {
  const TMidiSong song = ReadMidiSong(
      FileWithTrack({0x00, 0xFF, 0x01, 0x01, 0x41, 0x00, 0x3E, 0x50, 0x00, 0xFF, 0x2F, 0x00}));
  ASSERT_EQ(song.Events.size(), 4u);
  EXPECT_EQ(song.Events[1].Kind, TMidiEventKind::Other);
  EXPECT_EQ(song.Events[2].Kind, TMidiEventKind::Channel);
  // Status is in the low byte, then key, then velocity: 0x90, 0x3E, 0x50. The status comes from
  // the note-on before the text event.
  EXPECT_EQ(song.Events[2].ShortMessage, 0x503E90u);
}

// Ties go to the lower track; the loop starts at the first event of the marker's tick, which
// may come from another track.
TEST(MidiFileTest, MergesTracksInTimeOrderAndFindsTheLoop) {
  TMidiTrackWriter first, second;
  first.Channel(0, 0x90, 60, 100);
  first.Channel(1920, 0x90, 62, 100);
  second.Channel(960, 0x91, 61, 100);
  second.Channel(1920, 0xB1, 111, 0);
  second.Tempo(2000, 400000);
  const TMidiSong song = ReadMidiSong(WriteMidiFile(96, {first.Finish(), second.Finish()}));
  // Four messages, one tempo and an end of track for each of the two tracks; the ends have a short
  // message of 0.
  ASSERT_EQ(song.Events.size(), 7u);
  const std::vector<uint32_t> ticks = {0, 960, 1920, 1920, 1920, 2000, 2000};
  const std::vector<uint32_t> messages = {0x643C90, 0x643D91, 0x643E90, 0, 0x6FB1, 0, 0};
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(song.Events[i].Tick, ticks[i]) << i;
    EXPECT_EQ(song.Events[i].ShortMessage, messages[i]) << i;
  }
  EXPECT_EQ(song.Events[5].Kind, TMidiEventKind::Tempo);
  EXPECT_EQ(song.Events[5].Tempo, 400000u);
  EXPECT_EQ(song.Division, 96);
  EXPECT_EQ(song.LoopTick, 1920u);
  // The marker itself is event 4, but the first track's note at index 2 shares its tick, so the
  // loop starts there.
  EXPECT_EQ(song.LoopIndex, 2u);
  EXPECT_EQ(song.SongLength, 2000u);
}

TEST(MidiFileTest, SetsSystemExclusiveMessagesApartAfterTheReset) {
  const TMidiSong song = ReadMidiSong(
      FileWithTrack({0x00, 0xF0, 0x04, 0x41, 0x10, 0x42, 0xF7, 0x00, 0xF7, 0x02, 0x01, 0x02}));
  // Entry 0 is the reset, so the file's own message gets index 1. It is stored with 0xF0 in front
  // and without its length byte.
  ASSERT_EQ(song.SysEx.size(), 2u);
  EXPECT_EQ(song.SysEx[0], (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(song.SysEx[1], (std::vector<uint8_t>{0xF0, 0x41, 0x10, 0x42, 0xF7}));
  ASSERT_EQ(song.Events.size(), 3u);
  EXPECT_EQ(song.Events[1].Kind, TMidiEventKind::SysEx);
  EXPECT_EQ(song.Events[1].SysExIndex, 1u);
  EXPECT_EQ(song.Events[2].Kind, TMidiEventKind::Other);  // an escape plays nothing
}

TEST(MidiFileTest, UnreadableFileIsInvalid) {
  // A file that cannot be read raises the same exception as a malformed one, so callers need only
  // one handler.
  EXPECT_THROW(ReadMidiFile("/nonexistent/song.mid"), EInvalidMidiFile);
}

}  // namespace
}  // namespace zenval
