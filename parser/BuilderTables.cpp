// The table half of the document builder: which content lands in which
// cell of a table, and with which alignment, styles and wrapping.
//
// Cell content is built by the ordinary block loop with the table tags as
// its terminators, so tables nest to any depth the builder's nesting limit
// allows. Sloppy mark-up never fails: a cell without a row gets an implied
// row, a row inside a row closes the first, text between cells goes before
// the table, unknown tags between cells are skipped, and a table that is
// never closed ends with the page.
#include "document/Section.h"
#include "document/SectionList.h"
#include "parser/BuilderSymbols.h"
#include "parser/PageParser.h"
#include "parser/ParseError.h"
#include "tables/HtmlTable.h"

namespace {

constexpr THtmlSymbolSet kCellTerminators{hsTableEnd, hsTd,    hsTdEnd,   hsTr,        hsTrEnd,
                                          hsTh,       hsThEnd, hsCaption, hsCaptionEnd};

uint8_t AlignKeyword(const TAttribute* align) {
  if (!align) return 0;
  if (align->ValueIs("left")) return kAlignLeft;
  if (align->ValueIs("center")) return kAlignCenter;
  if (align->ValueIs("right")) return kAlignRight;
  return 0;
}

// VALIGN of a TR, TD or TH: 0 top, 1 middle, 2 bottom.
uint8_t VerticalAlign(const TAttributeList& attributes, uint8_t fallback) {
  const TAttribute* valign = attributes.Find(haValign);
  if (!valign) return fallback;
  if (valign->ValueIs("top") || valign->ValueIs("baseline")) return 0;
  if (valign->ValueIs("middle")) return 1;
  if (valign->ValueIs("bottom")) return 2;
  return fallback;
}

}  // namespace

void TPageParser::CleanUpBeforeCell(int fontDepth) {
  if (InLink) EndLink();
  while (FontDepth > fontDepth) PopFont();
}

void TPageParser::BuildTable(int level) {
  if (nesting_ >= kMaxNesting) {
    // Too deep: the tag is passed over and its cells join the table around.
    NextSymbol();
    return;
  }
  TScopedValue<int> depth(nesting_, nesting_ + 1);
  if (InLink) EndLink();
  int fontDepth = FontDepth;
  AddOpenSection();
  TCell* outerCell = CurrentCell;
  uint8_t savedAlignment = Alignment;
  uint8_t savedStyles = StyleFlags;
  bool savedNoBreak = NoBreak;
  CurrentCell = nullptr;

  auto table = std::make_unique<ThtmlTable>(Document, Attributes, Alignment, outerCell, level);
  std::unique_ptr<TCellList> row;
  uint8_t rowAlign = 0;
  uint8_t rowVAlign = 1;
  std::unique_ptr<TCellObj> cell;

  auto closeCell = [&] {
    if (!CurrentCell) return;
    AddOpenSection();
    CurrentCell = nullptr;
    if (cell && row) row->Append(std::move(cell));
    cell.reset();
  };
  auto closeRow = [&] {
    closeCell();
    if (row) table->RowList.Add(std::move(row));
  };

  // The end of the table, whether its end tag came, the page ended, or the
  // lexer gave up inside it: the rows read so far join the cell around, so
  // nothing built is lost and no cell of the table is left current.
  auto finishTable = [&] {
    if (!table) return;
    CleanUpBeforeCell(fontDepth);
    closeCell();
    if (row) table->RowList.Add(std::move(row));
    CurrentCell = outerCell;
    CurrentCell->AddBlock(std::move(table));
    StyleFlags = savedStyles;
    NoBreak = savedNoBreak;
    Alignment = savedAlignment;
  };

  try {
    NextSymbol();
    for (;;) {
      switch (Symbol) {
        case hsText: {
          // Stray text between table tags goes before the table.
          TCell* inCell = CurrentCell;
          CurrentCell = outerCell;
          BuildBlocks(0, kCellTerminators);
          AddOpenSection();
          CurrentCell = inCell;
          break;
        }
        case hsTd:
        case hsTh: {
          bool header = Symbol == hsTh;
          CleanUpBeforeCell(fontDepth);
          StyleFlags = savedStyles;
          NoBreak = Attributes.Find(haNowrap) && !Attributes.Find(haWidth);
          if (row) {
            closeCell();
          } else {
            row = std::make_unique<TCellList>();
            rowAlign = 0;
            rowVAlign = 1;
          }
          if (header) {
            Alignment = rowAlign ? rowAlign : uint8_t{kAlignCenter};
            StyleFlags |= plat::fsBold;
          } else {
            Alignment = rowAlign ? rowAlign : uint8_t{kAlignLeft};
            StyleFlags &= static_cast<uint8_t>(~plat::fsBold);
          }
          if (uint8_t own = AlignKeyword(Attributes.Find(haAlign))) Alignment = own;
          cell = std::make_unique<TCellObj>(Document, &Attributes,
                                            VerticalAlign(Attributes, rowVAlign));
          CurrentCell = &cell->Content;
          SkipBlanks();
          NextSymbol();
          SpaceDone = true;
          BuildBlocks(0, kCellTerminators);
          break;
        }
        case hsTdEnd:
        case hsThEnd:
          closeCell();
          NextSymbol();
          break;
        case hsTr:
          if (InLink) EndLink();
          if (row) closeRow();
          row = std::make_unique<TCellList>();
          rowAlign = AlignKeyword(Attributes.Find(haAlign));
          rowVAlign = VerticalAlign(Attributes, 1);
          row->ReadRowAttributes(Attributes);
          NextSymbol();
          break;
        case hsTrEnd:
          if (InLink) EndLink();
          if (row) closeRow();
          NextSymbol();
          break;
        case hsCaption: {
          CleanUpBeforeCell(fontDepth);
          StyleFlags = savedStyles;
          NoBreak = false;
          closeCell();
          if (const TAttribute* align = Attributes.Find(haAlign))
            table->CaptionAbove = !align->ValueIs("bottom");
          CurrentCell = &table->CaptionCell->Content;
          Alignment = kAlignCenter;
          NextSymbol();
          BuildBlocks(0, kCellTerminators);
          AddOpenSection();
          CurrentCell = nullptr;
          if (Symbol == hsCaptionEnd) NextSymbol();
          break;
        }
        case hsTableEnd:
        case hsEof:
          finishTable();
          NextSymbol();
          return;
        default:
          NextSymbol();
          break;
      }
    }
  } catch (const EParseError&) {
    finishTable();
    throw;
  }
}
