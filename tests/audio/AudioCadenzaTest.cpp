/*
 * Tests the Audio functions against fake players that note their calls instead of making sound.
 * Open() gives the dispatcher a TFakePlayers factory and keeps a raw pointer to it, through which
 * a test sets a fake's state or failure and reads its slots. The music calls of all fakes go to
 * one shared log, so their order across players can be compared. The dispatcher is global state,
 * so TearDown finalizes it after each test.
 */
#include "audio/Cadenza.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "common/ControlFlow.h"
#include "support/PlayerRun.h"

namespace zenval {
namespace {

// Stands for a control-flow exception that AudioPlayMusic must pass on, unlike a player's ordinary
// error.
struct TReset : ControlFlowException {};

// What the fakes were asked, in order, across all players.
struct TCalls {
  std::vector<std::string> Lines;
  void Add(const std::string& line) { Lines.push_back(line); }
};

// The music part of a fake player, on either interface.
template <typename TBase>
class TFakeMusic : public TBase {
 public:
  TFakeMusic(std::string name, TCalls& calls) : Name(std::move(name)), Calls(calls) {}
  // The destructor writes to the log, so the log must outlive the fakes; TearDown finalizes the
  // dispatcher while the fixture's Calls still exists.
  ~TFakeMusic() override { Calls.Add(Name + " destroyed"); }
  void Play(const std::string& path) override {
    // Only the file name is logged, which keeps the expected lines free of the temporary folder's
    // path.
    Calls.Add(Name + " play " + std::filesystem::path(path).filename().string());
    // A failing play is still logged but leaves Playing as it was. FailWith is empty by default,
    // and then play succeeds.
    if (FailWith) FailWith();
    Playing = true;
  }
  void Stop() override {
    Calls.Add(Name + " stop");
    Playing = false;
  }
  void FadeIn(int ms) override { Calls.Add(Name + " fade in " + std::to_string(ms)); }
  void FadeOut(int ms) override { Calls.Add(Name + " fade out " + std::to_string(ms)); }
  void SetVolume(int percent) override { Calls.Add(Name + " volume " + std::to_string(percent)); }
  void SetTempo(int percent) override { Calls.Add(Name + " tempo " + std::to_string(percent)); }
  void SetBalance(int balance) override { Calls.Add(Name + " balance " + std::to_string(balance)); }
  // The three queries log nothing, so the dispatcher may ask as often as it likes without changing
  // the expected lines.
  bool IsPlaying() override { return Playing; }
  bool HasLooped() override { return Looped; }
  int64_t Position() override { return PositionValue; }

  std::string Name;
  TCalls& Calls;
  std::function<void()> FailWith;
  bool Playing = false;
  bool Looped = false;
  int64_t PositionValue = 0;
};

using TFakeMusicPlayer = TFakeMusic<IMusicPlayer>;

// Slot calls stay out of the shared log and are kept in the fields below. A slot that was played
// counts as playing until StopSlots, so a test decides when slots fall silent.
class TFakeWavePlayer : public TFakeMusic<IWavePlayer> {
 public:
  explicit TFakeWavePlayer(TCalls& calls) : TFakeMusic("wave", calls) {}

  std::string SlotPath(int slot) override { return Paths[slot]; }
  bool IsSlotPlaying(int slot) override { return SlotPlaying[slot]; }
  void LoadSlot(int slot, const std::string& path) override {
    Paths[slot] = path;
    // Counting loads lets a test tell a reused slot from one that was loaded again.
    ++Loads;
  }
  void PlaySlot(int slot, int, int, int) override {
    LastPlayed = slot;
    SlotPlaying[slot] = true;
  }
  void StopSlots() override { SlotPlaying.fill(false); }

  std::array<std::string, kSoundSlots> Paths;
  std::array<bool, kSoundSlots> SlotPlaying{};
  int Loads = 0;
  int LastPlayed = -1;
};

// Hands out the fakes, keeping a pointer to each; a missing one throws as a missing device.
class TFakePlayers : public IAudioPlayers {
 public:
  explicit TFakePlayers(TCalls& calls) : Calls(calls) {}
  std::unique_ptr<IMusicPlayer> CreateMidi() override {
    auto player = std::make_unique<TFakeMusicPlayer>("midi", Calls);
    // The caller owns the player; this pointer is good only until the player is destroyed.
    Midi = player.get();
    return player;
  }
  std::unique_ptr<IWavePlayer> CreateWave() override {
    // Throws before Wave is touched, so with NoWave set from the start the pointer stays null.
    if (NoWave) throw std::runtime_error("no wave device");
    auto player = std::make_unique<TFakeWavePlayer>(Calls);
    Wave = player.get();
    return player;
  }
  std::unique_ptr<IMusicPlayer> CreateMp3() override {
    auto player = std::make_unique<TFakeMusicPlayer>("mp3", Calls);
    Mp3 = player.get();
    return player;
  }
  TCalls& Calls;
  bool NoWave = false;
  TFakeMusicPlayer* Midi = nullptr;
  TFakeWavePlayer* Wave = nullptr;
  TFakeMusicPlayer* Mp3 = nullptr;
};

class AudioCadenzaTest : public testing::Test {
 protected:
  // Initializes the dispatcher and opens its players. With wave false the wave player cannot be
  // created, and AudioOpenWave must report that as false instead of throwing.
  void Open(bool wave = true) {
    auto players = std::make_unique<TFakePlayers>(Calls);
    players->NoWave = !wave;
    Players = players.get();
    ASSERT_TRUE(AudioInitialize(std::move(players)));
    ASSERT_TRUE(AudioOpenMidi());
    ASSERT_EQ(AudioOpenWave(), wave);
    // Each test compares only the calls it causes itself.
    Calls.Lines.clear();
  }
  // The result is ignored, since it is false for a test that never initialized or has already
  // finalized.
  void TearDown() override { AudioFinalize(); }
  std::string File(const std::string& name, const std::string& content) {
    Folder.Write(name, content);
    return Folder.File(name);
  }
  // The same n gives the same path, so a test names a file by its number. The content does not
  // matter to the fakes, which decode nothing.
  std::string Sound(int n) { return File("sound" + std::to_string(n) + ".wav", "RIFF"); }

  TempFolder Folder;
  TCalls Calls;
  TFakePlayers* Players = nullptr;
};

// Does not call Open(), so there is no dispatcher; the first line also shows that no earlier test
// left one behind.
TEST_F(AudioCadenzaTest, EveryFunctionFailsWithoutTheDispatcher) {
  EXPECT_FALSE(AudioFinalize());
  EXPECT_FALSE(AudioOpenMidi());
  EXPECT_FALSE(AudioOpenWave());
  EXPECT_FALSE(AudioCloseWave());
  EXPECT_FALSE(AudioPlayMusic(Sound(1)));
  EXPECT_FALSE(AudioSetMusicVolume(50));
  EXPECT_FALSE(AudioStopMusic());
  EXPECT_FALSE(AudioIsMusicPlaying());
  EXPECT_FALSE(AudioPlaySound(Sound(1), 100, 100, 50));
  EXPECT_FALSE(AudioLoadSound(Sound(1)));
  EXPECT_EQ(AudioMusicPosition(), 0);
}

TEST_F(AudioCadenzaTest, InitializesOnceAndDestroysMp3ThenMidiThenWave) {
  Open();
  // The second factory must be refused without creating players, or their destruction would show
  // up in the log.
  EXPECT_FALSE(AudioInitialize(std::make_unique<TFakePlayers>(Calls)));
  EXPECT_TRUE(AudioFinalize());
  // Open() asks only for the midi and wave players, yet an mp3 player is destroyed too: the
  // dispatcher creates that one by itself.
  EXPECT_EQ(Calls.Lines,
            (std::vector<std::string>{"mp3 destroyed", "midi destroyed", "wave destroyed"}));
}

struct TMusicCase {
  const char* Name;
  const char* File;
  const char* Content;   // nullptr: no such file
  bool Wave;             // a wave player exists
  const char* PlayedOn;  // nullptr: no player takes the file
};

class AudioMusicTest : public AudioCadenzaTest, public testing::WithParamInterface<TMusicCase> {};

TEST_P(AudioMusicTest, PicksThePlayerByContentThenByExtension) {
  const TMusicCase& c = GetParam();
  Open(c.Wave);
  // Without content the file is not written, so the path leads nowhere.
  const bool played = AudioPlayMusic(c.Content ? File(c.File, c.Content) : Folder.File(c.File));
  EXPECT_EQ(played, c.PlayedOn != nullptr);
  std::vector<std::string> stops = {"mp3 stop", "midi stop"};
  // The stop order is mp3, wave, midi, so the wave line goes between the two others.
  if (c.Wave) stops.insert(stops.begin() + 1, "wave stop");
  std::vector<std::string> expected = stops;
  if (c.PlayedOn) {
    expected.push_back(std::string(c.PlayedOn) + " play " + c.File);
  } else {
    // Every player is stopped before a file is tried and again when nothing could play it, so
    // "Unknown" expects six lines. A second vector is needed because a vector's own range may not
    // be inserted into itself.
    expected.insert(expected.end(), stops.begin(), stops.end());  // left stopped
  }
  EXPECT_EQ(Calls.Lines, expected);
}

// Content wins over the name: RIFF data called song.mp3 goes to wave. Without a wave player the
// same name falls back to its extension and goes to mp3, and "song.MP3" shows that upper case is
// accepted. The name of each case becomes part of the test's name, so it must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioMusicTest,
    testing::Values(TMusicCase{"MidiByContent", "song.dat", "MThd", true, "midi"},
                    TMusicCase{"WaveNamedMp3", "song.mp3", "RIFF....WAVE", true, "wave"},
                    TMusicCase{"Mp3ByExtension", "song.MP3", "ID3\3", true, "mp3"},
                    TMusicCase{"WaveWithoutWavePlayer", "song.mp3", "RIFF", false, "mp3"},
                    TMusicCase{"Unknown", "song.ogg", "OggS", true, nullptr},
                    TMusicCase{"Missing", "song.mid", nullptr, true, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AudioCadenzaTest, AFailingPlayLeavesTheMusicStoppedButLetsResetsThrough) {
  Open();
  Players->Midi->FailWith = [] { throw std::runtime_error("Invalid MIDI File"); };
  EXPECT_FALSE(AudioPlayMusic(File("song.mid", "MThd")));
  // "midi stop" closes a round of stops. Without a second round after the failure the last line
  // would be "midi play song.mid".
  EXPECT_EQ(Calls.Lines.back(), "midi stop");
  EXPECT_FALSE(AudioIsMusicPlaying());
  Players->Midi->FailWith = [] { throw TReset(); };
  EXPECT_THROW(AudioPlayMusic(File("song.mid", "MThd")), TReset);
}

// No player is playing, and still each gets every call, in the same order as the stops. The volume
// of 120 arrives unchanged.
TEST_F(AudioCadenzaTest, ControlsReachEveryPlayerInOrder) {
  Open();
  EXPECT_TRUE(AudioFadeInMusic(500));
  EXPECT_TRUE(AudioSetMusicVolume(120));
  EXPECT_EQ(Calls.Lines,
            (std::vector<std::string>{"mp3 fade in 500", "wave fade in 500", "midi fade in 500",
                                      "mp3 volume 120", "wave volume 120", "midi volume 120"}));
}

TEST_F(AudioCadenzaTest, MusicStateComesFromThePlayersWithMidiFirstForThePosition) {
  Open();
  EXPECT_FALSE(AudioIsMusicPlaying());
  Players->Wave->Playing = true;
  Players->Wave->Looped = true;  // wave music never counts as looped
  Players->Wave->PositionValue = 12;
  EXPECT_TRUE(AudioIsMusicPlaying());
  EXPECT_FALSE(AudioHasMusicLooped());
  EXPECT_EQ(AudioMusicPosition(), 12);
  // Now wave and midi both play, and the position changes from the wave's 12 to the midi's 3840.
  Players->Midi->Playing = true;
  Players->Midi->Looped = true;
  Players->Midi->PositionValue = 3840;
  EXPECT_TRUE(AudioHasMusicLooped());
  EXPECT_EQ(AudioMusicPosition(), 3840);
}

TEST_F(AudioCadenzaTest, SoundsReuseTheSlotOfTheirFile) {
  Open();
  ASSERT_TRUE(AudioLoadSound(Sound(0)));
  // Slot 0 is silent but pinned by the load, so a new file has to take slot 1.
  ASSERT_TRUE(AudioPlaySound(Sound(1), 100, 100, 50));
  EXPECT_EQ(Players->Wave->LastPlayed, 1);
  Players->Wave->StopSlots();
  ASSERT_TRUE(AudioPlaySound(Sound(0), 100, 100, 50));  // pinned in slot 0
  EXPECT_EQ(Players->Wave->LastPlayed, 0);
  ASSERT_TRUE(AudioPlaySound(Sound(1), 100, 100, 50));  // still in slot 1, not pinned
  EXPECT_EQ(Players->Wave->LastPlayed, 1);
  // Four requests for two files made two loads; the repeated ones found their file in its slot.
  EXPECT_EQ(Players->Wave->Loads, 2);
  // Slot 1 is free again once it stops; slot 0 stays pinned.
  Players->Wave->StopSlots();
  // Slots from 2 on are still unused, but the lowest slot that is neither pinned nor playing is
  // taken, which is 1.
  ASSERT_TRUE(AudioPlaySound(Sound(2), 100, 100, 50));
  EXPECT_EQ(Players->Wave->LastPlayed, 1);
}

TEST_F(AudioCadenzaTest, FullSlotsGoRoundRobinAndTakingAPinnedSlotUnpinsIt) {
  Open();
  // Each load pins its sound, so afterwards no slot is free and the next sound has to push one
  // out.
  for (int n = 0; n < kSoundSlots; ++n) ASSERT_TRUE(AudioLoadSound(Sound(n)));
  // Every slot pinned: the one after the slot taken last (15).
  ASSERT_TRUE(AudioPlaySound(Sound(100), 100, 100, 50));
  EXPECT_EQ(Players->Wave->LastPlayed, 0);
  EXPECT_FALSE(AudioReleaseSound(Sound(0)));  // its slot holds another file now
  ASSERT_TRUE(AudioPlaySound(Sound(101), 100, 100, 50));
  EXPECT_EQ(Players->Wave->LastPlayed, 1);
  // Slot 0 was unpinned when it was taken: free as soon as it is silent.
  Players->Wave->StopSlots();
  ASSERT_TRUE(AudioPlaySound(Sound(102), 100, 100, 50));
  EXPECT_EQ(Players->Wave->LastPlayed, 0);
  // A released sound's slot is free too.
  EXPECT_TRUE(AudioReleaseSound(Sound(5)));
  Players->Wave->StopSlots();
  // 0 and 1 lost their pins when they were taken, 5 by the release. Nothing is stopped between the
  // plays, so each one occupies its slot and the next must move on. Files 200, 201 and 205 are new
  // and match no slot.
  for (const int slot : {0, 1, 5}) {
    ASSERT_TRUE(AudioPlaySound(Sound(200 + slot), 100, 100, 50));
    EXPECT_EQ(Players->Wave->LastPlayed, slot);
  }
}

TEST_F(AudioCadenzaTest, ClosingTheWavePlayerDropsItsSoundsAndPins) {
  Open();
  for (int n = 0; n < kSoundSlots; ++n) ASSERT_TRUE(AudioLoadSound(Sound(n)));
  EXPECT_TRUE(AudioCloseWave());
  EXPECT_FALSE(AudioPlaySound(Sound(0), 100, 100, 50));
  // CreateWave points Players->Wave at the new fake; the one from before the close is gone.
  ASSERT_TRUE(AudioOpenWave());
  ASSERT_TRUE(AudioLoadSound(Sound(0)));
  // The file was in slot 0 before the close as well, so a path here proves that it was loaded
  // again. The dispatcher passes paths on in absolute form.
  EXPECT_EQ(Players->Wave->Paths[0], std::filesystem::absolute(Sound(0)).string());
}

// Without a wave device each sound function returns false and throws nothing.
TEST_F(AudioCadenzaTest, SoundsFailQuietlyWithoutAWavePlayer) {
  Open(false);
  EXPECT_FALSE(AudioPlaySound(Sound(0), 100, 100, 50));
  EXPECT_FALSE(AudioLoadSound(Sound(0)));
  EXPECT_FALSE(AudioStopSounds());
}

}  // namespace
}  // namespace zenval
