#pragma once
// TMapItem: a client-side image map (MAP with its AREAs). Each area is a
// region of the picture with a link address and a target frame; an image
// with USEMAP asks the map of its name which link lies under a point of the
// picture. Areas are tested in source order and the first that holds the
// point decides, so an area without a link shadows the areas below it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "markup/Attributes.h"
#include "markup/UrlTarget.h"

enum class TAreaShape { Rect, Circle, Poly };

// One AREA: its shape, the numbers it was made from and its link. The
// region follows the pixel rules of the platform's regions: a rectangle
// holds both written edges, a circle holds the pixels whose centres lie in
// it, a polygon the pixel centres inside its outline by the winding rule.
class TMapArea {
 public:
  // Builds the region; false when the numbers are too few for the shape.
  bool Make(TAreaShape shape, std::vector<int> coords);
  bool Contains(int x, int y) const;

  TAreaShape Shape = TAreaShape::Rect;
  // The numbers the region uses (four, three or the point pairs).
  std::vector<int> Coords;
  // Empty Address: the area has no link (NOHREF).
  TUrlTarget Link;

 private:
  // Bounds of the region, right and bottom excluded, in 64 bits so that
  // coordinates near the ends of the int range cannot overflow.
  int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

class TMapItem {
 public:
  // Reads one AREA tag and appends the area when its shape got enough
  // numbers; an AREA with too few is ignored.
  void AddArea(const TAttributeList& attributes);
  // x and y relative to the picture's top-left corner. When an area with a
  // link holds the point, link is a new copy of its address and frame.
  bool HitArea(int x, int y, std::unique_ptr<TUrlTarget>& link) const;
  const std::vector<TMapArea>& Areas() const { return areas_; }

  // The MAP's NAME in upper case.
  std::string MapKey;

 private:
  std::vector<TMapArea> areas_;
};

// The numbers of a COORDS value, read as pages of the time wrote them:
// commas or blanks (or both) between the numbers, a piece that is not a
// number (12px, 50%) reads as 0, $ marks hexadecimal, at most 301 numbers.
std::vector<int> ReadMapCoords(std::string_view text);
