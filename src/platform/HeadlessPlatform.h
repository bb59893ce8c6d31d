#pragma once

#include "platform/EventQueue.h"
#include "platform/Platform.h"

namespace zenval {

// The platform without a window: a virtual clock that moves only when the game sleeps,
// pumps or waits, so that runs are exactly reproducible. Events come only from InjectEvent;
// keypad keys are those of a keyboard with NumLock on.
class THeadlessPlatform : public IPlatform {
 public:
  uint64_t TicksMs() override { return clock_; }
  void SleepMs(uint32_t ms) override { AdvanceClock(ms); }

  void PumpEvents() override;
  bool PollEvent(PlatformEvent& event) override { return events_.Deliver(event); }
  void WaitEvent(uint32_t timeoutMs) override;
  void Idle(uint32_t) override {}
  void InjectEvent(const PlatformEvent& event) override { events_.Inject(event); }
  bool IsKeyHeld(KeyCode key) override { return events_.IsKeyHeld(key); }
  // A controller is always there, so that scripts can press its buttons.
  bool HasPad() override { return true; }
  bool IsPadHeld(PadButton button) override { return events_.IsPadHeld(button); }
  int PadPosition(PadAxis axis) override { return events_.PadPosition(axis); }
  bool IsMouseHeld(MouseButton button) override { return events_.IsMouseHeld(button); }

  // Every layout is offered; a test may override this to refuse one.
  bool SetDisplay(const DisplayLayout& layout) override;
  void Present(const uint16_t* board, const Rect& dest) override;
  // No pointer is over the window until one is moved there.
  std::optional<Point> MousePosition() override { return mouse_; }
  void WarpMouse(Point position) override { mouse_ = position; }

  bool HasWindow() override { return false; }
  void SetTitle(const std::string& utf8Title) override;
  void ShowMessage(const std::string& caption, const std::string& text, bool error) override;
  // One source at a time, rendered 48 frames per virtual millisecond as the clock advances.
  std::unique_ptr<IAudioDevice> OpenAudio(IAudioSource& source) override;

  // Time passing without the game's doing, as slow work would take.
  void AdvanceClock(uint64_t ms);
  const DisplayLayout& Layout() const { return layout_; }
  uint64_t PresentCount() const { return presentCount_; }

 private:
  uint64_t clock_ = 0;
  TEventQueue events_;
  DisplayLayout layout_;
  uint64_t presentCount_ = 0;
  std::optional<Point> mouse_;
  IAudioSource* audio_ = nullptr;
};

}  // namespace zenval
