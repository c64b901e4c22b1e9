/*
 * Builds regions as trees of nodes that are not changed once a region holds them, so copies and
 * combinations share them freely. Each factory fills in a node with its bounding box; a
 * combination points at its two operands. Hit tests walk down the tree, while the bounds come
 * straight from the top node.
 */
#include "platform/core/Region.h"

#include <algorithm>

namespace plat {

struct TRegion::Node {
  enum class Kind { Empty, Rect, Ellipse, Polygon, Combined } kind = Kind::Empty;
  TRect box;
  std::vector<TPoint> points;
  RegionOp op = RegionOp::Or;
  std::shared_ptr<const Node> a, b;

  bool Contains(int x, int y) const {
    switch (kind) {
      case Kind::Empty: return false;
      case Kind::Rect: return box.Contains(x, y);
      case Kind::Ellipse: {
        if (!box.Contains(x, y)) return false;
        // Pixel centres against the ellipse through the box's edges.
        // In double: a box across the whole int range must not overflow.
        double rx = (static_cast<double>(box.Right) - box.Left) / 2.0;
        // Neither radius can be zero, since Ellipse() keeps only boxes that are not empty.
        double ry = (static_cast<double>(box.Bottom) - box.Top) / 2.0;
        double cx = box.Left + rx, cy = box.Top + ry;
        // In box (0, 0, 4, 4) pixel (0, 0) gives 0.75² + 0.75² = 1.125 and is outside; pixel (1,
        // 0) gives 0.25² + 0.75² = 0.625 and is inside.
        double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      }
      case Kind::Polygon: {
        if (!box.Contains(x, y)) return false;
        double px = x + 0.5, py = y + 0.5;
        bool inside = false;
        size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
          double xi = points[i].X, yi = points[i].Y, xj = points[j].X, yj = points[j].Y;
          // Counts the edges crossed to the right of the pixel centre; an odd count is inside. A
          // horizontal edge fails the first test, so yj - yi is never zero in the division.
          if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
        }
        return inside;
      }
      case Kind::Combined: {
        bool ina = a->Contains(x, y), inb = b->Contains(x, y);
        switch (op) {
          case RegionOp::Or: return ina || inb;
          case RegionOp::And: return ina && inb;
          case RegionOp::Xor: return ina != inb;
          case RegionOp::Diff: return ina && !inb;
        }
      }
    }
    return false;
  }
};

TRegion::TRegion() : node_(std::make_shared<Node>()) {}
TRegion::TRegion(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

TRegion TRegion::Rect(const TRect& r) {
  auto n = std::make_shared<Node>();
  if (!r.IsEmpty()) {
    n->kind = Node::Kind::Rect;
    n->box = r;
  }
  return TRegion(n);
}

TRegion TRegion::Ellipse(const TRect& r) {
  auto n = std::make_shared<Node>();
  // Corners may come in either order here; Rect() takes them as given.
  TRect box{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
  if (!box.IsEmpty()) {
    n->kind = Node::Kind::Ellipse;
    n->box = box;
  }
  return TRegion(n);
}

TRegion TRegion::Polygon(const std::vector<TPoint>& points) {
  auto n = std::make_shared<Node>();
  if (points.size() >= 3) {
    n->kind = Node::Kind::Polygon;
    n->points = points;
    TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const auto& p : points) {
      box.Left = std::min(box.Left, p.X);
      box.Top = std::min(box.Top, p.Y);
      box.Right = std::max(box.Right, p.X);
      box.Bottom = std::max(box.Bottom, p.Y);
    }
    n->box = box;
    // Points all on one horizontal or vertical line enclose no pixel.
    if (box.IsEmpty()) n->kind = Node::Kind::Empty;
  }
  return TRegion(n);
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, RegionOp op) {
  auto n = std::make_shared<Node>();
  n->kind = Node::Kind::Combined;
  n->op = op;
  n->a = a.node_;
  n->b = b.node_;
  // The box is worked out from the operands' boxes, not their pixels: a difference keeps all of
  // a's box, however much b removes.
  TRect ba = a.Bounds(), bb = b.Bounds();
  switch (op) {
    case RegionOp::And: n->box = ba.Intersect(bb); break;
    case RegionOp::Diff: n->box = ba; break;
    default: n->box = ba.Union(bb);
  }
  return TRegion(n);
}

bool TRegion::PtInRegion(int x, int y) const { return node_->Contains(x, y); }
TRect TRegion::Bounds() const {
  return node_->kind == Node::Kind::Empty ? TRect{} : node_->box;
}
// True proves there is no pixel; false does not prove there is one, as the box may be larger than
// the region.
bool TRegion::IsEmpty() const { return Bounds().IsEmpty(); }

}  // namespace plat
