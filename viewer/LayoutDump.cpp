#include "viewer/LayoutDump.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/EmptyText.h"
#include "document/ListItems.h"
#include "document/PageImage.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "document/SimpleBlocks.h"
#include "platform/core/Canvas.h"
#include "platform/core/CodePage.h"
#include "platform/core/Color.h"
#include "tables/HtmlTable.h"
#include "viewer/PageView.h"

namespace {

// Bytes that are not well-formed UTF-8 become U+FFFD, so the dump stays
// valid JSON whatever a file name holds.
std::string SanitizeUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = n > 0 && i + n <= s.size() && !(n == 2 && c < 0xC2);
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && n == 3) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    }
    if (ok && n == 4) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90) && c <= 0xF4;
    }
    if (ok) {
      out.append(s, i, n);
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

// Writes JSON with the commas in the right places. Strings given to it must
// be UTF-8; it escapes quotes, back slashes and control characters.
class JsonWriter {
 public:
  // With a sink, Flush hands what has been written so far to it, so a dump
  // of a large page never sits in memory whole.
  explicit JsonWriter(std::ostream* sink = nullptr) : sink_(sink) {}

  std::string Take() { return std::move(out_); }
  void Flush() {
    if (!sink_ || out_.size() < kFlushSize) return;
    sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
  void FlushAll() {
    if (!sink_) return;
    sink_->write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }

  void BeginObject() {
    Separate();
    out_ += '{';
    first_ = true;
  }
  void EndObject() {
    out_ += '}';
    first_ = false;
  }
  void BeginArray() {
    Separate();
    out_ += '[';
    first_ = true;
  }
  void EndArray() {
    out_ += ']';
    first_ = false;
  }
  void Key(const char* key) {
    Separate();
    AppendString(key);
    out_ += ':';
    first_ = true;  // the value follows without a comma
  }
  void String(const std::string& value) {
    Separate();
    AppendString(value);
  }
  void Int(long long value) {
    Separate();
    out_ += std::to_string(value);
  }
  void Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
  }
  // A line break before the next value, so a dump reads one block a line.
  void Break() { out_ += '\n'; }

  void Field(const char* key, const std::string& value) {
    Key(key);
    String(value);
  }
  void Field(const char* key, long long value) {
    Key(key);
    Int(value);
  }
  void Field(const char* key, int value) { Field(key, static_cast<long long>(value)); }
  void BoolField(const char* key, bool value) {
    Key(key);
    Bool(value);
  }

 private:
  void Separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void AppendString(const std::string& s) {
    out_ += '"';
    for (char ch : s) {
      auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"':
          out_ += "\\\"";
          break;
        case '\\':
          out_ += "\\\\";
          break;
        case '\n':
          out_ += "\\n";
          break;
        case '\r':
          out_ += "\\r";
          break;
        case '\t':
          out_ += "\\t";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out_ += buffer;
          } else {
            out_ += ch;
          }
      }
    }
    out_ += '"';
  }

  static constexpr size_t kFlushSize = 1 << 16;

  std::string out_;
  bool first_ = true;
  std::ostream* sink_;
};

std::string Hex(plat::TColor color) {
  plat::TColor rgb = plat::ColorToRGB(color);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF,
                (rgb >> 16) & 0xFF);
  return buffer;
}

const char* AlignName(uint8_t align) {
  return align == kAlignLeft ? "left" : align == kAlignCenter ? "center" : "right";
}

// The code page a run's bytes are read in; the default set's without a run.
int CodePageOf(const TFontObj* run) {
  return plat::CodePageOfCharset(run ? run->Font().Charset() : uint8_t{plat::Charset::Default});
}

// The characters [first, first + count) of a block as UTF-8, each run in
// its own code page. Object markers stand as U+FFFC.
std::string BlockTextUtf8(const TSection& block, int first, int count) {
  std::string out;
  int end = first + count;
  for (int i = first; i < end;) {
    int runNumber = 0;
    TFontObj* run = block.FontRuns.RunAt(i, runNumber);
    int n = std::max(1, block.FontRuns.CharsToNextRun(i, end));
    n = std::min(n, end - i);
    int codePage = CodePageOf(run);
    int from = i;
    for (int k = i; k < i + n; ++k) {
      if (!IsObjectMarker(block.Chars[static_cast<size_t>(k)])) continue;
      out += plat::ToUtf8(std::string_view(block.Chars)
                              .substr(static_cast<size_t>(from), static_cast<size_t>(k - from)),
                          codePage);
      out += "\xEF\xBF\xBC";
      from = k + 1;
    }
    out += plat::ToUtf8(std::string_view(block.Chars)
                            .substr(static_cast<size_t>(from), static_cast<size_t>(i + n - from)),
                        codePage);
    i += n;
  }
  return out;
}

const std::string& LinkAddressAt(const TSection& block, int index) {
  static const std::string none;
  int runNumber = 0;
  TFontObj* run = block.FontRuns.RunAt(index, runNumber);
  return run ? run->Link().Address : none;
}

void WriteRuns(JsonWriter& json, const TFontList& runs) {
  json.Key("runs");
  json.BeginArray();
  for (const TFontObj* run : runs) {
    const TMyFont& font = run->Font();
    json.BeginObject();
    json.Field("start", run->StartIndex);
    json.Field("font", SanitizeUtf8(font.Name()));
    json.Field("size", font.Size());
    json.Field("sizeValue", font.SizeValue);
    json.BoolField("bold", (font.Style() & plat::fsBold) != 0);
    json.BoolField("italic", (font.Style() & plat::fsItalic) != 0);
    json.BoolField("underline", (font.Style() & plat::fsUnderline) != 0);
    json.BoolField("strike", (font.Style() & plat::fsStrikeOut) != 0);
    json.BoolField("fixed", font.FixedPitch);
    json.Field("charset", font.Charset());
    json.Field("color", Hex(font.Color()));
    json.Field("shift", run->Shift());
    // Addresses are page text, in the code page of the run's character set.
    int codePage = CodePageOf(run);
    json.Field("link", plat::ToUtf8(run->Link().Address, codePage));
    json.Field("target", plat::ToUtf8(run->Link().TargetFrame, codePage));
    json.BoolField("visited", run->WasVisited());
    json.EndObject();
  }
  json.EndArray();
}

// Lines and the link rectangles on them. left is the X of the cell's left
// edge on the paint panel; top the document Y of the block's top.
void WriteLinesAndLinks(JsonWriter& json, TSection& block, plat::Canvas& canvas, int left,
                        int top) {
  struct LinkRect {
    std::string address;
    int codePage;
    int left, top, width, height;
  };
  std::vector<LinkRect> links;
  json.Key("lines");
  json.BeginArray();
  int y = top, first = 0;
  for (const LineRec& line : block.LineRecs) {
    int x = left + line.LineIndent;
    json.BeginObject();
    json.Field("top", y);
    json.Field("height", line.Height());
    json.Field("baseline", y + line.ExtraAbove + line.RunHeight - line.LineDescent);
    json.Field("left", x);
    json.Field("width", line.LineChars > 0
                            ? block.StretchWidth(canvas, first, line.LineChars, true)
                            : 0);
    json.Field("first", first);
    json.Field("chars", line.LineChars);
    json.Field("text", BlockTextUtf8(block, first, line.LineChars));
    json.EndObject();

    // A link rectangle covers a maximal stretch of the line's characters
    // that link to one address; objects in the text split stretches, since
    // pictures answer for their own links.
    int end = first + line.LineChars;
    for (int i = first; i < end;) {
      const std::string& address = LinkAddressAt(block, i);
      if (address.empty() || IsObjectMarker(block.Chars[static_cast<size_t>(i)])) {
        ++i;
        continue;
      }
      int j = i + 1;
      while (j < end && !IsObjectMarker(block.Chars[static_cast<size_t>(j)]) &&
             LinkAddressAt(block, j) == address)
        ++j;
      int offset = block.StretchWidth(canvas, first, i - first, false);
      int width = block.StretchWidth(canvas, i, j - i, false);
      int run = 0;
      int codePage = CodePageOf(block.FontRuns.RunAt(i, run));
      links.push_back({address, codePage, x + offset, y, width, line.Height()});
      i = j;
    }
    y += line.Height();
    first = end;
  }
  json.EndArray();

  json.Key("links");
  json.BeginArray();
  for (const LinkRect& link : links) {
    json.BeginObject();
    json.Field("address", plat::ToUtf8(link.address, link.codePage));
    json.Field("left", link.left);
    json.Field("top", link.top);
    json.Field("width", link.width);
    json.Field("height", link.height);
    json.EndObject();
  }
  json.EndArray();
}

// The areas of the map a picture names, in source order; an empty list
// when the page has no map of that name.
void WriteAreas(JsonWriter& json, const TPageImage& image, const TSection& block,
                const TFontObj* font) {
  json.Field("usemap", SanitizeUtf8(image.ClientMapName));
  json.Key("areas");
  json.BeginArray();
  if (const TMapItem* map = block.Document->FindMap(image.ClientMapName)) {
    for (const TMapArea& area : map->Areas()) {
      json.BeginObject();
      json.Field("shape", area.Shape == TAreaShape::Circle ? "circle"
                          : area.Shape == TAreaShape::Poly ? "poly"
                                                           : "rect");
      json.Key("coords");
      json.BeginArray();
      for (int n : area.Coords) json.Int(n);
      json.EndArray();
      json.Field("address", plat::ToUtf8(area.Link.Address, CodePageOf(font)));
      json.Field("target", plat::ToUtf8(area.Link.TargetFrame, CodePageOf(font)));
      json.EndObject();
    }
  }
  json.EndArray();
}

// Pictures of the block where the last paint put them (DumpLayoutJson paints
// the whole document first). left and top are the picture's corner inside
// any link frame; width and height the size it is shown at.
void WriteImages(JsonWriter& json, const TSection& block) {
  json.Key("images");
  json.BeginArray();
  for (TImageObj* object : block.ImageObjs()) {
    auto* image = dynamic_cast<TPageImage*>(object);
    if (!image) continue;
    int run = 0;
    const TFontObj* font = block.FontRuns.RunAt(image->Pos, run);
    json.BeginObject();
    json.Field("src", SanitizeUtf8(image->PictureName));
    json.Field("left", image->ShownX);
    json.Field("top", image->ShownY);
    json.Field("width", image->ShownWidth);
    json.Field("height", image->ShownHeight);
    json.Field("float", image->Placement == TImageAlign::Left    ? "left"
                        : image->Placement == TImageAlign::Right ? "right"
                                                                 : "none");
    json.Field("alt", plat::ToUtf8(image->AltText, CodePageOf(font)));
    json.Field("frames", image->FrameCount());
    json.Field("frame", image->CurrentFrame());
    json.Field("link", font && font->HasLink() ? plat::ToUtf8(font->Link().Address, CodePageOf(font))
                                               : std::string());
    json.BoolField("broken", image->PictureBroken());
    if (image->UsesClientMap) WriteAreas(json, *image, block, font);
    json.EndObject();
  }
  json.EndArray();
}

// Form controls of the block where the last paint put them, in document
// coordinates; names and values in the page's code page.
void WriteControls(JsonWriter& json, const TSection& block, int scrollY, int codePage) {
  json.Key("controls");
  json.BeginArray();
  for (TFormControlObj* control : block.ControlObjs()) {
    TControlFacts facts = control->Facts();
    plat::TRect shown = control->ShownBounds();
    json.BeginObject();
    json.Field("kind", facts.Kind);
    json.Field("name", plat::ToUtf8(facts.Name, codePage));
    json.Field("value", plat::ToUtf8(facts.Value, codePage));
    json.Field("left", shown.Left);
    json.Field("top", shown.Top + scrollY);
    json.Field("width", shown.Width());
    json.Field("height", shown.Height());
    json.BoolField("checked", facts.Checked);
    json.Key("selected");
    json.BeginArray();
    for (int index : facts.Selected) json.Int(index);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

void WriteBlock(JsonWriter& json, TSectionBase& block, plat::Canvas& canvas, int left, int top);

// How many blocks the dump shows for one: an empty text block stands for a
// run of identical copies (see TEmptyText), and the dump shows each.
int ShownCopies(const TSectionBase& block) {
  auto* empty = dynamic_cast<const TEmptyText*>(&block);
  return empty ? empty->Copies() : 1;
}

// The blocks of a cell laid out with its left edge at left and its top at
// top, in the form of the page's blocks.
void WriteCellBlocks(JsonWriter& json, TCell& content, plat::Canvas& canvas, int left, int top) {
  json.Key("blocks");
  json.BeginArray();
  for (TSectionBase* block : content) {
    for (int copy = ShownCopies(*block); copy > 0; --copy)
      WriteBlock(json, *block, canvas, left, top);
    top += block->BlockHeight;
  }
  json.EndArray();
}

// As the viewer paints: no line is drawn wider than this.
constexpr int kPaintWidthLimit = 6000;

bool HasPlacedObjects(TCell& cell);

bool HasPlacedObjects(TSectionBase& block) {
  if (auto* text = dynamic_cast<TSection*>(&block))
    return !text->ImageObjs().Empty() || !text->ControlObjs().empty();
  auto* table = dynamic_cast<ThtmlTable*>(&block);
  if (!table) return false;
  if (table->CaptionCell && HasPlacedObjects(table->CaptionCell->Content)) return true;
  for (int r = 0; r < table->RowList.Count(); ++r) {
    const TCellList& row = *table->RowList[r];
    for (int c = 0; c < row.Count(); ++c)
      if (TCellObj* cell = row.CellAt(c); cell && HasPlacedObjects(cell->Content)) return true;
  }
  return false;
}

// Pictures or form controls anywhere in the cell, in table cells at any
// depth too.
bool HasPlacedObjects(TCell& cell) {
  for (TSectionBase* block : cell)
    if (HasPlacedObjects(*block)) return true;
  return false;
}

// Paints the whole document once on a scratch surface, so that every
// picture knows where it stands (the screen paints only what is visible).
// Animations advance only where the screen drew them: that stays as the
// screen's last paint left it.
void PlaceAllImages(TPageView& view) {
  TSectionList& document = view.Document();
  if (!HasPlacedObjects(document)) return;
  plat::Bitmap scratch(1, 1);
  std::unique_ptr<plat::Canvas> canvas = plat::Graphics().CreateCanvas(scratch);
  constexpr int kFar = 1 << 29;
  plat::TRect clip{-kFar, -kFar, kFar, kFar};
  // What the screen's last paint left in the document stays as it was.
  int visibleBottom = document.VisibleBottom;
  bool scrollMoved = document.ScrollMoved;
  std::vector<std::pair<TGIFImage*, bool>> drawn;
  for (TGIFImage* gif : document.Animations.Images()) drawn.emplace_back(gif, gif->DrawnSinceTick);
  document.Paint(*canvas, clip, kPaintWidthLimit, view.SideMargin - view.HorizontalPosition(),
                 view.TopMargin);
  for (auto [gif, flag] : drawn) gif->DrawnSinceTick = flag;
  document.VisibleBottom = visibleBottom;
  document.ScrollMoved = scrollMoved;
}

// A table: its box, its column slots, the caption and every cell. A cell's
// rectangle is its painted box: from one cell spacing right of and below
// its slot's corner to the right and bottom edges of the slots it covers.
void WriteTable(JsonWriter& json, ThtmlTable& table, plat::Canvas& canvas, int left, int top) {
  int tableTop = top + (table.Floating ? table.FloatVGap : 0);
  int gridTop = tableTop + (table.CaptionAbove ? table.CaptionHeight : 0);
  int gridX = left + table.GridLeft;
  json.Field("left", left + table.BoxLeft);
  json.Field("width", table.OverallWidth);
  json.Field("extent", table.PaintExtent);
  json.BoolField("floating", table.Floating);
  json.Field("gridLeft", gridX);
  json.Field("gridTop", gridTop);
  json.Field("gridWidth", table.GridWidth);
  json.Field("gridHeight", table.GridHeight);
  json.Field("spacing", table.CellGap);
  json.Field("padding", table.CellPad);
  json.BoolField("border", table.Border);
  json.Key("columns");
  json.BeginArray();
  for (int c = 0; c < table.ColumnCount; ++c) json.Int(table.ColumnWidth(c));
  json.EndArray();

  json.Key("caption");
  json.BeginObject();
  int captionTop = table.CaptionAbove ? tableTop : gridTop + table.GridHeight;
  json.Field("left", left + table.BoxLeft);
  json.Field("top", captionTop);
  json.Field("width", table.OverallWidth);
  json.Field("height", table.CaptionHeight);
  json.BoolField("above", table.CaptionAbove);
  WriteCellBlocks(json, table.CaptionCell->Content, canvas, left + table.BoxLeft, captionTop);
  json.EndObject();

  json.Key("rows");
  json.BeginArray();
  int rowTop = gridTop;
  for (int r = 0; r < table.RowList.Count(); ++r) {
    const TCellList& row = *table.RowList[r];
    json.BeginArray();
    int cx = gridX;
    for (int c = 0; c < row.Count(); ++c) {
      if (TCellObj* cell = row.CellAt(c)) {
        TCell& content = cell->Content;
        json.BeginObject();
        json.Field("row", r);
        json.Field("col", c);
        json.Field("colspan", cell->ColumnsSpanned);
        json.Field("rowspan", cell->RowsSpanned);
        json.Field("left", cx + table.CellGap);
        json.Field("top", rowTop + table.CellGap);
        json.Field("width", cell->Width - table.CellGap);
        json.Field("height", cell->Height - table.CellGap);
        json.Field("background", content.HasBackColor ? Hex(content.BackColor) : std::string());
        json.Field("valign", cell->VerticalAlign);
        WriteCellBlocks(json, content, canvas, cx + table.CellPad + table.CellGap,
                        rowTop + table.CellPad + table.CellGap + cell->VOffset);
        json.EndObject();
      }
      cx += table.ColumnWidth(c);
    }
    json.EndArray();
    rowTop += row.BandHeight;
  }
  json.EndArray();
}

// Where a text block sits: its list level and indent, alignment and clear.
void WriteTextPlace(JsonWriter& json, int level, int indent, uint8_t align, uint8_t clear) {
  json.Field("level", level);
  json.Field("indent", indent);
  json.Field("align", AlignName(align));
  json.Field("clear", clear);
}

void WriteBlock(JsonWriter& json, TSectionBase& block, plat::Canvas& canvas, int left, int top) {
  json.BeginObject();
  json.Field("kind", block.KindName());
  json.Field("top", top);
  json.Field("height", block.BlockHeight);
  json.Field("first", block.FirstPosition);
  json.Field("count", block.CharCount);
  if (auto* space = dynamic_cast<THeadingSpace*>(&block)) {
    json.Field("headingLevel", space->HeadingLevel);
  } else if (auto* rule = dynamic_cast<THorzLine*>(&block)) {
    json.Field("thickness", rule->Thickness);
    json.Field("ruleWidth", rule->RuleWidth);
    json.BoolField("percent", rule->PercentWidth);
    json.Field("ruleAlign", rule->RuleAlign);
    json.BoolField("noshade", rule->NoShade);
    if (rule->HasRuleColor) json.Field("color", Hex(rule->RuleColor));
  } else if (auto* table = dynamic_cast<ThtmlTable*>(&block)) {
    WriteTable(json, *table, canvas, left, top);
  } else if (auto* text = dynamic_cast<TSection*>(&block)) {
    WriteTextPlace(json, text->NestLevel, text->NestIndent, text->LineAlign, text->ClearSide);
    if (auto* item = dynamic_cast<TUListItem*>(text)) {
      const char* kind = text->MarkerKind == 1   ? "number"
                         : text->MarkerKind == 2 ? (item->NoMarker ? "none" : "bullet")
                                                 : "none";
      json.Field("marker", kind);
      if (auto* numbered = dynamic_cast<TOListItem*>(text)) {
        json.Field("number", numbered->ItemNumber);
        json.Field("style", std::string(1, numbered->NumberStyle));
        json.Field("markerText", SanitizeUtf8(numbered->MarkerText()));
      }
    }
    json.Field("text", BlockTextUtf8(*text, 0, static_cast<int>(text->Chars.size())));
    WriteLinesAndLinks(json, *text, canvas, left, top);
    WriteRuns(json, text->FontRuns);
    WriteImages(json, *text);
    WriteControls(json, *text, text->Document->ScrollY,
                  plat::CodePageOfCharset(text->Document->FontCharset));
  } else if (auto* empty = dynamic_cast<TEmptyText*>(&block)) {
    // Shown as the text block it stands for, with nothing in it.
    WriteTextPlace(json, empty->NestLevel, empty->NestIndent, empty->LineAlign, 0);
    json.Field("text", std::string());
    for (const char* list : {"lines", "links"}) {
      json.Key(list);
      json.BeginArray();
      json.EndArray();
    }
    WriteRuns(json, empty->FontRuns);
    for (const char* list : {"images", "controls"}) {
      json.Key(list);
      json.BeginArray();
      json.EndArray();
    }
  }
  json.EndObject();
}

}  // namespace

namespace {

void WriteLayout(JsonWriter& json, TPageView& view, plat::TPoint panelOrigin) {
  TSectionList& document = view.Document();
  plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
  int pageCodePage = plat::CodePageOfCharset(document.FontCharset);
  PlaceAllImages(view);
  json.BeginObject();
  json.Key("page");
  json.BeginObject();
  json.Field("file", SanitizeUtf8(view.DocumentFileName()));
  json.Field("title", plat::ToUtf8(view.PageTitle(), pageCodePage));
  json.Field("base", plat::ToUtf8(view.PageBase(), pageCodePage));
  json.Field("baseTarget", plat::ToUtf8(view.PageBaseTarget(), pageCodePage));
  json.Field("width", view.DocumentWidth);
  json.Field("height", view.DocumentHeight);
  json.Field("background", Hex(document.BackColor));
  json.Field("textColor", Hex(document.TextColor));
  json.Field("linkColor", Hex(document.LinkColor));
  json.Field("visitedColor", Hex(document.VisitedColor));
  json.Field("hoverColor", Hex(document.HoverColor));
  json.BoolField("hoverLinks", document.HoverLinksOn);
  json.Field("backImage", SanitizeUtf8(document.BackImageName));
  json.Field("background_image",
             document.BackImage ? SanitizeUtf8(document.BackImageFile) : std::string());
  json.Field("sideMargin", view.SideMargin);
  json.Field("topMargin", view.TopMargin);
  json.Field("scrollX", view.HorizontalPosition());
  json.Field("scrollY", document.ScrollY);
  json.Key("panel");
  json.BeginObject();
  json.Field("left", panelOrigin.X);
  json.Field("top", panelOrigin.Y);
  json.Field("width", view.PaintPanel().Width());
  json.Field("height", view.PaintPanel().Height());
  json.EndObject();
  json.EndObject();

  // Index of each top-level block among the blocks the dump shows (the
  // last, should one appear twice).
  std::unordered_map<const TSectionBase*, int> indexOf;
  int shown = 0;
  for (TSectionBase* block : document) {
    indexOf[block] = shown;
    shown += ShownCopies(*block);
  }
  json.Key("anchors");
  json.BeginArray();
  for (const auto& [name, block] : view.AnchorNames) {
    auto found = indexOf.find(block);
    int index = found == indexOf.end() ? -1 : found->second;
    json.BeginObject();
    json.Field("name", plat::ToUtf8(name, pageCodePage));
    json.Field("block", index);
    json.EndObject();
  }
  json.EndArray();

  // The viewer draws the document's left edge at the side margin, moved by
  // the horizontal scroll.
  int left = view.SideMargin - view.HorizontalPosition();
  int top = document.TopY;
  json.Key("blocks");
  json.BeginArray();
  for (TSectionBase* block : document) {
    for (int copy = ShownCopies(*block); copy > 0; --copy) {
      json.Break();
      WriteBlock(json, *block, canvas, left, top);
    }
    top += block->BlockHeight;
    json.Flush();
  }
  json.Break();
  json.EndArray();
  json.EndObject();
  json.Break();
}

}  // namespace

std::string DumpLayoutJson(TPageView& view, plat::TPoint panelOrigin) {
  JsonWriter json;
  WriteLayout(json, view, panelOrigin);
  return json.Take();
}

void WriteLayoutJson(TPageView& view, plat::TPoint panelOrigin, std::ostream& out) {
  JsonWriter json(&out);
  WriteLayout(json, view, panelOrigin);
  json.FlushAll();
}
