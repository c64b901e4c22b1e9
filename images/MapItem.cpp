#include "images/MapItem.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kMaxNumbers = 301;
constexpr size_t kMaxPieceLength = 20;

std::string_view TrimLow(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The whole piece must be a number: an optional sign, then decimal digits
// or $ and hexadecimal digits. Anything else, or a decimal number outside
// the 32-bit range, reads as 0. Hexadecimal takes up to eight digits as
// the 32 bits they spell.
int PieceValue(std::string_view piece) {
  bool negative = false;
  if (!piece.empty() && (piece[0] == '-' || piece[0] == '+')) {
    negative = piece[0] == '-';
    piece.remove_prefix(1);
  }
  bool hex = !piece.empty() && piece[0] == '$';
  if (hex) piece.remove_prefix(1);
  if (piece.empty()) return 0;
  int64_t value = 0;
  for (char c : piece) {
    int digit = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0) return 0;
    value = value * (hex ? 16 : 10) + digit;
    if (value > (hex ? int64_t{0xFFFFFFFF} : int64_t{2147483648})) return 0;
  }
  if (hex) {
    auto bits = static_cast<uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return 0;
  return static_cast<int>(value);
}

}  // namespace

std::vector<int> ReadMapCoords(std::string_view text) {
  std::vector<int> numbers;
  text = TrimLow(text);
  while (numbers.size() < kMaxNumbers) {
    size_t comma = text.find(','), blank = text.find(' ');
    std::string_view piece, rest;
    if (comma != std::string_view::npos && (blank == std::string_view::npos || comma < blank)) {
      piece = text.substr(0, comma);
      rest = text.substr(comma);
    } else if (blank != std::string_view::npos) {
      piece = text.substr(0, blank);
      rest = text.substr(blank);
    } else {
      piece = TrimLow(text);
    }
    piece = piece.substr(0, kMaxPieceLength);
    if (piece.empty()) break;
    numbers.push_back(PieceValue(piece));
    while (!rest.empty() && (rest.front() == ',' || rest.front() == ' ')) rest.remove_prefix(1);
    text = rest;
  }
  return numbers;
}

bool TMapArea::Make(TAreaShape shape, std::vector<int> coords) {
  Shape = shape;
  switch (shape) {
    case TAreaShape::Rect: {
      if (coords.size() < 4) return false;
      coords.resize(4);
      // Corners written the wrong way round still mean the same box.
      left_ = std::min(coords[0], coords[2]);
      right_ = int64_t{std::max(coords[0], coords[2])} + 1;
      top_ = std::min(coords[1], coords[3]);
      bottom_ = int64_t{std::max(coords[1], coords[3])} + 1;
      break;
    }
    case TAreaShape::Circle: {
      if (coords.size() < 3) return false;
      coords.resize(3);
      int64_t r = coords[2];
      // A negative radius is no circle: the area is kept (it still shadows
      // nothing and shows in the dump) but holds no point.
      if (r < 0) {
        left_ = right_ = top_ = bottom_ = 0;
        break;
      }
      left_ = coords[0] - r;
      top_ = coords[1] - r;
      right_ = coords[0] + r + 1;
      bottom_ = coords[1] + r + 1;
      break;
    }
    case TAreaShape::Poly: {
      if (coords.size() < 6) return false;
      coords.resize(coords.size() / 2 * 2);
      left_ = right_ = coords[0];
      top_ = bottom_ = coords[1];
      for (size_t i = 0; i < coords.size(); i += 2) {
        left_ = std::min<int64_t>(left_, coords[i]);
        right_ = std::max<int64_t>(right_, coords[i]);
        top_ = std::min<int64_t>(top_, coords[i + 1]);
        bottom_ = std::max<int64_t>(bottom_, coords[i + 1]);
      }
      // Pixels whose centres lie on the far edges are outside anyway; the
      // bounds only have to hold every pixel inside.
      break;
    }
  }
  Coords = std::move(coords);
  return true;
}

bool TMapArea::Contains(int x, int y) const {
  if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return false;
  switch (Shape) {
    case TAreaShape::Rect: return true;
    case TAreaShape::Circle: {
      // Pixel centres against the circle of radius r + 1/2 around the
      // centre pixel's centre, in doubled units to stay in integers.
      double dx = 2.0 * (static_cast<double>(x) - Coords[0]);
      double dy = 2.0 * (static_cast<double>(y) - Coords[1]);
      double d = 2.0 * Coords[2] + 1.0;
      return dx * dx + dy * dy <= d * d;
    }
    case TAreaShape::Poly: {
      // Non-zero winding number of the outline around the pixel's centre.
      double px = x + 0.5, py = y + 0.5;
      int winding = 0;
      size_t n = Coords.size() / 2;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double xj = Coords[2 * j], yj = Coords[2 * j + 1];
        double xi = Coords[2 * i], yi = Coords[2 * i + 1];
        if ((yj <= py) == (yi <= py)) continue;
        double crossX = xj + (py - yj) * (xi - xj) / (yi - yj);
        if (px < crossX) winding += yi > yj ? 1 : -1;
      }
      return winding != 0;
    }
  }
  return false;
}

void TMapItem::AddArea(const TAttributeList& attributes) {
  std::string link, target;
  TAreaShape shape = TAreaShape::Rect;
  std::vector<int> coords;
  for (const TAttribute* a : attributes) {
    switch (a->Symbol) {
      case haHref: link = a->TextValue; break;
      case haNohref: link.clear(); break;
      case haShape: {
        std::string word = a->TextValue.substr(0, 4);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "circ") shape = TAreaShape::Circle;
        else if (word == "poly") shape = TAreaShape::Poly;
        break;
      }
      case haCoords: coords = ReadMapCoords(a->TextValue); break;
      case haTarget: target = a->TextValue; break;
      default: break;
    }
  }
  TMapArea area;
  if (!area.Make(shape, std::move(coords))) return;
  area.Link = TUrlTarget(std::move(link), std::move(target));
  areas_.push_back(std::move(area));
}

bool TMapItem::HitArea(int x, int y, std::unique_ptr<TUrlTarget>& link) const {
  for (const TMapArea& area : areas_) {
    if (!area.Contains(x, y)) continue;
    if (area.Link.Address.empty()) return false;
    link = std::make_unique<TUrlTarget>(area.Link);
    return true;
  }
  return false;
}
