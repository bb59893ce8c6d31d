/*
 * Plain integer geometry for half-open rectangles and points. Edges are stored as given and never
 * reordered, so a rectangle can be inverted and its width or height negative.
 */
#pragma once

#include <algorithm>

namespace zenval {

// A rectangle as left, top, right, bottom; right and bottom are exclusive.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int left, int top, int right, int bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}

  static constexpr Rect Sized(int left, int top, int width, int height) {
    return Rect(left, top, left + width, top + height);
  }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

  // Disjoint inputs give an inverted result: spans 0 to 2 and 5 to 9 yield left 5 and right 2,
  // which IsEmpty reports.
  constexpr Rect Intersect(const Rect& other) const {
    return Rect(std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom));
  }

  constexpr bool operator==(const Rect&) const = default;
};

struct Point {
  int X = 0;
  int Y = 0;
  constexpr bool operator==(const Point&) const = default;
};

}  // namespace zenval
