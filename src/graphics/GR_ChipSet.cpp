#include "graphics/GR_ChipSet.h"

#include <algorithm>
#include <utility>

#include "common/Numerics.h"

namespace zenval {

namespace {

constexpr std::array<TQuarterPattern, kQuarterPatternCount> kQuarterPatterns = {{
    {{{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},  // 0
    {{{{4, 0}, {3, 4}, {2, 5}, {3, 5}}}, {{{0, 6}, {1, 8}, {0, 9}, {1, 9}}}},  // 1
    {{{{2, 4}, {5, 0}, {2, 5}, {3, 5}}}, {{{0, 8}, {1, 6}, {0, 9}, {1, 9}}}},  // 2
    {{{{4, 0}, {5, 0}, {2, 5}, {3, 5}}}, {{{0, 6}, {1, 6}, {0, 9}, {1, 9}}}},  // 3
    {{{{2, 4}, {3, 4}, {2, 5}, {5, 1}}}, {{{0, 8}, {1, 8}, {0, 9}, {1, 7}}}},  // 4
    {{{{4, 0}, {3, 4}, {2, 5}, {5, 1}}}, {{{0, 6}, {1, 8}, {0, 9}, {1, 7}}}},  // 5
    {{{{2, 4}, {5, 0}, {2, 5}, {5, 1}}}, {{{0, 8}, {1, 6}, {0, 9}, {1, 7}}}},  // 6
    {{{{4, 0}, {5, 0}, {2, 5}, {5, 1}}}, {{{0, 6}, {1, 6}, {0, 9}, {1, 7}}}},  // 7
    {{{{2, 4}, {3, 4}, {4, 1}, {3, 5}}}, {{{0, 8}, {1, 8}, {0, 7}, {1, 9}}}},  // 8
    {{{{4, 0}, {3, 4}, {4, 1}, {3, 5}}}, {{{0, 6}, {1, 8}, {0, 7}, {1, 9}}}},  // 9
    {{{{2, 4}, {5, 0}, {4, 1}, {3, 5}}}, {{{0, 8}, {1, 6}, {0, 7}, {1, 9}}}},  // 10
    {{{{4, 0}, {5, 0}, {4, 1}, {3, 5}}}, {{{0, 6}, {1, 6}, {0, 7}, {1, 9}}}},  // 11
    {{{{2, 4}, {3, 4}, {4, 1}, {5, 1}}}, {{{0, 8}, {1, 8}, {0, 7}, {1, 7}}}},  // 12
    {{{{4, 0}, {3, 4}, {4, 1}, {5, 1}}}, {{{0, 6}, {1, 8}, {0, 7}, {1, 7}}}},  // 13
    {{{{2, 4}, {5, 0}, {4, 1}, {5, 1}}}, {{{0, 8}, {1, 6}, {0, 7}, {1, 7}}}},  // 14
    {{{{4, 0}, {5, 0}, {4, 1}, {5, 1}}}, {{{0, 6}, {1, 6}, {0, 7}, {1, 7}}}},  // 15
    {{{{0, 4}, {1, 4}, {0, 5}, {1, 5}}}, {{{0, 2}, {1, 8}, {0, 3}, {1, 9}}}},  // 16
    {{{{0, 4}, {5, 0}, {0, 5}, {1, 5}}}, {{{0, 2}, {1, 6}, {0, 3}, {1, 9}}}},  // 17
    {{{{0, 4}, {1, 4}, {0, 5}, {5, 1}}}, {{{0, 2}, {1, 8}, {0, 3}, {1, 7}}}},  // 18
    {{{{0, 4}, {5, 0}, {0, 5}, {5, 1}}}, {{{0, 2}, {1, 6}, {0, 3}, {1, 7}}}},  // 19
    {{{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}, {{{0, 4}, {1, 4}, {0, 9}, {1, 9}}}},  // 20
    {{{{2, 2}, {3, 2}, {2, 3}, {5, 1}}}, {{{0, 4}, {1, 4}, {0, 9}, {1, 7}}}},  // 21
    {{{{2, 2}, {3, 2}, {4, 1}, {3, 3}}}, {{{0, 4}, {1, 4}, {0, 7}, {1, 9}}}},  // 22
    {{{{2, 2}, {3, 2}, {4, 1}, {5, 1}}}, {{{0, 4}, {1, 4}, {0, 7}, {1, 7}}}},  // 23
    {{{{4, 4}, {5, 4}, {4, 5}, {5, 5}}}, {{{0, 8}, {1, 2}, {0, 9}, {1, 3}}}},  // 24
    {{{{4, 4}, {5, 4}, {4, 1}, {5, 5}}}, {{{0, 8}, {1, 2}, {0, 7}, {1, 3}}}},  // 25
    {{{{4, 0}, {5, 4}, {4, 5}, {5, 5}}}, {{{0, 6}, {1, 2}, {0, 9}, {1, 3}}}},  // 26
    {{{{4, 0}, {5, 4}, {4, 1}, {5, 5}}}, {{{0, 6}, {1, 2}, {0, 7}, {1, 3}}}},  // 27
    {{{{2, 6}, {3, 6}, {2, 7}, {3, 7}}}, {{{0, 8}, {1, 8}, {0, 5}, {1, 5}}}},  // 28
    {{{{4, 0}, {3, 6}, {2, 7}, {3, 7}}}, {{{0, 6}, {1, 8}, {0, 5}, {1, 5}}}},  // 29
    {{{{2, 6}, {5, 0}, {2, 7}, {3, 7}}}, {{{0, 8}, {1, 6}, {0, 5}, {1, 5}}}},  // 30
    {{{{4, 0}, {5, 0}, {2, 7}, {3, 7}}}, {{{0, 6}, {1, 6}, {0, 5}, {1, 5}}}},  // 31
    {{{{0, 4}, {5, 4}, {0, 5}, {5, 5}}}, {{{0, 2}, {1, 2}, {0, 3}, {1, 3}}}},  // 32
    {{{{2, 2}, {3, 2}, {2, 7}, {3, 7}}}, {{{0, 4}, {1, 4}, {0, 5}, {1, 5}}}},  // 33
    {{{{0, 2}, {1, 2}, {0, 3}, {1, 3}}}, {{{0, 0}, {1, 4}, {0, 3}, {1, 9}}}},  // 34
    {{{{0, 2}, {1, 2}, {0, 3}, {5, 1}}}, {{{0, 0}, {1, 4}, {0, 3}, {1, 7}}}},  // 35
    {{{{4, 2}, {5, 2}, {4, 3}, {5, 3}}}, {{{0, 4}, {1, 0}, {0, 9}, {1, 3}}}},  // 36
    {{{{4, 2}, {5, 2}, {4, 1}, {5, 3}}}, {{{0, 4}, {1, 0}, {0, 7}, {1, 3}}}},  // 37
    {{{{4, 6}, {5, 6}, {4, 7}, {5, 7}}}, {{{0, 8}, {1, 2}, {0, 5}, {1, 1}}}},  // 38
    {{{{4, 0}, {5, 6}, {4, 7}, {5, 7}}}, {{{0, 6}, {1, 2}, {0, 5}, {1, 1}}}},  // 39
    {{{{0, 6}, {1, 6}, {0, 7}, {1, 7}}}, {{{0, 2}, {1, 8}, {0, 1}, {1, 5}}}},  // 40
    {{{{0, 6}, {5, 0}, {0, 7}, {1, 7}}}, {{{0, 2}, {1, 6}, {0, 1}, {1, 5}}}},  // 41
    {{{{0, 2}, {5, 2}, {0, 3}, {5, 3}}}, {{{0, 0}, {1, 0}, {0, 3}, {1, 3}}}},  // 42
    {{{{0, 2}, {1, 2}, {0, 7}, {1, 7}}}, {{{0, 0}, {1, 4}, {0, 1}, {1, 5}}}},  // 43
    {{{{0, 6}, {5, 6}, {0, 7}, {5, 7}}}, {{{0, 2}, {1, 2}, {0, 1}, {1, 1}}}},  // 44
    {{{{4, 2}, {5, 2}, {4, 7}, {5, 7}}}, {{{0, 4}, {1, 0}, {0, 5}, {1, 1}}}},  // 45
    {{{{0, 2}, {5, 2}, {0, 7}, {5, 7}}}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},  // 46
    {{{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},  // 47
    {{{{2, 4}, {3, 4}, {2, 5}, {3, 5}}}, {{{0, 8}, {1, 8}, {0, 9}, {1, 9}}}},  // 48
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},  // 49
}};

constexpr int kLowerChipCount = 144;
constexpr int kFirstLowerChip = 18;  // chip index of lower chip 0
constexpr int kCell = 16;
constexpr int kQuarter = 8;

// Chip k of the 288 ordinary chips: lower chips 0 … 143, upper chips 144 … 287.
constexpr Point ChipOrigin(int k) {
  return Point{192 + 96 * (k / 96) + kCell * (k % 6), kCell * ((k % 96) / 6)};
}

constexpr Point AnimatedOrigin(int number) {
  return Point{48 + kCell * number, 64};
}

// Water's corner pieces by edge bit: top-left, top-right, bottom-left, bottom-right.
constexpr std::array<Point, 4> kShoreEdges = {{{0, 10}, {1, 10}, {0, 11}, {1, 11}}};
constexpr std::array<Point, 4> kDeepEdges = {{{0, 12}, {1, 12}, {0, 13}, {1, 13}}};

// Quarters in 8-pixel units relative to base (pixels), as sheet pixels; an aligned 2 × 2 block
// becomes one cell.
TTilePieces ToPixels(const std::array<Point, 4>& units, Point base) {
  TTilePieces pieces;
  for (int i = 0; i < 4; ++i)
    pieces.Quarters[i] = Point{base.X + kQuarter * units[i].X, base.Y + kQuarter * units[i].Y};
  const Point first = units[0];
  pieces.WholeCell = units[1] == Point{first.X + 1, first.Y} &&
                     units[2] == Point{first.X, first.Y + 1} &&
                     units[3] == Point{first.X + 1, first.Y + 1};
  return pieces;
}

TTilePieces WholeCellAt(Point origin) {
  TTilePieces pieces;
  pieces.WholeCell = true;
  pieces.Quarters[0] = origin;
  return pieces;
}

Rect CellAt(Point origin) {
  return Rect::Sized(origin.X, origin.Y, kCell, kCell);
}

}  // namespace

std::span<const TQuarterPattern, kQuarterPatternCount> QuarterPatterns() {
  return kQuarterPatterns;
}

TLcfChipSetGraphic::TLcfChipSetGraphic(TResourcePicture picture) : Picture_(std::move(picture)) {
  Sheet_.SetSize(kWidth, kHeight);
  Analyse();
}

void TLcfChipSetGraphic::SetChipSet(const TLcfChipSetItem* record) {
  Record_ = record;
  LoadImage(record ? std::string_view(record->GraphicName) : std::string_view());
}

void TLcfChipSetGraphic::LoadImage(std::string_view name) {
  if (name == Name_) return;
  Name_ = name;
  Sheet_.Clear();
  ++Revision_;
  try {
    if (!Name_.empty()) Sheet_.LoadFromBitmap(Picture_(Name_), Point{0, 0});
  } catch (...) {
    Name_.clear();
    Sheet_.Clear();
    Analyse();
    throw;
  }
  Analyse();
}

void TLcfChipSetGraphic::Analyse() {
  const bool water = Sheet_.IsSolid(Rect(0, 0, 96, 64)) && Sheet_.IsSolid(Rect(0, 64, 48, 128));
  Solid_.fill(false);
  Linked_.fill(-1);
  LowerBlank_.fill(false);
  for (int i = 0; i < 3; ++i) Solid_[i] = water;
  for (int n = 0; n < 3; ++n) {
    const Point origin = AnimatedOrigin(n);
    Solid_[3 + n] = Sheet_.IsSolid(Rect::Sized(origin.X, origin.Y, kCell, 4 * kCell));
  }
  for (int j = 0; j < 12; ++j) {
    const Point block = kAutotileBlocks[j];
    Solid_[6 + j] = Sheet_.IsSolid(Rect::Sized(block.X, block.Y, 48, 64));
    const Rect inside = CellAt(Point{block.X + kCell, block.Y});
    for (int m = 0; m < 12; ++m) {
      if (Sheet_.SameImage(CellAt(kAutotileBlocks[m]), inside)) {
        Linked_[6 + j] = 6 + m;
        break;
      }
    }
  }
  for (int k = 0; k < kLowerChipCount; ++k) {
    const Rect cell = CellAt(ChipOrigin(k));
    LowerBlank_[kFirstLowerChip + k] = Sheet_.IsBlank(cell);
    Solid_[kFirstLowerChip + k] = Sheet_.IsSolid(cell);
  }
  for (int u = 0; u < kUpperTileCount; ++u)
    UpperBlank_[u] = Sheet_.IsBlank(CellAt(ChipOrigin(kLowerChipCount + u)));
}

int TLcfChipSetGraphic::WaterFrame(int64_t tick) const {
  const bool fast = Record_ && Record_->AnimationSpeed != 0;
  const int64_t step = std::max<int64_t>(tick, 0) / (fast ? 12 : 24);
  if (Record_ && Record_->AnimationOrder != 0) return static_cast<int>(step % 3);
  constexpr std::array<int, 4> kBackAndForth = {0, 1, 2, 1};
  return kBackAndForth[step % 4];
}

int TLcfChipSetGraphic::AnimatedFrame(int64_t tick) {
  return static_cast<int>(std::max<int64_t>(tick, 0) / 6 % 4);
}

std::optional<TTilePieces> TLcfChipSetGraphic::WaterPieces(int32_t tileId, int64_t tick) const {
  const int type = tileId / 1000;  // 0 water A, 1 water B, 2 deep water
  const int edges = tileId % 1000 / 50;
  const int pattern = tileId % 50;
  std::array<Point, 4> units = kQuarterPatterns[pattern].Water;
  if (type == 2 && pattern == 49) {
    units = kDeepEdges;
  } else {
    for (Point& unit : units) {
      if (type == 1 && unit.Y < 8) unit.X += 6;
      if (type == 2 && (unit.Y == 8 || unit.Y == 9)) unit.Y += 6;
    }
  }
  const std::array<Point, 4>& edgePieces = type == 2 ? kDeepEdges : kShoreEdges;
  for (int corner = 0; corner < 4; ++corner)
    if (edges & (1 << corner)) units[corner] = edgePieces[corner];
  const int frame = WaterFrame(tick);
  for (Point& unit : units) unit.X += 2 * frame;
  return ToPixels(units, Point{0, 0});
}

std::optional<TTilePieces> TLcfChipSetGraphic::PiecesOf(int32_t tileId, int64_t tick) const {
  if (tileId >= 10000) {
    if (tileId >= 20000) return std::nullopt;
    const int upper = std::min(tileId - 10000, kUpperTileCount - 1);
    if (UpperBlank_[upper] && Sheet_.Transparent()) return std::nullopt;
    return WholeCellAt(ChipOrigin(kLowerChipCount + upper));
  }
  const int32_t chip = ChipIndexOf(tileId);
  if (chip < 0) return std::nullopt;
  if (chip < 3) return WaterPieces(tileId, tick);
  if (chip < 6) {
    const Point origin = AnimatedOrigin(chip - 3);
    return WholeCellAt(Point{origin.X, origin.Y + kCell * AnimatedFrame(tick)});
  }
  if (chip < kFirstLowerChip)
    return ToPixels(kQuarterPatterns[tileId % 50].Autotile, kAutotileBlocks[chip - 6]);
  if (LowerBlank_[chip] && Sheet_.Transparent()) return std::nullopt;
  return WholeCellAt(ChipOrigin(chip - kFirstLowerChip));
}

void TLcfChipSetGraphic::DrawTile(TAuroraBoard& board, int x, int y, int32_t tileId, int64_t tick,
                                  int size) {
  const std::optional<TTilePieces> pieces = PiecesOf(tileId, tick);
  if (!pieces) return;
  const int half = Clamp(size, 0, TAuroraBoard::kMaxSide) / 2;
  const auto at = [](int origin, int offset) { return SaturateToInt(int64_t{origin} + offset); };
  if (pieces->WholeCell) {
    board.StretchDraw(Rect(x, y, at(x, 2 * half), at(y, 2 * half)), Sheet_,
                      CellAt(pieces->Quarters[0]));
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const int left = at(x, half * (i % 2)), top = at(y, half * (i / 2));
    const Point from = pieces->Quarters[i];
    board.StretchDraw(Rect(left, top, at(left, half), at(top, half)), Sheet_,
                      Rect::Sized(from.X, from.Y, kQuarter, kQuarter));
  }
}

bool TLcfChipSetGraphic::IsOpaque(int32_t tileId) const {
  const int32_t chip = tileId < 10000 ? ChipIndexOf(tileId) : -1;
  return chip >= 0 && Solid_[chip];
}

int32_t TLcfChipSetGraphic::LinkedAutotile(int32_t chipIndex) const {
  return chipIndex >= 0 && chipIndex < kFirstLowerChip ? Linked_[chipIndex] : -1;
}

void TLcfChipSetGraphic::SetOpacityLevel(int level) {
  Sheet_.SetOpacity(255 - 30 * Clamp(level, 0, 7));
}

}  // namespace zenval
