/*
 * Turns the attributes of cell and row tags into the fields that grid preparation and layout read,
 * and keeps a cell's measured widths for reuse. Fitting spans to the real grid waits for
 * ExpandSpans, which knows the rows and each cell's starting slot.
 */
#include "tables/TableCell.h"

#include <algorithm>

#include "document/SectionList.h"
#include "markup/Attributes.h"
#include "markup/ParseColor.h"
#include "tables/TableLimits.h"

TCellObj::TCellObj(TSectionList* document, const TAttributeList* attributes, uint8_t verticalAlign)
    : Content(document), VerticalAlign(verticalAlign) {
  if (!attributes) return;
  for (const TAttribute* a : *attributes) {
    switch (a->Symbol) {
      case haBgcolor: {
        auto color = ParseColor(a->TextValue);
        Content.HasBackColor = color.has_value();
        Content.BackColor = color.value_or(0);
        break;
      }
      case haColspan:
        if (a->NumValue > 1) ColumnsSpanned = std::min(a->NumValue, tables::kMaxColumns);
        break;
      case haRowspan:
        // Left without an upper limit here; ExpandSpans cuts it to the rows that remain. Zero and
        // negative values keep the default of 1.
        if (a->NumValue > 1) RowsSpanned = a->NumValue;
        break;
      case haWidth:
        if (a->IsPercent()) {
          if (a->NumValue >= 1 && a->NumValue <= 100) {
            // 25% becomes 250. The flag is set only along with a valid value, so WIDTH=0% counts
            // as no width.
            GivenWidth = a->NumValue * 10;
            WidthInPercent = true;
          }
        } else if (a->NumValue > 0) {
          GivenWidth = std::min(a->NumValue, tables::kMaxPixels);
        }
        break;
      case haHeight:
        GivenHeight = std::clamp(a->NumValue, -tables::kMaxPixels, tables::kMaxPixels);
        break;
      default:
        break;
    }
  }
}

void TCellObj::ContentWidths(plat::Canvas& canvas, int generation, int& minimum, int& maximum) {
  // Measuring nested content is costly, so it runs again only when the generation differs or
  // ForgetWidths has reset it to -1.
  if (measuredIn_ != generation) {
    Content.MeasureWidths(canvas, minimum_, maximum_);
    measuredIn_ = generation;
  }
  minimum = minimum_;
  maximum = maximum_;
}

void TCellList::ReadRowAttributes(const TAttributeList& attributes) {
  for (const TAttribute* a : attributes) {
    if (a->Symbol != haBgcolor) continue;
    auto color = ParseColor(a->TextValue);
    HasBackColor = color.has_value();
    BackColor = color.value_or(0);
  }
}
