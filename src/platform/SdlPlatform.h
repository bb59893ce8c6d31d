#pragma once

#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace zenval {

// The platform on a real (or SDL offscreen) window: the board goes into a streaming 5-6-5
// texture scaled by nearest neighbour onto a logical device picture of the layout's size.
class TSdlPlatform : public IPlatform {
 public:
  // Throws EDisplayError naming the SDL call that failed.
  explicit TSdlPlatform(const std::string& utf8Title);
  ~TSdlPlatform() override;

  uint64_t TicksMs() override;
  void SleepMs(uint32_t ms) override;

  void PumpEvents() override;
  bool PollEvent(PlatformEvent& event) override;
  void WaitEvent(uint32_t timeoutMs) override;
  void Idle(uint32_t maxMs) override;
  void InjectEvent(const PlatformEvent& event) override;
  bool IsKeyHeld(KeyCode key) override;
  bool HasPad() override;
  bool IsPadHeld(PadButton button) override;
  int PadPosition(PadAxis axis) override;
  bool IsMouseHeld(MouseButton button) override;

  bool SetDisplay(const DisplayLayout& layout) override;
  void Present(const uint16_t* board, const Rect& dest) override;
  std::optional<Point> MousePosition() override;
  void WarpMouse(Point position) override;

  bool HasWindow() override { return true; }
  void SetTitle(const std::string& utf8Title) override;
  void ShowMessage(const std::string& caption, const std::string& text, bool error) override;
  std::unique_ptr<IAudioDevice> OpenAudio(IAudioSource& source) override;

  // The device picture of the last present, read back from the renderer in 5-6-5.
  std::vector<uint16_t> ReadPixels(int& width, int& height);
  // Sizes the window as the user would by dragging its frame.
  void ResizeWindow(int width, int height);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace zenval
