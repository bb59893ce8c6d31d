// The message of an error that ends the program, drawn into the game's picture; and the display
// showing it in a window until a key is pressed.

#include "graphics/FatalMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/AuroraDraw.h"
#include "platform/HeadlessPlatform.h"

namespace zenval {
namespace {

constexpr uint16_t kWhite = 0xFFFF;

// Every character but the space is a solid block of its width, so that ink shows the layout.
class TBlockGlyphs : public IGlyphSource {
 public:
  TTextEncoding Encoding() const override { return {}; }
  TGlyph Glyph(uint16_t code, int) override {
    TGlyph glyph;
    glyph.Width = code > 0xFF ? 12 : 6;
    if (code != ' ') glyph.Rows.fill(static_cast<uint16_t>((1u << glyph.Width) - 1));
    return glyph;
  }
};

// The columns of row y that hold ink, as [first, last + 1); {0, 0} for none.
std::pair<int, int> InkSpan(const TAuroraBoard& board, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < kBoardWidth; ++x) {
    if (board.ScanLine(y)[x] == 0) continue;
    EXPECT_EQ(board.ScanLine(y)[x], kWhite) << x << "," << y;
    if (first < 0) first = x;
    last = x;
  }
  return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

// The tops of the 12-pixel bands that hold ink, and each band's widest span.
std::vector<std::pair<int, int>> Lines(const TAuroraBoard& board) {
  std::vector<std::pair<int, int>> lines;
  for (int y = 0; y < kBoardHeight; ++y) {
    if (InkSpan(board, y).second == 0) continue;
    lines.push_back({y, InkSpan(board, y).second});
    y += 11;
  }
  return lines;
}

class FatalMessageTest : public testing::Test {
 protected:
  FatalMessageTest() { Board.SetSize(kBoardWidth, kBoardHeight); }
  TAuroraBoard Board;
  TBlockGlyphs Glyphs;
  // "press a key to close", 20 half-width characters at the bottom.
  const std::pair<int, int> Prompt{220, 8 + 20 * 6};
};

TEST_F(FatalMessageTest, LinesAreWhiteOnBlackWithThePromptAtTheBottom) {
  Board.FillRect(Rect(0, 0, kBoardWidth, kBoardHeight), 0x123456);
  DrawFatalMessage(Board, Glyphs, "Display error\n(無効なシグネチャです。)");
  EXPECT_EQ(Lines(Board),
            (std::vector<std::pair<int, int>>{{8, 8 + 13 * 6}, {24, 8 + 2 * 6 + 11 * 12}, Prompt}));
  EXPECT_EQ(InkSpan(Board, 20), (std::pair{0, 0})) << "lines are 16 pixels apart";
}

TEST_F(FatalMessageTest, LongLinesWrapAfterASpaceAndWhatDoesNotFitEndsInDots) {
  // 30 words of 9 letters: five to a line of 304 pixels (five words and their spaces are 300),
  // the last space blank.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "abcdefghi ";
  DrawFatalMessage(Board, Glyphs, words);
  const auto lines = Lines(Board);
  ASSERT_EQ(lines.size(), 7u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(lines[i], (std::pair{8 + 16 * static_cast<int>(i), 8 + 49 * 6}));

  // A word longer than the line is cut where it reaches the edge.
  DrawFatalMessage(Board, Glyphs, std::string(60, 'x'));
  EXPECT_EQ(Lines(Board),
            (std::vector<std::pair<int, int>>{{8, 8 + 50 * 6}, {24, 8 + 10 * 6}, Prompt}));

  // Thirteen lines fit above the prompt; the thirteenth of more ends in "...".
  std::string many;
  for (int i = 0; i < 20; ++i) many += "line\n";
  DrawFatalMessage(Board, Glyphs, many);
  const auto cut = Lines(Board);
  ASSERT_EQ(cut.size(), 14u);
  EXPECT_EQ(cut[12], (std::pair{8 + 16 * 12, 8 + 7 * 6}));
  EXPECT_EQ(cut[13], Prompt);
}

// A window whose presents are kept, and whose user presses a key once the message shows.
class TWindowPlatform : public THeadlessPlatform {
 public:
  bool HasWindow() override { return true; }
  void Present(const uint16_t* board, const Rect& dest) override {
    THeadlessPlatform::Present(board, dest);
    Shown.assign(board, board + kBoardWidth * kBoardHeight);
    if (PressOnPresent)
      InjectEvent(PlatformEvent{.Type = PlatformEventType::KeyDown, .Key = vk::Return});
  }
  void ShowMessage(const std::string&, const std::string& text, bool) override {
    Boxes.push_back(text);
  }
  void WaitEvent(uint32_t timeoutMs) override {
    THeadlessPlatform::WaitEvent(timeoutMs);
    if (++Waits > 1000) throw std::runtime_error("the message never closed");
  }
  std::vector<uint16_t> Shown;
  std::vector<std::string> Boxes;
  bool PressOnPresent = false;
  int Waits = 0;
};

TEST(FatalMessageWindow, AWindowShowsTheMessageInTheGamesFacesUntilAKeyIsPressed) {
  TWindowPlatform platform;
  TBlockGlyphs glyphs;
  TAuroraDraw display(platform);
  display.SetScreenMode(TScreenMode::smWindow);
  display.Initialize();
  display.SetMessageGlyphs(&glyphs);
  // A key already down when the error comes does not close the message.
  platform.InjectEvent(PlatformEvent{.Type = PlatformEventType::KeyDown, .Key = vk::Space});
  platform.PressOnPresent = true;
  testing::internal::CaptureStderr();
  display.DoApplicationException(
      std::make_exception_ptr(std::runtime_error("無効なシグネチャです。")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "無効なシグネチャです。\n");
  EXPECT_TRUE(display.Terminated());
  EXPECT_TRUE(platform.Boxes.empty()) << "no message box of the window system";
  ASSERT_EQ(platform.Shown.size(), static_cast<size_t>(kBoardWidth * kBoardHeight));
  EXPECT_EQ(platform.Shown[8 * kBoardWidth + 8], kWhite);
  EXPECT_EQ(platform.Shown[220 * kBoardWidth + 8], kWhite);
  EXPECT_EQ(platform.Shown[0], 0);
  EXPECT_GE(platform.Waits, 1);

  // Without the faces, or before the display has shown a window, the window system's box
  // shows it.
  TWindowPlatform boxed;
  TAuroraDraw plain(boxed);
  plain.Initialize();
  plain.DoApplicationException(std::make_exception_ptr(std::runtime_error("x")));
  TAuroraDraw unshown(boxed);
  unshown.SetScreenMode(TScreenMode::smWindow);
  unshown.SetMessageGlyphs(&glyphs);
  unshown.DoApplicationException(std::make_exception_ptr(std::runtime_error("y")));
  EXPECT_EQ(boxed.Boxes, (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace zenval
