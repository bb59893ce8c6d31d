#include "graphics/AuroraDraw.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/HeadlessPlatform.h"

namespace zenval {
namespace {

PlatformEvent Key(PlatformEventType type, KeyCode key) {
  PlatformEvent event;
  event.Type = type;
  event.Key = key;
  return event;
}

PlatformEvent Event(PlatformEventType type) {
  PlatformEvent event;
  event.Type = type;
  return event;
}

class AuroraDrawTest : public ::testing::Test {
 protected:
  AuroraDrawTest() : Display(Platform) {}

  void StartAtSixtyFrames() {
    // At 60 frames a second the period is 1000 / 60, about 16.67 ms, which is no whole number of
    // milliseconds, so the pacing tests also exercise the rounding.
    Display.SetFrameRate(60);
    Display.SetMaxLag(20);
  }

  // Runs fn inside the game loop, where the hot keys act.
  template <typename Fn>
  void InMain(Fn fn) {
    // OnMain stays set after the call, so a later DoApplicationIdle would run fn again; whatever
    // fn captures by reference must still exist then.
    Display.OnMain = fn;
    Display.DoApplicationIdle();
  }

  THeadlessPlatform Platform;
  TAuroraDraw Display;
};

TEST_F(AuroraDrawTest, SixtyWaitsAdvanceTheTimeBaseByExactlyOneSecond) {
  StartAtSixtyFrames();
  std::vector<int64_t> ends;
  for (int i = 0; i < 60; ++i) {
    Display.WaitFrame();
    if (i < 5) ends.push_back(Display.ElapsedTime());
  }
  EXPECT_EQ(Display.TimeBase(), 1000);
  // Sixty periods make a whole second, which moves into the time base and brings the frame count
  // back to 0, so the fraction in 16.67 ms does not build up. FramesWaited keeps the full total.
  EXPECT_EQ(Display.FrameCount(), 0);
  EXPECT_EQ(Display.FramesWaited(), 60u);
  // Under the virtual clock each wait ends just after its due time; the first is due at once.
  EXPECT_EQ(ends, (std::vector<int64_t>{2, 17, 34, 51, 67}));
}

TEST_F(AuroraDrawTest, LagRoundsHalvesToEvenAndResyncsBeyondMaxLag) {
  Display.SetFrameRate(50);  // a period of 20 ms
  Display.SetMaxLag(20);
  ASSERT_EQ(Display.TimeBase(), 0);
  struct Case {
    uint64_t Elapsed;
    int Lag;
    bool Draws;
  };
  // Lag is elapsed time over the 20 ms period: 170 / 20 = 8.5 gives 8 and 190 / 20 = 9.5 gives 10.
  // Drawing stops between lag 9 and lag 10, well before MaxLag.
  const Case cases[] = {{170, 8, true},   {180, 9, true},   {190, 10, false},
                        {210, 10, false}, {410, 20, false}, {420, 21, false}};
  uint64_t now = 0;
  for (const Case& c : cases) {
    // The clock takes a step rather than a time, so the cases must rise; a smaller Elapsed would
    // wrap the unsigned difference.
    Platform.AdvanceClock(c.Elapsed - now);
    now = c.Elapsed;
    EXPECT_EQ(Display.Lag(), c.Lag) << "at " << c.Elapsed;
    EXPECT_EQ(Display.ShouldDraw(), c.Draws) << "at " << c.Elapsed;
  }
  // 21 frames behind is more than MaxLag: the next wait drops the backlog.
  Display.WaitFrame();
  // The new base is the time at which this wait ended, 1 ms after 420, and the frame count starts
  // again at 1.
  EXPECT_EQ(Display.TimeBase(), 421);
  EXPECT_EQ(Display.FrameCount(), 1);
  EXPECT_TRUE(Display.ShouldDraw());
}

TEST_F(AuroraDrawTest, SettersIgnoreOutOfRangeValues) {
  for (int value : {0, -5, 1}) {
    Display.SetMaxLag(value);
    EXPECT_EQ(Display.MaxLag(), 1) << value;
  }
  Display.SetMaxLag(2);
  EXPECT_EQ(Display.MaxLag(), 2);
  Display.SetFrameRate(40);
  Display.SetFrameRate(0);
  Display.SetFrameRate(-3);
  EXPECT_EQ(Display.FrameRate(), 40);
  EXPECT_DOUBLE_EQ(Display.FramePeriod(), 25.0);
}

// A wait held up for longer than two frame periods restarts the clock, so what follows is
// drawn rather than skipped.
class StallingPlatform : public THeadlessPlatform {
 public:
  void PumpEvents() override {
    THeadlessPlatform::PumpEvents();
    if (StallOnce) {
      // At 60 frames a second 300 ms is 18 frames, below the MaxLag of 20 that the test sets, so
      // the resync comes from the length of the wait and not from the lag limit.
      AdvanceClock(300);
      StallOnce = false;
    }
  }
  bool StallOnce = false;
};

TEST(AuroraDrawPacing, AWaitHeldUpResyncsInsteadOfCatchingUp) {
  StallingPlatform platform;
  TAuroraDraw display(platform);
  display.SetFrameRate(60);
  display.SetMaxLag(20);
  display.WaitFrame();
  platform.StallOnce = true;
  display.WaitFrame();
  EXPECT_EQ(display.FrameCount(), 0);
  EXPECT_EQ(display.TimeBase(), display.ElapsedTime());
  EXPECT_TRUE(display.ShouldDraw());
}

// A real window's clock runs whether the game spins or not; here it moves only when the game
// gives the machine its time back, so that a wait which only pumped would never end.
class IdleClockPlatform : public THeadlessPlatform {
 public:
  uint64_t TicksMs() override { return Now; }
  void SleepMs(uint32_t ms) override { Now += ms; }
  void PumpEvents() override {
    THeadlessPlatform::PumpEvents();
    if (++Pumps > 100000) throw std::runtime_error("the wait spins without giving up the CPU");
  }
  void Idle(uint32_t maxMs) override {
    EXPECT_EQ(maxMs, 1u);
    Now += maxMs;
    ++Idles;
  }
  uint64_t Now = 0;
  int Pumps = 0;
  int Idles = 0;
};

TEST(AuroraDrawPacing, AWaitInAWindowIdlesInMillisecondStepsAndKeepsTheDueTimes) {
  IdleClockPlatform platform;
  TAuroraDraw display(platform);
  display.SetFrameRate(60);
  display.SetMaxLag(20);
  for (int i = 1; i <= 60; ++i) {
    display.WaitFrame();
    // Each wait ends within a millisecond of its due time, i × 16.67 ms (the first at once).
    const double due = (i - 1) * 1000.0 / 60;
    EXPECT_GT(static_cast<double>(display.ElapsedTime()), due) << i;
    EXPECT_LE(static_cast<double>(display.ElapsedTime()), due + 2) << i;
  }
  EXPECT_EQ(display.TimeBase(), 1000);
  // One pump for every step given back, and one more for each frame.
  EXPECT_LE(platform.Pumps, platform.Idles + 60);
}

// While the window has no focus the game does not advance; the frozen wait restarts the
// clock once focus returns.
class RefocusingPlatform : public THeadlessPlatform {
 public:
  void WaitEvent(uint32_t timeoutMs) override {
    THeadlessPlatform::WaitEvent(timeoutMs);
    // This event is what ends the frozen wait; the equality makes it fire on the third call only.
    if (++FrozenWaits == 3) InjectEvent(Event(PlatformEventType::FocusGained));
  }
  int FrozenWaits = 0;
};

TEST(AuroraDrawPacing, AnInactiveWindowFreezesTheWait) {
  RefocusingPlatform platform;
  TAuroraDraw display(platform);
  display.SetFrameRate(60);
  platform.InjectEvent(Event(PlatformEventType::FocusLost));
  display.WaitFrame();
  EXPECT_EQ(platform.FrozenWaits, 3);
  EXPECT_TRUE(display.Active());
  EXPECT_EQ(display.FramesWaited(), 1u);
  EXPECT_GT(display.ElapsedTime(), 150);
}

TEST(AuroraDrawDisplay, DisplayRectangles) {
  struct Case {
    TScreenMode Mode;
    bool LowResolution;
    bool Zoom;
    Rect Expected;
  };
  // Rect holds left, top, right and bottom. A window takes its size from the zoom, a 320 × 240
  // full screen is filled with or without zoom, and a 640 × 480 one without zoom centres the
  // picture: (640 - 320) / 2 = 160 and (480 - 240) / 2 = 120.
  const Case cases[] = {
      {TScreenMode::smWindow, true, true, Rect(0, 0, 640, 480)},
      {TScreenMode::smWindow, false, false, Rect(0, 0, 320, 240)},
      {TScreenMode::smFullScreen, true, true, Rect(0, 0, 320, 240)},
      {TScreenMode::smFullScreen, true, false, Rect(0, 0, 320, 240)},
      {TScreenMode::smFullScreen, false, true, Rect(0, 0, 640, 480)},
      {TScreenMode::smFullScreen, false, false, Rect(160, 120, 480, 360)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayRectFor(c.Mode, c.LowResolution, c.Zoom), c.Expected);
}

TEST(AuroraDrawDisplay, AZoomFactorSizesAZoomedWindowOnly) {
  EXPECT_EQ(DisplayRectFor(TScreenMode::smWindow, true, true, 3), Rect(0, 0, 960, 720));
  EXPECT_EQ(DisplayRectFor(TScreenMode::smWindow, true, false, 3), Rect(0, 0, 320, 240));
  EXPECT_EQ(DisplayRectFor(TScreenMode::smFullScreen, false, true, 3), Rect(0, 0, 640, 480));
}

TEST_F(AuroraDrawTest, HotKeysToggleModeAndZoomOnlyInsideTheGameLoop) {
  Display.SetScreenMode(TScreenMode::smWindow);
  Display.SetScreenZoom(true);
  Display.Initialize();
  EXPECT_EQ(Platform.Layout(), (DisplayLayout{false, 640, 480}));

  // Before the loop runs the keys do nothing.
  Platform.InjectEvent(Key(PlatformEventType::KeyDown, vk::F5));
  Display.ProcessMessages();
  EXPECT_TRUE(Display.ScreenZoom());

  auto press = [&](KeyCode key) {
    Platform.InjectEvent(Key(PlatformEventType::KeyDown, key));
    Platform.InjectEvent(Key(PlatformEventType::KeyUp, key));
    InMain([&] { Display.ProcessMessages(); });
  };
  press(vk::F5);
  EXPECT_FALSE(Display.ScreenZoom());
  EXPECT_EQ(Platform.Layout(), (DisplayLayout{false, 320, 240}));
  press(vk::F4);
  EXPECT_EQ(Display.ScreenMode(), TScreenMode::smFullScreen);
  EXPECT_EQ(Platform.Layout(), (DisplayLayout{true, 320, 240}));

  // Alt+F4 leaves the mode alone; Alt+Enter toggles it.
  Platform.InjectEvent(Key(PlatformEventType::KeyDown, vk::LMenu));
  press(vk::F4);
  EXPECT_EQ(Display.ScreenMode(), TScreenMode::smFullScreen);
  press(vk::Return);
  EXPECT_EQ(Display.ScreenMode(), TScreenMode::smWindow);
  // Queued ahead of the repeated F4, so Alt is no longer down when that key is handled.
  Platform.InjectEvent(Key(PlatformEventType::KeyUp, vk::LMenu));

  // Auto-repeat of a held key does not flap the mode.
  PlatformEvent repeat = Key(PlatformEventType::KeyDown, vk::F4);
  repeat.Repeat = true;
  Platform.InjectEvent(repeat);
  InMain([&] { Display.ProcessMessages(); });
  EXPECT_EQ(Display.ScreenMode(), TScreenMode::smWindow);
}

TEST_F(AuroraDrawTest, F12RequestsAResetThatTheIdleHandlerSwallows) {
  StartAtSixtyFrames();
  int runs = 0;
  Display.OnMain = [&] {
    ++runs;
    Platform.InjectEvent(Key(PlatformEventType::KeyDown, vk::F12));
    Display.WaitFrame();
    // Reached only if WaitFrame returns; the reset has to leave it as an exception.
    ADD_FAILURE() << "the reset did not unwind the loop";
  };
  Display.DoApplicationIdle();
  Display.DoApplicationIdle();
  EXPECT_EQ(runs, 2);
  // The flag must be cleared on the way out through the exception too, or hot keys would act
  // outside the loop.
  EXPECT_FALSE(Display.InMain());
}

TEST_F(AuroraDrawTest, ACloseRequestAbortsSilentlyAfterTheCloseQuery) {
  int queries = 0;
  Display.OnCloseQuery = [&] {
    ++queries;
    return true;
  };
  Platform.InjectEvent(Event(PlatformEventType::Quit));
  EXPECT_THROW(Display.ProcessMessages(), EAuroraDrawAbort);
  EXPECT_EQ(queries, 1);
  EXPECT_TRUE(Display.Terminated());
  // Once closed nothing more is shown.
  const uint64_t presents = Platform.PresentCount();
  Display.Present();
  EXPECT_EQ(Platform.PresentCount(), presents);
}

// A platform whose full screen cannot show 320×240.
class NoLowResolutionPlatform : public THeadlessPlatform {
 public:
  bool SetDisplay(const DisplayLayout& layout) override {
    // A window 320 wide is still passed on, and a refusal leaves the recorded layout as it was.
    if (layout.FullScreen && layout.Width == 320) return false;
    return THeadlessPlatform::SetDisplay(layout);
  }
};

TEST(AuroraDrawDisplay, ARefused320x240ModeFallsBackTo640x480ForGood) {
  NoLowResolutionPlatform platform;
  TAuroraDraw display(platform);
  display.SetScreenZoom(false);
  display.Initialize();
  EXPECT_FALSE(display.LowResolution());
  EXPECT_EQ(platform.Layout(), (DisplayLayout{true, 640, 480}));
  EXPECT_EQ(display.DisplayRect(), Rect(160, 120, 480, 360));
  // Going to a window and back must not bring the refused mode back.
  display.SetScreenMode(TScreenMode::smWindow);
  display.SetScreenMode(TScreenMode::smFullScreen);
  EXPECT_FALSE(display.LowResolution());
}

TEST(AuroraDrawDisplay, CursorMappingFollowsTheDisplayRectangle) {
  NoLowResolutionPlatform platform;
  TAuroraDraw display(platform);
  display.SetScreenZoom(true);
  display.Initialize();
  // The picture is doubled, so 101 / 2 and 51 / 2 truncate to 50 and 25; the way back gives even
  // coordinates, and the odd pixel is lost.
  EXPECT_EQ(display.ScreenToGame(Point{101, 51}), (Point{50, 25}));
  EXPECT_EQ(display.GameToScreen(Point{50, 25}), (Point{100, 50}));
  display.SetScreenZoom(false);
  // Unzoomed, the picture starts at (160, 120), which is subtracted.
  EXPECT_EQ(display.ScreenToGame(Point{170, 130}), (Point{10, 10}));
  // Switching modes keeps the mouse on the same game pixel.
  display.SetGameCursorPos(Point{10, 10});
  display.SetScreenMode(TScreenMode::smWindow);
  EXPECT_EQ(display.GetGameCursorPos(), (Point{10, 10}));
}

// Counts the moves of the pointer.
class WarpCountingPlatform : public THeadlessPlatform {
 public:
  void WarpMouse(Point position) override {
    THeadlessPlatform::WarpMouse(position);
    ++Warps;
  }
  int Warps = 0;
};

TEST(AuroraDrawDisplay, StartAndModeSwitchesLeaveAPointerOutsideTheWindowWhereItIs) {
  WarpCountingPlatform platform;
  TAuroraDraw display(platform);
  display.SetScreenZoom(true);
  display.Initialize();
  EXPECT_EQ(platform.Warps, 0) << "the start moves the pointer";
  display.SetScreenMode(TScreenMode::smWindow);
  display.SetScreenMode(TScreenMode::smFullScreen);
  EXPECT_EQ(platform.Warps, 0) << "a switch moves a pointer that is not over the window";
  EXPECT_FALSE(display.GetGameCursorPos());
}

TEST(AuroraDrawErrors, FatalMessages) {
  // The deduced parameter keeps the concrete exception type, so make_exception_ptr stores the
  // error unsliced.
  auto messageOf = [](auto error) { return FatalErrorMessage(std::make_exception_ptr(error)); };
  EXPECT_EQ(messageOf(std::bad_alloc()), "メモリが足りません");
  EXPECT_EQ(messageOf(std::runtime_error("DirectDraw Error\r(x)")), "DirectDraw Error\n(x)");
}

}  // namespace
}  // namespace zenval
