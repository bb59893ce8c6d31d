/*
 * Draws the demo's people in code, as a sheet of walking sprites and a sheet of portraits. Both
 * take their looks from one table of persons and share the head drawing, whose shapes are tests on
 * fractions of a box and so fit any size. Painting runs from back to front, with later shapes
 * covering earlier ones, and the ink outline comes last. The walking sheet draws three views and
 * mirrors the side view for the fourth.
 */
#include "tools/DemoPeople.h"

#include <array>
#include <functional>

namespace zenval {

namespace {

// HairAt and HatAt each turn this into a shape. Short, Long and Bald get no hat, Hood and Helmet
// no hair, and Cap gets both.
enum class EHead { Short, Long, Bald, Hood, Helmet, Cap };

// Shades are steps within their ramp. The drawing also uses the shade above for highlights and the
// one below for shadows, and the ramp clamps both: a Bottom of kViolet shade 0 has a shadow of the
// same colour.
struct TPerson {
  EHead Head;
  TDemoRamp Hair;
  int HairShade;
  TDemoRamp Hat;  // hood, helmet or cap
  int HatShade;
  TDemoRamp Top;
  int TopShade;
  TDemoRamp Bottom;
  int BottomShade;
  bool Robe;  // a dress or robe to the feet instead of trousers
};

// In sheet order: the hero first.
constexpr std::array<TPerson, 8> kPeople = {{
    {EHead::Short, kBrown, 3, kBrown, 0, kBlue, 4, kBrown, 1, false},
    {EHead::Long, kGold, 4, kGold, 0, kPink, 2, kPink, 1, true},
    {EHead::Bald, kGrey, 6, kGrey, 0, kStone, 3, kStone, 2, true},
    {EHead::Cap, kBrown, 1, kGreen, 3, kGreen, 5, kBrown, 3, false},
    {EHead::Helmet, kBrown, 0, kGrey, 5, kGrey, 4, kBlue, 2, false},
    {EHead::Short, kRed, 3, kRed, 0, kGold, 4, kBlue, 3, false},
    {EHead::Long, kBrown, 0, kBrown, 0, kDusk, 4, kDusk, 3, true},
    {EHead::Hood, kViolet, 0, kViolet, 1, kViolet, 1, kViolet, 0, true},
}};

enum class EView { Back, Side, Front };  // the side view faces right

// A box that the head's shapes are laid out in, in fractions of its size, so that the walking
// sprites and the portraits share one drawing.
struct TBox {
  int X, Y, Width, Height;
};

// x, y, w and h give the ellipse's bounding box. The point is rescaled so that this box runs from
// -1 to 1 both ways, which reduces the test to a unit circle.
bool InEllipse(double u, double v, double x, double y, double w, double h) {
  const double du = (u - x) / w * 2 - 1, dv = (v - y) / h * 2 - 1;
  return du * du + dv * dv <= 1;
}

bool Between(double value, double low, double high) {
  return value >= low && value < high;
}

// Paints every pixel of the canvas whose place in the box passes the test.
void PaintIn(TDemoCanvas& canvas, const TBox& box, uint8_t color,
             const std::function<bool(double, double)>& test) {
  // The scan reaches beyond the box, because long hair hangs to v = 1.3 and a cap's peak sticks
  // out to u = 1.15. A shape outside u -0.5 to 1.5 or v -0.5 to 2 would be cut off.
  for (int j = box.Y - box.Height / 2; j < box.Y + 2 * box.Height; ++j)
    for (int i = box.X - box.Width / 2; i < box.X + box.Width + box.Width / 2; ++i) {
      // Measured at the pixel's centre, which keeps shapes symmetric: in a box 14 wide, the first
      // column lies at 0.036 and the last at 0.964.
      const double u = (i + 0.5 - box.X) / box.Width, v = (j + 0.5 - box.Y) / box.Height;
      if (test(u, v)) canvas.Put(i, j, color);
    }
}

bool InHead(double u, double v) {
  return InEllipse(u, v, 0, 0, 1, 1);
}

// Tells whether hair covers the point (u, v). The side view faces right, so a small u is the back
// of the head.
bool HairAt(EHead head, EView view, double u, double v) {
  const bool shortHair =
      InHead(u, v) && (view == EView::Back   ? v < 0.86
                       : view == EView::Side ? v < 0.36 || u < 0.45
                                             : v < 0.42 || (v < 0.62 && (u < 0.14 || u > 0.86)));
  switch (head) {
    case EHead::Short:
    case EHead::Cap:
      return shortHair;
    case EHead::Long:
      // The long strands are not limited to the head's ellipse, so they fall past the chin. They
      // start at v = 0.4, overlapping the short hair to leave no gap.
      return shortHair || (view == EView::Back   ? Between(u, 0.07, 0.93) && Between(v, 0.4, 1.3)
                           : view == EView::Side ? Between(u, 0.05, 0.45) && Between(v, 0.4, 1.3)
                                                 : (u < 0.2 || u >= 0.8) && Between(u, 0, 1) &&
                                                       Between(v, 0.4, 1.25));
    case EHead::Bald: {
      const bool fringe = InHead(u, v) && Between(v, 0.45, 0.8) &&
                          (view == EView::Back   ? true
                           : view == EView::Side ? u < 0.4
                                                 : u < 0.12 || u > 0.88);
      // The beard's ellipse reaches v = 1.16 in front view, below the chin. There is none from
      // behind.
      const bool beard = (view == EView::Front && InEllipse(u, v, 0.18, 0.66, 0.64, 0.5)) ||
                         (view == EView::Side && InEllipse(u, v, 0.45, 0.66, 0.5, 0.45));
      return fringe || beard;
    }
    case EHead::Hood:
    case EHead::Helmet:
      return false;
  }
  return false;
}

bool HatAt(EHead head, EView view, double u, double v) {
  switch (head) {
    case EHead::Hood:
      // An ellipse larger than the head with an opening cut out for the face; from behind it stays
      // closed.
      return InEllipse(u, v, -0.1, -0.1, 1.2, 1.25) &&
             !(view == EView::Front && InEllipse(u, v, 0.18, 0.3, 0.64, 0.66)) &&
             !(view == EView::Side && InEllipse(u, v, 0.45, 0.3, 0.62, 0.66));
    case EHead::Helmet:
      // A dome that reaches lower at the back of the head, plus a narrow nose guard in front view.
      return (InEllipse(u, v, -0.06, -0.08, 1.12, 1.1) &&
              (v < 0.45 || (view == EView::Back && v < 0.8) ||
               (view == EView::Side && u < 0.5 && v < 0.75))) ||
             (view == EView::Front && Between(u, 0.45, 0.55) && Between(v, 0.4, 0.66));
    case EHead::Cap:
      // The crown ends at v = 0.36, leaving the short hair below it visible. The peak is a band
      // across the front view and juts out to the right in the side view.
      return (InEllipse(u, v, -0.04, -0.06, 1.08, 1.0) && v < 0.36) ||
             (view == EView::Front && Between(u, 0.05, 0.95) && Between(v, 0.3, 0.42)) ||
             (view == EView::Side && Between(u, 0.5, 1.15) && Between(v, 0.28, 0.38));
    default:
      return false;
  }
}

// The head with its hair and headwear; the eyes are the caller's, as they differ in size.
void DrawHead(TDemoCanvas& canvas, const TBox& box, const TPerson& person, EView view) {
  // Skin, hair and headwear are painted in that order, so a hat hides the hair beneath it. Each
  // highlight repeats its shape's own test and therefore cannot spill outside it.
  PaintIn(canvas, box, kSkin(2), InHead);
  PaintIn(canvas, box, kSkin(1), [](double u, double v) { return InHead(u, v) && v > 0.9; });
  const auto hair = [&](double u, double v) { return HairAt(person.Head, view, u, v); };
  PaintIn(canvas, box, person.Hair(person.HairShade), hair);
  PaintIn(canvas, box, person.Hair(person.HairShade + 1),
          [&](double u, double v) { return hair(u, v) && v < 0.2 && Between(u, 0.25, 0.55); });
  const auto hat = [&](double u, double v) { return HatAt(person.Head, view, u, v); };
  PaintIn(canvas, box, person.Hat(person.HatShade), hat);
  PaintIn(canvas, box, person.Hat(person.HatShade + 1),
          [&](double u, double v) { return hat(u, v) && v < 0.2 && Between(u, 0.2, 0.5); });
}

// Eye rectangles in box fractions: the front view has two, the side view one.
void DrawEyes(TDemoCanvas& canvas, const TBox& box, EView view, bool smiling) {
  if (view == EView::Back) return;
  // The side view uses only the first position, further right because the face points that way.
  const std::array<double, 2> lefts = {view == EView::Side ? 0.72 : 0.25, 0.63};
  const int count = view == EView::Side ? 1 : 2;
  for (int n = 0; n < count; ++n) {
    const int x = box.X + static_cast<int>(lefts[n] * box.Width);
    const int y = box.Y + static_cast<int>(0.5 * box.Height);
    // The minimums keep small eyes visible: a 14 × 14 head gets eyes of 2 × 3 pixels, a 32 × 34
    // portrait head 4 × 7.
    const int w = std::max(2, box.Width / 8), h = std::max(3, box.Height * 11 / 50);
    // A closed, smiling eye is a bar with one pixel lower at each end, which makes an arch.
    if (smiling) {
      canvas.FillRect(x, y + h / 2, w, std::max(1, h / 4), kInk);
      canvas.Put(x - 1, y + h / 2 + 1, kInk);
      canvas.Put(x + w, y + h / 2 + 1, kInk);
      continue;
    }
    canvas.FillRect(x, y, w, h, kInk);
    canvas.FillRect(x, y, std::max(1, w / 2), std::max(1, h / 4), kGrey(7));
  }
}

// One walking frame with its bottom centre at the middle of the cell's bottom edge.
void DrawWalker(TDemoCanvas& canvas, int ox, int oy, const TPerson& person, EView view, int frame) {
  const uint8_t top = person.Top(person.TopShade), topDark = person.Top(person.TopShade - 1);
  const uint8_t bottom = person.Bottom(person.BottomShade);
  const uint8_t bottomDark = person.Bottom(person.BottomShade - 1);
  // Frame 1 stands still; frames 0 and 2 are opposite steps with swing 1 and -1.
  const int swing = frame == 1 ? 0 : frame == 0 ? 1 : -1;
  const bool side = view == EView::Side;

  // Legs or the hem of the robe, then the body and arms.
  if (person.Robe) {
    // The robe widens by a pixel on each side every three rows, from 10 to 14, and stays centred
    // on the cell.
    for (int r = 0; r < 7; ++r)
      canvas.FillRect(ox + 7 - r / 3, oy + 22 + r, 10 + 2 * (r / 3), 1, bottom);
    canvas.FillRect(ox + (side ? 10 + 2 * swing : 8), oy + 29, 3, 1, kBrown(0));
    canvas.FillRect(ox + (side ? 11 - 2 * swing : 13), oy + 29, 3, 1, kBrown(0));
  } else if (side) {
    // The far leg is darker and goes first, so the near one covers it where they cross. With swing
    // 1 they stand at columns 8 and 13.
    canvas.FillRect(ox + 10 - 2 * swing, oy + 25, 3, 5, bottomDark);
    canvas.FillRect(ox + 11 + 2 * swing, oy + 25, 3, 5, bottom);
    canvas.FillRect(ox + 11 + 2 * swing, oy + 29, 4, 1, kBrown(0));
  } else {
    // The leg that steps is a pixel shorter and its shoe a pixel higher, so the foot looks lifted.
    canvas.FillRect(ox + 8, oy + 25, 3, 5 - (swing > 0), bottom);
    canvas.FillRect(ox + 13, oy + 25, 3, 5 - (swing < 0), bottom);
    canvas.FillRect(ox + 8, oy + 29 - (swing > 0), 3, 1, kBrown(0));
    canvas.FillRect(ox + 13, oy + 29 - (swing < 0), 3, 1, kBrown(0));
  }
  if (side) {
    canvas.FillRect(ox + 8, oy + 17, 8, 8, top);
    canvas.FillRect(ox + 11 + 2 * swing, oy + 18, 3, 6, topDark);
    canvas.FillRect(ox + 11 + 2 * swing, oy + 24, 3, 2, kSkin(2));
  } else {
    canvas.FillRect(ox + 7, oy + 17, 10, 8, top);
    canvas.FillRect(ox + 7, oy + 23, 10, 1, bottomDark);
    // The arms shift in opposite directions, one down as the other goes up, and the hands follow.
    canvas.FillRect(ox + 5, oy + 17 + swing, 2, 6, topDark);
    canvas.FillRect(ox + 17, oy + 17 - swing, 2, 6, topDark);
    canvas.FillRect(ox + 5, oy + 23 + swing, 2, 2, kSkin(2));
    canvas.FillRect(ox + 17, oy + 23 - swing, 2, 2, kSkin(2));
  }
  // The head sits a pixel lower in both stepping frames, which makes the walk bob. It is drawn
  // after the body so that long hair falls over the shoulders.
  const TBox head{ox + 5, oy + 3 + (frame == 1 ? 0 : 1), 14, 14};
  DrawHead(canvas, head, person, view);
  DrawEyes(canvas, head, view, false);
  canvas.Outline(ox, oy, 24, 32, kInk);
}

// Drawn on a canvas of its own, as the shoulders reach past the bottom of the cell.
TDemoCanvas DrawPortrait(const TPerson& person, bool smiling) {
  TDemoCanvas face(48, 48);
  face.FillEllipse(4, 38, 40, 22, person.Top(person.TopShade));
  // The neck goes on before the head, which then overlaps its upper part.
  face.FillEllipse(16, 38, 16, 8, kSkin(1));
  const TBox head{8, 5, 32, 34};
  DrawHead(face, head, person, EView::Front);
  DrawEyes(face, head, EView::Front, smiling);
  if (smiling)
    face.FillEllipse(21, 32, 7, 4, kRed(2));
  else
    face.FillRect(22, 33, 4, 1, kSkin(0));
  face.FillRect(12, 29, 3, 2, kPink(2));
  face.FillRect(33, 29, 3, 2, kPink(2));
  face.Outline(0, 0, 48, 48, kInk);
  return face;
}

}  // namespace

TDemoCanvas DrawCharacterSheet() {
  TDemoCanvas sheet(288, 256);
  // Direction rows: 0 up, 1 right, 2 down, 3 left (the right view mirrored).
  constexpr std::array<EView, 3> kViews = {EView::Back, EView::Side, EView::Front};
  for (int c = 0; c < 8; ++c) {
    const int bx = (c % 4) * 72, by = (c / 4) * 128;
    for (int d = 0; d < 3; ++d)
      for (int frame = 0; frame < 3; ++frame)
        DrawWalker(sheet, bx + 24 * frame, by + 32 * d, kPeople[c], kViews[d], frame);
    // Copies the finished side view of row 1 into row 3, so it must run after the loop above.
    for (int frame = 0; frame < 3; ++frame)
      sheet.CopyMirrored(bx + 24 * frame, by + 32, 24, 32, bx + 24 * frame, by + 96);
  }
  return sheet;
}

TDemoCanvas DrawFaceSheet() {
  TDemoCanvas sheet(192, 192);
  // The first eight portraits are neutral, and the next eight repeat the same people smiling, two
  // rows lower. For n = 13 that is person 5, smiling, at (48, 144).
  for (int n = 0; n < 16; ++n)
    sheet.Stamp(DrawPortrait(kPeople[n % 8], n >= 8), (n % 4) * 48, (n / 4) * 48);
  return sheet;
}

}  // namespace zenval
