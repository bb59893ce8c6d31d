#include "graphics/AuroraDraw.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "common/TextEncoding.h"
#include "graphics/FatalMessage.h"
#include "graphics/Screenshot.h"

namespace zenval {

namespace {

constexpr uint32_t kFrozenWaitMs = 50;  // short, so that timers keep running while frozen

// Clears InMain however the game loop is left.
class InMainScope {
 public:
  explicit InMainScope(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~InMainScope() { Flag_ = false; }
  InMainScope(const InMainScope&) = delete;
  InMainScope& operator=(const InMainScope&) = delete;

 private:
  bool& Flag_;
};

}  // namespace

Rect DisplayRectFor(TScreenMode mode, bool lowResolution, bool zoom, int zoomFactor) {
  if (mode == TScreenMode::smFullScreen) {
    if (lowResolution) return Rect(0, 0, 320, 240);
    return zoom ? Rect(0, 0, 640, 480) : Rect(160, 120, 480, 360);
  }
  return zoom ? Rect(0, 0, 320 * zoomFactor, 240 * zoomFactor) : Rect(0, 0, 320, 240);
}

TAuroraDraw::TAuroraDraw(IPlatform& platform)
    : Platform_(platform), LastPresented_(kBoardWidth * kBoardHeight, 0) {
  StartTime_ = Platform_.TicksMs();
  Board_.SetSize(kBoardWidth, kBoardHeight);
}

void TAuroraDraw::SetFrameRate(int value) {
  if (value <= 0 || value == FrameRate_) return;
  FrameRate_ = value;
  // Kept as a fraction: 30 frames a second gives 33.33 ms, which whole milliseconds would lose.
  FramePeriod_ = 1000.0 / value;
}

void TAuroraDraw::SetMaxLag(int value) {
  // The floor is 1. ShouldDraw halves this as an integer, so the default 4 still draws when one
  // frame late (1 < 2), while 1 draws only when Lag is negative, that is, ahead of the due time.
  MaxLag_ = value < 2 ? 1 : value;
}

void TAuroraDraw::SetScreenMode(TScreenMode value) {
  if (value == ScreenMode_) return;
  if (!Initialized_) {
    ScreenMode_ = value;
    return;
  }
  // A pointer over the window stays on its game pixel; one elsewhere is left where it is.
  const std::optional<Point> cursor = GetGameCursorPos();
  ScreenMode_ = value;
  ApplyScreenMode();
  if (cursor) SetGameCursorPos(*cursor);
  ResyncTiming();
}

void TAuroraDraw::SetScreenZoom(bool value) {
  if (value == ScreenZoom_) return;
  ScreenZoom_ = value;
  if (!Initialized_) return;
  // In full screen only the display rectangle changes; a window changes its size.
  if (ScreenMode_ == TScreenMode::smWindow) {
    const Rect rect = DisplayRect();
    Platform_.SetDisplay(DisplayLayout{false, rect.Right, rect.Bottom});
  }
  ResyncTiming();
}

void TAuroraDraw::SetZoomFactor(int value) {
  value = std::clamp(value, 1, kMaxZoomFactor);
  if (value == ZoomFactor_) return;
  ZoomFactor_ = value;
  if (Initialized_ && ScreenMode_ == TScreenMode::smWindow && ScreenZoom_) {
    const Rect rect = DisplayRect();
    Platform_.SetDisplay(DisplayLayout{false, rect.Right, rect.Bottom});
  }
}

void TAuroraDraw::SetScreenshotTarget(std::string folder, std::string gameName) {
  ScreenshotFolder_ = std::move(folder);
  ScreenshotName_ = std::move(gameName);
}

void TAuroraDraw::SetLowResolution(bool value) {
  if (value == LowResolution_) return;
  LowResolution_ = value;
  if (Initialized_ && ScreenMode_ == TScreenMode::smFullScreen) ApplyScreenMode();
}

// The platform hides the pointer over the window itself, so the start moves nothing.
void TAuroraDraw::Initialize() {
  Initialized_ = true;
  ApplyScreenMode();
}

void TAuroraDraw::SetApplicationTitle(const std::string& utf8Title) {
  ApplicationTitle_ = utf8Title;
  Platform_.SetTitle(utf8Title);
}

void TAuroraDraw::ApplyScreenMode() {
  Shown_ = false;
  if (ScreenMode_ == TScreenMode::smFullScreen) {
    // A refused 320×240 mode falls back to 640×480 for the rest of the run.
    if (LowResolution_ && !Platform_.SetDisplay(DisplayLayout{true, 320, 240}))
      LowResolution_ = false;
    if (!LowResolution_ && !Platform_.SetDisplay(DisplayLayout{true, 640, 480}))
      throw EDisplayError("SetDisplay", "the 640x480 full-screen mode is not available");
  } else {
    const Rect rect = DisplayRect();
    Platform_.SetDisplay(DisplayLayout{false, rect.Right, rect.Bottom});
  }
  Shown_ = true;
  if (OnModeChange) OnModeChange();
}

int64_t TAuroraDraw::ElapsedTime() {
  return static_cast<int64_t>(Platform_.TicksMs() - StartTime_);
}

int TAuroraDraw::Lag() {
  const double period = PacePeriod();
  const double behind = static_cast<double>(ElapsedTime() - TimeBase_) - FrameCount_ * period;
  return static_cast<int>(std::nearbyint(behind / period));
}

void TAuroraDraw::ResyncTiming() {
  TimeBase_ = ElapsedTime();
  FrameCount_ = 0;
}

void TAuroraDraw::WaitFrame() {
  for (;;) {
    Platform_.SleepMs(1);
    if (Lag() > MaxLag_) ResyncTiming();
    const int64_t start = ElapsedTime();
    // Between pumps the machine gets the time back in steps of 1 ms, so that a due time is
    // kept within one.
    for (;;) {
      ProcessMessages();
      if (static_cast<double>(ElapsedTime()) > TimeBase_ + FrameCount_ * PacePeriod()) break;
      Platform_.Idle(1);
    }
    if (++FrameCount_ >= PaceRate()) {
      TimeBase_ += 1000;
      FrameCount_ = 0;
    }
    // A wait that was itself held up restarts the clock instead of catching up.
    if (static_cast<double>(ElapsedTime()) > start + 2 * PacePeriod()) ResyncTiming();
    if (DisplayBitsPerPixel() >= 16 && Active()) break;
    // Frozen while inactive: block briefly for events, then restart the clock.
    Platform_.WaitEvent(kFrozenWaitMs);
    ResyncTiming();
  }
  ++FramesWaited_;
  if (OnFrameWaited) OnFrameWaited(FramesWaited_);
}

// A fast-forward that the machine cannot keep up with still shows every n-th frame: the lag is
// then what the player asked for.
bool TAuroraDraw::ShouldDraw() {
  if (FastForwarding_) return FramesWaited_ % FastForwardSpeed_ == 0;
  return Lag() < MaxLag_ / 2;
}

void TAuroraDraw::Present() {
  if (Closed_) return;
  if (ScreenMode_ == TScreenMode::smWindow && DisplayBitsPerPixel() <= 15) return;
  const uint16_t* pixels = Board_.Pixels();
  // The copy lets an Expose event repaint the last finished frame while Board_ is already being
  // changed.
  LastPresented_.assign(pixels, pixels + kBoardWidth * kBoardHeight);
  Platform_.Present(LastPresented_.data(), DisplayRect());
}

void TAuroraDraw::ShowLastPresented() {
  if (!Closed_) Platform_.Present(LastPresented_.data(), DisplayRect());
}

void TAuroraDraw::ProcessMessages() {
  Platform_.PumpEvents();
  PlatformEvent event;
  while (Platform_.PollEvent(event)) HandleEvent(event);
  // Tested once the queue is drained: Close only sets flags, and the unwinding starts here.
  if (Terminated_) throw EAuroraDrawAbort();
}

void TAuroraDraw::HandleEvent(const PlatformEvent& event) {
  if (OnInput && IsInputEvent(event.Type)) OnInput(event);
  switch (event.Type) {
    case PlatformEventType::Quit:
      Close();
      break;
    case PlatformEventType::FocusGained:
      Focused_ = true;
      break;
    case PlatformEventType::FocusLost:
      Focused_ = false;
      SetFastForward(false);  // its Tab will not be seen coming up
      break;
    case PlatformEventType::Minimized:
      Minimized_ = true;
      break;
    case PlatformEventType::Restored:
      Minimized_ = false;
      break;
    case PlatformEventType::Expose:
      ShowLastPresented();
      break;
    case PlatformEventType::KeyDown:
      if (!InMain_ || event.Repeat) break;
      if ((event.Key == vk::F4 && !event.Alt) || (event.Key == vk::Return && event.Alt))
        ToggleScreenMode();
      else if (event.Key == vk::F5)
        SetScreenZoom(!ScreenZoom_);
      else if (event.Key == vk::F8)
        TakeScreenshot();
      else if (event.Key == vk::Tab)
        SetFastForward(true);
      else if (event.Key == vk::F12)
        RequestReset();
      break;
    case PlatformEventType::KeyUp:
      if (event.Key == vk::Tab) SetFastForward(false);
      break;
    case PlatformEventType::PadDown:
    case PlatformEventType::PadUp:
    case PlatformEventType::PadMotion:
    case PlatformEventType::MouseDown:
    case PlatformEventType::MouseUp:
      break;
  }
}

// The clock restarts at the new pace, so that neither a catch-up nor a wait follows.
void TAuroraDraw::SetFastForward(bool on) {
  if (on == FastForwarding_) return;
  FastForwarding_ = on;
  ResyncTiming();
}

void TAuroraDraw::TakeScreenshot() {
  if (ScreenshotFolder_.empty()) {
    std::fprintf(stderr, "zenval: no folder for screenshots was found\n");
    return;
  }
  try {
    const std::string path = WriteScreenshot(LastPresented_, ScreenshotFolder_, ScreenshotName_,
                                             std::chrono::system_clock::now());
    std::fprintf(stderr, "zenval: screenshot %s\n", path.c_str());
  } catch (const std::exception& error) {
    // A full disk or a read-only folder costs the picture, not the game.
    std::fprintf(stderr, "zenval: the screenshot could not be written: %s\n", error.what());
  }
}

void TAuroraDraw::ToggleScreenMode() {
  SetScreenMode(ScreenMode_ == TScreenMode::smWindow ? TScreenMode::smFullScreen
                                                     : TScreenMode::smWindow);
}

void TAuroraDraw::RequestReset() {
  throw EAuroraDrawReset();
}

void TAuroraDraw::Close() {
  if (Closed_) return;
  if (OnCloseQuery && !OnCloseQuery()) return;
  Closed_ = true;
  Terminated_ = true;
}

Point TAuroraDraw::ScreenToGame(Point screen) const {
  if (ScreenMode_ == TScreenMode::smFullScreen && !LowResolution_) {
    // A zoomed picture is doubled, an unzoomed one starts at (160, 120) on the 640×480 screen:
    // device point (200, 150) is game point (100, 75) or (40, 30).
    if (ScreenZoom_) return Point{screen.X / 2, screen.Y / 2};
    return Point{screen.X - 160, screen.Y - 120};
  }
  return screen;
}

Point TAuroraDraw::GameToScreen(Point game) const {
  if (ScreenMode_ == TScreenMode::smFullScreen && !LowResolution_) {
    if (ScreenZoom_) return Point{game.X * 2, game.Y * 2};
    return Point{game.X + 160, game.Y + 120};
  }
  return game;
}

std::optional<Point> TAuroraDraw::GetGameCursorPos() {
  const std::optional<Point> screen = Platform_.MousePosition();
  if (!screen) return std::nullopt;
  return ScreenToGame(*screen);
}

void TAuroraDraw::SetGameCursorPos(Point game) {
  Platform_.WarpMouse(GameToScreen(game));
}

void TAuroraDraw::DoApplicationIdle() {
  // Turns away an idle call made from within the loop; a nested InMainScope would clear the flag
  // while the outer loop still runs.
  if (InMain_) return;
  InMainScope scope(InMain_);
  try {
    if (OnMain) OnMain();
    WaitFrame();
  } catch (const EAuroraDrawReset&) {
    // The next idle call starts the game loop again, which restarts the game.
  }
}

void TAuroraDraw::DoApplicationException(std::exception_ptr error, const std::string& where) {
  if (ScreenMode_ == TScreenMode::smFullScreen) {
    ScreenMode_ = TScreenMode::smWindow;
    try {
      ApplyScreenMode();
    } catch (const std::exception&) {
      // The message still has to be shown, full screen or not.
    }
  }
  try {
    std::rethrow_exception(error);
  } catch (const EAuroraDrawAbort&) {
    // Silent.
  } catch (...) {
    ShowFatalMessage(FatalErrorMessage(error, MessageEncoding_), where);
  }
  Terminated_ = true;
}

void TAuroraDraw::ShowFatalMessage(const std::string& text, const std::string& where) {
  const auto printWhere = [&where] {
    if (!where.empty()) std::fprintf(stderr, "%s\n", where.c_str());
  };
  // Drawn only into a window that is there to see: the display may have failed to show one.
  if (!MessageGlyphs_ || !Platform_.HasWindow() || !Shown_ || Closed_) {
    Platform_.ShowMessage(ApplicationTitle_, text, true);
    printWhere();
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  printWhere();
  // Keys pressed before the message shows do not close it; a close request does.
  bool quit = false;
  PlatformEvent event;
  Platform_.PumpEvents();
  while (Platform_.PollEvent(event)) quit = quit || event.Type == PlatformEventType::Quit;
  if (quit) return;
  DrawFatalMessage(Board_, *MessageGlyphs_, text);
  Present();
  WaitForKey();
}

void TAuroraDraw::WaitForKey() {
  const auto ends = [](const PlatformEvent& event) {
    return (event.Type == PlatformEventType::KeyDown && !event.Repeat) ||
           event.Type == PlatformEventType::PadDown || event.Type == PlatformEventType::MouseDown ||
           event.Type == PlatformEventType::Quit;
  };
  for (;;) {
    Platform_.WaitEvent(kFrozenWaitMs);
    Platform_.PumpEvents();
    PlatformEvent event;
    while (Platform_.PollEvent(event)) {
      if (ends(event)) return;
      if (event.Type == PlatformEventType::Expose) ShowLastPresented();
    }
  }
}

std::string FatalErrorMessage(std::exception_ptr error, const TTextEncoding& encoding) {
  std::string text;
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "メモリが足りません";
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "Unexpected error";
  }
  for (char& c : text)
    if (c == '\r') c = '\n';
  return MessageText(text, encoding);
}

void TAuroraDraw::DumpState(TJsonObject& dump) const {
  dump.AddInt("frame", static_cast<int64_t>(FramesWaited_));
  TJsonObject display;
  display.AddText("mode", ScreenMode_ == TScreenMode::smWindow ? "window" : "fullscreen");
  display.AddBool("zoom", ScreenZoom_);
  display.AddBool("fast_forward", FastForwarding_);
  dump.AddJson("display", display.Inline());
}

}  // namespace zenval
