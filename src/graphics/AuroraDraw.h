#pragma once

// The display: owns the 320×240 frame board, shows it in a window or full screen through
// the platform, paces the game at a fixed frame rate with frame skipping, hosts the game
// loop in the idle handler and answers the display hot keys.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ControlFlow.h"
#include "common/JsonObject.h"
#include "common/Rect.h"
#include "common/TextEncoding.h"
#include "graphics/AuroraSheet.h"
#include "platform/GlyphSource.h"
#include "platform/Platform.h"

namespace zenval {

enum class TScreenMode { smWindow, smFullScreen };

// The program was told to end while the game loop runs: unwinds silently.
struct EAuroraDrawAbort : ControlFlowException {};
// A reset of the game was requested: unwinds to the idle handler, which restarts the loop.
struct EAuroraDrawReset : ControlFlowException {};

// Where the board is shown, in device pixels, for a display state; a zoomed window shows it
// zoomFactor times.
Rect DisplayRectFor(TScreenMode mode, bool lowResolution, bool zoom, int zoomFactor = 2);

constexpr int kMaxZoomFactor = 16;

class TAuroraDraw {
 public:
  explicit TAuroraDraw(IPlatform& platform);

  int FrameRate() const { return FrameRate_; }
  void SetFrameRate(int value);
  int MaxLag() const { return MaxLag_; }
  void SetMaxLag(int value);
  TScreenMode ScreenMode() const { return ScreenMode_; }
  void SetScreenMode(TScreenMode value);
  bool ScreenZoom() const { return ScreenZoom_; }
  void SetScreenZoom(bool value);
  bool LowResolution() const { return LowResolution_; }
  void SetLowResolution(bool value);
  // How many times a zoomed window shows the board (2 unless the player's scale says): F5
  // switches between 1 and this. 1…kMaxZoomFactor.
  int ZoomFactor() const { return ZoomFactor_; }
  void SetZoomFactor(int value);
  // While Tab is held the game runs this many times faster, presenting every n-th frame.
  int FastForwardSpeed() const { return FastForwardSpeed_; }
  void SetFastForwardSpeed(int value) { FastForwardSpeed_ = std::max(value, 1); }
  bool FastForwarding() const { return FastForwarding_; }
  // F8 writes the last presented picture into folder, named after the game and the time; an
  // empty folder writes none.
  void SetScreenshotTarget(std::string folder, std::string gameName);
  bool UseMovie() const { return UseMovie_; }
  void SetUseMovie(bool value) { UseMovie_ = value; }

  std::function<void()> OnMain;
  std::function<void()> OnModeChange;
  // The form's close query; closing goes ahead only when it answers true.
  std::function<bool()> OnCloseQuery;
  // Called as each frame wait returns, with the number of waits completed since start.
  std::function<void(uint64_t)> OnFrameWaited;
  // Called with every key, controller and focus event as it is delivered, before the hot keys.
  std::function<void(const PlatformEvent&)> OnInput;

  // Shows the first display mode; called once after the properties are set.
  void Initialize();
  void SetApplicationTitle(const std::string& utf8Title);

  TAuroraBoard& Board() { return Board_; }
  // Frame periods the clock is past the due time of the next frame.
  int Lag();
  // The one frame-skip rule: draw only while less than half the permitted lag behind; while
  // fast-forwarding, every n-th frame.
  bool ShouldDraw();
  void WaitFrame();
  void ResyncTiming();
  void Present();
  void ProcessMessages();
  [[noreturn]] void RequestReset();
  // Asks the form to close; when it agrees the program terminates at the next pump.
  void Close();
  int64_t ElapsedTime();

  // The desktop depth the picture is shown at; every supported platform has at least 16.
  int DisplayBitsPerPixel() const { return DisplayBitsPerPixel_; }
  void SetDisplayBitsPerPixel(int bits) { DisplayBitsPerPixel_ = bits; }

  Rect DisplayRect() const {
    return DisplayRectFor(ScreenMode_, LowResolution_, ScreenZoom_, ZoomFactor_);
  }
  Point ScreenToGame(Point screen) const;
  Point GameToScreen(Point game) const;
  // Nothing while the pointer is not over the window.
  std::optional<Point> GetGameCursorPos();
  void SetGameCursorPos(Point game);

  bool Active() const { return Focused_ && !Minimized_; }
  bool InMain() const { return InMain_; }
  bool Terminated() const { return Terminated_; }
  uint64_t FramesWaited() const { return FramesWaited_; }
  // "frame" (the frames waited) and "display" (its mode, zoom and whether Tab fast-forwards).
  void DumpState(TJsonObject& dump) const;
  const std::vector<uint16_t>& LastPresented() const { return LastPresented_; }

  int64_t TimeBase() const { return TimeBase_; }
  int FrameCount() const { return FrameCount_; }
  double FramePeriod() const { return FramePeriod_; }

  // Runs the game loop once; a reset ends the call quietly, everything else propagates.
  void DoApplicationIdle();
  // Leaves full screen, shows the error's message (none for a silent abort) and
  // terminates. With a window and the message glyphs the message is drawn in the window until
  // a key, a button or a close request; otherwise the platform's message box shows it. Either
  // way it goes to standard error, followed there by the line where (when not empty) that
  // says where the error happened.
  void DoApplicationException(std::exception_ptr error, const std::string& where = "");
  // The faces for a fatal message; they outlive the display, or are taken back with nullptr.
  void SetMessageGlyphs(IGlyphSource* glyphs) { MessageGlyphs_ = glyphs; }
  // The code page of names inside messages that are not UTF-8.
  void SetMessageEncoding(const TTextEncoding& encoding) { MessageEncoding_ = encoding; }

 private:
  void ApplyScreenMode();
  void HandleEvent(const PlatformEvent& event);
  void ToggleScreenMode();
  void SetFastForward(bool on);
  void TakeScreenshot();
  // The pace now: the frame rate and period, sped up while fast-forwarding.
  int PaceRate() const { return FastForwarding_ ? FrameRate_ * FastForwardSpeed_ : FrameRate_; }
  double PacePeriod() const {
    return FastForwarding_ ? FramePeriod_ / FastForwardSpeed_ : FramePeriod_;
  }
  void ShowLastPresented();
  void ShowFatalMessage(const std::string& text, const std::string& where);
  // Waits for a key or button to go down, or for a close request.
  void WaitForKey();

  IPlatform& Platform_;
  TAuroraBoard Board_;
  std::vector<uint16_t> LastPresented_;
  std::string ApplicationTitle_;
  IGlyphSource* MessageGlyphs_ = nullptr;
  TTextEncoding MessageEncoding_;

  int FrameRate_ = 20;
  int MaxLag_ = 4;
  TScreenMode ScreenMode_ = TScreenMode::smFullScreen;
  bool ScreenZoom_ = false;
  bool LowResolution_ = true;
  bool UseMovie_ = true;
  int ZoomFactor_ = 2;
  int FastForwardSpeed_ = 4;
  bool FastForwarding_ = false;
  std::string ScreenshotFolder_;
  std::string ScreenshotName_;

  uint64_t StartTime_ = 0;
  int64_t TimeBase_ = 0;
  int FrameCount_ = 0;
  double FramePeriod_ = 50.0;
  uint64_t FramesWaited_ = 0;

  int DisplayBitsPerPixel_ = 32;
  bool Initialized_ = false;
  bool Shown_ = false;  // the last display mode was applied
  bool Focused_ = true;
  bool Minimized_ = false;
  bool InMain_ = false;
  bool Closed_ = false;
  bool Terminated_ = false;
};

// The text shown for an error that ends the program.
std::string FatalErrorMessage(std::exception_ptr error, const TTextEncoding& encoding = {});

}  // namespace zenval
