#pragma once
// Walking every block of a layout dump, the blocks inside table cells and
// captions included, in document order (caption above, cells row by row,
// caption below).

#include "tests/support/JsonValue.h"

namespace testing_support {

template <typename Visit>
void ForEachBlock(const JsonValue& blocks, const Visit& visit) {
  for (const JsonValue& block : blocks.Items()) {
    visit(block);
    if (!block.Has("rows")) continue;
    const JsonValue& caption = block["caption"];
    bool above = caption["above"].Bool();
    if (above) ForEachBlock(caption["blocks"], visit);
    for (const JsonValue& row : block["rows"].Items())
      for (const JsonValue& cell : row.Items()) ForEachBlock(cell["blocks"], visit);
    if (!above) ForEachBlock(caption["blocks"], visit);
  }
}

}  // namespace testing_support
