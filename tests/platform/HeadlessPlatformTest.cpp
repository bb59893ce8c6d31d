#include "platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/NamedCase.h"

namespace zenval {
namespace {

constexpr KeyCode kKeyY = vk::LetterA + 24;
constexpr KeyCode kKeyZ = vk::LetterA + 25;

PlatformEvent KeyEvent(PlatformEventType type, KeyCode key) {
  return PlatformEvent{.Type = type, .Key = key};
}
PlatformEvent Down(KeyCode key) {
  return KeyEvent(PlatformEventType::KeyDown, key);
}
PlatformEvent Up(KeyCode key) {
  return KeyEvent(PlatformEventType::KeyUp, key);
}

// Polling is what applies events to the held state, so tests also call this for its side effect
// and ignore the result.
std::vector<PlatformEvent> DrainEvents(IPlatform& platform) {
  std::vector<PlatformEvent> events;
  PlatformEvent event;
  while (platform.PollEvent(event)) events.push_back(event);
  return events;
}

// Injects the events, pumps once and delivers them all.
std::vector<PlatformEvent> Deliver(IPlatform& platform, const std::vector<PlatformEvent>& events) {
  for (const PlatformEvent& event : events) platform.InjectEvent(event);
  platform.PumpEvents();
  return DrainEvents(platform);
}

TEST(HeadlessPlatformTest, ClockMovesOnlyBySleepingPumpingWaitingAndAdvancing) {
  THeadlessPlatform platform;
  EXPECT_EQ(platform.TicksMs(), 0u);
  platform.SleepMs(16);
  EXPECT_EQ(platform.TicksMs(), 16u);
  platform.PumpEvents();
  platform.PumpEvents();
  // Each pump costs 1 ms even with nothing queued, so a loop that only pumps still sees time pass.
  // The running total is 16 + 2 + 50 + 180 = 248, and polling adds nothing.
  EXPECT_EQ(platform.TicksMs(), 18u);
  platform.WaitEvent(50);
  EXPECT_EQ(platform.TicksMs(), 68u);
  platform.AdvanceClock(180);
  EXPECT_EQ(platform.TicksMs(), 248u);
  PlatformEvent event;
  EXPECT_FALSE(platform.PollEvent(event));
  EXPECT_EQ(platform.TicksMs(), 248u);
}

TEST(HeadlessPlatformTest, WaitReturnsAtOnceWhileAnEventIsPending) {
  THeadlessPlatform platform;
  platform.InjectEvent(PlatformEvent{.Type = PlatformEventType::Quit});
  // A pending event at either stage makes the wait return without moving the clock. The single
  // tick seen below comes from the pump, and the full 50 ms pass only once the queue is drained.
  platform.WaitEvent(50);  // injected, not yet gathered
  EXPECT_EQ(platform.TicksMs(), 0u);
  platform.PumpEvents();
  platform.WaitEvent(50);  // gathered, not yet delivered
  EXPECT_EQ(platform.TicksMs(), 1u);
  EXPECT_EQ(DrainEvents(platform).size(), 1u);
  platform.WaitEvent(50);
  EXPECT_EQ(platform.TicksMs(), 51u);
}

TEST(HeadlessPlatformTest, InjectedEventsArriveAtTheNextPumpInOrder) {
  THeadlessPlatform platform;
  platform.InjectEvent(PlatformEvent{.Type = PlatformEventType::FocusLost});
  platform.InjectEvent(Down(vk::F5));
  platform.InjectEvent(Up(vk::F5));
  EXPECT_TRUE(DrainEvents(platform).empty());
  platform.PumpEvents();
  // Injected after the pump but before the drain, so it must not slip into the batch already
  // gathered. It arrives only with the second pump.
  platform.InjectEvent(PlatformEvent{.Type = PlatformEventType::Quit});  // for the pump after
  const std::vector<PlatformEvent> events = DrainEvents(platform);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Type, PlatformEventType::FocusLost);
  EXPECT_EQ(events[1].Type, PlatformEventType::KeyDown);
  EXPECT_EQ(events[1].Key, vk::F5);
  EXPECT_EQ(events[2].Type, PlatformEventType::KeyUp);
  platform.PumpEvents();
  const std::vector<PlatformEvent> later = DrainEvents(platform);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].Type, PlatformEventType::Quit);
}

TEST(HeadlessPlatformTest, KeysAreHeldFromDeliveryOfTheirDownToTheirUp) {
  THeadlessPlatform platform;
  platform.InjectEvent(Down(kKeyZ));
  platform.PumpEvents();
  // Gathered but not delivered, so the key does not count as held yet. Game code thus never sees a
  // key state that runs ahead of the events it has read.
  EXPECT_FALSE(platform.IsKeyHeld(kKeyZ));
  DrainEvents(platform);
  EXPECT_TRUE(platform.IsKeyHeld(kKeyZ));
  EXPECT_FALSE(platform.IsKeyHeld(kKeyY));
  Deliver(platform, {Up(kKeyZ)});
  EXPECT_FALSE(platform.IsKeyHeld(kKeyZ));
}

struct SidedKeyCase : TNamedCase {
  KeyCode Generic, Left, Right;
};

class SidedKeyTest : public testing::TestWithParam<SidedKeyCase> {};

TEST_P(SidedKeyTest, GenericCodeAnswersForEitherSide) {
  const SidedKeyCase& keys = GetParam();
  for (const KeyCode side : {keys.Left, keys.Right}) {
    const KeyCode other = side == keys.Left ? keys.Right : keys.Left;
    // A fresh platform for each side keeps held keys from one round out of the next.
    THeadlessPlatform platform;
    Deliver(platform, {Down(side)});
    EXPECT_TRUE(platform.IsKeyHeld(side));
    EXPECT_TRUE(platform.IsKeyHeld(keys.Generic));
    EXPECT_FALSE(platform.IsKeyHeld(other));
    // The second side goes down before the first comes up. The generic code must stay held through
    // the handover and clear only when both sides are up, so a single shared flag reset by either
    // release would fail here.
    Deliver(platform, {Down(other), Up(side)});
    EXPECT_TRUE(platform.IsKeyHeld(keys.Generic));
    Deliver(platform, {Up(other)});
    EXPECT_FALSE(platform.IsKeyHeld(keys.Generic));
  }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, SidedKeyTest,
                         testing::Values(SidedKeyCase{{"Shift"}, vk::Shift, vk::LShift, vk::RShift},
                                         SidedKeyCase{
                                             {"Control"}, vk::Control, vk::LControl, vk::RControl},
                                         SidedKeyCase{{"Alt"}, vk::Menu, vk::LMenu, vk::RMenu}),
                         TCaseName());

TEST(HeadlessPlatformTest, AltFlagFollowsTheHeldAltKeys) {
  THeadlessPlatform platform;
  // The Alt flag on an injected event is ignored: the platform sets it from the Alt keys held at
  // delivery. Here none is down, so the claimed true comes out false.
  PlatformEvent claimedAlt = Down(vk::Return);
  claimedAlt.Alt = true;
  EXPECT_FALSE(Deliver(platform, {claimedAlt})[0].Alt);

  const std::vector<PlatformEvent> withAlt =
      Deliver(platform, {Down(vk::RMenu), Down(vk::Return), Up(vk::Return), Up(vk::RMenu)});
  ASSERT_EQ(withAlt.size(), 4u);
  // The held state is updated before the flag is set, so the Alt key's own press already carries
  // true and its own release carries false.
  EXPECT_TRUE(withAlt[0].Alt);
  EXPECT_TRUE(withAlt[1].Alt);
  EXPECT_TRUE(withAlt[2].Alt);
  EXPECT_FALSE(withAlt[3].Alt);

  EXPECT_FALSE(Deliver(platform, {Down(vk::F4)})[0].Alt);
}

TEST(HeadlessPlatformTest, PadButtonsAndStickFollowDeliveredEventsWithinBounds) {
  THeadlessPlatform platform;
  EXPECT_TRUE(platform.HasPad());
  const auto pad = [](PlatformEventType type, PadButton button) {
    return PlatformEvent{.Type = type, .Button = button};
  };
  const auto stick = [](PadAxis axis, int value) {
    return PlatformEvent{.Type = PlatformEventType::PadMotion, .Axis = axis, .Value = value};
  };
  // Five events go in and three come out. kPadButtonCount is one past the last button and axis 2
  // is neither X nor Y, so both are dropped before they can touch the stored state. The
  // out-of-range stick values are kept but clamped.
  const std::vector<PlatformEvent> delivered =
      Deliver(platform, {pad(PlatformEventType::PadDown, PadButton::RB),
                         pad(PlatformEventType::PadDown, static_cast<PadButton>(kPadButtonCount)),
                         stick(PadAxis::X, -40000), stick(static_cast<PadAxis>(2), 5),
                         stick(PadAxis::Y, 40000)});
  ASSERT_EQ(delivered.size(), 3u);  // the two naming nothing are dropped
  // Index 1 is the X motion, as the dropped button leaves no gap. The delivered event itself
  // carries the clamped value, so it agrees with what PadPosition reports.
  EXPECT_EQ(delivered[1].Value, kPadAxisMin);
  EXPECT_TRUE(platform.IsPadHeld(PadButton::RB));
  EXPECT_FALSE(platform.IsPadHeld(PadButton::LB));
  EXPECT_EQ(platform.PadPosition(PadAxis::X), kPadAxisMin);
  EXPECT_EQ(platform.PadPosition(PadAxis::Y), kPadAxisMax);
  // A later motion replaces the position outright: X goes from the minimum to 100, not to a sum.
  Deliver(platform, {pad(PlatformEventType::PadUp, PadButton::RB), stick(PadAxis::X, 100)});
  EXPECT_FALSE(platform.IsPadHeld(PadButton::RB));
  EXPECT_EQ(platform.PadPosition(PadAxis::X), 100);
}

TEST(HeadlessPlatformTest, DisplayCountsPresentsAndKeepsLayoutAndMouse) {
  THeadlessPlatform platform;
  EXPECT_EQ(platform.Layout(), DisplayLayout{});
  const DisplayLayout fullScreen{.FullScreen = true, .Width = 640, .Height = 480};
  EXPECT_TRUE(platform.SetDisplay(fullScreen));
  EXPECT_EQ(platform.Layout(), fullScreen);

  const std::vector<uint16_t> board(kBoardWidth * kBoardHeight);
  // A full and a partial rectangle each count as one present.
  platform.Present(board.data(), Rect(0, 0, 640, 480));
  platform.Present(board.data(), Rect(160, 120, 480, 360));
  EXPECT_EQ(platform.PresentCount(), 2u);

  platform.WarpMouse(Point{101, 51});
  EXPECT_EQ(platform.MousePosition(), (Point{101, 51}));
}

TEST(HeadlessPlatformTest, MessageGoesToStandardError) {
  THeadlessPlatform platform;
  testing::internal::CaptureStderr();
  platform.ShowMessage("Caption", "Something failed", true);
  // Only the text and a newline are written; the caption is left out.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Something failed\n");
}

}  // namespace
}  // namespace zenval
