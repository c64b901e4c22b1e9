// The table's construction from its attributes, its preparation and the
// font refresh.
#include "tables/HtmlTable.h"

#include <algorithm>
#include <cstdlib>

#include "document/SectionList.h"
#include "markup/Attributes.h"
#include "markup/ParseColor.h"
#include "tables/TableGrid.h"
#include "tables/TableLimits.h"

// Applies the tag's attributes in source order over the defaults from the header. The alignment
// handed in stands unless ALIGN names center, left or right; left and right also make the table
// float.
ThtmlTable::ThtmlTable(TSectionList* document, const TAttributeList& attributes, uint8_t alignment,
                       TCell* owner, int listLevel)
    : TSectionBase(document),
      CaptionCell(std::make_unique<TCellObj>(document, nullptr, 0)),
      Alignment(alignment),
      ListLevel(listLevel),
      OwnerCell(owner) {
  using tables::kMaxPixels;
  for (const TAttribute* a : attributes) {
    switch (a->Symbol) {
      case haAlign:
        if (a->ValueIs("center")) {
          Alignment = 2;
        } else if (a->ValueIs("left")) {
          Alignment = 1;
          Floating = true;
        } else if (a->ValueIs("right")) {
          Alignment = 3;
          Floating = true;
        }
        break;
      case haBgcolor: {
        auto color = ParseColor(a->TextValue);
        HasBackColor = color.has_value();
        BackColor = color.value_or(0);
        break;
      }
      case haBorder:
        Border = a->NumValue > 0;
        break;
      case haCellpadding:
        // A negative value keeps the default padding of 1, and a large one is cut to 50.
        if (a->NumValue >= 0) CellPad = std::min(a->NumValue, 50);
        break;
      case haCellspacing:
        if (a->NumValue >= 0) CellGap = std::min(a->NumValue, 40);
        break;
      case haWidth:
        if (a->IsPercent()) {
          WidthInPercent = true;
          // WIDTH=50% is stored as 500. A percentage outside 1 to 100 leaves GivenWidth as it was.
          if (a->NumValue >= 1 && a->NumValue <= 100) GivenWidth = a->NumValue * 10;
        } else {
          GivenWidth = std::clamp(a->NumValue, -kMaxPixels, kMaxPixels);
        }
        break;
      case haBordercolor: {
        auto color = ParseColor(a->TextValue);
        HasBorderColor = color.has_value();
        BorderColor = color.value_or(0);
        break;
      }
      case haHeight:
        // A height in percent counts from the view, so it means something
        // only for a table that stands in the page itself.
        if (a->IsPercent() && owner == document) {
          HeightInPercent = true;
          if (a->NumValue >= 1 && a->NumValue <= 110) GivenHeight = a->NumValue * 10;
        } else {
          GivenHeight = std::clamp(a->NumValue, -kMaxPixels, kMaxPixels);
        }
        break;
      case haHspace:
        // The absolute value is taken in long long because that of the most negative int would not
        // fit an int. HSPACE=-50 gives 40.
        FloatHGap = static_cast<int>(std::min<long long>(40, std::llabs(a->NumValue)));
        break;
      case haVspace:
        FloatVGap = static_cast<int>(std::min<long long>(200, std::llabs(a->NumValue)));
        break;
      default:
        break;
    }
  }
  // Done after the loop so that BORDER and CELLSPACING may come in either order. With a border the
  // default gap of 2 becomes 4, and CELLSPACING=0 becomes 2.
  if (Border) CellGap = std::max(1, CellGap + 2);
}

ThtmlTable::~ThtmlTable() = default;

// Names the current document layout for the width caches, which hold -1 while nothing is measured.
int ThtmlTable::Generation() const { return Document ? Document->LayoutCount : 0; }

void ThtmlTable::Prepare() {
  // The owner's colour may be settled only now (an outer table prepares
  // before it measures its cells), so this runs every time.
  if (!HasBackColor && OwnerCell && OwnerCell->HasBackColor) {
    // Once taken, the colour counts as the table's own, so later calls skip this step.
    HasBackColor = true;
    BackColor = OwnerCell->BackColor;
  }
  if (prepareFailed_) throw EProcessError("Table has too many Columns");
  // The spans may be expanded only once: a second pass would meet covered slots where ExpandSpans
  // expects each slot to start a cell.
  if (Prepared) return;
  std::vector<TCellList*> rows;
  rows.reserve(static_cast<size_t>(RowList.Count()));
  for (TCellList* row : RowList) {
    rows.push_back(row);
    // This has to run before ExpandSpans, while each slot still starts a cell and Cell() needs no
    // null test. A cell's own colour wins over its row's, and the row's over the table's.
    for (const TGridSlot& slot : row->Slots) {
      TCell& content = slot.Cell()->Content;
      if (content.HasBackColor) continue;
      if (row->HasBackColor) {
        content.HasBackColor = true;
        content.BackColor = row->BackColor;
      } else if (HasBackColor) {
        content.HasBackColor = true;
        content.BackColor = BackColor;
      }
    }
  }
  try {
    tables::TGridShape shape = tables::ExpandSpans(rows);
    ColumnCount = shape.ColumnCount;
    HasFixedCellWidth = shape.HasFixedCellWidth;
  } catch (const EProcessError&) {
    // The rows are part-way expanded; every later attempt fails the same.
    prepareFailed_ = true;
    throw;
  }
  Prepared = true;
}

// Drops the table's measured widths, its layout memo and each cell's widths together; a cache left
// behind would keep sizes taken with the old fonts.
void ThtmlTable::RefreshFonts() {
  measuredIn_ = -1;
  memo_.generation = -1;
  for (TCellList* row : RowList)
    for (const TGridSlot& slot : row->Slots)
      if (TCellObj* cell = slot.Cell()) {
        // The null test is needed here because a prepared row also holds covered slots, which own
        // no cell.
        cell->ForgetWidths();
        cell->Content.RefreshFonts();
      }
  CaptionCell->ForgetWidths();
  CaptionCell->Content.RefreshFonts();
}

// With FloatVGap 10 and a caption 20 high, a floating table's grid starts at 30, or at 10 when the
// caption stands below.
int ThtmlTable::GridTopOffset() const {
  return (Floating ? FloatVGap : 0) + (CaptionAbove ? CaptionHeight : 0);
}
