#include "data/LD_MapGenerator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zenval {

namespace {

// Tile roles, as indices of the map's generator tiles.
constexpr int32_t kSolid = 0, kWall = 1, kUpperWall = 2, kFloor = 3, kFloorA = 4, kFloorB = 5;

// The eight neighbours by their bit in a neighbour mask.
constexpr int32_t kNeighbourX[8] = {-1, 1, 1, -1, -1, 0, 1, 0};
constexpr int32_t kNeighbourY[8] = {-1, -1, 1, 1, 0, -1, 0, 1};
constexpr uint8_t kNW = 1, kNE = 2, kSE = 4, kSW = 8, kW = 16, kN = 32, kE = 64, kS = 128;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// A coordinate one step outside comes back in on a side that wraps, as the layer reads it.
int32_t WrapOnce(int32_t value, int32_t size, bool wraps) {
  if (!wraps) return value;
  if (value < 0) return value + size;
  if (value >= size) return value - size;
  return value;
}

int32_t LinkedKind(const TLinkedAutotile& linked, int32_t kind) {
  return linked ? linked(kind) : -1;
}

// The id of cell (x, y) for tile, the bits of mask taken from its neighbours and the others
// from the pattern the tile has now.
void UpdatePattern(TLcfMapLayer& layer, int32_t x, int32_t y, int32_t tile, uint8_t mask,
                   const TLinkedAutotile& linked) {
  x = WrapOnce(x, layer.Width(), layer.WrapX);
  y = WrapOnce(y, layer.Height(), layer.WrapY);
  if (x < 0 || y < 0 || x >= layer.Width() || y >= layer.Height() || tile < 0) return;
  if (tile < 5000 && tile % 50 == 49) tile -= 49;
  const int32_t kind = TileKind(tile);
  int32_t result = tile;  // a tile of no chipset entry stays as it is
  if (kind >= 0) {
    std::array<int32_t, 8> kinds{};
    uint8_t differing = 0;
    for (int bit = 0; bit < 8; ++bit) {
      const int32_t n = TileKind(layer.TileAt(x + kNeighbourX[bit], y + kNeighbourY[bit]));
      kinds[bit] = n;
      const bool alike =
          n == -1 || n == kind || LinkedKind(linked, n) == kind || (kind < 6 && n < 6);
      if (!alike) differing |= static_cast<uint8_t>(1 << bit);
    }
    const uint8_t old = tile < 5000 ? MaskOfPattern(tile % 50) : 0;
    const auto m = static_cast<uint8_t>((differing & mask) | (old & ~mask));
    result = TileBase(kind);
    if (result < 5000) result += PatternOfMask(m);
    if (kind < 3) {
      const int32_t n = kinds[5], w = kinds[4], e = kinds[6], s = kinds[7];
      bool edge[4];  // top-left, top-right, bottom-left, bottom-right
      if (kind < 2) {
        edge[0] = n == 2 && w == 2 && !(m & kNW);
        edge[1] = n == 2 && e == 2 && !(m & kNE);
        edge[2] = s == 2 && w == 2 && !(m & kSW);
        edge[3] = s == 2 && e == 2 && !(m & kSE);
      } else {
        edge[0] = n < 2 && w < 2 && kinds[0] < 2;
        edge[1] = n < 2 && e < 2 && kinds[1] < 2;
        edge[2] = s < 2 && w < 2 && kinds[3] < 2;
        edge[3] = s < 2 && e < 2 && kinds[2] < 2;
      }
      result += 50 * (edge[0] + 2 * edge[1] + 4 * edge[2] + 8 * edge[3]);
    }
  }
  if (result != layer.TileAt(x, y)) layer.SetTile(x, y, static_cast<uint16_t>(result));
}

// A run's plan of the layer: 0 solid, any other value the tile an open cell gets. Which cells
// were carved is kept beside it, so that carving ends whatever the tile numbers are.
class TPlan {
 public:
  TPlan(int32_t width, int32_t height)
      : Width(width), Height(height), Cells_(Area(), 0), Carved_(Area(), false) {}

  bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  uint16_t At(int64_t x, int64_t y) const { return Inside(x, y) ? Cells_[Index(x, y)] : 0; }
  void Set(int64_t x, int64_t y, uint16_t value) {
    if (Inside(x, y)) Cells_[Index(x, y)] = value;
  }
  void Carve(int64_t x, int64_t y, uint16_t value) {
    if (!Inside(x, y)) return;
    Cells_[Index(x, y)] = value;
    Carved_[Index(x, y)] = true;
  }
  // Outside counts as carved: a walker stops at the layer's edge.
  bool Carved(int64_t x, int64_t y) const { return !Inside(x, y) || Carved_[Index(x, y)]; }

  const int32_t Width;
  const int32_t Height;

 private:
  size_t Area() const { return static_cast<size_t>(Width) * static_cast<size_t>(Height); }
  size_t Index(int64_t x, int64_t y) const { return static_cast<size_t>(y * Width + x); }

  std::vector<uint16_t> Cells_;
  std::vector<bool> Carved_;
};

// The points every layout opens: the events (kept off the outermost cells), random ones, the
// vehicles that start on the map and the start cell, shuffled. Points are kept inside the layer.
std::vector<TPoint> Points(const TLcfMap& map, const TLcfMapLayer& layer, int32_t startX,
                           int32_t startY, const TLcfMapTree& tree, IRandom& random) {
  const int32_t width = layer.Width(), height = layer.Height();
  const size_t events = map.Events.Count();
  const size_t count = events + static_cast<size_t>((width + height) / 100) + 5;
  std::vector<TPoint> points(count);
  for (size_t i = 0; i < events; ++i) {
    const TLcfEventItem& event = *map.Events.ItemAt(i);
    TPoint& point = points[i];
    point.X = event.X == 0 ? 1 : event.X;
    if (point.X == width - 1) point.X = width - 2;
    point.Y = event.Y == 0 ? 1 : event.Y;
    if (point.Y == height - 1) point.Y = height - 2;
  }
  for (size_t i = events; i < count; ++i) {
    points[i].X = random.Random(width - 2) + 1;
    points[i].Y = random.Random(height - 3) + 2;
  }
  for (int32_t vehicle = 1; vehicle <= 3; ++vehicle)
    if (tree.StartPosition.StartMap(vehicle) == map.Id())
      points[events + vehicle] = {tree.StartPosition.StartX(vehicle),
                                  tree.StartPosition.StartY(vehicle)};
  if (startX >= 0) points[events] = {startX, startY};
  const int bound = static_cast<int>(std::min<size_t>(count, INT32_MAX));
  for (size_t j = 0; j < count; ++j)
    std::swap(points[j], points[static_cast<size_t>(random.Random(bound))]);
  for (TPoint& point : points) {
    point.X = std::clamp(point.X, 0, std::max(width - 1, 0));
    point.Y = std::clamp(point.Y, 0, std::max(height - 1, 0));
  }
  return points;
}

void GenerateUpper(TLcfMap& map, const std::vector<TPoint>& points, IRandom& random) {
  TLcfMapLayer& layer = map.UpperLayer;
  const uint16_t none = layer.DefaultTile();
  layer.Fill();
  if (map.GeneratorMode != 3) return;
  TPlan plan(layer.Width(), layer.Height());
  for (const TPoint& point : points) plan.Set(point.X, point.Y, 1);
  const auto tile = [&map](int32_t role) { return static_cast<uint16_t>(map.GeneratorTile(role)); };
  // Each object's four tiles from First, and the first of the three tiles whose cells are
  // looked at before it is placed (top-right, bottom-left, bottom-right).
  const struct {
    bool Used;
    int Chance;
    int32_t First;
    int32_t Tested;
  } objects[] = {{true, 32, 6, 6}, {map.UseObject2, 64, 10, 11}, {map.UseObject3, 128, 14, 14}};
  const int32_t top = map.TallWalls ? 2 : 1;
  bool place = false;
  for (int32_t y = top; y <= plan.Height - 3; ++y)
    for (int32_t x = 1; x <= plan.Width - 3; ++x)
      for (const auto& object : objects) {
        if (!object.Used) continue;
        if (random.Random(object.Chance) == 0) place = true;
        if (plan.At(x, y) != 0) place = false;
        const TPoint others[] = {{x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < 3; ++i)
          if (plan.At(others[i].X, others[i].Y) != 0 && tile(object.Tested + i) != none)
            place = false;
        if (!place) continue;
        const TPoint cells[] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
        for (int i = 0; i < 4; ++i) {
          layer.SetTile(cells[i].X, cells[i].Y, tile(object.First + i));
          plan.Set(cells[i].X, cells[i].Y, tile(object.First + i));
        }
      }
}

// The lower layer's carvers: each opened cell gets the floor tile.
class TCarver {
 public:
  TCarver(TPlan& plan, uint16_t floor, IRandom& random)
      : Plan_(plan), Floor_(floor), Random_(random) {}

  void Open(int64_t x, int64_t y) { Plan_.Carve(x, y, Floor_); }

  // Corridors from the first point to the second, then from each corridor's branch point to
  // the next point.
  void Corridors(const std::vector<TPoint>& points) {
    for (size_t j = 0; j + 1 < points.size(); ++j) {
      const TPoint start = j == 0 ? points[0] : Branch_;
      const TPoint end = points[j + 1];
      const bool turned = start.X != end.X && start.Y != end.Y && Random_.Random(2) == 1;
      Corridor(start, end, turned);
    }
  }

  // Mode 1: paths between the points grow rooms where they meet others' marks, and a room
  // at each point; everything marked opens.
  void Rooms(const std::vector<TPoint>& points, int32_t roomWidth, int32_t roomHeight) {
    constexpr int32_t kUnmarked = -1;
    std::vector<int32_t> marks(static_cast<size_t>(Plan_.Width) * Plan_.Height, kUnmarked);
    const auto markAt = [&](int64_t x, int64_t y) -> int32_t& {
      return marks[static_cast<size_t>(y * Plan_.Width + x)];
    };
    const auto stamp = [&](TPoint p, int32_t mark) {
      const int64_t left = std::max<int64_t>(0, int64_t{p.X} - Random_.Random(2) - roomWidth / 2);
      const int64_t top = std::max<int64_t>(0, int64_t{p.Y} - Random_.Random(2) - roomHeight / 2);
      const int64_t right =
          std::min<int64_t>(int64_t{p.X} + Random_.Random(2) + roomWidth / 2, Plan_.Width - 1);
      const int64_t bottom =
          std::min<int64_t>(int64_t{p.Y} + Random_.Random(2) + roomHeight / 2, Plan_.Height - 1);
      for (int64_t y = top; y <= bottom; ++y)
        for (int64_t x = left; x <= right; ++x) markAt(x, y) = mark;
    };
    const auto visit = [&](int32_t x, int32_t y, int32_t mark) {
      if (markAt(x, y) != kUnmarked && markAt(x, y) != mark) stamp({x, y}, mark);
      markAt(x, y) = mark;
    };
    for (size_t j = 0; j + 1 < points.size(); ++j) {
      const TPoint from = points[j], to = points[j + 1];
      const auto mark = static_cast<int32_t>(std::min<size_t>(30000 + j, INT32_MAX));
      for (int32_t x = from.X; x != to.X; x += to.X > from.X ? 1 : -1) visit(x, from.Y, mark);
      for (int32_t y = from.Y; y != to.Y; y += to.Y > from.Y ? 1 : -1) visit(to.X, y, mark);
    }
    for (size_t j = 0; j < points.size(); ++j)
      stamp(points[j], static_cast<int32_t>(std::min<size_t>(30000 + j, INT32_MAX)));
    for (int32_t y = 0; y < Plan_.Height; ++y)
      for (int32_t x = 0; x < Plan_.Width; ++x)
        if (markAt(x, y) != kUnmarked) Open(x, y);
  }

  // Mode 2: the border opens, walkers run passages across in steps, then the corridors.
  void Maze(const std::vector<TPoint>& points, bool tallWalls, bool widePassages) {
    const int32_t width = Plan_.Width, height = Plan_.Height;
    for (int32_t y = 0; y < height; ++y) {
      Open(0, y);
      Open(width - 1, y);
    }
    for (int32_t x = 0; x < width; ++x) {
      Open(x, 0);
      Open(x, height - 1);
    }
    const int32_t stepY = widePassages ? (tallWalls ? 6 : 5) : (tallWalls ? 8 : 6);
    for (int32_t y = 1; y < height - 1; y += stepY) {
      Walk({1, y}, 1, stepY);
      Walk({(width - 2) / 4 * 4 + 1, y}, 3, stepY);
    }
    for (int32_t x = 1; x < width - 1; x += 4) {
      Walk({x, 1}, 2, stepY);
      Walk({x, (height - 2) / 4 * 4 + 1}, 0, stepY);
    }
    Corridors(points);
    for (int32_t y = 0; y < height; ++y) {
      Plan_.Set(0, y, 0);
      Plan_.Set(width - 1, y, 0);
    }
    for (int32_t x = 0; x < width; ++x) {
      Plan_.Set(x, 0, 0);
      Plan_.Set(x, height - 1, 0);
    }
  }

 private:
  // Row y from x1 to x2 (either order, ends included); with draws, a 1-in-16 hit makes a cell
  // the branch point.
  void OpenRow(int32_t y, int32_t x1, int32_t x2, bool draws) {
    for (int32_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
      Open(x, y);
      if (draws && Random_.Random(16) == 15) Branch_ = {x, y};
    }
  }
  void OpenColumn(int32_t x, int32_t y1, int32_t y2) {
    for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) Open(x, y);
  }
  // The elbow on the left-hand point's row and the right-hand point's column, with branch
  // points drawn along the row; turned, on the right-hand point's row and the left-hand point's
  // column, without draws. Of two points in one column the first counts as the right-hand one.
  void Corridor(TPoint p1, TPoint p2, bool turned) {
    Branch_ = p2;
    const TPoint left = p1.X < p2.X ? p1 : p2;
    const TPoint right = p1.X < p2.X ? p2 : p1;
    OpenRow(turned ? right.Y : left.Y, p1.X, p2.X, !turned);
    OpenColumn(turned ? left.X : right.X, p1.Y, p2.Y);
  }
  // A walker heading dir (0 up, 1 right, 2 down, 3 left) runs 4 cells across or stepY down,
  // turning at random but never back, until a run meets an open cell.
  void Walk(TPoint start, int dir, int32_t stepY) {
    constexpr int32_t kStepX = 4;
    int back = (dir + 2) % 4;
    TPoint cell = start;
    for (bool first = true;; first = false) {
      int d = Random_.Random(8);
      if (d > 3) d = dir;
      if (d == back) d = (d + 1) % 4;
      if (first && d != dir) return;
      back = (d + 2) % 4;
      const int32_t dx = d == 1 ? 1 : d == 3 ? -1 : 0, dy = d == 2 ? 1 : d == 0 ? -1 : 0;
      const int32_t steps = dx != 0 ? kStepX : stepY;
      for (int32_t i = 0; i < steps; ++i) {
        const int64_t x = int64_t{cell.X} + dx * i, y = int64_t{cell.Y} + dy * i;
        if (Plan_.Carved(x, y)) return;
        Open(x, y);
      }
      cell = {cell.X + dx * steps, cell.Y + dy * steps};
    }
  }

  TPlan& Plan_;
  const uint16_t Floor_;
  IRandom& Random_;
  TPoint Branch_;
};

void GenerateLower(TLcfMap& map, const std::vector<TPoint>& points, const TLinkedAutotile& linked,
                   IRandom& random) {
  TLcfMapLayer& layer = map.LowerLayer;
  const int32_t width = layer.Width(), height = layer.Height();
  const auto tile = [&map](int32_t role) { return static_cast<uint16_t>(map.GeneratorTile(role)); };
  const uint16_t floor = tile(kFloor);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) layer.SetTile(x, y, tile(kSolid));
  TPlan plan(width, height);
  TCarver carver(plan, floor, random);
  const bool tallWalls = map.TallWalls;
  switch (map.GeneratorMode) {
    case 0:
      carver.Corridors(points);
      break;
    case 1:
      carver.Rooms(points, map.RoomWidth, map.RoomHeight);
      break;
    case 2:
      carver.Maze(points, tallWalls, map.WidePassages > 0);
      break;
    case 3:
      for (int32_t y = tallWalls ? 2 : 1; y < height; ++y)
        for (int32_t x = 1; x < width; ++x) carver.Open(x, y);
      break;
    default:
      break;
  }
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) PaintTile(layer, x, y, tile(kSolid), linked);
  if (map.WidePassages > 0) {
    for (int32_t y = 1; y < height; ++y)
      for (int32_t x = 1; x < width - 1; ++x)
        if (plan.At(x + 1, y) != 0) plan.Set(x, y, plan.At(x + 1, y));
    for (int32_t y = 1; y < height - 1; ++y)
      for (int32_t x = 1; x < width; ++x)
        if (plan.At(x, y + 1) != 0) plan.Set(x, y, plan.At(x, y + 1));
  }
  for (const TPoint& point : points)
    for (int bit = 0; bit < 8; ++bit)
      plan.Set(point.X + kNeighbourX[bit], point.Y + kNeighbourY[bit], floor);
  if (map.SolidBorder) {
    for (int32_t x = 0; x < width; ++x) {
      plan.Set(x, 0, 0);
      plan.Set(x, height - 1, 0);
    }
    for (int32_t y = 0; y < height; ++y) {
      plan.Set(0, y, 0);
      plan.Set(width - 1, y, 0);
    }
  }
  for (const TPoint& point : points) plan.Set(point.X, point.Y, floor);
  const uint16_t variantA = map.UseFloorVariantA ? tile(kFloorA) : floor;
  const uint16_t variantB = map.UseFloorVariantB ? tile(kFloorB) : floor;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      if (plan.At(x, y) != floor) continue;
      const int r = random.Random(16);
      if (r >= 1 && r <= 3)
        plan.Set(x, y, variantA);
      else if (r == 4)
        plan.Set(x, y, variantB);
    }
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (plan.At(x, y) != 0) PaintTile(layer, x, y, plan.At(x, y), linked);
  // Walls above floors, two cells high with tall walls; a one-cell gap between floors (two with
  // tall walls) becomes floor.
  for (int32_t y = 1; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      if (plan.At(x, y) == 0) continue;
      uint16_t wall = 0, upper = 0;
      if (plan.At(x, y - 1) == 0) wall = y >= 2 && plan.At(x, y - 2) != 0 ? floor : tile(kWall);
      if (tallWalls && y >= 2 && plan.At(x, y - 1) == 0 && plan.At(x, y - 2) == 0) {
        upper = tile(kUpperWall);
        if (y >= 3 && plan.At(x, y - 3) != 0) wall = upper = floor;
      }
      if (wall != 0) PaintTile(layer, x, y - 1, wall, linked);
      if (upper != 0) PaintTile(layer, x, y - 2, upper, linked);
    }
}

}  // namespace

int32_t PatternOfMask(uint8_t mask) {
  const int nw = (mask & kNW) != 0, ne = (mask & kNE) != 0, se = (mask & kSE) != 0,
            sw = (mask & kSW) != 0;
  switch (mask & (kW | kN | kE | kS)) {
    case 0:
      return nw + 2 * ne + 4 * se + 8 * sw;
    case kW:
      return 16 + ne + 2 * se;
    case kN:
      return 20 + se + 2 * sw;
    case kW | kN:
      return 34 + se;
    case kE:
      return 24 + sw + 2 * nw;
    case kW | kE:
      return 32;
    case kN | kE:
      return 36 + sw;
    case kW | kN | kE:
      return 42;
    case kS:
      return 28 + nw + 2 * ne;
    case kW | kS:
      return 40 + ne;
    case kN | kS:
      return 33;
    case kW | kN | kS:
      return 43;
    case kE | kS:
      return 38 + nw;
    case kW | kE | kS:
      return 44;
    case kN | kE | kS:
      return 45;
    default:
      return 46;
  }
}

uint8_t MaskOfPattern(int32_t pattern) {
  static const std::array<uint8_t, 50> masks = [] {
    std::array<uint8_t, 50> largest{};
    for (int mask = 0; mask < 256; ++mask) {
      uint8_t& entry = largest[static_cast<size_t>(PatternOfMask(static_cast<uint8_t>(mask)))];
      entry = std::max(entry, static_cast<uint8_t>(mask));
    }
    return largest;
  }();
  return pattern >= 0 && pattern < 50 ? masks[static_cast<size_t>(pattern)] : 0;
}

void PaintTile(TLcfMapLayer& layer, int32_t x, int32_t y, uint16_t tile,
               const TLinkedAutotile& linked) {
  UpdatePattern(layer, x, y, tile, 255, linked);
  // Each neighbour's bits that look toward (x, y).
  constexpr struct {
    int32_t Dx, Dy;
    uint8_t Mask;
  } kAround[] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                 {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
  for (const auto& n : kAround)
    UpdatePattern(layer, x + n.Dx, y + n.Dy, layer.TileAt(x + n.Dx, y + n.Dy), n.Mask, linked);
}

void GenerateLayer(TLcfMap& map, int32_t kind, int32_t startX, int32_t startY,
                   const TLcfMapTree& tree, const TLinkedAutotile& linked, IRandom& random) {
  TLcfMapLayer& layer = kind == 1 ? map.UpperLayer : map.LowerLayer;
  if (layer.Width() <= 0 || layer.Height() <= 0) return;
  const std::vector<TPoint> points = Points(map, layer, startX, startY, tree, random);
  if (kind == 1)
    GenerateUpper(map, points, random);
  else
    GenerateLower(map, points, linked, random);
}

void GenerateMap(TLcfMap& map, int32_t partyX, int32_t partyY, const TLcfMapTree& tree,
                 const TLinkedAutotile& linked, IRandom& random) {
  GenerateLayer(map, 1, -1, -1, tree, linked, random);
  GenerateLayer(map, 0, partyX, partyY, tree, linked, random);
}

}  // namespace zenval
