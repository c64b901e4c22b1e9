#pragma once
// Points, sizes and rectangles in device pixels, laid out as GDI has them.
// A rectangle covers the pixels Left <= x < Right and Top <= y < Bottom: its
// right and bottom edges are outside it.

namespace plat {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr TRect FromSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(int x, int y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  constexpr TRect Offset(int dx, int dy) const {
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  // The common part; empty (all zero) when they do not meet.
  constexpr TRect Intersect(const TRect& o) const {
    TRect r{Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top,
            Right < o.Right ? Right : o.Right, Bottom < o.Bottom ? Bottom : o.Bottom};
    return r.IsEmpty() ? TRect{} : r;
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr TRect Union(const TRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {Left < o.Left ? Left : o.Left, Top < o.Top ? Top : o.Top,
            Right > o.Right ? Right : o.Right, Bottom > o.Bottom ? Bottom : o.Bottom};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Rounded multiply-then-divide, as the Win32 function: halves round away
// from zero; a zero divisor gives -1.
int MulDiv(int number, int numerator, int denominator);

}  // namespace plat
