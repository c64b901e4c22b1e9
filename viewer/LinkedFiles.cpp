/*
 * Looks a name up at most twice, converting its bytes only after the first lookup fails.
 */
#include "viewer/LinkedFiles.h"

#include <algorithm>

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

std::string FindLinkedFile(const std::string& name, int codePage) {
  if (name.empty()) return {};
  std::string found = plat::ResolveExistingFile(name);
  if (!found.empty()) return found;
  const bool eightBit = std::any_of(name.begin(), name.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 127; });
  // An ASCII name keeps its bytes in UTF-8, so a second lookup would repeat the first.
  if (!eightBit) return {};
  return plat::ResolveExistingFile(plat::ToUtf8(name, codePage));
}
