#pragma once
// A hinted glyph outline kept from the load that measured the glyph, so
// that drawing it later needs no second load. FreeType's own copy of an
// outline (FT_Get_Glyph) takes four heap blocks and 16 bytes a point; this
// one is a single block with the points as 16-bit pairs, about a quarter
// of that, and gives back exactly the outline it was made from.

#include <cstddef>
#include <memory>
#include <vector>

struct FT_Outline_;
struct FT_Vector_;

namespace plat::raster {

class HintedOutline {
 public:
  HintedOutline() = default;
  // A copy of the outline, or an empty one when a coordinate does not fit
  // in 16 bits (a glyph half a kilopixel out, only at the largest sizes):
  // such a glyph is loaded again when it is drawn.
  static HintedOutline Of(const FT_Outline_& outline);

  bool Empty() const { return !block_; }
  // Sets `outline` to the kept one, its points in `points` and the rest in
  // this object; it owns none of them (no FT_OUTLINE_OWNER), so it stays
  // valid while both are unchanged.
  void Restore(FT_Outline_& outline, std::vector<FT_Vector_>& points) const;

 private:
  std::unique_ptr<std::byte[]> block_;
};

}  // namespace plat::raster
