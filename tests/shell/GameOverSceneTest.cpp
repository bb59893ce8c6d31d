// The game-over scene played headless after the title: its slow fades and the return to the
// title.

#include "shell/LS_GameOver.h"

#include <gtest/gtest.h>

#include "support/TitleGame.h"

namespace zenval {
namespace {

// The title is up from frame 165; the game over follows at 181 on a dark screen, as a battle
// or an event leaves it.
constexpr uint64_t kGameOverAt = 180;

TEST(GameOverSceneTest, AKeyAfterTheHundredFrameFadeReturnsToTheTitleWithoutTheLogo) {
  for (const char* key : {"Return", "Escape"}) {
    SCOPED_TRACE(key);
    TTitleRun run;
    TFormLcfGameMain& form = *run.Headless.Form;
    run.OnFrame = [&](uint64_t frame) {
      if (frame != kGameOverAt) return;
      form.SaveData->System.Scene = kSceneGameOver;
      form.Draw->Board().SetBrightness(0);
    };
    run.Tap(key, 250);  // while the picture fades in: forgotten
    run.Tap(key, 282);
    run.Keep(281);
    ASSERT_EQ(run.Run(440), 0);

    EXPECT_EQ(run.Levels(181, 280), Ramp(1, 1, 100));
    EXPECT_EQ(run.Scene[281], kSceneGameOver);
    EXPECT_EQ(run.Levels(281, 282), Ramp(100, 0, 2));
    EXPECT_EQ(run.Shown[281], Shown565(GameOverScreen()));
    EXPECT_EQ(run.Levels(283, 382), Ramp(99, -1, 100));
    // The restart's 20 frames, then the title's own fade at once.
    EXPECT_EQ(run.Levels(383, 402), Ramp(0, 0, 20));
    EXPECT_EQ(run.Levels(403, 436), Ramp(3, 3, 34));
    EXPECT_EQ(run.Scene[440], kSceneTitle);
    EXPECT_FALSE(form.Scenes->GameOver.Started);
  }
}

}  // namespace
}  // namespace zenval
