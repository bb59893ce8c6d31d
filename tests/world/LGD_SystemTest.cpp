// The game-system state: switches and variables, the system music and sound overrides, the
// music rules through the audio facade, the saved layout and the state dump's lists.

#include "world/LGD_System.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/Cadenza.h"
#include "graphics/AuroraPng.h"
#include "graphics/AuroraXyz.h"
#include "support/CatalogBytes.h"
#include "support/ImageSamples.h"
#include "support/PlayerRun.h"
#include "support/RecordingAudio.h"
#include "support/SplitChunks.h"
#include "support/TestGlyphSource.h"

namespace zenval {
namespace {

// Gives each test a fresh game folder with one piece of music, one sound and one skin, a data base
// with a few known values, and players that record instead of sounding. What the players are told
// to do lands as text in Calls, which the tests count, search or compare as a whole.
class LGD_SystemTest : public testing::Test {
 protected:
  LGD_SystemTest() {
    std::filesystem::create_directory(Game.File("Music"));
    std::filesystem::create_directory(Game.File("Sound"));
    Game.Write("Music/town.wav", "RIFF");
    Game.Write("Sound/beep.wav", "RIFF");
    std::filesystem::create_directory(Game.File("System"));
    const std::vector<uint8_t> skin = WritePng(SampleImage(160, 80, 8));
    Game.Write("System/Skin.png", std::string(skin.begin(), skin.end()));
    auto players = std::make_unique<TRecordingPlayers>(Calls);
    // The plain pointer is taken before the move hands the players over; afterwards it is the
    // test's only way to reach them.
    Players = players.get();
    AudioInitialize(std::move(players));
    AudioOpenWave();
    DataBase.BattleMusic.Name = "Fight";
    DataBase.BattleMusic.Volume = 80;
    DataBase.BattleStartEraseTransition = 7;
    DataBase.SystemName = "Skin";
    // Drops anything recorded during the setup, so that a test can compare the whole of Calls with
    // what it caused itself.
    Calls.clear();
  }
  // The destructor's body runs before the members are destroyed, so Calls still exists while the
  // audio shuts down.
  ~LGD_SystemTest() override { AudioFinalize(); }

  // A music record that lives as long as the test.
  const TLcfMusic& Music(const std::string& name, int volume = 100) {
    // Each record has its own heap block, so references handed out earlier stay valid when Pieces
    // grows.
    TLcfMusic& music = *Pieces.emplace_back(std::make_unique<TLcfMusic>());
    music.Name = name;
    music.Volume = volume;
    return music;
  }
  // How many recorded calls start with prefix.
  int Count(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match only at the very start. The space in prefixes
    // such as "play " keeps longer words that begin alike out of the count.
    for (const std::string& call : Calls) n += call.rfind(prefix, 0) == 0;
    return n;
  }
  // The payload of the saved record's chunk, or nothing when it is left out.
  static std::optional<Bytes> SavedChunk(const TLcfgSystem& system, int32_t id) {
    // Saves afresh on each call, so the result shows the state at that moment. A chunk with an
    // empty payload still counts as present.
    const Bytes bytes = Saved(system);
    TByteReader reader(bytes);
    for (const TChunkBytes& chunk : SplitChunks(reader))
      if (chunk.Id == id) return chunk.Payload;
    return std::nullopt;
  }

  TempFolder Game;
  TResourceLookup Resources{Game.Path(), Game.Path()};
  TLcfSystem DataBase;
  std::vector<std::string> Calls;
  TRecordingPlayers* Players = nullptr;
  std::vector<std::unique_ptr<TLcfMusic>> Pieces;
  TTestGlyphSource Glyphs;
  // Must stay below DataBase, Resources and Glyphs: members are built in the order of declaration,
  // and this one is built from those three.
  TLcfgSystem System{DataBase, Resources, Glyphs};
};

TEST_F(LGD_SystemTest, SwitchesAndVariablesAreOneBasedAndGrowOnlyWithinTheCap) {
  // Setting id 5 in an empty list makes it five long, and the ids passed over read as off.
  System.SetSwitch(5, true);
  EXPECT_EQ(System.SwitchCount(), 5);
  for (int id = 1; id <= 4; ++id) EXPECT_FALSE(System.GetSwitch(id)) << id;
  EXPECT_TRUE(System.GetSwitch(5));
  System.SetSwitch(2, true);
  System.SetSwitch(5, false);
  EXPECT_EQ(System.SwitchCount(), 5) << "never shrinks";
  EXPECT_TRUE(System.GetSwitch(2));

  System.SetVariable(3, -2);
  System.SetVariable(1, 2147483647);
  EXPECT_EQ(System.VariableCount(), 3);
  EXPECT_EQ(System.GetVariable(3), -2);
  EXPECT_EQ(System.GetVariable(1), 2147483647);

  // Ids outside 1 … kMaxSwitchVariableId are ignored when written and read as off or 0. The lowest
  // 32-bit value is written as a subtraction because 2147483648 alone does not fit an int.
  for (int32_t id : {0, -1, -2147483647 - 1, kMaxSwitchVariableId + 1, 2147483647}) {
    System.SetSwitch(id, true);
    System.SetVariable(id, 9);
    EXPECT_FALSE(System.GetSwitch(id)) << id;
    EXPECT_EQ(System.GetVariable(id), 0) << id;
  }
  EXPECT_EQ(System.SwitchCount(), 5);
  EXPECT_EQ(System.VariableCount(), 3);
  // The cap itself is still a valid id, and growing up to it leaves the ids in between off.
  System.SetSwitch(kMaxSwitchVariableId, true);
  EXPECT_TRUE(System.GetSwitch(kMaxSwitchVariableId));
  EXPECT_FALSE(System.GetSwitch(6));
}

TEST_F(LGD_SystemTest, TheInterpretersResultsAreClampedToSevenDigits) {
  // The input has 64 bits so that a product of two 32-bit values arrives whole: 2147483647 squared
  // is about 4.6 × 10^18, which fits, and is then cut to 9999999.
  const struct {
    int64_t value;
    int32_t clamped;
  } cases[] = {
      {0, 0},
      {9999999, 9999999},
      {10000000, 9999999},
      {-10000000, -9999999},
      {int64_t{2147483647} * 2147483647, 9999999},
      {-int64_t{2147483647} * 2147483647, -9999999},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampVariable(c.value), c.clamped) << c.value;
}

TEST_F(LGD_SystemTest, AnOverrideEqualToTheDataBasesIsEmptied) {
  TLcfMusic same;
  same.Assign(DataBase.BattleMusic);
  TLcfMusic other;
  other.Assign(DataBase.BattleMusic);
  other.FadeIn = 1;  // every field counts
  // One differing field is enough for the override to be kept.
  System.SetSystemMusic(ESystemMusic::Battle, other);
  EXPECT_EQ(System.SystemMusic(ESystemMusic::Battle).FadeIn, 1);
  System.SetSystemMusic(ESystemMusic::Battle, same);
  // Comparing addresses shows that the lookup fell back to the data base's own record; an equal
  // copy would not pass. The chunk is still saved, but with an empty name.
  EXPECT_EQ(&System.SystemMusic(ESystemMusic::Battle), &DataBase.BattleMusic);
  const auto chunk = SavedChunk(System, 72);
  ASSERT_TRUE(chunk);
  TLcfMusic saved;
  Load(saved, *chunk);
  EXPECT_EQ(saved.Name, "");

  TLcfSound beep;
  beep.Name = "beep";
  System.SetSystemSound(ESystemSound::Item, beep);
  EXPECT_EQ(System.SystemSound(ESystemSound::Item).Name, "beep");
  EXPECT_EQ(&System.SystemSound(ESystemSound::Cursor), &DataBase.CursorSound);

  // The data base already has 7 for transition 2, so the save holds 255, the mark for no override,
  // while reading still gives 7.
  System.SetTransition(2, 7);
  EXPECT_EQ(SavedChunk(System, 113), Bytes{255});
  EXPECT_EQ(System.Transition(2), 7);
  System.SetTransition(2, 3);
  EXPECT_EQ(System.Transition(2), 3);
  EXPECT_EQ(System.Transition(6), 0);

  // The data base names the same skin, so no name is kept as an override. SkinName still answers
  // "Skin" in the next step, when the wallpaper mode differs.
  System.SetSystemGraphic("Skin", 0, 0);
  EXPECT_EQ(System.SystemGraphicName, "");
  System.SetSystemGraphic("Skin", 1, 0);
  EXPECT_EQ(System.SkinName(), "Skin");
  EXPECT_EQ(System.WallpaperModeInEffect(), 1);
}

TEST_F(LGD_SystemTest, TheCurrentPieceOnlyRestartsAfterItWasStopped) {
  System.PlayMusic(Music("town"), false);
  EXPECT_EQ(Count("play "), 1);
  // The same piece at another volume is not started again; only the volume and balance are sent,
  // and CurrentMusic takes the new volume.
  System.PlayMusic(Music("town", 40), false);
  EXPECT_EQ(Count("play "), 1);
  EXPECT_EQ(Calls.back(), "balance 50");
  EXPECT_EQ(Count("volume 40"), 1);
  EXPECT_EQ(System.CurrentMusic.Volume, 40);

  System.FadeOutMusic(500);
  // The second fade finds the music already fading and sends nothing. After a fade the same piece
  // counts as stopped, so the next request starts it again.
  System.FadeOutMusic(500);
  EXPECT_EQ(Count("fadeout "), 1);
  System.PlayMusic(Music("town"), false);
  EXPECT_EQ(Count("play "), 2);
  // With true the piece restarts even though it is the current one.
  System.PlayMusic(Music("town"), true);
  EXPECT_EQ(Count("play "), 3);
  // Four more calls follow the play call, which puts it fifth from the end; a change in what is
  // sent after a start moves this index. The stop below is followed by three.
  EXPECT_EQ(Calls[Calls.size() - 5], "play " + Game.File("Music/town.wav"));
  System.PlayMusic(Music(kSilenceName), false);
  EXPECT_EQ(Count("play "), 3);
  EXPECT_EQ(Calls[Calls.size() - 4], "stop");
}

TEST_F(LGD_SystemTest, ASoundNamedOffPlaysNothing) {
  TLcfSound sound;
  System.PlaySound(sound);
  EXPECT_EQ(Count("sound "), 0);
  sound.Name = "beep";
  System.PlaySound(sound);
  // The whole list is compared, so the fresh record played first must have left no call of any
  // kind.
  EXPECT_EQ(Calls, std::vector<std::string>{"sound " + Game.File("Sound/beep.wav")});
}

// A name that would leave the game's folders is found nowhere, and nothing is opened under the
// bare name instead: the music stops and the sound stays silent.
TEST_F(LGD_SystemTest, MusicAndSoundsNamedOutsideTheGameFoldersAreNotFound) {
  Game.Write("outside.wav", "RIFF");
  const std::string names[] = {"../outside", "../Music/town", Game.File("Music/town.wav"),
                               Game.File("outside"), "/etc/passwd"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Calls.clear();
    System.PlayMusic(Music(name), true);
    EXPECT_EQ(Count("play "), 0);
    EXPECT_EQ(Count("stop"), 1);
    TLcfSound sound;
    sound.Name = name;
    System.PlaySound(sound);
    EXPECT_EQ(Count("sound "), 0);
    EXPECT_EQ(System.MusicPath(name), "");
    EXPECT_EQ(System.SoundPath(name), "");
  }
}

TEST_F(LGD_SystemTest, ResetsReleaseTheSystemSoundsTheyPinned) {
  DataBase.CursorSound.Name = "cursor";
  DataBase.DecisionSound.Name = "decision";
  DataBase.BuzzerSound.Name = "buzzer";  // the cancel sound stays silent and takes no slot
  for (const char* name : {"cursor", "decision", "buzzer"})
    Game.Write(std::string("Sound/") + name + ".wav", "RIFF");
  for (int i = 0; i < 5; ++i) System.Reset();
  TLcfSound beep;
  beep.Name = "beep";
  System.SetSystemSound(ESystemSound::Decision, beep);
  // Each sound is read once, however often the game is reset.
  ASSERT_EQ(Players->Wave->LoadedSlots.size(), 4u);
  EXPECT_EQ(Players->Wave->Slots[Players->Wave->LoadedSlots.back()], Game.File("Sound/beep.wav"));
  for (int slot : Players->Wave->LoadedSlots) EXPECT_LT(slot, 4);
}

TEST_F(LGD_SystemTest, ASaveLoadsBackToTheSameBytesAndLeavesDefaultsOut) {
  System.Scene = kSceneSaveFile;
  System.FrameCount = 1234;
  System.SetSwitch(5, true);
  System.SetVariable(3, -2);
  System.FaceName = "Hero";
  System.SaveAllowed = false;
  System.SetTransition(0, 9);
  System.SetSystemMusic(ESystemMusic::Inn, Music("Rest", 70));
  System.CurrentMusic.Assign(Music("town"));
  const Bytes bytes = Saved(System);

  TLcfgSystem loaded(DataBase, Resources, Glyphs);
  Load(loaded, bytes);
  // Comparing the bytes of both saves also covers fields that are not checked one by one below.
  EXPECT_EQ(Saved(loaded), bytes);
  EXPECT_EQ(loaded.GetVariable(3), -2);
  EXPECT_TRUE(loaded.GetSwitch(5));
  EXPECT_EQ(loaded.SystemMusic(ESystemMusic::Inn).Volume, 70);

  EXPECT_EQ(SavedChunk(System, 1), Bytes{kSceneSaveFile});
  // Switches take one byte each, so id 5 alone gives four zeros and a one. Variables take four
  // bytes, lowest first: ids 1 and 2 are zero, and -2 is FE FF FF FF.
  EXPECT_EQ(SavedChunk(System, 32), (Bytes{0, 0, 0, 0, 1}));
  EXPECT_EQ(SavedChunk(System, 34), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  for (int32_t id : {42, 43, 121, 122, 124, 131, 132, 140})
    EXPECT_FALSE(SavedChunk(System, id)) << id;
  // False differs from the default of SaveAllowed, so it is written, as 0. Transitions are written
  // even when untouched: 112 belongs to transition 1, which holds 255 for no override.
  EXPECT_EQ(SavedChunk(System, 123), Bytes{0});
  EXPECT_EQ(SavedChunk(System, 112), Bytes{255});
}

TEST_F(LGD_SystemTest, CountsThatDisagreeWithTheirBlocksAreFollowedWithinTheCap) {
  // In turn: a count beyond the block leaves the rest off, a negative one gives no switches, a
  // short one drops the surplus bytes, and a huge one stops at the cap.
  const struct {
    int32_t count;
    Bytes block;
    int32_t loadedCount;
    bool firstOn;
    bool lastOn;  // the switch numbered loadedCount
  } cases[] = {
      {5, {1}, 5, true, false},
      {-3, {1, 1}, 0, false, false},
      {1, {1, 1, 1}, 1, true, true},
      {2147483647, {}, kMaxSwitchVariableId, false, false},
  };
  for (const auto& c : cases) {
    TByteWriter count;
    WriteInt(count, c.count);
    TLcfgSystem loaded(DataBase, Resources, Glyphs);
    // Chunk 31 holds the count and chunk 32 the switches; the single 0 at the end closes the
    // record.
    Load(loaded, Concat({IntChunk(31, count.Take()), IntChunk(32, c.block), Bytes{0}}));
    EXPECT_EQ(loaded.SwitchCount(), c.loadedCount) << c.count;
    EXPECT_EQ(loaded.GetSwitch(1), c.firstOn) << c.count;
    // For the count -3 this asks for id 0, which reads as off like any id out of range.
    EXPECT_EQ(loaded.GetSwitch(c.loadedCount), c.lastOn) << c.count;
  }
}

TEST_F(LGD_SystemTest, TheSkinInEffectIsLoadedOnResetAndOnEveryChange) {
  const Image8 other = SampleImage(160, 80, 8);
  Image8 flat = other;
  std::fill(flat.Pixels.begin(), flat.Pixels.end(), uint8_t{7});
  const std::vector<uint8_t> png = WritePng(flat);
  Game.Write("System/Flat.png", std::string(png.begin(), png.end()));
  // Asks for the graphic on each call, so it sees the skin loaded at that moment.
  const auto skinPixel = [&](int x, int y) { return System.Graphic().Skin.ScanLine(y)[x]; };

  System.Reset();
  // The fixture wrote Skin.png from the same sample picture, so its pixels are the expected ones.
  EXPECT_EQ(skinPixel(5, 3), other.Pixels[3 * 160 + 5]);
  System.SetSystemGraphic("Flat", 1, 1);
  EXPECT_EQ(skinPixel(5, 3), 7);
  EXPECT_EQ(System.Graphic().WallpaperMode, 1);
  EXPECT_TRUE(System.Graphic().Mincho);
  // Going back to the data base's skin removes the override, yet the picture has to be loaded
  // again, and the font goes back as well.
  System.SetSystemGraphic("Skin", 0, 0);
  EXPECT_EQ(skinPixel(5, 3), other.Pixels[3 * 160 + 5]);
  EXPECT_FALSE(System.Graphic().Mincho);
  EXPECT_THROW(System.SetSystemGraphic("Missing", 0, 0), std::runtime_error)
      << "a skin that cannot be read is an error";
}

TEST_F(LGD_SystemTest, ASkinAlreadyInEffectIsNotReadAgain) {
  System.Reset();
  const uint8_t shown = System.Graphic().Skin.ScanLine(3)[5];
  // Gone from the disk, the skin would be an error if it were read again.
  std::filesystem::remove(Game.File("System/Skin.png"));
  EXPECT_NO_THROW(System.Reset());
  EXPECT_NO_THROW(Load(System, Saved(System)));
  EXPECT_EQ(System.Graphic().Skin.ScanLine(3)[5], shown);
  // After a failed load nothing counts as in effect, so the skin is read again.
  EXPECT_THROW(System.SetSystemGraphic("Missing", 0, 0), std::runtime_error);
  EXPECT_THROW(System.SetSystemGraphic("Skin", 0, 0), std::runtime_error);
}

TEST_F(LGD_SystemTest, TheFaceIsTheCellOfItsIndexMirroredWhenFlipped) {
  constexpr int kWidth = 192;
  const Image8 image = SampleImage(kWidth, 96, 8);
  std::filesystem::create_directory(Game.File("FaceSet"));
  const std::vector<uint8_t> file = WriteXyz(image);
  Game.Write("FaceSet/hero.xyz", std::string(file.begin(), file.end()));
  System.FaceName = "hero";
  // The picture is 192 / 48 = 4 cells wide, and 5 = 1 × 4 + 1, so the cell starts at (48, 48).
  System.FaceIndex = 5;  // second row, second column
  for (bool flipped : {false, true}) {
    System.FaceFlipped = flipped;
    System.LoadFace();
    const TAuroraSheet& face = System.Face();
    ASSERT_EQ(face.Width(), 48);
    ASSERT_EQ(face.Height(), 48);
    EXPECT_TRUE(face.Transparent());
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        // Mirroring swaps the columns within the cell: x = 0 reads column 47, which is picture
        // column 95.
        const int column = flipped ? 47 - x : x;
        ASSERT_EQ(face.ScanLine(y)[x], image.Pixels[(48 + y) * kWidth + 48 + column])
            << flipped << " " << x << "," << y;
      }
  }
  // Without a name the face loaded before must be gone, not kept.
  System.FaceName.clear();
  System.LoadFace();
  EXPECT_EQ(System.Face().ScanLine(0)[0], 0);
  System.FaceName = "hero";
  // Taken literally, this index means row 536870911, and 48 times that no longer fits 32 bits.
  System.FaceIndex = 2147483647;
  System.LoadFace();  // a cell beyond the picture leaves the sheet blank
  EXPECT_EQ(System.Face().ScanLine(47)[47], 0);
}

std::string Dumped(const TLcfgSystem& system) {
  TJsonObject dump;
  system.DumpState(dump);
  return dump.Inline();
}

TEST_F(LGD_SystemTest, TheDumpListsTheSceneSwitchesOnAndVariablesNotZero) {
  EXPECT_EQ(Dumped(System), R"({"scene": 0, "switches": {}, "variables": {}})");
  System.Scene = kSceneTitle;
  System.SetSwitch(1, true);
  System.SetSwitch(4, true);
  System.SetSwitch(7, false);
  System.SetVariable(3, 42);
  System.SetVariable(9, -9999999);
  System.SetVariable(10, 0);
  EXPECT_EQ(
      Dumped(System),
      R"({"scene": 6, "switches": {"1": true, "4": true}, "variables": {"3": 42, "9": -9999999}})");
}

}  // namespace
}  // namespace zenval
