/*
 * Both pictures are painted back to front on a 320 × 240 canvas, so each later shape covers what
 * lies beneath it, and the order of the calls is the depth of the scene. The title goes from sky
 * and stars through a disc, two far ridges and the castle to the near hill, the grass and the
 * lettering. The helpers draw straight into the caller's canvas and keep nothing between calls.
 * RidgeAt is shared: FillRidge fills below its curve, and the title asks it where the castle
 * should stand.
 */
#include "tools/DemoPictures.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "tools/DemoFont.h"

namespace zenval {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A fixed-seed generator, so that the stars fall in the same places every run.
class TStarSeed {
 public:
  uint32_t Next(uint32_t range) {
    State_ = State_ * 1664525u + 1013904223u;
    // The low bits of a generator of this kind repeat after short cycles, so the lowest eight are
    // dropped before the remainder is taken. The range must not be 0.
    return (State_ >> 8) % range;
  }

 private:
  uint32_t State_ = 20240611u;
};

// The height of a ridge at x: a few slow waves over a base line.
int RidgeAt(int x, int base, double a1, double f1, double a2, double f2) {
  // y grows downwards, so a positive wave lifts the ridge. At x = 0 with base 138 and a2 = 6, the
  // first sine is 0 and the second gives 5.78, cut to 5, so the top is 133.
  return base - static_cast<int>(a1 * std::sin(x * f1) + a2 * std::sin(x * f2 + 1.3));
}

void FillRidge(TDemoCanvas& canvas, int base, double a1, double f1, double a2, double f2,
               uint8_t color) {
  for (int x = 0; x < kWidth; ++x) {
    const int top = RidgeAt(x, base, a1, f1, a2, f2);
    canvas.FillRect(x, top, 1, kHeight - top, color);
  }
}

void DrawStars(TDemoCanvas& canvas) {
  TStarSeed seed;
  for (int n = 0; n < 70; ++n) {
    // The draws must stay in this order, x, y, then colour, as each one advances the seed;
    // swapping or adding one moves the stars that follow.
    const int x = static_cast<int>(seed.Next(kWidth));
    const int y = static_cast<int>(seed.Next(90));
    const uint8_t color = seed.Next(3) == 0 ? kGold(5) : kGrey(7 - y / 45);
    canvas.Put(x, y, color);
    if (n % 9 == 0) {
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        canvas.Put(x + dx, y + dy, kDusk(5));
    }
  }
}

// Towers with pointed roofs and lit windows, standing on the hill around (x, ground).
void DrawCastle(TDemoCanvas& canvas, int x, int ground) {
  struct TTower {
    int Dx, Width, Height;
  };
  constexpr TTower kTowers[] = {
      {0, 10, 30}, {12, 16, 22}, {30, 12, 40}, {44, 16, 20}, {62, 10, 28}};
  canvas.FillRect(x + 4, ground - 14, 64, 14, kInk);
  for (const TTower& tower : kTowers) {
    const int left = x + tower.Dx, top = ground - tower.Height;
    canvas.FillRect(left, top, tower.Width, tower.Height, kInk);
    for (int r = 0; r < tower.Width / 2 + 2; ++r)
      canvas.FillRect(left + tower.Width / 2 - r, top - 10 + r * 10 / (tower.Width / 2 + 2), 2 * r,
                      1, kInk);
    // Windows sit 8 apart and stop short of the ground: a tower 30 high gets them at 25, 17 and 9
    // above it.
    for (int wy = top + 5; wy < ground - 6; wy += 8)
      canvas.FillRect(left + tower.Width / 2 - 1, wy, 2, 3, kGold(5));
  }
  canvas.FillRect(x + 34, ground - 8, 4, 8, kGold(3));  // the gate's light
}

}  // namespace

TDemoCanvas DrawTitlePicture() {
  TDemoCanvas canvas(kWidth, kHeight);
  canvas.VerticalGradient(0, 0, kWidth, 170, kDusk, 0, 8 * 16);
  DrawStars(canvas);
  canvas.FillEllipse(208, 106, 48, 48, kOrange(3));
  canvas.FillEllipse(212, 110, 40, 40, kGold(5));
  FillRidge(canvas, 138, 14, 0.021, 6, 0.057, kDusk(4));
  FillRidge(canvas, 156, 10, 0.013, 5, 0.041, kDusk(2));
  // x = 88 is the middle of the castle, 52 plus half of its 72 pixels. The wave numbers must match
  // the FillRidge call below: 168 + 2 puts the foot exactly on that hill's line of base 170, and
  // the hill, painted afterwards, covers the castle where it rises higher.
  DrawCastle(canvas, 52, RidgeAt(88, 168, 8, 0.017, 3, 0.09) + 2);
  FillRidge(canvas, 170, 8, 0.017, 3, 0.09, kDusk(1));
  canvas.VerticalGradient(0, 196, kWidth, 44, kGreen, 1 * 16, 0);
  FillRidge(canvas, 206, 4, 0.031, 2, 0.11, kGreen(0));

  const TDemoCanvas name = DrawLetters("ZENVAL", 6, kGold, 5, 2);
  canvas.Stamp(name, (kWidth - name.Width()) / 2, 26);
  const TDemoCanvas subtitle = DrawLetters("A DEMO ADVENTURE", 2, kGrey, 7, 5);
  canvas.Stamp(subtitle, (kWidth - subtitle.Width()) / 2, 84);
  return canvas;
}

TDemoCanvas DrawGameOverPicture() {
  // Night above, fading into an ember-red ground.
  TDemoCanvas canvas(kWidth, kHeight, kInk);
  // The dither level climbs from 0 to 15, one step for each five rows.
  for (int y = 40; y < 120; ++y) canvas.Dither(0, y, kWidth, 1, kInk, kRed(0), (y - 40) / 5);
  canvas.VerticalGradient(0, 120, kWidth, 120, kRed, 0, 2 * 16 + 8);
  // A sword left standing in a mound.
  canvas.FillEllipse(110, 196, 100, 30, kInk);
  // The sword gets a canvas of its own so that the outline follows its shape and not the picture
  // behind it.
  TDemoCanvas sword(40, 110);
  sword.FillRect(17, 32, 6, 72, kGrey(5));
  sword.FillRect(19, 32, 2, 72, kGrey(7));
  sword.FillRect(6, 28, 28, 5, kGold(3));
  sword.FillRect(17, 10, 6, 18, kBrown(2));
  sword.FillEllipse(15, 3, 10, 8, kGold(4));
  sword.Outline(0, 0, 40, 110, kInk);
  canvas.Stamp(sword, 140, 96);

  const TDemoCanvas words = DrawLetters("GAME OVER", 5, kRed, 5, 2);
  canvas.Stamp(words, (kWidth - words.Width()) / 2, 52);
  return canvas;
}

}  // namespace zenval
