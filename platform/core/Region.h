#pragma once
// Regions for image-map hit tests and fills: rectangles, polygons and
// ellipses, combined with set operations, with GDI's pixel rules:
//   rectangle (l, t, r, b)  pixels l <= x < r, t <= y < b;
//   ellipse (l, t, r, b)    pixels whose centre lies inside the ellipse
//                           inscribed in that box (right and bottom excluded);
//   polygon                 pixels whose centre lies inside the outline,
//                           by the alternate (even-odd) rule.

#include <memory>
#include <vector>

#include "platform/core/Geometry.h"

namespace plat {

enum class RegionOp { Or, And, Xor, Diff };

class TRegion {
 public:
  TRegion();  // empty
  static TRegion Rect(const TRect& r);
  static TRegion Ellipse(const TRect& r);
  static TRegion Polygon(const std::vector<TPoint>& points);
  // a op b.
  static TRegion Combine(const TRegion& a, const TRegion& b, RegionOp op);

  bool PtInRegion(int x, int y) const;
  // A rectangle that holds every pixel of the region (maybe larger).
  TRect Bounds() const;
  bool IsEmpty() const;

 private:
  struct Node;
  explicit TRegion(std::shared_ptr<const Node> node);
  std::shared_ptr<const Node> node_;
};

}  // namespace plat
