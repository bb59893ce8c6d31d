#include "audio/MidiPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "audio/MidiTestSupport.h"
#include "audio/RecordingMidiOut.h"

namespace zenval {
namespace {

// Not zero, so that messages sent by Load, at time 0, differ in time from those sent after Play.
constexpr uint64_t kPlayAt = 1000;
const std::vector<uint8_t> kGmReset = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// The sequencer ticked every millisecond as the engine ticks it, logging what it sends.
class MidiPlayTest : public testing::Test {
 protected:
  // Sends the controller resets at once, stamped with the present Now.
  void Load(const std::vector<uint8_t>& file) { Player.Load(ReadMidiSong(file)); }
  void Play() {
    Now = kPlayAt;
    Player.Play(Now);
  }
  // Ticks every millisecond up to ms; then Now is the next one, as between engine slices.
  void RunTo(uint64_t ms) {
    // ms itself is ticked. A bound already passed ticks nothing, so successive calls do not repeat
    // a millisecond.
    for (; Now <= ms; ++Now) Player.Tick(Now);
  }
  std::vector<TLoggedMessage> Log() const { return ParseMidiLog(LogText.str()); }
  void ClearLog() { LogText.str(""); }
  // The logged times of a message, in order.
  std::vector<uint64_t> TimesOf(const std::vector<uint8_t>& bytes) const {
    std::vector<uint64_t> times;
    for (const auto& message : Log()) {
      if (message.Bytes == bytes) times.push_back(message.Ms);
    }
    return times;
  }
  // The values sent for a controller on a channel, with their times.
  std::vector<std::pair<uint64_t, int>> ControllerValues(int channel, int controller) const {
    std::vector<std::pair<uint64_t, int>> values;
    for (const auto& message : Log()) {
      if (message.Bytes.size() == 3 && message.Bytes[0] == 0xB0 + channel &&
          message.Bytes[1] == controller) {
        values.emplace_back(message.Ms, message.Bytes[2]);
      }
    }
    return values;
  }

  // The recorder reads this when a message goes out, so it must be set before the call that sends.
  // The members below depend on each other in this order: Out uses LogText and Now, and Player
  // uses Out.
  uint64_t Now = 0;
  std::ostringstream LogText;
  TRecordingMidiOut Out{LogText, [this] { return Now; }};
  TMidiPlayer Player{Out};
};

std::vector<uint8_t> FirstNoteAt960() {
  return OneTrackSong([](TMidiTrackWriter& track) {
    track.Channel(0, 0xC0, 0);
    AddNotes(track, {960, 1440, 1920});
  });
}

TEST_F(MidiPlayTest, LoadResetsControllersAndPlayRunsTheStartUpSteps) {
  Load(FirstNoteAt960());
  std::vector<TLoggedMessage> expected;
  for (int channel = 0; channel < 16; ++channel)
    expected.push_back({0, Controller(channel, 121, 0)});
  EXPECT_EQ(Log(), expected);

  // Drops the resets sent by Load, so that the next comparison sees only what Play and the ticks
  // send.
  ClearLog();
  Play();
  // One millisecond short of the song's first events, so the log holds the start-up steps alone.
  RunTo(kPlayAt + 139);
  expected = {{kPlayAt + 50, kGmReset}};
  for (int channel = 0; channel < 16; ++channel) {
    // Controllers 101 and 100 select registered parameter 0, the pitch bend range, and 6 and 38
    // then set it to 2 semitones, so their order matters.
    for (const auto& [controller, value] : {std::pair{101, 0}, {100, 0}, {6, 2}, {38, 0}}) {
      expected.push_back({kPlayAt + 100, Controller(channel, controller, value)});
    }
  }
  for (int channel = 0; channel < 16; ++channel)
    expected.push_back({kPlayAt + 120, Controller(channel, 7, 100)});
  for (int channel = 0; channel < 16; ++channel)
    expected.push_back({kPlayAt + 130, Controller(channel, 10, 64)});
  EXPECT_EQ(Log(), expected);

  // The song's events start at +140, from its first tick.
  RunTo(kPlayAt + 140);
  // The program change is at tick 0, before the starting position of 720, and is still sent, with
  // the first advance.
  EXPECT_EQ(TimesOf({0xC0, 0x00}), std::vector<uint64_t>{kPlayAt + 140});
}

// Division 480 at 500 000 µs per quarter is 0.96 ticks a millisecond. Playback starts at
// tick 960 − 480 div 2 = 720; the 240 ticks to the note take 250 advances, the first at +140.
TEST_F(MidiPlayTest, FirstNotePlaysHalfAQuarterAfterTheStart) {
  Load(FirstNoteAt960());
  Play();
  RunTo(kPlayAt + 1000);
  // The 250th advance comes 249 ms after the first: 140 + 249 = 389.
  EXPECT_EQ(TimesOf({0x90, 60, 100}), std::vector<uint64_t>{kPlayAt + 389});
}

struct TTempoCase {
  const char* Name;
  uint32_t SongTempo;  // 0: no tempo event
  int TempoPercent;
  double GapMs;  // between two notes a half note (960 ticks) apart
};

class MidiTempoTest : public MidiPlayTest, public testing::WithParamInterface<TTempoCase> {};

// Measures from the second note to the third, so the start-up delay and the approach to the first
// note do not count.
TEST_P(MidiTempoTest, ScalesTheGapsBetweenNotes) {
  const TTempoCase& c = GetParam();
  Load(OneTrackSong([&](TMidiTrackWriter& track) {
    if (c.SongTempo) track.Tempo(0, c.SongTempo);
    AddNotes(track, {960, 1920, 2880});
  }));
  Play();
  Player.SetTempo(c.TempoPercent);
  // Long enough for the slowest case: at 2 000 000 µs per quarter the third note comes about 9.1 s
  // after the start.
  RunTo(kPlayAt + 10000);
  // Fast cases loop within the run and play the notes again; the first time of each is the one
  // compared.
  const auto second = TimesOf({0x90, 61, 100});
  const auto third = TimesOf({0x90, 62, 100});
  ASSERT_FALSE(second.empty());
  ASSERT_FALSE(third.empty());
  EXPECT_NEAR(static_cast<double>(third[0] - second[0]), c.GapMs, 1.0);
}

// Gaps are two quarter notes: 250 000 µs at 100% gives 500 ms. 20000% is held to 10000%, so a
// quarter is 5 ms and the gap 10; without the limit it would be 5.
INSTANTIATE_TEST_SUITE_P(Tempos, MidiTempoTest,
                         testing::Values(TTempoCase{"Default", 0, 100, 1000},
                                         TTempoCase{"Doubled", 0, 200, 500},
                                         TTempoCase{"SongTempo", 250000, 100, 500},
                                         TTempoCase{"SongTempoHalved", 1000000, 50, 4000},
                                         TTempoCase{"Clamped", 0, 20000, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A corrupt tempo below 1 000 µs a quarter plays at 1 000 µs: 960 ticks at division 480 take
// 2 ms, instead of the whole song replaying every millisecond.
TEST_F(MidiPlayTest, TemposFasterThan1000MicrosecondsAQuarterPlayAt1000) {
  for (const uint32_t songTempo : {0u, 1u, 999u, 1000u}) {
    Load(OneTrackSong([&](TMidiTrackWriter& track) {
      track.Tempo(0, songTempo);
      AddNotes(track, {960, 1920, 2880, 100000});
    }));
    ClearLog();
    Play();
    RunTo(kPlayAt + 300);  // the last note is 207 ms after the start
    EXPECT_FALSE(Player.Looped()) << songTempo << " µs";
    const auto second = TimesOf({0x90, 61, 100});
    const auto third = TimesOf({0x90, 62, 100});
    ASSERT_EQ(second.size(), 1u) << songTempo << " µs";
    ASSERT_EQ(third.size(), 1u) << songTempo << " µs";
    EXPECT_EQ(third[0] - second[0], 2u) << songTempo << " µs";
  }
}

// A tempo of 10 000 % on the fastest tempo still divides by a scaled quarter of 10 µs.
TEST_F(MidiPlayTest, TheFastestTempoAtTheHighestPercentRacesWithoutDividingByZero) {
  Load(OneTrackSong([&](TMidiTrackWriter& track) {
    track.Tempo(0, 0);
    AddNotes(track, {960, 100000});
  }));
  Play();
  Player.SetTempo(10000);
  RunTo(kPlayAt + 145);
  EXPECT_TRUE(Player.Looped());
}

// However many events fall due at once, a millisecond sends at most 64 of them; the rest follow
// in order in the next milliseconds.
TEST_F(MidiPlayTest, NoMillisecondSendsMoreThan64Events) {
  Load(OneTrackSong([](TMidiTrackWriter& track) {
    for (int i = 0; i < 1000; ++i) track.Channel(960, 0x90, i % 128, 1 + i / 128);
  }));
  Play();
  RunTo(kPlayAt + 1000);
  std::map<uint64_t, int> perMs;
  std::vector<std::vector<uint8_t>> notes;
  for (const TLoggedMessage& message : Log()) {
    if (message.Bytes.size() != 3 || message.Bytes[0] != 0x90) continue;
    ++perMs[message.Ms];
    notes.push_back(message.Bytes);
  }
  ASSERT_EQ(notes.size(), 1000u);
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(notes[i], (std::vector<uint8_t>{0x90, static_cast<uint8_t>(i % 128),
                                              static_cast<uint8_t>(1 + i / 128)}));
  for (const auto& [ms, count] : perMs) EXPECT_LE(count, 64) << "at " << ms << " ms";
}

TEST_F(MidiPlayTest, LoopsFromTheMarkerAfterTheLastEvent) {
  Load(OneTrackSong([](TMidiTrackWriter& track) {
    AddNotes(track, {960});
    track.Channel(1920, 0xB0, 111, 0);
    track.Channel(1920, 0x90, 70, 100);
    track.Channel(2400, 0x90, 71, 100);
  }));
  Play();
  // The 1750th advance, (2400 − 720) / 0.96 ticks a millisecond, reaches the last event.
  const uint64_t last = kPlayAt + 140 + 1749;
  // Stops one millisecond before the last event, to show that Looped turns true no earlier.
  RunTo(last - 1);
  EXPECT_FALSE(Player.Looped());
  RunTo(last + 1000);
  EXPECT_TRUE(Player.Looped());
  EXPECT_TRUE(Player.Playing());
  const auto log = Log();
  const auto end = std::find_if(log.begin(), log.end(), [](const TLoggedMessage& message) {
    return message.Bytes == std::vector<uint8_t>{0x90, 71, 100};
  });
  // Also covers a search that found nothing, before end[1] and end[2] are read.
  ASSERT_GE(log.end() - end, 3);
  // Straight on from the first event of the marker's tick; the note before it never again.
  EXPECT_EQ(end[1].Bytes, Controller(0, 111, 0));
  EXPECT_EQ(end[2].Bytes, (std::vector<uint8_t>{0x90, 70, 100}));
  EXPECT_EQ(TimesOf({0x90, 60, 100}).size(), 1u);
  // The loop is 480 ticks, 500 ms.
  EXPECT_EQ(TimesOf({0x90, 71, 100}), (std::vector<uint64_t>{last, last + 500, last + 1000}));
}

// The loop here would have no length and so repeat without time moving on. The player sends
// nothing more yet still counts as playing.
TEST_F(MidiPlayTest, MarkerOnTheLastTickPlaysOnceAndStaysSilent) {
  Load(OneTrackSong([](TMidiTrackWriter& track) {
    AddNotes(track, {960});
    track.Channel(2400, 0xB0, 111, 0);
  }));
  Play();
  // The last tick is reached at +1889, so the song is over by now; the second run must add nothing
  // to the log.
  RunTo(kPlayAt + 3000);
  const uint64_t end = Log().back().Ms;
  RunTo(kPlayAt + 6000);
  EXPECT_TRUE(Player.Looped());
  EXPECT_TRUE(Player.Playing());
  EXPECT_EQ(Log().back().Ms, end);
  EXPECT_EQ(TimesOf({0x90, 60, 100}).size(), 1u);
}

// Looping back to the first event would never leave its tick.
TEST_F(MidiPlayTest, SongOnOneTickWithoutMarkerPlaysOnce) {
  Load(OneTrackSong([](TMidiTrackWriter& track) { track.Channel(960, 0x90, 60, 100); }));
  Play();
  RunTo(kPlayAt + 1000);
  EXPECT_TRUE(Player.Looped());
  EXPECT_EQ(TimesOf({0x90, 60, 100}), std::vector<uint64_t>{kPlayAt + 389});
}

// Set is a plain function pointer, so the cases use lambdas without captures. It takes the time
// because SetVolume needs it; the balance cases ignore it.
struct TMixCase {
  const char* Name;
  void (*Set)(TMidiPlayer& player, uint64_t nowMs);
  int Controller;
  int Sent;  // for the song's value (volume 100, pan 64) and at start-up
};

class MidiMixTest : public MidiPlayTest, public testing::WithParamInterface<TMixCase> {};

TEST_P(MidiMixTest, AppliesToTheStartUpValuesAndTheSongsOwn) {
  const TMixCase& c = GetParam();
  Load(OneTrackSong([](TMidiTrackWriter& track) {
    track.Channel(0, 0xB0, 7, 100);
    track.Channel(0, 0xB0, 10, 64);
    AddNotes(track, {960});
  }));
  Play();
  // Called before the first tick. The expected lists hold no entry at this time, so the setting
  // itself sends nothing and shows only in later messages.
  c.Set(Player, Now);
  RunTo(kPlayAt + 200);
  // Volumes go out at +120 and pans at +130; the song's own values, at tick 0, follow at +140.
  const uint64_t startUp = c.Controller == 7 ? kPlayAt + 120 : kPlayAt + 130;
  const std::vector<std::pair<uint64_t, int>> expected = {{startUp, c.Sent},
                                                          {kPlayAt + 140, c.Sent}};
  EXPECT_EQ(ControllerValues(0, c.Controller), expected);
  // Channel 15 has no events in the song, so it shows the setting reaching the start-up values of
  // unused channels.
  EXPECT_EQ(ControllerValues(15, c.Controller).front(), (std::pair{startUp, c.Sent}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, MidiMixTest,
    testing::Values(
        TMixCase{"Volume50", [](TMidiPlayer& p, uint64_t now) { p.SetVolume(50, now); }, 7, 50},
        TMixCase{"VolumeClamped", [](TMidiPlayer& p, uint64_t now) { p.SetVolume(250, now); }, 7,
                 100},
        TMixCase{"BalanceLeft", [](TMidiPlayer& p, uint64_t) { p.SetBalance(0); }, 10, 0},
        TMixCase{"BalanceRight", [](TMidiPlayer& p, uint64_t) { p.SetBalance(100); }, 10, 127},
        TMixCase{"BalanceClamped", [](TMidiPlayer& p, uint64_t) { p.SetBalance(-5); }, 10, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Eighty notes over about 20 seconds, longer than any run in the fade tests, so no loop disturbs
// the expected volumes.
std::vector<uint8_t> LongSong() {
  return OneTrackSong([](TMidiTrackWriter& track) {
    std::vector<uint32_t> ticks;
    for (uint32_t tick = 960; tick < 20000; tick += 240) ticks.push_back(tick);
    AddNotes(track, ticks);
  });
}

// The level falls by 100 × elapsed / 3000, rounded, in steps of 100 ms.
TEST_F(MidiPlayTest, FadeOutStepsTheVolumesDownWhileTheSongRuns) {
  Load(LongSong());
  Play();
  RunTo(kPlayAt + 199);
  const uint64_t fadeAt = Now;
  Player.FadeOut(3000, Now);
  RunTo(fadeAt + 5000);
  std::vector<std::pair<uint64_t, int>> expected;
  // 31 values, from 100 at the start of the fade to 0 at 3000 ms. Step 1 is 96.67, sent as 97.
  // After step 30 nothing more may be sent, although the run goes on for two seconds.
  for (int step = 0; step <= 30; ++step) {
    expected.emplace_back(fadeAt + 100 * step,
                          static_cast<int>(std::nearbyint(100 - step * 100 / 30.0)));
  }
  // The notes are all on channel 0; channel 15 shows that the fade reaches the others.
  for (int channel : {0, 15}) {
    auto values = ControllerValues(channel, 7);
    values.erase(values.begin());  // the start-up volume
    EXPECT_EQ(values, expected) << "channel " << channel;
  }
  const auto log = Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const TLoggedMessage& message) {
    return message.Bytes[0] == 0x90 && message.Ms > fadeAt + 3000;
  }));
  EXPECT_TRUE(Player.Playing());
}

TEST_F(MidiPlayTest, FadeInRisesFromTheStartUpVolumes) {
  Load(LongSong());
  Play();
  Player.FadeIn(1000, Now);
  RunTo(kPlayAt + 3000);
  std::vector<std::pair<uint64_t, int>> expected;
  // The fade begins with Play, but no volume goes out before the start-up step at +120, by then at
  // 12. It rises by 10 every 100 ms to 92, and the value at 1020 ms is held to 100.
  for (uint64_t elapsed = 120; elapsed <= 1020; elapsed += 100) {
    expected.emplace_back(kPlayAt + elapsed, std::min<int>(100, elapsed / 10));
  }
  EXPECT_EQ(ControllerValues(3, 7), expected);
}

TEST_F(MidiPlayTest, ZeroFadeTimesSetTheLevelAtOnce) {
  Load(LongSong());
  Play();
  RunTo(kPlayAt + 300);
  Player.FadeOut(0, Now);
  // No tick has run since the fade was set, so the call itself sent the volume.
  EXPECT_EQ(ControllerValues(0, 7).back(), (std::pair{Now, 0}));
  RunTo(kPlayAt + 1000);
  EXPECT_TRUE(Player.Playing());
  Player.FadeIn(0, Now);
  EXPECT_EQ(ControllerValues(0, 7).back(), (std::pair{Now, 100}));
}

TEST_F(MidiPlayTest, StopSilencesEveryChannelOnce) {
  Load(FirstNoteAt960());
  Play();
  RunTo(kPlayAt + 500);
  ClearLog();
  Player.Stop();
  // The second call must send nothing, since the expected log holds one set of messages.
  Player.Stop();
  std::vector<TLoggedMessage> expected;
  for (int channel = 0; channel < 16; ++channel) {
    // The sustain pedal is released before all notes are turned off, so that notes it holds end as
    // well.
    expected.push_back({Now, Controller(channel, 64, 0)});
    expected.push_back({Now, Controller(channel, 123, 0)});
  }
  EXPECT_EQ(Log(), expected);
  EXPECT_FALSE(Player.Playing());
  RunTo(Now + 1000);
  EXPECT_EQ(Log().size(), expected.size());
}

// Each system-exclusive message ends its tick, so two at one tick go out a millisecond apart.
TEST_F(MidiPlayTest, SystemExclusiveMessagesGoOneATick) {
  // Given without the leading 0xF0, which the log shows in front.
  const std::vector<uint8_t> first = {0x41, 0x10, 0x42, 0xF7};
  const std::vector<uint8_t> second = {0x43, 0x10, 0x4C, 0xF7};
  Load(OneTrackSong([&](TMidiTrackWriter& track) {
    track.SysEx(960, first);
    track.SysEx(960, second);
    AddNotes(track, {2000});
  }));
  Play();
  RunTo(kPlayAt + 1000);
  const auto firstTimes = TimesOf({0xF0, 0x41, 0x10, 0x42, 0xF7});
  const auto secondTimes = TimesOf({0xF0, 0x43, 0x10, 0x4C, 0xF7});
  ASSERT_EQ(firstTimes.size(), 1u);
  ASSERT_EQ(secondTimes.size(), 1u);
  // Playback starts at 960 − 240, so the messages are due 250 advances after +140.
  EXPECT_EQ(firstTimes[0], kPlayAt + 389);
  EXPECT_EQ(secondTimes[0], kPlayAt + 390);
}

TEST_F(MidiPlayTest, PositionCountsTicks) {
  Load(FirstNoteAt960());
  Play();
  // Half a quarter before the first note, 960 − 240, already set before any tick.
  EXPECT_EQ(Player.Position(), 720u);
  // The first advance is at +140, so running to +639 makes 500.
  RunTo(kPlayAt + 139 + 500);
  EXPECT_EQ(Player.Position(), 720u + 480u);  // 500 advances of 0.96 ticks
}

}  // namespace
}  // namespace zenval
