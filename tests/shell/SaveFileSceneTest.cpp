// The save and load screen in the running player: where its cursor starts, how it scrolls,
// what its keys do, and the windows, strips and arrows it shows.

#include "shell/LS_SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "support/SaveGame.h"

namespace zenval {
namespace {

// How the stand-in title opens the screen.
struct TOpening {
  // The tests fill this with designated initialisers, which C++ accepts only in declaration order,
  // so moving a field breaks their calls.
  bool Saving = false;
  bool FromMenu = false;
  // May lie outside the slots 1 to 15: tests pass 0, -3 and 99 to see the cursor clamped.
  int32_t LastSaveSlot = 1;
  int32_t SaveCount = 0;
};

TLcfSaveFileScene& SaveScene(TFormLcfGameMain& form) {
  return form.Scenes->SaveFile;
}

// Opens the screen on its first update, with music playing, and does nothing after.
class TOpenerScene : public TLcfBlankScene {
 public:
  TOpenerScene(TFormLcfGameMain& form, TOpening opening, TSceneResultHandle<int> slot)
      : TLcfBlankScene(*form.Game), Form(form), Opening(opening), Slot(std::move(slot)) {}
  void Update() override {
    if (Opened) return;
    Opened = true;
    TLcfgSystem& system = Form.SaveData->System;
    system.LastSaveSlot = Opening.LastSaveSlot;
    system.SaveCount = Opening.SaveCount;
    TLcfMusic music;
    music.Name = "Title";
    system.PlayMusic(music, false);
    Form.Game->Calls.SaveFile =
        TSaveFileRequest{.Saving = Opening.Saving, .FromMenu = Opening.FromMenu, .Slot = Slot};
    system.Scene = kSceneSaveFile;
  }

  TFormLcfGameMain& Form;
  TOpening Opening;
  TSceneResultHandle<int> Slot;
  bool Opened = false;
};

// What a strip shows.
enum class TStrip { Plain, Arrow, Other };

// One waited frame.
struct TShot {
  uint8_t Scene = 0;
  bool Started = false;
  // BlinkCounter goes up with the screen's updates and is the clock of these tests; 0 means that
  // the screen has not updated yet.
  int Cursor = 0, TopSlot = 0, ScrollOffset = 0, BlinkCounter = 0;
  bool SlotsInPlace = false;  // every slot window's left part shown where the slot belongs
  // Run works out the strips and SlotsInPlace only for frames with the screen started and
  // BlinkCounter above 0; on other frames these defaults stay.
  TStrip Up = TStrip::Other, Down = TStrip::Other;
  std::vector<uint16_t> Shown;
};

// A save in slot of a leader with face cell `faceIndex`.
void WriteLeaderSave(TSaveGame& game, int slot, double saveTime, int32_t faceIndex) {
  TLcfgSaveHeader header;
  header.SaveTime = saveTime;
  header.LeaderName = "Alex";
  header.LeaderLevel = 12;
  header.LeaderHp = 345;
  header.FaceName1 = TSaveGame::kFaceName;
  header.FaceIndex1 = faceIndex;
  game.WriteSave(slot, header);
}

// Three windows of 64 rows fill the area from row 40: 40 + 3 * 64 = 232.
constexpr int kSlotsBottom = 232;
constexpr int kCheckedColumns = 96;  // left of the faces

// A fresh game whose run opens the screen.
class TScreenRun {
 public:
  // Packs a palette entry, four bytes of which the first three are red, green and blue, into a
  // 5-6-5 bit pixel as presented. For example 255, 128, 8 become 31, 32 and 1, giving 63488 + 1024
  // + 1 = 64513.
  uint16_t Color(const Image8& image, uint8_t index) const {
    const uint8_t* rgb = &image.Palette[index * 4];
    return static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
  }

  // Compares window surfaces with the presented picture through the skin's palette. It stops at
  // column 96 because a face may follow there, and a face takes its colours from its own picture.
  bool SlotsInPlace(const TLcfSaveFileScene& scene, const std::vector<uint16_t>& shown) const {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
      const TAuroraSheet& surface = scene.SlotWindow(slot).Surface;
      // A negative offset pushes the windows down. Just after TopSlot went from 1 to 2 with offset
      // -64, slot 2 lies at 0 + 40 + 64 = 104 and slot 1 at 40, as before the move; at offset 0
      // slot 2 has reached 40.
      const int top = (slot - scene.TopSlot) * 64 + 40 - scene.ScrollOffset;
      // The clipping leaves no rows for a slot wholly out of view, and only the visible part of
      // one that is sliding in or out.
      for (int y = std::max(40, top); y < std::min(kSlotsBottom, top + 64); ++y) {
        for (int x = 0; x < kCheckedColumns; ++x) {
          if (shown[y * kBoardWidth + x] != Color(Game.Skin, surface.ScanLine(y - top)[x]))
            return false;
        }
      }
    }
    return true;
  }

  // The 8 rows from y: the skin's background colour, and where an arrow is drawn its piece
  // at (40, pieceY) over it.
  TStrip Strip(const std::vector<uint16_t>& shown, int y0, int pieceY) const {
    const uint16_t background = Color(Game.Skin, At(Game.Skin, 0, 32));
    // Both readings are tested over the whole strip, and a single wrong pixel rules a reading out.
    // If neither survives, the strip is Other.
    bool plain = true, arrow = true;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < kBoardWidth; ++x) {
        const uint16_t pixel = shown[(y0 + y) * kBoardWidth + x];
        // The arrow takes screen columns 152 to 167 from skin columns 40 to 55. Index 0 is
        // see-through, so the background is expected there.
        const bool onArrow = x >= 152 && x < 168 && At(Game.Skin, 40 + x - 152, pieceY + y) != 0;
        plain &= pixel == background;
        arrow &= pixel ==
                 (onArrow ? Color(Game.Skin, At(Game.Skin, 40 + x - 152, pieceY + y)) : background);
      }
    }
    return plain ? TStrip::Plain : arrow ? TStrip::Arrow : TStrip::Other;
  }

  // Runs the player with the screen opened as given; `act` sees every frame and returns false
  // to end the run.
  std::vector<TShot> Run(TOpening opening, const std::function<bool(const TShot&)>& act) {
    TFormLcfGameMain& form = *Game.Headless.Form;
    form.Scenes->Replace(kSceneTitle, std::make_unique<TOpenerScene>(form, opening, Slot.Handle()));
    const TLcfSaveFileScene& scene = SaveScene(form);
    std::vector<TShot> shots;
    EXPECT_EQ(Game.Headless.Run([&](uint64_t frame) {
      TShot shot;
      shot.Scene = form.SaveData->System.Scene;
      shot.Started = scene.Started;
      shot.Cursor = scene.Cursor;
      shot.TopSlot = scene.TopSlot;
      shot.ScrollOffset = scene.ScrollOffset;
      shot.BlinkCounter = scene.BlinkCounter;
      shot.Shown = Game.Headless.Shown();
      if (shot.Started && shot.BlinkCounter > 0) {
        shot.SlotsInPlace = SlotsInPlace(scene, shot.Shown);
        shot.Up = Strip(shot.Shown, 32, 8);
        shot.Down = Strip(shot.Shown, kSlotsBottom, 16);
      }
      shots.push_back(std::move(shot));
      return frame < 2000 && act(shots.back());
    }),
              0);
    return shots;
  }

  // Holds the key from the screen's first update on, until its update `until`.
  std::function<bool(const TShot&)> Hold(const char* key, int until) {
    // The key is never released. `down` lives in the closure, so each run needs a fresh one from
    // Hold.
    return [this, key, until, down = false](const TShot& shot) mutable {
      if (!down && shot.BlinkCounter == 1) {
        Game.Headless.Key(key, true);
        down = true;
      }
      return shot.BlinkCounter < until;
    };
  }

  // Taps the key on the screen's first update and runs until `done` holds after it.
  std::function<bool(const TShot&)> Tap(const char* key, std::function<bool(const TShot&)> done) {
    return [this, key, done, frames = 0](const TShot& shot) mutable {
      if (frames == 0 && shot.BlinkCounter == 1) Game.Headless.Key(key, true);
      // Counts frames from the first update on: the key goes down on frame 1 and up on frame 3.
      if (frames > 0 || shot.BlinkCounter == 1) ++frames;
      if (frames == 3) Game.Headless.Key(key, false);
      // `done` is not asked before the screen has updated, since a condition such as having left
      // the save screen already holds while the opener is up and would end the run at once.
      return frames == 0 || !done(shot);
    };
  }

  TSaveGame Game;
  // What the screen tells its caller.
  TSceneResult<int> Slot;
};

TEST(SaveFileSceneTest, LoadingOpensOnTheNewestSaveWithTheSlotsAroundIt) {
  TScreenRun run;
  TSaveGame& game = run.Game;
  WriteLeaderSave(game, 2, 40000.5, 1);
  WriteLeaderSave(game, 9, 45000.25, 5);
  WriteLeaderSave(game, 12, 45000.25, 2);  // as new as slot 9, but later
  // NaN compares false with every time, so it can't be ranked; the slot has to count as empty
  // rather than upset the choice of the newest.
  WriteLeaderSave(game, 5, std::numeric_limits<double>::quiet_NaN(), 3);
  const std::vector<TShot> shots =
      run.Run({}, [](const TShot& shot) { return shot.BlinkCounter < 2; });
  const TShot& last = shots.back();
  EXPECT_EQ(last.Cursor, 9);
  // The cursor's slot is the lowest of the three in view: 9 - 2 = 7.
  EXPECT_EQ(last.TopSlot, 7);
  EXPECT_TRUE(last.SlotsInPlace);
  const TLcfSaveFileScene& scene = SaveScene(*game.Headless.Form);
  EXPECT_TRUE(scene.SlotWindow(9).Active);
  EXPECT_FALSE(scene.SlotWindow(5).HoldsGame);
  // Slot 9, the third from the top, shows face cell 5 of its picture.
  int facePixels = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      // With four cells of 48 pixels to a row, cell 5 is in column 1 of row 1, hence the offsets
      // of 48.
      const uint8_t index = At(game.Face, 48 + x, 48 + y);
      if (index == 0) continue;
      EXPECT_EQ(last.Shown[(168 + 8 + y) * kBoardWidth + 96 + x], run.Color(game.Face, index))
          << x << "," << y;
      ++facePixels;
    }
  }
  // See-through pixels were skipped above, so this makes sure that some pixels were compared at
  // all.
  EXPECT_GT(facePixels, 0);
}

TEST(SaveFileSceneTest, HoldingDownScrollsOneSlotIn8FramesAndStopsOnTheLast) {
  TScreenRun run;
  const std::vector<TShot> shots = run.Run({.Saving = true}, run.Hold("Down", 400));
  std::vector<const TShot*> updates;
  for (const TShot& shot : shots)
    if (shot.Scene == kSceneSaveFile && shot.BlinkCounter > 0) updates.push_back(&shot);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.back()->Cursor, 15);
  EXPECT_EQ(updates.back()->TopSlot, 13);

  int steps = 0;
  for (size_t i = 1; i < updates.size(); ++i) {
    EXPECT_TRUE(updates[i]->SlotsInPlace) << updates[i]->BlinkCounter;
    if (updates[i]->TopSlot == updates[i - 1]->TopSlot) continue;
    ++steps;
    EXPECT_EQ(updates[i]->TopSlot, updates[i - 1]->TopSlot + 1);
    // While the list scrolls down, the cursor stays on the lowest window.
    EXPECT_EQ(updates[i]->Cursor, updates[i]->TopSlot + 2);
    // The slide ends on the eighth frame, which may already start the next one.
    ASSERT_LT(i + 8, updates.size());
    // TopSlot changes first and the offset then catches up: -64, -56 and so on to -8.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(updates[i + k]->ScrollOffset, -64 + 8 * k) << k;
    const TShot& eighth = *updates[i + 8];
    EXPECT_TRUE(eighth.ScrollOffset == 0 || eighth.TopSlot == updates[i]->TopSlot + 1);
  }
  // The moves from slot 1 to 2 and 3 need no scrolling; the 12 after them take TopSlot from 1 to
  // 13. That makes 14 moves, with one cursor sound each.
  EXPECT_EQ(steps, 12);
  EXPECT_EQ(run.Game.Played("cursor"), 14);
}

TEST(SaveFileSceneTest, DownOnTheLastSlotDoesNothing) {
  TScreenRun run;
  const std::vector<TShot> shots =
      run.Run({.Saving = true, .LastSaveSlot = 15}, run.Hold("Down", 60));
  // Proves that the key was held for the whole time, as the loop below would also pass if the
  // screen had never updated.
  ASSERT_EQ(shots.back().BlinkCounter, 60);
  for (const TShot& shot : shots) {
    if (shot.BlinkCounter == 0) continue;
    EXPECT_EQ(shot.Cursor, 15);
    EXPECT_EQ(shot.TopSlot, 13);
    EXPECT_EQ(shot.ScrollOffset, 0);
  }
  EXPECT_EQ(run.Game.Played("cursor"), 0);
}

TEST(SaveFileSceneTest, SavingStartsOnTheLastSlotSavedWithBlinkingArrowsTowardHiddenSlots) {
  struct Case {
    int32_t LastSaveSlot;
    int Cursor, TopSlot;
    bool Up, Down;
  };
  // Slots outside 1 to 15 are clamped. Slot 8 gives TopSlot 8 - 2 = 6, with slots hidden on both
  // sides; the up arrow needs TopSlot above 1 and the down arrow TopSlot below 13.
  const Case cases[] = {
      {1, 1, 1, false, true}, {8, 8, 6, true, true},   {15, 15, 13, true, false},
      {0, 1, 1, false, true}, {-3, 1, 1, false, true}, {99, 15, 13, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.LastSaveSlot);
    TScreenRun run;
    const std::vector<TShot> shots =
        run.Run({.Saving = true, .LastSaveSlot = c.LastSaveSlot},
                [](const TShot& shot) { return shot.BlinkCounter < 45; });
    int shown = 0, hidden = 0;
    for (const TShot& shot : shots) {
      if (shot.BlinkCounter == 0) continue;
      EXPECT_EQ(shot.Cursor, c.Cursor);
      EXPECT_EQ(shot.TopSlot, c.TopSlot);
      // Arrows are on for counts 1 to 19, off for 20 to 39 and on again from 40, so running to 45
      // covers both phases.
      const bool on = shot.BlinkCounter / 20 % 2 == 0;
      EXPECT_EQ(shot.Up, on && c.Up ? TStrip::Arrow : TStrip::Plain) << shot.BlinkCounter;
      EXPECT_EQ(shot.Down, on && c.Down ? TStrip::Arrow : TStrip::Plain) << shot.BlinkCounter;
      (on ? shown : hidden) += 1;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
  }
}

TEST(SaveFileSceneTest, DecideOnAnEmptySlotWhenLoadingBuzzesAndStays) {
  TScreenRun run;
  const std::vector<TShot> shots =
      run.Run({}, run.Tap("Return", [](const TShot& shot) { return shot.BlinkCounter >= 30; }));
  EXPECT_EQ(shots.back().Scene, kSceneSaveFile);
  EXPECT_TRUE(shots.back().Started);
  EXPECT_EQ(run.Game.Played("buzzer"), 1);
  EXPECT_EQ(run.Game.Played("decision"), 0);
}

TEST(SaveFileSceneTest, CancelReturnsWhereTheScreenWasOpenedFrom) {
  struct Case {
    bool Saving, FromMenu;
    uint8_t Scene;
  };
  for (const Case& c : {Case{false, false, kSceneTitle}, Case{false, true, kSceneTitle},
                        Case{true, true, kSceneMenu}, Case{true, false, kSceneField}}) {
    SCOPED_TRACE(testing::Message() << c.Saving << c.FromMenu);
    TScreenRun run;
    const std::vector<TShot> shots =
        run.Run({.Saving = c.Saving, .FromMenu = c.FromMenu},
                run.Tap("Escape", [](const TShot& shot) { return shot.Scene != kSceneSaveFile; }));
    EXPECT_EQ(shots.back().Scene, c.Scene);
    EXPECT_FALSE(shots.back().Started);
    EXPECT_EQ(run.Game.Played("cancel"), 1);
    EXPECT_EQ(run.Game.Played("decision"), 0);
    EXPECT_EQ(run.Slot.Take(), 0) << "the caller learns that nothing was saved or loaded";
  }
}

TEST(SaveFileSceneTest, SavingWritesTheSlotAndReturnsWhereTheScreenWasOpenedFrom) {
  for (const bool fromMenu : {true, false}) {
    SCOPED_TRACE(fromMenu);
    TScreenRun run;
    const std::vector<TShot> shots =
        run.Run({.Saving = true, .FromMenu = fromMenu, .LastSaveSlot = 4, .SaveCount = 2},
                run.Tap("Return", [](const TShot& shot) { return shot.Scene != kSceneSaveFile; }));
    TFormLcfGameMain& form = *run.Game.Headless.Form;
    EXPECT_EQ(shots.back().Scene, fromMenu ? kSceneMenu : kSceneField);
    EXPECT_EQ(form.SaveData->System.LastSaveSlot, 4);
    EXPECT_EQ(form.SaveData->System.SaveCount, 3);
    EXPECT_TRUE(form.SaveData->LoadHeader(4));
    EXPECT_EQ(run.Game.Played("decision"), 1);
    EXPECT_EQ(run.Slot.Take(), 4);
  }
}

// A folder where the file belongs cannot be replaced by it; a file the user made read-only must
// not be, though the rename would need only the folder.
TEST(SaveFileSceneTest, ASaveThatCannotBeWrittenBuzzesAndLeavesTheCountsAsTheyWere) {
  for (const bool readOnlyFile : {false, true}) {
    SCOPED_TRACE(readOnlyFile ? "a read-only file" : "a folder");
    TScreenRun run;
    const std::string path = run.Game.Headless.Form->SaveData->FileName(15);
    if (readOnlyFile) {
      std::ofstream(path) << "old";
      std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    } else {
      std::filesystem::create_directories(path);
    }
    testing::internal::CaptureStderr();
    const std::vector<TShot> shots =
        run.Run({.Saving = true, .LastSaveSlot = 99, .SaveCount = 5},
                run.Tap("Return", [](const TShot& shot) { return shot.BlinkCounter >= 30; }));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shots.back().Scene, kSceneSaveFile);
    EXPECT_TRUE(shots.back().Started);
    EXPECT_EQ(shots.back().Cursor, 15);
    const TLcfgSystem& system = run.Game.Headless.Form->SaveData->System;
    EXPECT_EQ(system.LastSaveSlot, 99);
    EXPECT_EQ(system.SaveCount, 5);
    EXPECT_EQ(run.Game.Played("decision"), 1);
    EXPECT_EQ(run.Game.Played("buzzer"), 1);
    EXPECT_NE(errors.find("could not be saved in slot 15"), std::string::npos) << errors;
    if (readOnlyFile) {
      std::ifstream file(path);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "old");
    }
  }
}

TEST(SaveFileSceneTest, LoadingFadesTheMusicOutLoadsAndRestartsTheSavedMusic) {
  TScreenRun run;
  TSaveGame& game = run.Game;
  std::filesystem::create_directory(game.Headless.Game.File("Music"));
  for (const char* name : {"Music/Title.wav", "Music/Theme.wav"})
    game.Headless.Game.Write(name, "RIFF");
  TLcfgSystem& system = game.Headless.Form->SaveData->System;
  system.SetSwitch(7, true);
  system.CurrentMusic.Name = "Theme";
  system.CurrentMusic.FadeIn = 1500;
  TLcfgSaveHeader header;
  header.SaveTime = 45000.5;
  game.WriteSave(3, header, &system);
  const std::vector<TShot> shots = run.Run(
      {}, run.Tap("Return", [](const TShot& shot) { return shot.Scene != kSceneSaveFile; }));
  EXPECT_EQ(shots.back().Scene, kSceneField);
  EXPECT_TRUE(system.GetSwitch(7));
  EXPECT_EQ(system.CurrentMusic.FadeIn, 1500);
  EXPECT_EQ(run.Slot.Take(), 3);
  const std::vector<std::string>& calls = game.Calls;
  const auto fadeOut = std::find(calls.begin(), calls.end(), "fadeout 800");
  const auto stop = std::find(fadeOut, calls.end(), "stop");
  const auto play = std::find_if(stop, calls.end(), [](const std::string& call) {
    return call.rfind("play ", 0) == 0 && call.find("Theme") != std::string::npos;
  });
  ASSERT_NE(play, calls.end());
  EXPECT_EQ(std::find(play, calls.end(), "fadein 1500"), calls.end());
  EXPECT_EQ(game.Played("decision"), 1);
}

}  // namespace
}  // namespace zenval
