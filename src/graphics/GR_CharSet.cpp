#include "graphics/GR_CharSet.h"

#include <utility>

#include "common/Numerics.h"

namespace zenval {

TLcfCharSetGraphic::TLcfCharSetGraphic(TResourcePicture picture, TTextEncoding encoding)
    : Picture_(std::move(picture)), Encoding_(encoding) {}

void TLcfCharSetGraphic::Clear() {
  Entries_.clear();
  Transparent = false;
  TransparencyLevel = 0;
  Grayscale = false;
}

int TLcfCharSetGraphic::IndexOf(std::string_view name) const {
  const std::string key = Encoding_.FoldAsciiCase(name);
  for (std::size_t i = 0; i < Entries_.size(); ++i)
    if (Entries_[i].Key == key) return static_cast<int>(i);
  return -1;
}

int TLcfCharSetGraphic::Acquire(std::string_view name) {
  const int cached = IndexOf(name);
  if (cached >= 0) {
    Entries_[cached].Used = true;
    return cached;
  }
  auto sheet = std::make_unique<TAuroraSheet>();
  sheet->SetSize(kWidth, kHeight);
  TAuroraSheet& loaded = *sheet;
  Entries_.push_back(
      TEntry{std::string(name), Encoding_.FoldAsciiCase(name), std::move(sheet), true});
  loaded.LoadFromBitmap(Picture_(name), Point{0, 0});
  return static_cast<int>(Entries_.size()) - 1;
}

TAuroraSheet* TLcfCharSetGraphic::SheetAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return Entries_[index].Sheet.get();
}

void TLcfCharSetGraphic::ClearUsed() {
  for (TEntry& entry : Entries_) entry.Used = false;
}

void TLcfCharSetGraphic::Purge() {
  std::size_t i = 0;
  while (i + 1 < Entries_.size()) {
    if (Entries_[i].Used) {
      ++i;
    } else if (Entries_.size() < kPurgeFrom) {
      return;
    } else {
      Entries_.erase(Entries_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void TLcfCharSetGraphic::DrawCharacter(TAuroraBoard& board, int x, int y, int index, int character,
                                       int direction, int pattern, int bushMode) {
  TAuroraSheet* sheet = SheetAt(index);
  if (!sheet || bushMode < 0 || bushMode > 3) return;
  character = Clamp(character, 0, 7);
  direction = Clamp(direction, 0, 3);
  pattern = Clamp(pattern, 0, 3);
  const int frame = pattern == 3 ? 1 : pattern;  // walking runs 0, 1, 2, 1
  const int left = (character % 4) * 72 + kFrameWidth * frame;
  const int top = (character / 4) * 128 + kFrameHeight * direction;

  sheet->SetTransparent(Transparent);
  sheet->ColorControl1().SetTone(100, 100, 100, Grayscale ? 0 : 100, true);
  const int full = 255 - 30 * Clamp(TransparencyLevel, 0, 7);
  const int half = full / 2;

  // Rows from `first` on, from the top at `upper` opacity and below `split` at `lower`.
  const int split = bushMode == 1 ? 21 : bushMode == 2 ? 16 : kFrameHeight;
  const int upper = bushMode == 3 ? half : full;
  const int dx = SaturateToInt(int64_t{x} - kFrameWidth / 2);
  const int dy = SaturateToInt(int64_t{y} - kFrameHeight);
  sheet->SetOpacity(upper);
  board.Draw(dx, dy, *sheet, Rect(left, top, left + kFrameWidth, top + split));
  if (split < kFrameHeight) {
    sheet->SetOpacity(half);
    board.Draw(dx, SaturateToInt(int64_t{dy} + split), *sheet,
               Rect(left, top + split, left + kFrameWidth, top + kFrameHeight));
  }
}

}  // namespace zenval
