#include <gtest/gtest.h>

#include <map>

#include "support/HeadlessForm.h"
#include "support/TestGlyphSource.h"
#include "windows/GameWindows.h"
#include "windows/SkinSample.h"
#include "world/LGD_System.h"

namespace zenval {
namespace {

constexpr int kLeft = 100, kTop = 60, kWidth = 120;

// A title scene holding one command window of five items, opened on its third update, after
// the title's fade-in has run its frames.
class CommandScene : public TLcfScene {
 public:
  CommandScene(TGameContext& game, TLcfSystemGraphic& system, int height, bool animate)
      : TLcfScene(game), Context(system), Window(Context), Height(height), Animate(animate) {
    Context.Scene = kSceneTitle;
    Context.Repeated = [&input = game.Input] { return input.Repeated(); };
  }
  void Update() override {
    Window.Update();
    if (Window.IsVisible() || ++Updates < 3) return;
    Window.Setup(kLeft, kTop, kWidth, Height, Animate);
    Window.SetItemCount(5);
    Window.Refresh();
    Window.SetActive(true);
  }
  void Draw() override {
    TAuroraBoard& board = Display.Board();
    board.SetBrightness(100);
    board.FillRect(Rect(0, 0, kBoardWidth, kBoardHeight), 0);
    Window.Draw(board);
  }

  TWindowContext Context;
  TLcfWindow Window;
  int Height;
  bool Animate;
  int Updates = 0;
};

// What one frame showed and the window's state then.
struct Frame {
  std::vector<uint16_t> Shown;
  int Index, TopRow, FrameCounter;
  bool Sliding;
};

struct SceneRun {
  TTestGlyphSource Glyphs;
  Image8 Skin = SampleSkin();
  TLcfSystemGraphic System{Glyphs, [this](TResourceFolder, std::string_view) { return Skin; },
                           SampleExFont()};
  std::map<uint64_t, Frame> Frames;

  // Holds Down from the window's frame `pressAt` on, until its frame `frames`; records the
  // frames in which the window is up.
  void Run(int height, bool animate, uint64_t pressAt, uint64_t frames) {
    System.LoadGraphics("skin", "", "");
    THeadlessForm headless;
    auto scene = std::make_unique<CommandScene>(*headless.Form->Game, System, height, animate);
    const TLcfWindow& window = scene->Window;
    headless.Form->Scenes->Replace(kSceneTitle, std::move(scene));
    bool pressed = false;
    ASSERT_EQ(headless.Run([&](uint64_t frame) {
      if (!window.IsVisible()) return true;
      Frames[frame] = Frame{headless.Shown(), window.Index, window.TopRow, window.FrameCounter,
                            window.ScrollOffset != 0};
      if (!pressed && static_cast<uint64_t>(window.FrameCounter) == pressAt) {
        headless.Key("Down", true);
        pressed = true;
      }
      return static_cast<uint64_t>(window.FrameCounter) < frames;
    }),
              0);
  }

  // The window as its skin makes it: wallpaper, frame and, when given, a cursor of frame 0.
  TExpected Window(int height, const Rect* cursor) const {
    TExpected window(kWidth, height);
    for (int i = 0; i < height; ++i) {
      for (int j = 0; j < kWidth; ++j) window.Put(j, i, At(Skin, j * 32 / kWidth, i * 32 / height));
    }
    window.Spread(Skin, 32, 0, 0, kWidth, height, false);
    if (cursor) {
      window.Spread(Skin, 64, cursor->Left, cursor->Top, cursor->Width(), cursor->Height(), true);
    }
    return window;
  }

  uint16_t Color(uint8_t index) const {
    const uint8_t* rgb = &Skin.Palette[index * 4];
    return static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
  }

  // Whether the rows `top` … `bottom` − 1 of the window's area show `expected`.
  bool Shows(const std::vector<uint16_t>& shown, const TExpected& expected, int top,
             int bottom) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < expected.Width; ++x) {
        const uint16_t want = Color(expected.Pixels[y * expected.Width + x]);
        if (shown[(kTop + y) * kBoardWidth + kLeft + x] != want) return false;
      }
    }
    return true;
  }

  // The first frame whose index is `index`.
  uint64_t FirstWith(int index) const {
    for (const auto& [frame, state] : Frames) {
      if (state.Index == index) return frame;
    }
    return 0;
  }
};

Rect CursorRect(int index, int topRow) {
  return Rect::Sized(4, 8 + 16 * (index - topRow), kWidth - 8, 16);
}

TEST(CommandWindowSceneTest, AHeldDownMovesOnThePressAndThenEveryRepeat) {
  constexpr int kHeight = 16 + 5 * 16;
  SceneRun run;
  run.Run(kHeight, false, 5, 50);
  const uint64_t press = run.FirstWith(1);
  ASSERT_GT(press, 0u);
  // Frames of the hold, the press being the first: the repeat pulse comes on the press, on
  // the 24th frame and every 4th after it.
  const std::pair<int, int> expected[] = {{1, 1}, {23, 1}, {24, 2}, {27, 2}, {28, 3}, {32, 4}};
  for (const auto& [held, index] : expected) {
    const uint64_t frame = press + held - 1;
    const Frame& state = run.Frames.at(frame);
    EXPECT_EQ(state.Index, index) << held;
    const Rect cursor = CursorRect(index, 0);
    EXPECT_TRUE(run.Shows(state.Shown, run.Window(kHeight, &cursor), 0, kHeight)) << held;
  }
}

TEST(CommandWindowSceneTest, OpeningTakesSevenFramesFromFullySquashed) {
  constexpr int kHeight = 16 + 5 * 16;  // no arrows
  SceneRun run;
  run.Skin.Palette[0] = run.Skin.Palette[1] = run.Skin.Palette[2] = 0;  // colour 0 shows black
  run.Run(kHeight, true, 1000, 12);
  const TExpected full = run.Window(kHeight, nullptr);
  const Rect cursor = CursorRect(0, 0);
  const TExpected open = run.Window(kHeight, &cursor);
  const uint64_t first = run.Frames.begin()->first;
  const TExpected black(kWidth, kHeight);
  EXPECT_TRUE(run.Shows(run.Frames.at(first).Shown, black, 0, kHeight));
  for (uint64_t f = first + 1; f < first + 7; ++f) {
    EXPECT_FALSE(run.Shows(run.Frames.at(f).Shown, full, 0, 1)) << f - first;
  }
  EXPECT_TRUE(run.Shows(run.Frames.at(first + 7).Shown, open, 0, kHeight));
}

TEST(CommandWindowSceneTest, ItemsBeyondTheWindowScrollWithBlinkingArrows) {
  constexpr int kHeight = 16 + 3 * 16;
  SceneRun run;
  run.Run(kHeight, false, 5, 100);
  const uint64_t scrolled = run.FirstWith(3);
  ASSERT_GT(scrolled, 0u);
  const Frame& sliding = run.Frames.at(scrolled);
  EXPECT_EQ(sliding.TopRow, 1);
  EXPECT_TRUE(sliding.Sliding);

  // The arrows sit on the frame's top and bottom edges, which nothing else changes; a picture
  // whose arrows blink off is the background they are drawn over.
  const auto arrowsOff = std::find_if(run.Frames.begin(), run.Frames.end(), [](const auto& f) {
    return f.second.FrameCounter / 20 % 2 == 1;
  });
  ASSERT_NE(arrowsOff, run.Frames.end());
  const auto withArrows = [&](bool up, bool down) {
    TAuroraBoard board;
    board.SetSize(kBoardWidth, kBoardHeight);
    std::copy(arrowsOff->second.Shown.begin(), arrowsOff->second.Shown.end(), board.ScanLine(0));
    const int x = kLeft + kWidth / 2 - 8;
    if (up) run.System.DrawUpArrow(board, x, kTop);
    if (down) run.System.DrawDownArrow(board, x, kTop + kHeight - 8);
    return std::vector<uint16_t>(board.Pixels(), board.Pixels() + kBoardWidth * kBoardHeight);
  };
  const auto sameEdges = [&](const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    for (const int y0 : {kTop, kTop + kHeight - 8}) {
      for (int y = y0; y < y0 + 8; ++y) {
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
          if (a[y * kBoardWidth + x] != b[y * kBoardWidth + x]) return false;
        }
      }
    }
    return true;
  };
  int checked = 0;
  for (const auto& [frame, state] : run.Frames) {
    if (state.FrameCounter / 20 % 2 == 1) continue;
    const bool rowsBelow = state.TopRow + 3 < 5;
    EXPECT_TRUE(sameEdges(state.Shown, withArrows(state.TopRow > 0, rowsBelow))) << frame;
    checked += state.TopRow > 0;
  }
  EXPECT_GT(checked, 0);
}

// The arrows keep the full window's places while it is squashed, its first fully squashed
// frame included: drawing the down arrow again over each opening frame changes nothing there.
TEST(CommandWindowSceneTest, ArrowsKeepTheirPlacesWhileTheWindowOpens) {
  constexpr int kHeight = 16 + 3 * 16;  // five items, three rows: a down arrow
  SceneRun run;
  run.Skin.Palette[0] = run.Skin.Palette[1] = run.Skin.Palette[2] = 0;  // colour 0 shows black
  run.Run(kHeight, true, 1000, 12);
  const uint64_t first = run.Frames.begin()->first;
  const int x = kLeft + kWidth / 2 - 8, y = kTop + kHeight - 8;
  for (uint64_t frame = first; frame < first + 8; ++frame) {
    const std::vector<uint16_t>& shown = run.Frames.at(frame).Shown;
    TAuroraBoard board;
    board.SetSize(kBoardWidth, kBoardHeight);
    std::copy(shown.begin(), shown.end(), board.ScanLine(0));
    run.System.DrawDownArrow(board, x, y);
    for (int row = y; row < y + 8; ++row)
      for (int column = x; column < x + 16; ++column)
        ASSERT_EQ(board.ScanLine(row)[column], shown[row * kBoardWidth + column])
            << "opening frame " << frame - first << " at " << column << ", " << row;
  }
}

}  // namespace
}  // namespace zenval
