// The title scene played headless: the logo's frames, the window's place, colours and opening,
// and the three commands.

#include "shell/LS_Title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "common/ByteReader.h"
#include "common/FileIo.h"
#include "data/Catalog.h"
#include "graphics/AuroraXyz.h"
#include "shell/LogoResource.h"
#include "support/CatalogBytes.h"
#include "support/ScopedEnvironment.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

TLcfTitleScene& Title(TTitleRun& run) {
  return run.Headless.Form->Scenes->Title;
}

// True for an empty picture as well.
bool AllBlack(const std::vector<uint16_t>& picture) {
  return std::all_of(picture.begin(), picture.end(), [](uint16_t p) { return p == 0; });
}

// Rows top … bottom − 1 of a presented picture.
std::vector<uint16_t> Rows(const std::vector<uint16_t>& picture, int top, int bottom) {
  return std::vector<uint16_t>(picture.begin() + top * kBoardWidth,
                               picture.begin() + bottom * kBoardWidth);
}

// The colours of the text in the command row at `top` of the window's contents, read back from
// the skin's solid colour cells.
std::set<int> TextColors(const TLcfWindow& window, int top) {
  std::set<int> colors;
  for (int y = top; y < top + 16; ++y) {
    for (int x = 0; x < window.Contents.Width(); ++x) {
      // Indexes outside the 20 text colours are ignored, so a row drawn in one colour gives a set
      // of one and a row without text an empty set.
      const uint8_t index = window.Contents.ScanLine(y)[x];
      if (index >= kTitleColorIndex && index < kTitleColorIndex + 20)
        colors.insert(index - kTitleColorIndex);
    }
  }
  return colors;
}

TEST(TitleSceneTest, TheLogoFadesInAndOutOnceBeforeTheTitle) {
  TTitleRun run;
  run.Keep(60);
  run.Keep(170);
  ASSERT_EQ(run.Run(170), 0);

  // The expected timeline: dark to frame 30, up by 10 a frame to 100 at frame 40, full for 80
  // frames, down to 0 at frame 130, then the title's fade. That fade takes 34 frames because 33
  // steps of 3 reach only 99.
  EXPECT_EQ(run.Levels(1, 30), Ramp(0, 0, 30));  // the restart's waits, then the logo's lead
  EXPECT_EQ(run.Levels(31, 40), Ramp(10, 10, 10));
  EXPECT_EQ(run.Levels(41, 120), Ramp(100, 0, 80));
  EXPECT_EQ(run.Levels(121, 130), Ramp(90, -10, 10));
  EXPECT_EQ(run.Levels(131, 164), Ramp(3, 3, 34));
  EXPECT_EQ(run.Shown[60], Shown565(ReadXyz(LogoResource())));
  // Above the window, the title picture.
  EXPECT_EQ(Rows(run.Shown[170], 0, 148), Rows(Shown565(TitleScreen()), 0, 148));
  // Showing the logo uses up the flag, so a later return to the title does not show it again.
  EXPECT_FALSE(run.Headless.Form->Startup.ShowLogo);
}

TEST(TitleSceneTest, HoldingDecideCutsTheLogosWaitShortButNotItsFirstFramesOrFades) {
  TTitleRun run;
  run.Hold("Return", 2);
  ASSERT_EQ(run.Run(110), 0);
  EXPECT_EQ(run.Levels(21, 30), Ramp(0, 0, 10));
  EXPECT_EQ(run.Levels(31, 40), Ramp(10, 10, 10));
  // The logo stays at full brightness for 20 frames instead of 80, so what follows comes 60 frames
  // earlier; the lead and both fades keep their lengths.
  EXPECT_EQ(run.Levels(41, 60), Ramp(100, 0, 20));
  EXPECT_EQ(run.Levels(61, 70), Ramp(90, -10, 10));
  EXPECT_EQ(run.Levels(71, 104), Ramp(3, 3, 34));
  // A Decide held through the fades starts nothing.
  EXPECT_EQ(run.Scene[110], kSceneTitle);
}

TEST(TitleSceneTest, InTestPlayTheWindowOpensOverSevenPassesAfterTheFadeAndIgnoresDecideMeanwhile) {
  TTitleRun run({"TestPlay"});
  std::map<uint64_t, int> openSteps;
  run.OnFrame = [&](uint64_t frame) { openSteps[frame] = Title(run).CommandWindow.OpenStep; };
  // At frame 59 the window is only at step 59 - 53 = 6 of 8, so this press has to be lost.
  run.Tap("Return", 59);
  ASSERT_EQ(run.Run(100), 0);
  EXPECT_EQ(run.Levels(21, 54), Ramp(3, 3, 34));
  for (uint64_t frame = 55; frame <= 61; ++frame)
    EXPECT_EQ(openSteps[frame], std::min(static_cast<int>(frame) - 53, 8)) << frame;
  EXPECT_EQ(run.Levels(55, 100), Ramp(100, 0, 46));
  EXPECT_EQ(run.Scene[100], kSceneTitle);
}

TEST(TitleSceneTest, ANewGameFadesOutWaitsOutTheMusicAndFadesTheMapIn) {
  TTitleRun run({"TestPlay"});
  run.Tap("Return", 60);  // the first pass with the window open
  run.Keep(66);
  run.Keep(129);
  ASSERT_EQ(run.Run(170), 0);
  // The picture darkens through 80, 60, 40 and 20 to 0 at frame 65, then stays black for 64 frames
  // until the map takes over.
  EXPECT_EQ(run.Levels(61, 65), Ramp(80, -20, 5));
  EXPECT_EQ(run.Levels(66, 129), Ramp(0, 0, 64));
  EXPECT_TRUE(AllBlack(run.Shown[66]));
  EXPECT_TRUE(AllBlack(run.Shown[129]));
  EXPECT_EQ(run.Scene[129], kSceneTitle);
  EXPECT_EQ(run.Scene[130], kSceneField);
  EXPECT_EQ(run.Levels(130, 163), Ramp(3, 3, 34));
  EXPECT_EQ(run.Scene[170], kSceneField);

  const size_t decided = run.Find(run.SoundCall("Decide"));
  const size_t fading = run.Find("fadeout 800");
  // The index of a call that was never made is the size of the call list, so these comparisons
  // fail for a missing call too.
  EXPECT_LT(decided, run.CallsBy[61]);
  EXPECT_LT(fading, run.CallsBy[61]);
  // The music stops after the 48 frames of its fade.
  const auto stop = std::find(run.Calls.begin() + fading, run.Calls.end(), "stop");
  ASSERT_NE(stop, run.Calls.end());
  const size_t stopped = stop - run.Calls.begin();
  // The call must fall between the counts of frames 113 and 114. At 60 frames a second, 800 ms are
  // 48 frames, and 66 + 48 = 114.
  EXPECT_GE(stopped, run.CallsBy[113]);
  EXPECT_LT(stopped, run.CallsBy[114]);
}

TEST(TitleSceneTest, TheWindowStandsByTheTitleOrAloneOnTheSkinsColour) {
  const struct {
    std::vector<std::string> Arguments;
    int Y;
    int OpenStepAtFirstFrame;
    bool TitleShown;  // with its music and its picture behind the window
  } cases[] = {
      {{"TestPlay"}, 148, 2, true},
      {{"TestPlay", "HideTitle"}, 88, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.size());
    TTitleRun run(c.Arguments);
    std::map<uint64_t, int> openSteps;
    run.OnFrame = [&](uint64_t frame) { openSteps[frame] = Title(run).CommandWindow.OpenStep; };
    run.Keep(70);
    ASSERT_EQ(run.Run(70), 0);
    const TLcfWindow& window = Title(run).CommandWindow;
    EXPECT_EQ(window.X, 116);
    EXPECT_EQ(window.Y, c.Y);
    EXPECT_EQ(window.Width, 88);
    EXPECT_EQ(window.Height, 64);
    // The first frame after the fades.
    const auto lit = std::find_if(run.Brightness.begin(), run.Brightness.end(),
                                  [](const auto& level) { return level.second == 100; });
    ASSERT_NE(lit, run.Brightness.end());
    EXPECT_EQ(openSteps[lit->first + 1], c.OpenStepAtFirstFrame);
    EXPECT_EQ(run.Find("play " + run.Headless.Game.File("Music/Title.wav")) < run.Calls.size(),
              c.TitleShown);

    std::vector<uint16_t> behind = Shown565(TitleScreen());
    if (!c.TitleShown) {
      const uint32_t rgb = run.Headless.Form->SaveData->System.Graphic().BackgroundColor();
      behind.assign(behind.size(), To565(rgb >> 16, (rgb >> 8) & 255, rgb & 255));
    }
    EXPECT_EQ(Rows(run.Shown[70], 0, c.Y), Rows(behind, 0, c.Y));
    // Without a save, continue is greyed out.
    EXPECT_FALSE(Title(run).HasSave);
    EXPECT_EQ(TextColors(window, 8), std::set<int>{0});
    EXPECT_EQ(TextColors(window, 24), std::set<int>{3});
    EXPECT_EQ(TextColors(window, 40), std::set<int>{0});
    EXPECT_EQ(window.Index, 0);
  }
}

TEST(TitleSceneTest, AnySlotWithASaveTimeLightsContinueWhichLeavesForTheSaveScreen) {
  const struct {
    const char* What;
    std::function<void(TLcfgSaveData&)> Write;
    bool HasSave;
  } cases[] = {
      {"a game saved in slot 15", [](TLcfgSaveData& saves) { saves.Save(15); }, true},
      {"a header saved at time 0",
       [](TLcfgSaveData& saves) {
         // Builds a save file that exists and can be read but whose header has no save time, to
         // show that the file's presence alone does not light continue.
         TByteWriter writer;
         WriteString(writer, "LcfSaveData");
         WriteChunk(writer, 100, Saved(TLcfgSaveHeader()));
         WriteFileAtomically(saves.FileName(3), writer.Take());
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TTitleRun run({"TestPlay"});
    // Must come before the run, so that the title finds the file when it looks for saves.
    c.Write(*run.Headless.Form->SaveData);
    std::set<int> continueColors;
    run.OnFrame = [&](uint64_t frame) {
      // Read once the window is open and before the press at frame 63 leaves the title.
      if (frame == 62) continueColors = TextColors(Title(run).CommandWindow, 24);
    };
    run.Tap("Down", 61);
    run.Tap("Return", 63);
    ASSERT_EQ(run.Run(70), 0);
    EXPECT_EQ(continueColors, std::set<int>{c.HasSave ? 0 : 3});
    // What Decide does without a save is covered by the next test.
    if (!c.HasSave) continue;
    EXPECT_EQ(run.Levels(64, 68), Ramp(80, -20, 5));
    EXPECT_EQ(run.Scene[69], kSceneSaveFile);
    EXPECT_LT(run.Find(run.SoundCall("Decide")), run.CallsBy[64]);
    // Left without the window's animation, on continue.
    EXPECT_FALSE(Title(run).Animate);
  }
}

TEST(TitleSceneTest, ContinueWithoutASaveBuzzesAndTheTitleStays) {
  TTitleRun run({"TestPlay"});
  run.Tap("Down", 61);
  run.Tap("Return", 63);
  ASSERT_EQ(run.Run(80), 0);
  EXPECT_EQ(Title(run).CommandWindow.Index, 1);
  EXPECT_LT(run.Find(run.SoundCall("Buzzer")), run.CallsBy[64]);
  // An index equal to the size of the list means that the call was never made.
  EXPECT_EQ(run.Find(run.SoundCall("Decide")), run.Calls.size());
  EXPECT_EQ(run.Levels(63, 80), Ramp(100, 0, 18));
  EXPECT_EQ(run.Scene[80], kSceneTitle);
  EXPECT_TRUE(Title(run).CommandWindow.IsReady());
}

TEST(TitleSceneTest, AKeyMappedInTheSettingsMovesTheCursorAndTheKeyItReplacedDoesNot) {
  TempFolder config;
  std::filesystem::create_directories(config.File("zenval"));
  config.Write("zenval/zenval.ini", "[keys]\ndown = S, Keypad 5\n");
  ScopedEnvironment environment({{"XDG_CONFIG_HOME", config.Path().c_str()}});
  TTitleRun run({"TestPlay"});
  std::map<uint64_t, int> indexes;
  run.OnFrame = [&](uint64_t frame) { indexes[frame] = Title(run).CommandWindow.Index; };
  run.Tap("Down", 61);
  run.Tap("S", 65);
  ASSERT_EQ(run.Run(70), 0);
  EXPECT_EQ(indexes[64], 0);
  EXPECT_EQ(indexes[70], 1);
}

TEST(TitleSceneTest, EndFadesOutAndEndsTheProgramWithZero) {
  TTitleRun run({"TestPlay"});
  run.Tap("Up", 61);  // from the first command round to the last
  run.Tap("Return", 63);
  EXPECT_EQ(run.Run(300), 0);
  EXPECT_EQ(run.LastFrame, 88u);  // ended by the game, not by the run's limit
  // 25 steps of 4 take the level from 96 to 0, and 64 + 24 = 88 is the frame on which the program
  // ends.
  EXPECT_EQ(run.Levels(64, 88), Ramp(96, -4, 25));
  EXPECT_LT(run.Find(run.SoundCall("Decide")), run.CallsBy[64]);
  EXPECT_LT(run.Find("fadeout 400"), run.CallsBy[64]);
}

TEST(TitleSceneTest, AStartAfterLeavingTheTitleOpensAtOnceOnContinueWithoutTheLogo) {
  TTitleRun run;
  std::map<uint64_t, int> openSteps, indexes;
  run.OnFrame = [&](uint64_t frame) {
    TLcfTitleScene& title = Title(run);
    // What leaving the title leaves behind; the restart's Reset has run by then.
    if (frame == 10) title.Animate = false;
    openSteps[frame] = title.CommandWindow.OpenStep;
    indexes[frame] = title.CommandWindow.Index;
  };
  ASSERT_EQ(run.Run(40), 0);
  // A short fade of five steps, 20 to 100, replaces the 34-frame one, and the window is fully open
  // from its first frame.
  EXPECT_EQ(run.Levels(21, 25), Ramp(20, 20, 5));
  EXPECT_EQ(openSteps[21], 8);
  EXPECT_EQ(indexes[21], 1);
  // Still set because the logo was skipped, not shown.
  EXPECT_TRUE(run.Headless.Form->Startup.ShowLogo);
  EXPECT_EQ(run.Scene[40], kSceneTitle);
}

}  // namespace
}  // namespace zenval
