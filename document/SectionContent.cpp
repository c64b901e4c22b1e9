// Building a text block: characters with their source indexes, the white
// space rules, font and link runs, objects behind markers, and closing the
// buffer.
#include <algorithm>
#include <cctype>

#include "document/IndentManager.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "markup/Attributes.h"
#include "markup/TokenObj.h"

TSection::TSection(TSectionList* document, int nestLevel, const TMyFont& font,
                   const TUrlTarget* linkTarget, uint8_t lineAlign)
    : TSectionBase(document) {
  TRunStyle* builder = document ? document->Builder : nullptr;
  if (builder) builder->SubSup = 0;
  TMyFont runFont = font;
  if (builder) runFont.SetStyle(runFont.Style() | builder->StyleFlags);
  FontRuns.Add(TFontObj(Fonts(), 0, runFont));
  SetLastRunLink(document, linkTarget);
  NestLevel = static_cast<int16_t>(std::clamp(nestLevel, -kMostNestLevel, kMostNestLevel));
  NestIndent = nestLevel * ListIndent;
  LineAlign = lineAlign;
}

TSection::~TSection() {
  // The document's lists only refer to runs; forget ours before they go.
  if (Document) {
    if (Document->HoverRun && FontRuns.IndexOf(Document->HoverRun) >= 0)
      Document->HoverRun = nullptr;
    // Only runs with a link are on the link list, and looking through it
    // costs a walk over every link of the page.
    bool linked = false;
    for (const TFontObj* run : FontRuns) linked = linked || run->HasLink();
    if (linked && !Document->LinkRuns.empty()) Document->LinkRuns.RemoveAll(FontRuns);
  }
}

TFontTable& TSection::Fonts() const {
  return Document ? Document->FontTable : TFontTable::Detached();
}

TSection::TObjectLists& TSection::Objects() {
  if (!objects_) objects_ = std::make_unique<TObjectLists>();
  return *objects_;
}

std::vector<int> TSection::SourceMap() const {
  std::vector<int> map(Chars.size());
  for (size_t r = 0; r < PositionMap.size(); ++r) {
    size_t end = r + 1 < PositionMap.size() ? PositionMap[r + 1].CharIndex : map.size();
    for (size_t i = PositionMap[r].CharIndex; i < end; ++i)
      map[i] = PositionMap[r].SourceIndex + static_cast<int>(i) - PositionMap[r].CharIndex;
  }
  return map;
}

const TFreeList<TImageObj>& TSection::ImageObjs() const {
  static const TFreeList<TImageObj> none{};
  return objects_ ? objects_->Images : none;
}

const std::vector<TFormControlObj*>& TSection::ControlObjs() const {
  static const std::vector<TFormControlObj*> none;
  return objects_ ? objects_->Controls : none;
}

void TSection::AppendRaw(const char* chars, const int* sources, int n) {
  if (n <= 0) return;
  // Room grows geometrically: growing by a fixed step would copy a long
  // paragraph over and over, once per appended run. The first text of a
  // block is often all it gets (a preformatted line, a cell's word): it
  // gets exactly its room. FinishText gives any spare room back.
  const size_t base = Chars.size();
  const size_t newLength = base + static_cast<size_t>(n);
  if (Chars.capacity() < newLength)
    Chars.reserve(base == 0 ? newLength : std::max(newLength + 100, 2 * Chars.capacity()));
  Chars.append(chars, static_cast<size_t>(n));
  // A run of the position map starts wherever a character is not the one
  // after its neighbour on the page; most blocks are a single run.
  int expected = sources[0] - 1;
  if (!PositionMap.empty()) {
    const IndexObj& last = PositionMap.back();
    expected = last.SourceIndex + static_cast<int>(base) - last.CharIndex;
  }
  // Eight characters at a time while they go on from the run: no branch
  // per character, and the compiler compares them side by side.
  auto continuesEight = [sources](int i, int from) {
    unsigned differ = 0;
    for (int k = 0; k < 8; ++k)
      differ |= static_cast<unsigned>(sources[i + k]) ^ (static_cast<unsigned>(from) + k);
    return differ == 0;
  };
  for (int i = 0; i < n; ++i, ++expected) {
    while (i + 8 <= n && continuesEight(i, expected)) {
      i += 8;
      expected += 8;
    }
    if (i == n) break;
    if (sources[i] == expected) continue;
    PositionMap.push_back({static_cast<int>(base) + i, sources[i]});
    expected = sources[i];
  }
  CharCount = static_cast<int>(Chars.size());
}

bool TSection::AllFloatingImages() const {
  if (Chars.empty()) return false;
  for (size_t i = 0; i < Chars.size(); ++i) {
    if (!IsImageMarker(Chars[i])) return false;
    TImageObj* image = ImageAt(static_cast<int>(i));
    if (!image || !image->Floating()) return false;
  }
  return true;
}

void TSection::AppendText(const TokenObj& token, bool noBreak) {
  if (token.Empty()) return;
  const unsigned char last = Chars.empty() ? 0 : static_cast<unsigned char>(Chars.back());
  if (noBreak) {
    AppendNoBreakText(token, last);
    return;
  }
  // Plain text is taken from the token as it stands: at most its first
  // space goes, after a space or at the start of the block.
  const std::string& text = token.Chars();
  const size_t skip = text[0] == ' ' && (Chars.empty() || last == ' ') ? 1 : 0;
  AppendAfterFloats(text.data() + skip, token.Positions().data() + skip, text.size() - skip);
}

void TSection::AppendNoBreakText(const TokenObj& token, unsigned char last) {
  std::string text = token.Chars();
  auto positions = token.Positions();
  std::vector<int> sources(positions.begin(), positions.end());
  auto removeAt = [&](size_t i) {
    text.erase(i, 1);
    sources.erase(sources.begin() + static_cast<long>(i));
  };
  if (!text.empty() && text[0] == kNoBreakMark &&
      (Chars.empty() || last == kNoBreakMark || last == ' ' || last == kNoBreakSpace))
    removeAt(0);
  // Inside NOBR a run of white space keeps one no-break space: a 5 next to
  // a space goes, two 5s are one.
  for (size_t i = 0; i < text.size();) {
    if (text[i] == kNoBreakMark &&
        ((i > 0 && text[i - 1] == ' ') || (i + 1 < text.size() && text[i + 1] == kNoBreakMark) ||
         (i + 1 < text.size() && text[i + 1] == ' '))) {
      removeAt(i);
      continue;
    }
    ++i;
  }
  for (char& c : text)
    if (c == kNoBreakMark) c = static_cast<char>(kNoBreakSpace);
  AppendAfterFloats(text.data(), sources.data(), text.size());
}

// Floating images are no text before the first word.
void TSection::AppendAfterFloats(const char* chars, const int* sources, size_t n) {
  if (n > 0 && (chars[0] == ' ' || static_cast<unsigned char>(chars[0]) == kNoBreakSpace) &&
      AllFloatingImages()) {
    ++chars;
    ++sources;
    --n;
  }
  AppendRaw(chars, sources, static_cast<int>(n));
}

void TSection::AppendChar(char c, int sourceIndex, bool noBreak) {
  TokenObj token;
  token.AddChar(c, sourceIndex);
  AppendText(token, noBreak);
}

uint8_t TSection::EnsureNotEmpty(int sourceIndex, bool noBreak) {
  (void)noBreak;
  if (Chars.empty()) {
    // Appended as it stands, so the leading-space rule cannot drop it.
    const char space = ' ';
    AppendRaw(&space, &sourceIndex, 1);
  }
  return LineAlign;
}

void TSection::BeginFontRun(TSectionList* document, const TMyFont& font) {
  TRunStyle* builder = document ? document->Builder : nullptr;
  TMyFont runFont = font;
  uint8_t shift = 0;
  if (builder) {
    runFont.SetStyle(runFont.Style() | builder->StyleFlags);
    shift = builder->SubSup;
  }
  if (shift != 0) runFont.SetSizeValue(document, plat::MulDiv(runFont.SizeValue, 3, 4));
  TFontObj* run = FontRuns.Last();
  if (run->StartIndex == static_cast<int>(Chars.size())) {
    run->SetFont(runFont);
  } else {
    // The new run continues the link of the last one.
    TFontObj next(Fonts(), static_cast<int>(Chars.size()), runFont);
    next.TakeLinkOf(*run);
    run = FontRuns.Add(next);
    if (run->HasLink() && document) document->LinkRuns.Add(FontRuns, FontRuns.Count() - 1);
  }
  run->SetShift(shift);
}

void TSection::SetLastRunLink(TSectionList* document, const TUrlTarget* link) {
  TFontObj* run = FontRuns.Last();
  bool wasLink = run->HasLink();
  if (link) run->SetLink(*link);
  else run->ClearLink();
  // The document's list holds exactly the runs that carry an address, each
  // once, whether this run was a link before (its font was replaced) or not.
  bool isLink = run->HasLink();
  if (!document || wasLink == isLink) return;
  if (isLink) document->LinkRuns.Add(FontRuns, FontRuns.Count() - 1);
  else document->LinkRuns.Remove(FontRuns, FontRuns.Count() - 1);
}

void TSection::BeginLinkRun(bool symbolIsHref, TSectionList* document, const TMyFont& font,
                            const TUrlTarget* target) {
  BeginFontRun(document, font);
  SetLastRunLink(document, symbolIsHref ? target : nullptr);
}

TImageObj* TSection::PlaceImageObject(std::unique_ptr<TImageObj> image, bool noBreak,
                                      int sourceIndex) {
  image->Pos = static_cast<int>(Chars.size());
  TImageObj* placed = Objects().Images.Add(std::move(image));
  char marker = noBreak ? kNoBreakImageMarker : kImageMarker;
  AppendRaw(&marker, &sourceIndex, 1);
  return placed;
}

TFormControlObj* TSection::PlaceControlObject(TFormControlObj* control, bool noBreak,
                                              int sourceIndex) {
  control->Pos = static_cast<int>(Chars.size());
  Objects().Controls.push_back(control);
  char marker = noBreak ? kNoBreakControlMarker : kControlMarker;
  AppendRaw(&marker, &sourceIndex, 1);
  return control;
}

void TSection::ApplyClearAttribute(const TAttributeList& attributes) {
  const TAttribute* clear = attributes.Find(haClear);
  if (!clear) return;
  std::string value = clear->TextValue.substr(0, 15);
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ClearSide = value == "left" ? 1 : value == "right" ? 2 : 3;
}

void TSection::FinishText() {
  // The block is complete: what it reserved to grow into goes back, and so
  // does the room its runs had (they move, so the hover mark follows). What
  // does not fit inside the block moves straight into the document's arena,
  // which holds it without a heap block's overhead until the document is
  // reset; a block of no document trims its heap blocks instead.
  TFontObj* hover = Document ? Document->HoverRun : nullptr;
  int hoverNumber = hover ? FontRuns.IndexOf(hover) : -1;
  if (Document) {
    FontRuns.MoveInto(Document->BlockStore);
    Chars.MoveInto(Document->BlockStore);
    PositionMap.MoveInto(Document->BlockStore);
  } else {
    FontRuns.Trim();
    Chars.shrink_to_fit();
    PositionMap.shrink_to_fit();
  }
  if (hoverNumber >= 0) Document->HoverRun = FontRuns[hoverNumber];
}

void TSection::RefreshFonts() {
  FontRuns.RefreshAll();
  UpdateMetrics();
}

namespace {

// Objects are placed in text order, so their positions are sorted: the
// first at or after index by binary search.
template <typename List>
int FirstAtOrAfter(const List& objects, int count, int index) {
  int lo = 0, hi = count;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (objects(mid)->Pos < index) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

}  // namespace

TImageObj* TSection::ImageAt(int index) const {
  const TFreeList<TImageObj>& images = ImageObjs();
  auto at = [&](int i) { return images[i]; };
  int i = FirstAtOrAfter(at, images.Count(), index);
  return i < images.Count() && images[i]->Pos == index ? images[i] : nullptr;
}

TFormControlObj* TSection::ControlAt(int index) const {
  const std::vector<TFormControlObj*>& controls = ControlObjs();
  auto at = [&](int i) { return controls[static_cast<size_t>(i)]; };
  int count = static_cast<int>(controls.size());
  int i = FirstAtOrAfter(at, count, index);
  return i < count && controls[static_cast<size_t>(i)]->Pos == index
             ? controls[static_cast<size_t>(i)]
             : nullptr;
}

int TSection::NextObjectPos(int index) const {
  int next = static_cast<int>(Chars.size());
  if (!objects_) return next;
  const TFreeList<TImageObj>& images = objects_->Images;
  auto image = [&](int i) { return images[i]; };
  int i = FirstAtOrAfter(image, images.Count(), index);
  if (i < images.Count()) next = std::min(next, images[i]->Pos);
  const std::vector<TFormControlObj*>& controls = objects_->Controls;
  auto control = [&](int k) { return controls[static_cast<size_t>(k)]; };
  int count = static_cast<int>(controls.size());
  int k = FirstAtOrAfter(control, count, index);
  if (k < count) next = std::min(next, controls[static_cast<size_t>(k)]->Pos);
  return next;
}
