#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zenval {
namespace {

// A board in which neighbouring pixels differ in every channel.
std::vector<uint16_t> PatternBoard() {
  std::vector<uint16_t> board(kBoardWidth * kBoardHeight);
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x) {
      board[y * kBoardWidth + x] = static_cast<uint16_t>((x * 2654435761u) ^ (y * 40503u));
    }
  }
  return board;
}

class SdlPlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offscreen driver's OpenGL surface keeps its first size when the window is
    // resized; the software renderer on a plain framebuffer follows the window, reads back
    // what it presented and loads no OpenGL library (whose allocations it never frees).
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    try {
      platform_ = std::make_unique<TSdlPlatform>("zenval test");
    } catch (const EDisplayError& error) {
      if (std::string(error.what()).find("(SDL_Init:") == std::string::npos) throw;
      GTEST_SKIP() << "SDL cannot start its offscreen video driver: " << error.what();
    }
  }

  // Presents the board into the whole of a window of the given size and reads it back.
  std::vector<uint16_t> PresentInWindow(const std::vector<uint16_t>& board, int width, int height) {
    EXPECT_TRUE(platform_->SetDisplay(DisplayLayout{.Width = width, .Height = height}));
    platform_->Present(board.data(), Rect(0, 0, width, height));
    int readWidth = 0;
    int readHeight = 0;
    std::vector<uint16_t> pixels = platform_->ReadPixels(readWidth, readHeight);
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    return pixels;
  }

  std::unique_ptr<TSdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, WindowShowsTheBoardUnchangedOrEveryPixelDoubled) {
  const std::vector<uint16_t> board = PatternBoard();
  EXPECT_EQ(PresentInWindow(board, kBoardWidth, kBoardHeight), board);

  const std::vector<uint16_t> zoomed = PresentInWindow(board, 640, 480);
  ASSERT_EQ(zoomed.size(), 640u * 480u);
  int mismatches = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      mismatches += zoomed[y * 640 + x] != board[(y / 2) * kBoardWidth + x / 2];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(SdlPlatformTest, AResizedWindowShowsTheBoardByTheLargestWholeFactorBetweenBlackBars) {
  const std::vector<uint16_t> board = PatternBoard();
  ASSERT_TRUE(platform_->SetDisplay(DisplayLayout{.Width = 640, .Height = 480}));
  platform_->ResizeWindow(1000, 800);
  platform_->PumpEvents();
  PlatformEvent event;
  bool exposed = false;
  while (platform_->PollEvent(event)) exposed = exposed || event.Type == PlatformEventType::Expose;
  EXPECT_TRUE(exposed) << "a new size shows the picture again";
  platform_->Present(board.data(), Rect(0, 0, 640, 480));
  int width = 0;
  int height = 0;
  const std::vector<uint16_t> shown = platform_->ReadPixels(width, height);
  ASSERT_EQ(width, 1000);
  ASSERT_EQ(height, 800);
  // Three times: 960×720 at (20, 40).
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= 20 && x < 980 && y >= 40 && y < 760;
      const uint16_t expected = inside ? board[(y - 40) / 3 * kBoardWidth + (x - 20) / 3] : 0;
      mismatches += shown[y * width + x] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(SdlPlatformTest, FullScreenShowsTheWholePictureWhateverSizeTheWindowSystemGaveIt) {
  const std::vector<uint16_t> board = PatternBoard();
  ASSERT_TRUE(
      platform_->SetDisplay(DisplayLayout{.FullScreen = true, .Width = 320, .Height = 240}));
  platform_->Present(board.data(), Rect(0, 0, 320, 240));
  int width = 0;
  int height = 0;
  const std::vector<uint16_t> shown = platform_->ReadPixels(width, height);
  const Rect box = LetterboxRect(width, height, kBoardWidth, kBoardHeight);
  ASSERT_GE(box.Width(), kBoardWidth) << width << "x" << height;
  const int factor = box.Width() / kBoardWidth;
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
      const uint16_t expected =
          inside ? board[(y - box.Top) / factor * kBoardWidth + (x - box.Left) / factor] : 0;
      mismatches += shown[y * width + x] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0) << width << "x" << height;
}

TEST_F(SdlPlatformTest, AControllerPluggedInLaterIsReadAndOneRemovedIsDroppedWithItsButtons) {
  // The offscreen window never has the focus, without which SDL drops a controller's input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  EXPECT_FALSE(platform_->HasPad());
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 6, 1);
  ASSERT_GE(device, 0) << SDL_GetError();
  platform_->PumpEvents();
  EXPECT_TRUE(platform_->HasPad());
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
  SDL_JoystickUpdate();
  platform_->PumpEvents();
  PlatformEvent event;
  while (platform_->PollEvent(event)) {
  }
  EXPECT_TRUE(platform_->IsPadHeld(PadButton::A));

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  platform_->PumpEvents();
  while (platform_->PollEvent(event)) {
  }
  EXPECT_FALSE(platform_->HasPad());
  EXPECT_FALSE(platform_->IsPadHeld(PadButton::A));
}

TEST_F(SdlPlatformTest, TheLeftAndRightMouseButtonsAreDeliveredAndHeld) {
  const auto push = [](Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  };
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  platform_->PumpEvents();
  std::vector<std::pair<PlatformEventType, MouseButton>> delivered;
  PlatformEvent event;
  while (platform_->PollEvent(event)) {
    if (event.Type == PlatformEventType::MouseDown || event.Type == PlatformEventType::MouseUp)
      delivered.emplace_back(event.Type, event.Mouse);
  }
  EXPECT_EQ(delivered, (std::vector<std::pair<PlatformEventType, MouseButton>>{
                           {PlatformEventType::MouseDown, MouseButton::Right},
                           {PlatformEventType::MouseDown, MouseButton::Left},
                           {PlatformEventType::MouseUp, MouseButton::Left}}));
  EXPECT_TRUE(platform_->IsMouseHeld(MouseButton::Right));
  EXPECT_FALSE(platform_->IsMouseHeld(MouseButton::Left));
}

TEST_F(SdlPlatformTest, APointerNotOverTheWindowHasNoPosition) {
  EXPECT_FALSE(platform_->MousePosition());
}

}  // namespace
}  // namespace zenval
