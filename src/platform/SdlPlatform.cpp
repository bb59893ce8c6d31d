#include "platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <iostream>
#include <string_view>

#include "platform/EventQueue.h"
#include "platform/SdlAudio.h"
#include "platform/SdlKeys.h"
#include "platform/SdlPad.h"

namespace zenval {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL reports failure as a negative result. SDL_GetError holds the latest error, so this must run
// before another SDL call can replace it.
void Check(int result, const char* call) {
  if (result < 0) throw EDisplayError(call, SDL_GetError());
}

template <typename T>
T* Checked(T* created, const char* call) {
  if (created == nullptr) throw EDisplayError(call, SDL_GetError());
  return created;
}

// Without a display SDL falls back to a driver that draws nowhere, and the game would run
// unseen; such a driver serves only when SDL_VIDEODRIVER asks for it by name.
bool IsUnaskedWindowlessDriver() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string_view driver = current ? current : "";
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || std::string_view(asked).find(driver) == std::string_view::npos;
}

// SDL's video and events for the platform's lifetime; reference-counted by SDL, so that
// other parts of the program may start subsystems of their own.
struct TSdlSubsystems {
  TSdlSubsystems() {
    Check(SDL_Init(kSubsystems), "SDL_Init");
    if (IsUnaskedWindowlessDriver()) {
      SDL_QuitSubSystem(kSubsystems);
      throw EDisplayError("SDL_Init", "no display was found");
    }
  }
  ~TSdlSubsystems() { SDL_QuitSubSystem(kSubsystems); }
  TSdlSubsystems(const TSdlSubsystems&) = delete;
  TSdlSubsystems& operator=(const TSdlSubsystems&) = delete;
};

template <auto Destroy>
struct TSdlDeleter {
  template <typename T>
  void operator()(T* object) const {
    Destroy(object);
  }
};
using TWindowPtr = std::unique_ptr<SDL_Window, TSdlDeleter<SDL_DestroyWindow>>;
using TRendererPtr = std::unique_ptr<SDL_Renderer, TSdlDeleter<SDL_DestroyRenderer>>;
using TTexturePtr = std::unique_ptr<SDL_Texture, TSdlDeleter<SDL_DestroyTexture>>;

// No vsync: the display paces frames by its own clock, and the two would beat.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // A machine without a usable graphics driver falls back to software drawing; only when that
  // fails too does the caller get an exception.
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
    return renderer;
  }
  return Checked(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), "SDL_CreateRenderer");
}

SDL_Texture* CreateBoardTexture(SDL_Renderer* renderer) {
  // The scale quality is taken when the texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // RGB565 is the board's own pixel format, so Present can upload it without converting. Streaming
  // access suits a texture that is rewritten for each picture.
  return Checked(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                   kBoardWidth, kBoardHeight),
                 "SDL_CreateTexture");
}

std::optional<PlatformEventType> WindowEventType(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_CLOSE:
      return PlatformEventType::Quit;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return PlatformEventType::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return PlatformEventType::FocusLost;
    case SDL_WINDOWEVENT_MINIMIZED:
      return PlatformEventType::Minimized;
    case SDL_WINDOWEVENT_RESTORED:
      return PlatformEventType::Restored;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // shown again at once at the new size
      return PlatformEventType::Expose;
    default:
      return std::nullopt;
  }
}

// The code each held key was reported with when it went down, so that its release reports
// the same even when NumLock or the layout changed in between; 0 for keys that are up.
using TPressedKeys = std::array<KeyCode, SDL_NUM_SCANCODES>;

// The first press looks the code up and stores it; repeats and the release then reuse it. Keypad 2
// pressed with NumLock on is 0x62, and its release is still 0x62 after NumLock goes off, where a
// fresh lookup would give Down (0x28) and leave 0x62 held.
std::optional<KeyCode> TranslateKey(const SDL_KeyboardEvent& key, TPressedKeys& pressed) {
  const size_t scancode = key.keysym.scancode;
  if (scancode >= pressed.size()) return std::nullopt;
  KeyCode& pressedAs = pressed[scancode];
  const bool press = key.type == SDL_KEYDOWN && key.repeat == 0;
  // A repeat leaves the stored code in place for the release to come; the release clears it.
  if (!press && pressedAs != 0) {
    const KeyCode code = pressedAs;
    if (key.type == SDL_KEYUP) pressedAs = 0;
    return code;
  }
  // Reached by a first press, and by a repeat or release with nothing stored, for example when the
  // key went down before the window had the focus.
  const std::optional<KeyCode> code = KeyFromKeysym(key.keysym);
  // A key without a code stores 0, the same as a key that is up.
  if (press) pressedAs = code.value_or(0);
  return code;
}

std::optional<PlatformEvent> TranslateMouse(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return std::nullopt;
  return PlatformEvent{
      .Type = button.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseDown
                                                 : PlatformEventType::MouseUp,
      .Mouse = button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right};
}

std::optional<PlatformEvent> Translate(const SDL_Event& event, TPressedKeys& pressed) {
  switch (event.type) {
    case SDL_QUIT:
      return PlatformEvent{.Type = PlatformEventType::Quit};
    case SDL_WINDOWEVENT:
      if (const auto type = WindowEventType(event.window.event)) {
        return PlatformEvent{.Type = *type};
      }
      return std::nullopt;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = TranslateKey(event.key, pressed)) {
        return PlatformEvent{.Type = event.type == SDL_KEYDOWN ? PlatformEventType::KeyDown
                                                               : PlatformEventType::KeyUp,
                             .Key = *key,
                             .Repeat = event.key.repeat != 0,
                             .Alt = (event.key.keysym.mod & KMOD_ALT) != 0};
      }
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateMouse(event.button);
    default:
      return std::nullopt;
  }
}

}  // namespace

struct TSdlPlatform::TImpl {
  explicit TImpl(const std::string& utf8Title)
      : Window(Checked(
            SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kBoardWidth, kBoardHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE),
            "SDL_CreateWindow")),
        Renderer(CreateRenderer(Window.get())),
        Texture(CreateBoardTexture(Renderer.get())),
        ScreenSaverWasEnabled(SDL_IsScreenSaverEnabled()),
        CursorWasShown(SDL_ShowCursor(SDL_QUERY)) {
    SDL_SetWindowMinimumSize(Window.get(), kBoardWidth, kBoardHeight);
    SDL_DisableScreenSaver();
    SDL_ShowCursor(SDL_DISABLE);
    // Text input would let an input method take the keys.
    SDL_StopTextInput();
  }

  // This body runs before the members are destroyed, so SDL is still up to take the old settings
  // back.
  ~TImpl() {
    SDL_ShowCursor(CursorWasShown);
    if (ScreenSaverWasEnabled) SDL_EnableScreenSaver();
  }

  TSdlSubsystems Subsystems;
  TWindowPtr Window;
  TRendererPtr Renderer;
  TTexturePtr Texture;
  bool ScreenSaverWasEnabled;
  int CursorWasShown;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
  TEventQueue Events;
  TPressedKeys PressedKeys{};
  TSdlPad Pad;
  DisplayLayout Layout;

  // Where the layout's device picture lies in the renderer's output. A window shows the board by
  // the largest whole factor that fits however the user sized it; full screen shows the emulated
  // mode likewise.
  Rect ShownBox() {
    int width = 0;
    int height = 0;
    Check(SDL_GetRendererOutputSize(Renderer.get(), &width, &height), "SDL_GetRendererOutputSize");
    return Layout.FullScreen ? LetterboxRect(width, height, Layout.Width, Layout.Height)
                             : LetterboxRect(width, height, kBoardWidth, kBoardHeight);
  }
};

TSdlPlatform::TSdlPlatform(const std::string& utf8Title)
    : impl_(std::make_unique<TImpl>(utf8Title)) {}

// Defined here because unique_ptr needs the complete TImpl to delete it, and the header does not
// have it.
TSdlPlatform::~TSdlPlatform() = default;

// The steady clock does not jump when the system time is set.
uint64_t TSdlPlatform::TicksMs() {
  const auto elapsed = std::chrono::steady_clock::now() - impl_->Start;
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void TSdlPlatform::SleepMs(uint32_t ms) {
  SDL_Delay(ms);
}

void TSdlPlatform::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Each SDL event is offered to both translators; they handle different event types, so none is
    // gathered twice.
    if (const auto translated = Translate(event, impl_->PressedKeys))
      impl_->Events.Gather(*translated);
    impl_->Pad.Gather(event, impl_->Events);
  }
  // Injected events join after the machine's own of this pump.
  impl_->Events.GatherInjected();
}

bool TSdlPlatform::PollEvent(PlatformEvent& event) {
  return impl_->Events.Deliver(event);
}

void TSdlPlatform::WaitEvent(uint32_t timeoutMs) {
  if (impl_->Events.Pending()) return;
  // The null pointer leaves the event in SDL's queue for the next PumpEvents. The limit is needed
  // because SDL takes an int: 0xFFFFFFFF would turn into -1, which means waiting without end.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT_MAX)));
}

void TSdlPlatform::Idle(uint32_t maxMs) {
  WaitEvent(maxMs);
}

void TSdlPlatform::InjectEvent(const PlatformEvent& event) {
  impl_->Events.Inject(event);
}

bool TSdlPlatform::IsKeyHeld(KeyCode key) {
  return impl_->Events.IsKeyHeld(key);
}

bool TSdlPlatform::HasPad() {
  return impl_->Pad.Present();
}

bool TSdlPlatform::IsPadHeld(PadButton button) {
  return impl_->Events.IsPadHeld(button);
}

int TSdlPlatform::PadPosition(PadAxis axis) {
  return impl_->Events.PadPosition(axis);
}

bool TSdlPlatform::IsMouseHeld(MouseButton button) {
  return impl_->Events.IsMouseHeld(button);
}

// Desktop full screen with the picture scaled into it emulates every mode, so none is refused.
bool TSdlPlatform::SetDisplay(const DisplayLayout& layout) {
  SDL_Window* window = impl_->Window.get();
  if (layout.FullScreen) {
    Check(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP),
          "SDL_SetWindowFullscreen");
  } else {
    Check(SDL_SetWindowFullscreen(window, 0), "SDL_SetWindowFullscreen");
    SDL_SetWindowSize(window, layout.Width, layout.Height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  impl_->Layout = layout;
  SDL_ShowWindow(window);
  return true;
}

void TSdlPlatform::Present(const uint16_t* board, const Rect& dest) {
  SDL_Renderer* renderer = impl_->Renderer.get();
  Check(SDL_UpdateTexture(impl_->Texture.get(), nullptr, board, kBoardWidth * sizeof(uint16_t)),
        "SDL_UpdateTexture");
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
  // Whole multiples keep the pixels even on an output of any size.
  const Rect box = impl_->ShownBox();
  const DisplayLayout& layout = impl_->Layout;
  const auto x = [&](int at) { return box.Left + int64_t{at} * box.Width() / layout.Width; };
  const auto y = [&](int at) { return box.Top + int64_t{at} * box.Height() / layout.Height; };
  const SDL_Rect target{static_cast<int>(x(dest.Left)), static_cast<int>(y(dest.Top)),
                        static_cast<int>(x(dest.Right) - x(dest.Left)),
                        static_cast<int>(y(dest.Bottom) - y(dest.Top))};
  Check(SDL_RenderCopy(renderer, impl_->Texture.get(), nullptr, &target), "SDL_RenderCopy");
  SDL_RenderPresent(renderer);
}

std::optional<Point> TSdlPlatform::MousePosition() {
  if (SDL_GetMouseFocus() != impl_->Window.get()) return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  const Rect box = impl_->ShownBox();
  if (box.IsEmpty()) return std::nullopt;
  const DisplayLayout& layout = impl_->Layout;
  const double deviceX = static_cast<double>(x - box.Left) * layout.Width / box.Width();
  const double deviceY = static_cast<double>(y - box.Top) * layout.Height / box.Height();
  return Point{static_cast<int>(std::floor(deviceX)), static_cast<int>(std::floor(deviceY))};
}

// Best effort: some window systems refuse to move the pointer.
void TSdlPlatform::WarpMouse(Point position) {
  const Rect box = impl_->ShownBox();
  const DisplayLayout& layout = impl_->Layout;
  // The pixel's centre, so that scaling back lands in the same device pixel.
  const double x = box.Left + (position.X + 0.5) * box.Width() / layout.Width;
  const double y = box.Top + (position.Y + 0.5) * box.Height() / layout.Height;
  SDL_WarpMouseInWindow(impl_->Window.get(), static_cast<int>(x), static_cast<int>(y));
}

void TSdlPlatform::SetTitle(const std::string& utf8Title) {
  SDL_SetWindowTitle(impl_->Window.get(), utf8Title.c_str());
}

void TSdlPlatform::ShowMessage(const std::string& caption, const std::string& text, bool error) {
  // Written first, so the text is on record even if the box cannot be shown.
  std::cerr << text << '\n';
  SDL_Window* window = impl_->Window.get();
  // A box behind a full-screen window could not be seen.
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
  // Blocks until the user closes the box. A window taken out of full screen above stays that way
  // until SetDisplay is called again.
  SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                           caption.c_str(), text.c_str(), window);
}

std::unique_ptr<IAudioDevice> TSdlPlatform::OpenAudio(IAudioSource& source) {
  return OpenSdlAudio(source);
}

std::vector<uint16_t> TSdlPlatform::ReadPixels(int& width, int& height) {
  SDL_Renderer* renderer = impl_->Renderer.get();
  // The size is in real output pixels, which in full screen is the desktop's, not the layout's.
  // The caller receives it through width and height and needs it to find a pixel: rows follow each
  // other without padding, so (x, y) is at y × width + x.
  Check(SDL_GetRendererOutputSize(renderer, &width, &height), "SDL_GetRendererOutputSize");
  // SDL reads only inside the logical viewport; Present cleared the rest to black, which
  // the zeros stand for.
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  const SDL_Rect whole{0, 0, width, height};
  Check(SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_RGB565, pixels.data(),
                             width * static_cast<int>(sizeof(uint16_t))),
        "SDL_RenderReadPixels");
  return pixels;
}

void TSdlPlatform::ResizeWindow(int width, int height) {
  SDL_SetWindowSize(impl_->Window.get(), width, height);
}

std::unique_ptr<IPlatform> CreateSdlPlatform(const std::string& utf8Title) {
  return std::make_unique<TSdlPlatform>(utf8Title);
}

}  // namespace zenval
