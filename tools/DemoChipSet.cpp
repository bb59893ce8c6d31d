#include "tools/DemoChipSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "graphics/GR_ChipSet.h"

namespace zenval {

namespace {

// Ground textures repeat every 16 pixels, so neighbouring tiles join without seams.
enum class EGround {
  Grass,
  Tufts,
  Flowers,
  Dirt,
  Sand,
  Cobbles,
  Meadow,
  FlowerBed,
  Field,
  Planks,
  Flagstones,
  Snow
};

bool IsSpot(int x, int y, std::initializer_list<std::pair<int, int>> spots) {
  for (const auto& [sx, sy] : spots)
    if (x == sx && y == sy) return true;
  return false;
}

// A small "v" of grass whose tip is at (tx, ty).
int TuftShade(int x, int y, std::initializer_list<std::pair<int, int>> tips) {
  // Gives an offset to add to a base shade: one up at the tip, one down at the two pixels
  // diagonally below it. The offsets do not wrap round the tile, so tips must stay off the left,
  // right and bottom edges or the "v" loses a leg.
  for (const auto& [tx, ty] : tips) {
    if (x == tx && y == ty) return 1;
    if (y == ty + 1 && (x == tx - 1 || x == tx + 1)) return -1;
  }
  return 0;
}

// Folds the position into 0 to 15 first, so canvas and cell coordinates both work, negative ones
// included. Grounds with sparse details test those first and fall through to a plain colour or a
// simpler ground.
uint8_t GroundAt(EGround ground, int x, int y) {
  x &= 15, y &= 15;
  switch (ground) {
    case EGround::Grass:
      return kGreen(4 + TuftShade(x, y, {{3, 4}, {11, 10}}));
    case EGround::Tufts:
      return kGreen(4 + TuftShade(x, y, {{3, 4}, {11, 2}, {7, 9}, {13, 12}, {1, 13}}));
    case EGround::Flowers:
      if (IsSpot(x, y, {{3, 3}, {12, 6}, {6, 12}})) return kGrey(7);
      if (IsSpot(x, y, {{10, 13}, {2, 9}, {14, 1}})) return kPink(2);
      if (IsSpot(x, y, {{7, 5}})) return kGold(5);
      return GroundAt(EGround::Grass, x, y);
    case EGround::Dirt:
      if (IsSpot(x, y, {{2, 3}, {11, 6}, {6, 11}, {14, 13}})) return kBrown(3);
      if (IsSpot(x, y, {{3, 3}, {12, 6}, {7, 11}})) return kBrown(5);
      return kBrown(4);
    case EGround::Sand:
      if (IsSpot(x, y, {{4, 2}, {12, 9}, {1, 12}, {9, 14}})) return kStone(3);
      if (IsSpot(x, y, {{8, 5}, {14, 3}})) return kStone(5);
      return kStone(4);
    case EGround::Cobbles: {
      // The second row of stones is shifted by half a stone. At x = 3, y = 8 the row is 1 and bx
      // is 7, which makes that pixel a joint.
      const int row = y / 8, bx = (x + 4 * row) & 7, by = y & 7;
      if (bx == 7 || by == 7) return kStone(1);
      return bx == 0 || by == 0 ? kStone(4) : kStone(3);
    }
    case EGround::Meadow:
      return kGreen(3 + TuftShade(x, y, {{2, 2}, {9, 4}, {5, 9}, {13, 8}, {10, 14}, {1, 13}}));
    case EGround::FlowerBed: {
      // Blossoms on a diagonal grid, in three colours, each with a darker heart.
      const int cell = (x / 4 + y / 4) % 3;
      // The heart sits at column 1 or 2 and row 1 of its 4 × 4 cell, so the four petals around it
      // never leave the cell.
      const int fx = 1 + (y / 4 % 2), fy = 1;
      if (x % 4 == fx && y % 4 == fy) return kGold(3);
      if (std::abs(x % 4 - fx) + std::abs(y % 4 - fy) == 1)
        return std::array<uint8_t, 3>{kPink(2), kGold(5), kGrey(7)}[cell];
      return GroundAt(EGround::Meadow, x, y);
    }
    case EGround::Field:
      // One furrow line closes each band of four rows, and the sprouts sit in the second row of a
      // band, staggered from one band to the next.
      if (y % 4 == 3) return kBrown(1);
      if (IsSpot(x, y, {{3, 1}, {11, 1}, {7, 5}, {15, 5}, {3, 9}, {11, 9}, {7, 13}, {15, 13}}))
        return kGreen(5);
      return y % 4 == 0 ? kBrown(3) : kBrown(2);
    case EGround::Planks:
      // Boards are four rows high with the last row as the gap; the butt joint alternates between
      // x = 4 and x = 12 so that it never lines up in neighbouring boards.
      if (y % 4 == 3 || (x == (y / 4 % 2 ? 12 : 4) && y % 4 != 3)) return kBrown(1);
      return y % 4 == 0 ? kBrown(4) : kBrown(3);
    case EGround::Flagstones:
      if (x % 8 == 7 || y % 8 == 7) return kGrey(3);
      return x % 8 == 0 || y % 8 == 0 ? kGrey(6) : kGrey(5);
    case EGround::Snow:
      if (IsSpot(x, y, {{3, 5}, {11, 2}, {8, 12}, {14, 9}})) return kBlue(7);
      return kGrey(7);
  }
  // Each ground above returns by itself, so this is reached only for a value outside the
  // enumeration.
  return kGreen(4);
}

// Which sides of a 16 × 16 cell border the other ground, and which corners cut a notch into it.
struct TSides {
  bool Top, Bottom, Left, Right;
  bool NotchTL, NotchTR, NotchBL, NotchBR;
};

constexpr TSides kAllSides{true, true, true, true, false, false, false, false};
constexpr TSides kLeftRight{false, false, true, true, false, false, false, false};
constexpr TSides kTopBottom{true, true, false, false, false, false, false, false};
constexpr TSides kNotches{false, false, false, false, true, true, true, true};
constexpr TSides kOpen{false, false, false, false, false, false, false, false};

constexpr int kInset = 3;  // how far the outside ground reaches into a bordered cell
constexpr int kRound = 3;  // radius of the outer corners

// How deep (in whole pixels) a pixel lies inside the region; below kInset is outside ground,
// kInset itself is the edge line.
int DepthOf(int i, int j, const TSides& sides) {
  // Larger than any distance within a cell, so a cell without sides or notches counts as interior
  // throughout.
  int depth = 99;
  if (sides.Top) depth = std::min(depth, j);
  if (sides.Bottom) depth = std::min(depth, 15 - j);
  if (sides.Left) depth = std::min(depth, i);
  if (sides.Right) depth = std::min(depth, 15 - i);
  // Distances to the nearest vertical and horizontal edge, 0 to 7, which lets one formula serve
  // all four corners.
  const int dx = std::min(i, 15 - i), dy = std::min(j, 15 - j);
  const bool horizontal = i < 8 ? sides.Left : sides.Right;
  const bool vertical = j < 8 ? sides.Top : sides.Bottom;
  const int corner = kInset + kRound;
  if (horizontal && vertical && dx < corner && dy < corner) {
    // Measures from the pixel centre to a circle centre six pixels in from both edges. Pixel (3,
    // 3) is about 3.54 away, so its depth is floor(2.46) = 2 and it turns to outside ground,
    // though the straight sides alone would make it edge.
    const double cx = corner - dx - 0.5, cy = corner - dy - 0.5;
    depth = std::min(depth, static_cast<int>(std::floor(corner - std::sqrt(cx * cx + cy * cy))));
  }
  const bool notch =
      i < 8 ? (j < 8 ? sides.NotchTL : sides.NotchBL) : (j < 8 ? sides.NotchTR : sides.NotchBR);
  // The larger distance gives a square notch: 3 × 3 pixels of outside ground at the corner,
  // bounded by an L of edge pixels where the maximum is 3.
  if (notch) depth = std::min(depth, std::max(dx, dy));
  return depth;
}

// Both textures are asked with canvas coordinates, so the pattern runs on from cell to cell. With
// kOpen the depth stays at 99, and neither outside nor edge is used.
template <typename Inside, typename Outside>
void DrawRegionCell(TDemoCanvas& canvas, int x, int y, const TSides& sides, Inside inside,
                    Outside outside, uint8_t edge) {
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      const int depth = DepthOf(i, j, sides);
      canvas.Put(x + i, y + j,
                 depth < kInset    ? outside(x + i, y + j)
                 : depth == kInset ? edge
                                   : inside(x + i, y + j));
    }
}

// Open water: short wave marks that drift one pixel a frame.
uint8_t WaterAt(TDemoRamp ramp, int base, int x, int y, int frame) {
  // Subtracting the frame moves the marks to the right; at x = 0 in frame 1 the mask turns -1 into
  // 15, so a mark leaving one side enters at the other.
  const int wx = (x - frame) & 15, wy = y & 15;
  // Each mark is three pixels wide, with the middle one shade above its ends. No start lies beyond
  // 12, so a mark fits in the 16-pixel period without wrapping itself.
  for (const auto& [sx, sy] : {std::pair{2, 3}, {9, 7}, {4, 12}, {12, 14}}) {
    if (wy != sy) continue;
    if (wx == sx + 1) return ramp(base + 2);
    if (wx == sx || wx == sx + 2) return ramp(base + 1);
  }
  return ramp(base);
}

// Base shades for WaterAt, which adds up to 2, so the ramp is asked for shades up to 6 here.
constexpr int kShallow = 4;
constexpr int kDeep = 2;

// The water pieces of one animation frame: the border columns of water A (grass shores) and
// water B (sand shores), and the shared pieces below them.
void DrawWaterFrame(TDemoCanvas& canvas, int frame) {
  const auto water = [frame](int x, int y) { return WaterAt(kWater, kShallow, x, y, frame); };
  const auto deep = [frame](int x, int y) { return WaterAt(kWater, kDeep, x, y, frame); };
  // The frame must be 0 to 2: this table has three entries, and each shore type has room for three
  // columns of 16 pixels.
  const uint8_t foam = std::array<uint8_t, 3>{kWater(7), kGrey(7), kWater(6)}[frame];
  // One border shape per row, from top to bottom; the same four rows serve both shores.
  constexpr std::array<TSides, 4> kBorders = {kAllSides, kLeftRight, kTopBottom, kNotches};
  for (int row = 0; row < 4; ++row) {
    DrawRegionCell(
        canvas, 16 * frame, 16 * row, kBorders[row], water,
        [](int x, int y) { return GroundAt(EGround::Grass, x, y); }, foam);
    DrawRegionCell(
        canvas, 48 + 16 * frame, 16 * row, kBorders[row], water,
        [](int x, int y) { return GroundAt(EGround::Sand, x, y); }, foam);
  }
  const int x = 16 * frame;
  DrawRegionCell(canvas, x, 64, kOpen, water, water, 0);
  // Where shallow and deep water meet at a corner, each shows a rounded patch of the other.
  const auto cornerPatch = [](int x, int y) {
    // Distance to the nearest cell corner, squared below. The limit of 20 keeps four pixels beyond
    // the corner along an edge (16) but not five (25).
    const int dx = std::min(x & 15, 15 - (x & 15)), dy = std::min(y & 15, 15 - (y & 15));
    return dx * dx + dy * dy < 20;
  };
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      const bool patch = cornerPatch(i, j);
      // The two cells are exact opposites, shallow with deep corners and deep with shallow ones,
      // cut by the same patch test.
      canvas.Put(x + i, 80 + j, patch ? deep(x + i, 80 + j) : water(x + i, 80 + j));
      canvas.Put(x + i, 96 + j, patch ? water(x + i, 96 + j) : deep(x + i, 96 + j));
    }
  DrawRegionCell(canvas, x, 112, kOpen, deep, deep, 0);
}

// Three animated tiles, four frames each, stacked downwards.
void DrawAnimatedTiles(TDemoCanvas& canvas) {
  // Rest, right, rest, left: the last frame leads back into the first without a jump.
  constexpr std::array<int, 4> kSway = {0, 1, 0, -1};
  for (int frame = 0; frame < 4; ++frame) {
    const int y = 64 + 16 * frame;
    // Flowers nodding in the wind.
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) canvas.Put(48 + i, y + j, GroundAt(EGround::Grass, i, j));
    for (const auto& [fx, fy, color] :
         {std::tuple{4, 5, kPink(2)}, {11, 3, kGold(5)}, {8, 11, kGrey(7)}}) {
      const int cx = 48 + fx + kSway[frame];
      // The foot stays put while the upper end follows the blossom. The stem comes first because
      // the lowest petal covers its top pixel.
      canvas.Line(48 + fx, y + fy + 4, cx, y + fy + 1, kGreen(2));
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        canvas.Put(cx + dx, y + fy + dy, color);
      canvas.Put(cx, y + fy, kGold(4));
    }
    // A glint that flares and fades on open water.
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) canvas.Put(64 + i, y + j, WaterAt(kWater, kShallow, i, j, 0));
    // Length of the glint's arms. The water below is always frame 0, so the glint is all that
    // changes between the frames.
    const int glint = std::array<int, 4>{0, 1, 2, 1}[frame];
    canvas.Put(71, y + 7, kGrey(7));
    for (int r = 1; r <= glint; ++r)
      for (const auto& [dx, dy] : {std::pair{-r, 0}, {r, 0}, {0, -r}, {0, r}})
        canvas.Put(71 + dx, y + 7 + dy, r == glint ? kWater(6) : kGrey(7));
    // Reeds swaying at the water's edge.
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) canvas.Put(80 + i, y + j, WaterAt(kWater, kShallow, i, j, 0));
    for (const int rx : {3, 7, 11}) {
      // The foot in row 15 is fixed and only the top moves. The brown head must use the same sway
      // index as the line, or it would come off its stalk.
      canvas.Line(80 + rx, y + 15, 80 + rx + kSway[(frame + rx) % 4], y + 3, kGreen(3));
      canvas.FillRect(80 + rx + kSway[(frame + rx) % 4], y + 3, 1, 3, kBrown(2));
    }
  }
}

// The two grounds of a block and the line colour between them; DrawAutotile passes them on to each
// of its cells.
struct TAutotile {
  EGround Inside;
  EGround Outside;
  uint8_t Edge;
};

// Matched by position with kAutotileBlocks, so the two lists must keep the same length and order.
constexpr std::array<TAutotile, 12> kAutotiles = {{
    {EGround::Dirt, EGround::Grass, kBrown(2)},
    {EGround::Meadow, EGround::Grass, kGreen(2)},
    {EGround::Sand, EGround::Grass, kStone(2)},
    {EGround::Cobbles, EGround::Grass, kStone(1)},
    {EGround::FlowerBed, EGround::Grass, kGreen(2)},
    {EGround::Field, EGround::Grass, kBrown(0)},
    {EGround::Snow, EGround::Grass, kGrey(5)},
    {EGround::Grass, EGround::Dirt, kGreen(2)},
    {EGround::Grass, EGround::Sand, kGreen(2)},
    {EGround::Cobbles, EGround::Dirt, kStone(1)},
    {EGround::Flagstones, EGround::Grass, kGrey(2)},
    {EGround::Planks, EGround::Sand, kBrown(0)},
}};

// A block is laid out as the player composes it: an island on its own at the top left, the
// plain inside next to it, the four inner corners at the top right, and below them the nine
// cells of a large patch with its borders.
void DrawAutotile(TDemoCanvas& canvas, int bx, int by, const TAutotile& tile) {
  const auto inside = [&tile](int x, int y) { return GroundAt(tile.Inside, x, y); };
  const auto outside = [&tile](int x, int y) { return GroundAt(tile.Outside, x, y); };
  DrawRegionCell(canvas, bx, by, kAllSides, inside, outside, tile.Edge);
  DrawRegionCell(canvas, bx + 16, by, kOpen, inside, outside, tile.Edge);
  DrawRegionCell(canvas, bx + 32, by, kNotches, inside, outside, tile.Edge);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Only the rim of the patch gets borders: row 0, column 2 has top and right, while the
      // centre cell has none.
      const TSides sides{row == 0, row == 2, column == 0, column == 2, false, false, false, false};
      DrawRegionCell(canvas, bx + 16 * column, by + 16 + 16 * row, sides, inside, outside,
                     tile.Edge);
    }
}

// Chips run six to a row and 96 to a column of 16 rows. Chip 145 lands at x = 192 + 96 + 16 = 304
// and y = 16 * (49 / 6) = 128. Numbers 0 to 287 fit the canvas.
std::pair<int, int> ChipOrigin(int k) {
  return {192 + 96 * (k / 96) + 16 * (k % 6), 16 * ((k % 96) / 6)};
}

// Origins are multiples of 16, so cell coordinates give the same texture phase as the canvas
// coordinates used for autotiles, and the two join.
void FillGround(TDemoCanvas& canvas, int k, EGround ground) {
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) canvas.Put(x + i, y + j, GroundAt(ground, i, j));
}

// Roof tiles in rows of scallops; the ridge row carries a cap, the eaves a shadow line, and the
// left and right pieces a wooden trim.
void DrawRoof(TDemoCanvas& canvas, int k, int row, int column) {
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      // Every other band shifts its seams by two pixels. Both patterns repeat within 16 pixels, so
      // roof pieces join in either direction.
      const int band = j % 4, seam = (i + (j / 4 % 2) * 2) % 4;
      uint8_t color = band == 3 ? kRed(1) : seam == 0 ? kRed(2) : band == 0 ? kRed(4) : kRed(3);
      // Ridge and eaves replace the scallop colour only in their own rows, the top four and the
      // bottom three; the trim is painted over everything afterwards.
      if (row == 0 && j < 4) color = j == 3 ? kRed(0) : j == 0 ? kRed(3) : kRed(2);
      if (row == 2 && j >= 13) color = j == 13 ? kRed(0) : kBrown(0);
      canvas.Put(x + i, y + j, color);
    }
  if (column == 0) canvas.FillRect(x, y, 2, 16, kBrown(2));
  if (column == 2) canvas.FillRect(x + 14, y, 2, 16, kBrown(2));
}

// Plaster between timber posts, on a stone footing.
void DrawWall(TDemoCanvas& canvas, int k, int column) {
  const auto [x, y] = ChipOrigin(k);
  canvas.FillRect(x, y, 16, 16, kStone(5));
  // Level 3 puts the second shade on 3 of every 16 pixels, enough to roughen the plaster in rows 2
  // to 11.
  canvas.Dither(x, y + 2, 16, 10, kStone(5), kStone(4), 3);
  canvas.FillRect(x, y, 16, 2, kBrown(2));
  canvas.FillRect(x, y + 12, 16, 4, kStone(2));
  canvas.FillRect(x, y + 12, 16, 1, kStone(1));
  canvas.FillRect(x + 7, y + 14, 1, 2, kStone(1));
  // The posts stop at row 12 to leave the footing visible. The middle piece, column 1, has none,
  // so walls can be widened with it.
  if (column == 0) canvas.FillRect(x, y, 2, 12, kBrown(2));
  if (column == 2) canvas.FillRect(x + 14, y, 2, 12, kBrown(2));
}

// Built over a middle wall piece. The glass is one pixel smaller than the frame on each side, and
// the bars come last, leaving the bright patch to fill just the upper left pane.
void DrawWindow(TDemoCanvas& canvas, int k) {
  DrawWall(canvas, k, 1);
  const auto [x, y] = ChipOrigin(k);
  canvas.FillRect(x + 3, y + 3, 10, 8, kBrown(1));
  canvas.FillRect(x + 4, y + 4, 8, 6, kWater(5));
  canvas.FillRect(x + 4, y + 4, 3, 2, kWater(7));
  canvas.FillRect(x + 7, y + 4, 1, 6, kBrown(1));
  canvas.FillRect(x + 4, y + 6, 8, 1, kBrown(1));
}

// The frame starts below the wall's top beam and runs through the footing. The leaf reaches row 15
// as well, so there is no frame along the bottom.
void DrawDoor(TDemoCanvas& canvas, int k) {
  DrawWall(canvas, k, 1);
  const auto [x, y] = ChipOrigin(k);
  canvas.FillRect(x + 3, y + 2, 10, 14, kBrown(1));
  canvas.FillRect(x + 4, y + 3, 8, 13, kBrown(3));
  for (const int px : {6, 9}) canvas.FillRect(x + px, y + 3, 1, 13, kBrown(2));
  canvas.Put(x + 10, y + 9, kGold(5));
}

void DrawStoneWall(TDemoCanvas& canvas, int k, bool top) {
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      uint8_t color;
      if (top) {
        color = j < 2 ? kGrey(6) : j > 13 ? kGrey(3) : kGrey(5);
      } else {
        // Courses are five rows high, the last being the joint, and every other course shifts by
        // half a block. Row 15 is thus the first row of a fourth course.
        const int bx = (i + (j / 5 % 2) * 4) % 8;
        color = (j % 5 == 4 || bx == 7) ? kGrey(2) : j % 5 == 0 ? kGrey(5) : kGrey(4);
      }
      canvas.Put(x + i, y + j, color);
    }
}

void DrawSteps(TDemoCanvas& canvas, int k) {
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    canvas.FillRect(x, y + j, 16, 1, j % 4 == 3 ? kStone(1) : j % 4 == 0 ? kStone(5) : kStone(4));
  // The side strips are drawn after the steps, because each step spans the full width.
  canvas.FillRect(x, y, 1, 16, kStone(2));
  canvas.FillRect(x + 15, y, 1, 16, kStone(2));
}

// Planks across the water, running north–south.
void DrawBridge(TDemoCanvas& canvas, int k) {
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) canvas.Put(x + i, y + j, WaterAt(kWater, kShallow, i, j, 0));
  // Columns 0, 1, 14 and 15 keep the water. Column 13 would also match i % 3 == 1, so the test for
  // the outer beams has to come first.
  for (int i = 2; i < 14; ++i)
    canvas.FillRect(x + i, y, 1, 16,
                    i == 2 || i == 13 ? kBrown(1)
                    : i % 3 == 1      ? kBrown(2)
                                      : kBrown(4));
}

void DrawLowerChips(TDemoCanvas& canvas) {
  // These take chips 0 to 10 in this order. One more entry would run into the bridge at 11, and a
  // change of order changes the chip numbers that maps refer to.
  constexpr std::array<EGround, 11> kGrounds = {
      EGround::Grass,  EGround::Tufts,      EGround::Flowers, EGround::Dirt,
      EGround::Sand,   EGround::Cobbles,    EGround::Meadow,  EGround::Field,
      EGround::Planks, EGround::Flagstones, EGround::Snow};
  for (int k = 0; k < static_cast<int>(kGrounds.size()); ++k) FillGround(canvas, k, kGrounds[k]);
  DrawBridge(canvas, 11);
  for (int column = 0; column < 3; ++column) {
    // Ridge pieces are chips 12 to 14, middle pieces 15 to 17 and eaves 18 to 20. At six chips a
    // row, ridge and middle lie side by side on the sheet.
    DrawRoof(canvas, 12 + column, 0, column);
    DrawRoof(canvas, 15 + column, 1, column);
    DrawRoof(canvas, 18 + column, 2, column);
    DrawWall(canvas, 21 + column, column);
  }
  DrawWindow(canvas, 24);
  DrawDoor(canvas, 25);
  DrawStoneWall(canvas, 26, true);
  DrawStoneWall(canvas, 27, false);
  DrawSteps(canvas, 28);
}

// A 16 × 16 piece of a drawing, clear pixels included, as chip k.
void PutChip(TDemoCanvas& canvas, int k, const TDemoCanvas& from, int fromY) {
  // Writes all 256 pixels, so whatever the cell held before is gone; fromY selects which 16 rows
  // of a taller drawing are taken.
  const auto [x, y] = ChipOrigin(k);
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) canvas.Put(x + i, y + j, from.At(i, fromY + j));
}

// Upper chips are drawn on a clear cell and outlined, so they sit on any ground. The tree
// stands on two: its crown above, drawn over the characters, and its trunk.
void DrawTree(TDemoCanvas& canvas, int crownK, int trunkK) {
  // Drawn in one piece because the crown reaches down to row 22, past the cut at row 16. The trunk
  // goes first so that the crown hides its top.
  TDemoCanvas tree(16, 32);
  tree.FillRect(6, 20, 4, 9, kBrown(2));
  tree.FillRect(6, 20, 1, 9, kBrown(3));
  tree.FillEllipse(0, 1, 16, 22, kGreen(3));
  tree.FillEllipse(1, 1, 13, 17, kGreen(4));
  tree.FillEllipse(3, 3, 7, 7, kGreen(5));
  tree.FillEllipse(4, 4, 3, 3, kGreen(6));
  tree.FillEllipse(9, 10, 4, 4, kGreen(5));
  // Outlining before the cut keeps a line from appearing between crown and trunk. It must follow
  // all the fills, since it only colours pixels that are still clear.
  tree.Outline(0, 0, 16, 32, kInk);
  PutChip(canvas, crownK, tree, 0);
  PutChip(canvas, trunkK, tree, 16);
}

// The callback gets an empty cell and draws in cell coordinates. A shape needs a clear pixel
// beside it to receive an outline, so one that touches the cell's edge stays open there.
template <typename Draw>
void DrawObject(TDemoCanvas& canvas, int k, Draw draw) {
  TDemoCanvas cell(16, 16);
  draw(cell);
  cell.Outline(0, 0, 16, 16, kInk);
  PutChip(canvas, k, cell, 0);
}

void DrawUpperChips(TDemoCanvas& canvas) {
  constexpr int kUpper = 144;
  DrawTree(canvas, kUpper + 1, kUpper + 2);
  DrawObject(canvas, kUpper + 3, [](TDemoCanvas& c) {
    c.FillEllipse(1, 4, 14, 11, kGreen(3));
    c.FillEllipse(3, 5, 8, 6, kGreen(4));
    c.FillEllipse(4, 6, 3, 3, kGreen(5));
  });
  for (const auto& [k, petal] : {std::pair{kUpper + 4, kRed(3)}, {kUpper + 5, kGold(5)}})
    // Captured by an initialiser: clang before 16 cannot capture a structured binding.
    DrawObject(canvas, k, [petal = petal](TDemoCanvas& c) {
      for (const auto& [fx, fy] : {std::pair{4, 5}, {11, 7}, {6, 11}}) {
        c.FillRect(fx, fy + 2, 1, 3, kGreen(2));
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
          c.Put(fx + dx, fy + dy, petal);
        c.Put(fx, fy, kGold(3));
      }
    });
  DrawObject(canvas, kUpper + 6, [](TDemoCanvas& c) {
    c.FillRect(0, 6, 16, 2, kBrown(4));
    c.FillRect(0, 10, 16, 2, kBrown(3));
    for (const int px : {2, 11}) c.FillRect(px, 4, 3, 10, kBrown(4));
  });
  DrawObject(canvas, kUpper + 7, [](TDemoCanvas& c) {
    c.FillRect(7, 9, 2, 6, kBrown(2));
    c.FillRect(2, 2, 12, 8, kBrown(4));
    c.FillRect(4, 4, 8, 1, kBrown(2));
    c.FillRect(4, 6, 6, 1, kBrown(2));
  });
  DrawObject(canvas, kUpper + 8, [](TDemoCanvas& c) {
    c.FillEllipse(3, 2, 10, 13, kBrown(3));
    c.FillRect(5, 3, 2, 10, kBrown(4));
    for (const int by : {4, 11}) c.FillRect(3, by, 10, 1, kGrey(3));
  });
  DrawObject(canvas, kUpper + 9, [](TDemoCanvas& c) {
    c.FillRect(2, 3, 12, 11, kBrown(4));
    c.FillRect(2, 3, 12, 1, kBrown(5));
    c.Line(3, 4, 12, 12, kBrown(2));
    c.Line(12, 4, 3, 12, kBrown(2));
  });
  DrawObject(canvas, kUpper + 10, [](TDemoCanvas& c) {
    c.FillEllipse(3, 5, 10, 10, kOrange(1));
    c.FillRect(5, 3, 6, 3, kOrange(1));
    c.FillRect(5, 3, 6, 1, kOrange(2));
    c.FillEllipse(5, 7, 3, 4, kOrange(2));
  });
  DrawObject(canvas, kUpper + 11, [](TDemoCanvas& c) {
    c.FillEllipse(2, 5, 12, 10, kGrey(4));
    c.FillEllipse(4, 6, 6, 4, kGrey(5));
    c.Put(6, 7, kGrey(6));
  });
  DrawObject(canvas, kUpper + 12, [](TDemoCanvas& c) {
    c.FillRect(3, 8, 10, 6, kBrown(2));
    c.FillEllipse(3, 5, 10, 6, kBrown(4));
    c.FillEllipse(5, 6, 6, 4, kBrown(5));
    c.Put(7, 7, kBrown(3));
  });
  DrawObject(canvas, kUpper + 13, [](TDemoCanvas& c) {
    c.FillRect(5, 5, 6, 8, kGrey(2));
    c.FillRect(6, 6, 4, 6, kGold(5));
    c.FillRect(7, 7, 2, 3, kGrey(7));
    c.FillRect(4, 4, 8, 1, kGrey(3));
    c.FillRect(7, 13, 2, 3, kGrey(2));
  });
  DrawObject(canvas, kUpper + 14, [](TDemoCanvas& c) {
    c.FillRect(7, 0, 2, 14, kGrey(2));
    c.FillRect(5, 13, 6, 2, kGrey(3));
  });
  DrawObject(canvas, kUpper + 15, [](TDemoCanvas& c) {
    c.FillEllipse(1, 4, 14, 11, kGrey(4));
    c.FillEllipse(4, 6, 8, 5, kWater(1));
    c.FillRect(1, 9, 14, 4, kGrey(4));
    for (const int bx : {3, 8, 13}) c.FillRect(bx, 10, 1, 3, kGrey(2));
  });
  DrawObject(canvas, kUpper + 16, [](TDemoCanvas& c) {
    for (const auto& [mx, my] : {std::pair{3, 6}, {9, 9}}) {
      c.FillRect(mx + 2, my + 3, 2, 3, kGrey(7));
      c.FillEllipse(mx, my, 6, 4, kRed(3));
      c.Put(mx + 2, my + 1, kGrey(7));
    }
  });
  DrawObject(canvas, kUpper + 17, [](TDemoCanvas& c) {
    for (const auto& [bx, lean] : {std::pair{4, -2}, {7, 0}, {10, 2}, {12, 3}})
      c.Line(bx, 14, bx + lean, 5, kGreen(5));
    c.Line(7, 14, 7, 3, kGreen(6));
  });
  // The chest, closed and open.
  DrawObject(canvas, kUpper + 18, [](TDemoCanvas& c) {
    c.FillRect(2, 6, 12, 8, kBrown(3));
    c.FillRect(2, 3, 12, 4, kBrown(4));
    c.FillRect(2, 3, 12, 1, kBrown(5));
    for (const int bx : {4, 11}) c.FillRect(bx, 3, 1, 11, kGold(3));
    c.FillRect(7, 6, 2, 3, kGold(5));
  });
  DrawObject(canvas, kUpper + 19, [](TDemoCanvas& c) {
    c.FillRect(2, 1, 12, 4, kBrown(4));
    c.FillRect(3, 5, 10, 3, kBrown(1));
    c.FillRect(2, 8, 12, 6, kBrown(3));
    for (const int bx : {4, 11}) c.FillRect(bx, 8, 1, 6, kGold(3));
  });
}

}  // namespace

TDemoCanvas DrawChipSet() {
  TDemoCanvas canvas(480, 256);
  for (int frame = 0; frame < 3; ++frame) DrawWaterFrame(canvas, frame);
  DrawAnimatedTiles(canvas);
  for (int b = 0; b < 12; ++b)
    DrawAutotile(canvas, kAutotileBlocks[b].X, kAutotileBlocks[b].Y, kAutotiles[b]);
  DrawLowerChips(canvas);
  DrawUpperChips(canvas);
  return canvas;
}

}  // namespace zenval
