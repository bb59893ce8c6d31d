#include <gtest/gtest.h>

#include "support/HeadlessForm.h"
#include "support/TestGlyphSource.h"
#include "windows/GR_System.h"
#include "windows/SkinSample.h"

namespace zenval {
namespace {

// A scene that shows one window: wallpaper, frame, a cursor and a line of two-byte text.
class WindowScene : public TLcfScene {
 public:
  WindowScene(TGameContext& game, TLcfSystemGraphic& system) : TLcfScene(game), System(system) {
    Window.SetSize(kWidth, kHeight);
    for (int i = 0; i < 256; ++i) {
      const uint8_t* entry = &System.Skin.Palette()[i * 4];
      Window.SetPaletteEntry(static_cast<uint8_t>(i), entry[0], entry[1], entry[2]);
    }
    Window.UpdateColors();
  }
  void Update() override {}
  void Draw() override {
    System.DrawWindow(Window, 0, 0, kWidth, kHeight);
    System.DrawCursor(Window, kCursor, 0);
    System.DrawText(Window, kTextX, kTextY, kText, 2);
    TAuroraBoard& board = Display.Board();
    board.SetBrightness(100);
    board.FillRect(Rect(0, 0, kBoardWidth, kBoardHeight), 0);
    board.Draw(kLeft, kTop, Window, Window.GetBounds());
  }

  static constexpr int kWidth = 120, kHeight = 40, kLeft = 100, kTop = 90;
  static constexpr Rect kCursor = Rect(4, 4, 116, 36);
  static constexpr int kTextX = 8, kTextY = 8;
  static constexpr const char* kText = "\x82\xA0\x82\xA2\x8A\xBF\x8E\x9A";  // あい漢字
  TLcfSystemGraphic& System;
  TAuroraSheet Window;
};

TEST(SystemGraphicSceneTest, AWindowWithCursorAndTextReachesTheScreen) {
  THeadlessForm headless;
  TFormLcfGameMain& form = *headless.Form;

  TTestGlyphSource glyphs;
  const Image8 skin = SampleSkin();
  TLcfSystemGraphic system(
      glyphs, [&](TResourceFolder, std::string_view) { return skin; }, SampleExFont());
  system.LoadGraphics("skin", "", "");
  form.Scenes->Replace(kSceneTitle, std::make_unique<WindowScene>(*form.Game, system));

  std::vector<uint16_t> shown;
  ASSERT_EQ(headless.Run([&](uint64_t frame) {
    if (frame != 25) return true;
    shown = headless.Shown();
    return false;
  }),
            0);

  using Scene = WindowScene;
  TExpected window(Scene::kWidth, Scene::kHeight);
  for (int i = 0; i < Scene::kHeight; ++i) {
    for (int j = 0; j < Scene::kWidth; ++j) {
      window.Put(j, i, At(skin, j * 32 / Scene::kWidth, i * 32 / Scene::kHeight));
    }
  }
  window.Spread(skin, 32, 0, 0, Scene::kWidth, Scene::kHeight, false);
  window.Spread(skin, 64, Scene::kCursor.Left, Scene::kCursor.Top, Scene::kCursor.Width(),
                Scene::kCursor.Height(), true);
  const uint16_t codes[] = {0x82A0, 0x82A2, 0x8ABF, 0x8E9A};
  for (int k = 0; k < 4; ++k) {
    window.Glyph(skin, glyphs.Glyph(codes[k], 0), Scene::kTextX + 12 * k, Scene::kTextY, 32, 48);
  }

  ASSERT_EQ(shown.size(), std::size_t{kBoardWidth * kBoardHeight});
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x) {
      const int wx = x - Scene::kLeft, wy = y - Scene::kTop;
      uint16_t want = 0;
      if (wx >= 0 && wy >= 0 && wx < Scene::kWidth && wy < Scene::kHeight) {
        const uint8_t index = window.Pixels[wy * Scene::kWidth + wx];
        const uint8_t* rgb = &skin.Palette[index * 4];
        want = static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
      }
      ASSERT_EQ(shown[y * kBoardWidth + x], want) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zenval
