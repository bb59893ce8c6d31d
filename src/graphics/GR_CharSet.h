#pragma once

// Character sets: 288 × 256 pictures of eight characters, each with four directions of three
// 24 × 32 frames, kept in a cache by name, and the drawing of one frame with transparency, a
// per-character opacity level, a bush mode that thins the sprite's lower part, and grey.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextEncoding.h"
#include "graphics/AuroraSheet.h"
#include "graphics/ResourcePicture.h"

namespace zenval {

class TLcfCharSetGraphic {
 public:
  static constexpr int kWidth = 288;
  static constexpr int kHeight = 256;
  static constexpr int kFrameWidth = 24;
  static constexpr int kFrameHeight = 32;
  // Purge frees nothing while fewer names than this are cached.
  static constexpr std::size_t kPurgeFrom = 20;

  // picture finds a character set by name (the "CharSet" folder); names are in encoding.
  explicit TLcfCharSetGraphic(TResourcePicture picture, TTextEncoding encoding = {});

  // Frees every sheet and resets the settings below.
  void Clear();

  // Position of the cached name, compared without regard to the case of ASCII letters; -1 when
  // it is not cached. Positions hold until the next Purge or Clear: characters keep the name
  // and Acquire it when they draw.
  int IndexOf(std::string_view name) const;
  // The cached position of name, marked used; a name not yet cached is appended with a new
  // sheet and loaded, a load error passed on (the entry stays, its sheet cleared).
  int Acquire(std::string_view name);
  // nullptr for a position outside the cache.
  TAuroraSheet* SheetAt(int index);
  int Count() const { return static_cast<int>(Entries_.size()); }
  const std::string& NameAt(int index) const { return Entries_.at(index).Name; }
  bool UsedAt(int index) const { return Entries_.at(index).Used; }

  void ClearUsed();
  // Walks from the front: a used entry is passed; an unused one is freed while 20 or more names
  // are cached, else the walk stops. The last entry always stays.
  void Purge();

  // The frame of character (0 … 7) facing direction (0 up, 1 right, 2 down, 3 left) in pattern
  // (0 … 2; 3 shows frame 1) of the cached sheet index, its bottom centre at (x, y). Bush mode 0
  // draws it whole at the full opacity, 1 the bottom 11 rows at half, 2 the bottom 16 at half,
  // 3 all of it at half; any other mode, or an index outside the cache, draws nothing. Character,
  // direction, pattern and TransparencyLevel outside their ranges are taken at the nearest end.
  // The sheet's first colour control gets the tone (its flash is the caller's).
  void DrawCharacter(TAuroraBoard& board, int x, int y, int index, int character, int direction,
                     int pattern, int bushMode);

  bool Transparent = false;
  int TransparencyLevel = 0;  // 0 … 7: opacity 255 − 30 × level
  bool Grayscale = false;

 private:
  struct TEntry {
    std::string Name;
    std::string Key;  // the name folded for comparing
    std::unique_ptr<TAuroraSheet> Sheet;
    bool Used = true;
  };

  TResourcePicture Picture_;
  TTextEncoding Encoding_;
  std::vector<TEntry> Entries_;
};

}  // namespace zenval
