#include "platform/raster/HintedOutline.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace plat::raster {
namespace {

using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;
using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;

// The block: this header, the contour ends, the points as x, y pairs of
// int16_t and the tags. FreeType reads the contour ends and tags where they
// are (the header keeps the ends aligned); the points are widened into a
// buffer of FT_Vector.
struct Header {
  decltype(FT_Outline::n_points) points;
  decltype(FT_Outline::n_contours) contours;
  decltype(FT_Outline::flags) flags;
};
static_assert(sizeof(Header) % alignof(ContourEnd) == 0);

constexpr size_t kPointBytes = 2 * sizeof(int16_t);

bool FitsInt16(FT_Pos v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

}  // namespace

HintedOutline HintedOutline::Of(const FT_Outline& outline) {
  HintedOutline kept;
  const size_t points = outline.n_points > 0 ? static_cast<size_t>(outline.n_points) : 0;
  const size_t contours = outline.n_contours > 0 ? static_cast<size_t>(outline.n_contours) : 0;
  for (size_t i = 0; i < points; ++i)
    if (!FitsInt16(outline.points[i].x) || !FitsInt16(outline.points[i].y)) return kept;
  const size_t bytes =
      sizeof(Header) + points * kPointBytes + contours * sizeof(ContourEnd) + points * sizeof(Tag);
  kept.block_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
  std::byte* at = kept.block_.get();
  const Header header{outline.n_points, outline.n_contours, outline.flags};
  std::memcpy(at, &header, sizeof header);
  at += sizeof header;
  if (contours > 0) std::memcpy(at, outline.contours, contours * sizeof(ContourEnd));
  at += contours * sizeof(ContourEnd);
  for (size_t i = 0; i < points; ++i) {
    const int16_t xy[2] = {static_cast<int16_t>(outline.points[i].x),
                           static_cast<int16_t>(outline.points[i].y)};
    std::memcpy(at, xy, kPointBytes);
    at += kPointBytes;
  }
  if (points > 0) std::memcpy(at, outline.tags, points * sizeof(Tag));
  return kept;
}

void HintedOutline::Restore(FT_Outline& outline, std::vector<FT_Vector>& points) const {
  Header header;
  const std::byte* at = block_.get();
  std::memcpy(&header, at, sizeof header);
  at += sizeof header;
  const size_t count = header.points > 0 ? static_cast<size_t>(header.points) : 0;
  const size_t contours = header.contours > 0 ? static_cast<size_t>(header.contours) : 0;
  // FreeType only reads an outline it renders; the casts take away the
  // const its plain-C struct has no place for.
  auto* ends = reinterpret_cast<ContourEnd*>(const_cast<std::byte*>(at));
  at += contours * sizeof(ContourEnd);
  points.resize(count);
  for (size_t i = 0; i < count; ++i) {
    int16_t xy[2];
    std::memcpy(xy, at, kPointBytes);
    at += kPointBytes;
    points[i] = {xy[0], xy[1]};
  }
  outline = {};
  outline.n_points = header.points;
  outline.n_contours = header.contours;
  outline.flags = header.flags & ~FT_OUTLINE_OWNER;
  outline.points = count > 0 ? points.data() : nullptr;
  outline.contours = contours > 0 ? ends : nullptr;
  outline.tags = count > 0 ? reinterpret_cast<Tag*>(const_cast<std::byte*>(at)) : nullptr;
}

}  // namespace plat::raster
