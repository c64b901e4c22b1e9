/*
 * Reduces names to lower case without spaces, so "DejaVu Sans" and "dejavusans" compare equal.
 */
#include <cctype>

#include "platform/raster/FontResolver.h"

namespace plat::raster {

std::string FoldFamilyName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  // Unsigned, because std::tolower is undefined for negative values other than EOF.
  for (unsigned char c : name)
    if (c != ' ') out += static_cast<char>(std::tolower(c));
  return out;
}

}  // namespace plat::raster
