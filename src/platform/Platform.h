#pragma once

// The one narrow interface between the game and the machine: a clock, events, the
// presentation of the 320×240 RGB 5-6-5 board, and message boxes. Two backends implement
// it: SDL (a real window) and headless (a virtual clock, no window). No other folder
// includes SDL headers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/Rect.h"
#include "platform/Keys.h"

namespace zenval {

constexpr int kBoardWidth = 320;
constexpr int kBoardHeight = 240;

// A failure of the display platform; the message names the failing call,
// for example "Display error\n(SDL_CreateWindow: …)".
class EDisplayError : public std::runtime_error {
 public:
  EDisplayError(std::string_view call, std::string_view detail);
};

// The first game controller's inputs, named as on a common controller. A joystick that SDL
// has no controller mapping for gives its buttons 1–6 as A, B, X, Y, LB, RB, its first two
// axes as the stick and its hat as the D-pad.
enum class PadButton : uint8_t { A, B, X, Y, LB, RB, Up, Down, Left, Right };
constexpr size_t kPadButtonCount = 10;
enum class PadAxis : uint8_t { X, Y };
constexpr size_t kPadAxisCount = 2;
// A stick position runs from kPadAxisMin (left, up) to kPadAxisMax (right, down).
constexpr int kPadAxisMin = -32768;
constexpr int kPadAxisMax = 32767;

// The two mouse buttons the game reads.
enum class MouseButton : uint8_t { Left, Right };
constexpr size_t kMouseButtonCount = 2;

enum class PlatformEventType {
  KeyDown,
  KeyUp,
  PadDown,
  PadUp,
  PadMotion,  // the stick moved on one axis
  MouseDown,  // a mouse button went down over the window
  MouseUp,
  FocusGained,
  FocusLost,
  Minimized,
  Restored,
  Expose,  // the window's picture must be shown again
  Quit,    // the user asked to close the window
};

// Key, controller, mouse-button and focus events: those that change what the game's input
// reads.
constexpr bool IsInputEvent(PlatformEventType type) {
  return type == PlatformEventType::KeyDown || type == PlatformEventType::KeyUp ||
         type == PlatformEventType::PadDown || type == PlatformEventType::PadUp ||
         type == PlatformEventType::PadMotion || type == PlatformEventType::MouseDown ||
         type == PlatformEventType::MouseUp || type == PlatformEventType::FocusGained ||
         type == PlatformEventType::FocusLost;
}

struct PlatformEvent {
  PlatformEventType Type = PlatformEventType::Expose;
  KeyCode Key = 0;                        // KeyDown and KeyUp
  bool Repeat = false;                    // a key-down produced by auto-repeat
  bool Alt = false;                       // an Alt key was held when the event happened
  PadButton Button = PadButton::A;        // PadDown and PadUp
  PadAxis Axis = PadAxis::X;              // PadMotion
  int Value = 0;                          // PadMotion: the new position on the axis
  MouseButton Mouse = MouseButton::Left;  // MouseDown and MouseUp
};

// The audio device's format: 48 000 frames a second, each a left and a right float.
constexpr int kAudioRate = 48000;

// What the audio device plays: it asks for the next frames as it needs them, on its own
// thread (the SDL backend) or as the virtual clock advances (headless).
class IAudioSource {
 public:
  virtual ~IAudioSource() = default;
  // Fills lr with the next frames (interleaved stereo).
  virtual void Render(float* lr, int frames) noexcept = 0;
};

// An open audio device; destroying it closes the device, after which the source is not
// called again.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
};

// The device picture the board is shown on: a window whose client area is Width×Height,
// or the full screen emulating a Width×Height display mode.
struct DisplayLayout {
  bool FullScreen = false;
  int Width = kBoardWidth;
  int Height = kBoardHeight;
  bool operator==(const DisplayLayout&) const = default;
};

// Where a picture of width×height pixels goes on an output of outputWidth×outputHeight: scaled
// by the largest whole factor that fits and centred, the rest black; on an output too small
// for the picture itself, the largest picture of the same shape that fits, centred.
Rect LetterboxRect(int outputWidth, int outputHeight, int width, int height);

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  // Milliseconds of a monotonic clock.
  virtual uint64_t TicksMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;

  // Gathers pending input; the headless clock advances 1 ms per call.
  virtual void PumpEvents() = 0;
  // Takes the next gathered event; false when there is none.
  virtual bool PollEvent(PlatformEvent& event) = 0;
  // Blocks until an event is pending or timeoutMs have passed.
  virtual void WaitEvent(uint32_t timeoutMs) = 0;
  // Gives the machine up to maxMs while waiting for a frame: returns when an event is pending
  // or the time has passed. The headless backend returns at once, since its clock moves by
  // the pumps of the wait itself.
  virtual void Idle(uint32_t maxMs) = 0;
  // Queues an event as if it came from the machine (the automation script).
  virtual void InjectEvent(const PlatformEvent& event) = 0;
  // Whether a physical key is held now, as far as delivered events tell. The generic
  // Shift, Control and Menu codes answer for either side.
  virtual bool IsKeyHeld(KeyCode key) = 0;
  // The first game controller, opened at start or never: whether there is one, and its
  // held buttons and stick position as far as delivered events tell.
  virtual bool HasPad() = 0;
  virtual bool IsPadHeld(PadButton button) = 0;
  virtual int PadPosition(PadAxis axis) = 0;
  // Whether a mouse button is held, as far as delivered events tell.
  virtual bool IsMouseHeld(MouseButton button) = 0;

  // Switches the display; false when a full-screen mode of that size is not offered.
  virtual bool SetDisplay(const DisplayLayout& layout) = 0;
  // Shows a 320×240 board, stretched by nearest neighbour into dest (device pixels of
  // the current layout); the rest of the layout is black.
  virtual void Present(const uint16_t* board, const Rect& dest) = 0;
  // The mouse position in device pixels of the current layout, nothing while the pointer is not
  // over the window; and moving it there (best effort).
  virtual std::optional<Point> MousePosition() = 0;
  virtual void WarpMouse(Point position) = 0;

  // Whether a window shows what is presented (false headless).
  virtual bool HasWindow() = 0;
  virtual void SetTitle(const std::string& utf8Title) = 0;
  // A modal message box with an OK button (none headless, or when the box fails); the
  // text also goes to standard error, with either backend. Both strings are UTF-8.
  virtual void ShowMessage(const std::string& caption, const std::string& text, bool error) = 0;

  // Starts playing source, which outlives the device; nullptr when no device can be opened.
  virtual std::unique_ptr<IAudioDevice> OpenAudio(IAudioSource& source) = 0;
};

// A message shown before any window exists: standard error, and a box unless headless.
void ShowMessageWithoutWindow(const std::string& caption, const std::string& text, bool headless);

// Throws EDisplayError when SDL or the window cannot be set up, and when there is no display
// (unless SDL_VIDEODRIVER names SDL's offscreen or dummy driver).
std::unique_ptr<IPlatform> CreateSdlPlatform(const std::string& utf8Title);
std::unique_ptr<IPlatform> CreateHeadlessPlatform();

// The key an SDL key name stands for ("Return", "Left Shift", "F12", "Keypad 8" …,
// compared without regard to case), or nothing for an unknown name. Keypad names read as
// with NumLock on.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The controller button a name stands for ("Pad A", "Pad LB", "Pad Up" …, compared without
// regard to case), or nothing.
std::optional<PadButton> PadButtonFromName(std::string_view name);
// The mouse button a name stands for ("Mouse Left", "Mouse Right", compared without regard to
// case), or nothing.
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

}  // namespace zenval
