// Tab held: the game runs several times faster, presenting only every n-th frame, while every
// frame is updated and counted as usual.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/HeadlessForm.h"
#include "support/ScopedEnvironment.h"
#include "support/TitleGame.h"

namespace zenval {
namespace {

struct TFrameLog {
  uint64_t Presents = 0;
  uint64_t Ms = 0;
  int32_t GameFrames = 0;
};

TEST(FastForward, HoldingTabPresentsEveryNthFrameAndReleasingItReturnsToSixtyAFrameAtOnce) {
  const struct {
    const char* Settings;  // the [zenval] lines, or none
    int Speed;
  } cases[] = {{nullptr, 4}, {"FastForwardSpeed=2", 2}, {"FastForwardSpeed=16", 16}};
  for (const auto& c : cases) {
    TempFolder config;
    std::filesystem::create_directories(config.File("zenval"));
    if (c.Settings) config.Write("zenval/zenval.ini", std::string("[zenval]\n") + c.Settings);
    ScopedEnvironment environment({{"XDG_CONFIG_HOME", config.Path().c_str()}});
    THeadlessForm form(WriteTitleGame, {"TestPlay", "HideTitle"});
    std::map<uint64_t, TFrameLog> log;
    // Tab goes down at frame 100 and up at 180; the frames between 110 and 174, and between 190
    // and 254, are compared.
    ASSERT_EQ(form.Run([&](uint64_t frame) {
      log[frame] = {form.Platform.PresentCount(), form.Platform.TicksMs(),
                    form.Form->SaveData->System.FrameCount};
      if (frame == 100 || frame == 180) form.Key("Tab", frame == 100);
      return frame < 254;
    }),
              0);
    const auto span = [&](uint64_t from, uint64_t to) {
      return TFrameLog{log[to].Presents - log[from].Presents, log[to].Ms - log[from].Ms,
                       log[to].GameFrames - log[from].GameFrames};
    };
    const TFrameLog fast = span(110, 174);
    EXPECT_EQ(fast.Presents, 64u / c.Speed) << "speed " << c.Speed;
    EXPECT_EQ(fast.GameFrames, 64) << "speed " << c.Speed;
    // Each wait takes at least its sleep and one pump, 2 ms of the virtual clock.
    EXPECT_NEAR(fast.Ms, std::max(64 * 1000.0 / 60 / c.Speed, 128.0), 3) << "speed " << c.Speed;
    const TFrameLog usual = span(190, 254);
    EXPECT_EQ(usual.Presents, 64u) << "speed " << c.Speed;
    EXPECT_EQ(usual.GameFrames, 64) << "speed " << c.Speed;
    EXPECT_NEAR(usual.Ms, 64 * 1000.0 / 60, 2) << "speed " << c.Speed;
    EXPECT_FALSE(form.Form->Draw->FastForwarding());
  }
}

}  // namespace
}  // namespace zenval
