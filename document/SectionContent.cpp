// Building a text block: characters with their source indexes, the white
// space rules, font and link runs, objects behind markers, and closing the
// buffer.
#include <algorithm>
#include <cctype>

#include "document/IndentManager.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "parser/Attributes.h"
#include "parser/PageParser.h"
#include "parser/TokenObj.h"

TSection::TSection(TSectionList* document, int nestLevel, const TMyFont& font,
                   const TUrlTarget* linkTarget, uint8_t lineAlign)
    : TSectionBase(document) {
  TPageParser* builder = document ? document->Builder : nullptr;
  if (builder) builder->SubSup = 0;
  auto runFont = std::make_unique<TMyFont>(font);
  if (builder) runFont->SetStyle(runFont->Style() | builder->StyleFlags);
  MarkerFont = *runFont;
  TFontObj* run = FontRuns.Add(std::make_unique<TFontObj>(this, 0, std::move(runFont)));
  if (linkTarget && !linkTarget->Address.empty()) {
    run->Link = *linkTarget;
    if (document) document->LinkRuns.push_back(run);
  }
  NestLevel = nestLevel;
  NestIndent = nestLevel * ListIndent;
  LineAlign = lineAlign;
}

TSection::~TSection() {
  // The document's lists only refer to runs; forget ours before they go.
  if (Document) {
    auto& runs = Document->LinkRuns;
    for (TFontObj* run : FontRuns) {
      if (Document->HoverRun == run) Document->HoverRun = nullptr;
      runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end());
    }
  }
}

void TSection::Reserve(int size) {
  if (Capacity >= size) return;
  Chars.reserve(static_cast<size_t>(size));
  SourceMap.reserve(static_cast<size_t>(size));
  Capacity = size;
}

void TSection::AppendRaw(const char* chars, const int* sources, int n) {
  if (n <= 0) return;
  // Room grows geometrically: growing by a fixed step would copy a long
  // paragraph over and over, once per appended run.
  int newLength = static_cast<int>(Chars.size()) + n;
  if (Capacity < newLength + 1) Reserve(std::max(newLength + 100, 2 * Capacity));
  Chars.append(chars, static_cast<size_t>(n));
  SourceMap.insert(SourceMap.end(), sources, sources + n);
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
  std::string text = token.Chars();
  auto positions = token.Positions();
  std::vector<int> sources(positions.begin(), positions.end());
  auto removeAt = [&](size_t i) {
    text.erase(i, 1);
    sources.erase(sources.begin() + static_cast<long>(i));
  };
  unsigned char last = Chars.empty() ? 0 : static_cast<unsigned char>(Chars.back());

  if (noBreak) {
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
  } else if (!text.empty() && text[0] == ' ' && (Chars.empty() || last == ' ')) {
    removeAt(0);
  }
  // Floating images are no text before the first word.
  if (!text.empty() && (text[0] == ' ' || static_cast<unsigned char>(text[0]) == kNoBreakSpace) &&
      AllFloatingImages())
    removeAt(0);
  AppendRaw(text.data(), sources.data(), static_cast<int>(text.size()));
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
    char c = 'x';
    AppendRaw(&c, &sourceIndex, 1);
    Chars.back() = ' ';
  }
  return LineAlign;
}

void TSection::BeginFontRun(TSectionList* document, const TMyFont& font) {
  TPageParser* builder = document ? document->Builder : nullptr;
  TFontObj* run = FontRuns.Last();
  if (run->StartIndex == static_cast<int>(Chars.size())) {
    run->Font->Assign(font);
  } else {
    TUrlTarget link = run->Link;
    run = FontRuns.Add(std::make_unique<TFontObj>(this, static_cast<int>(Chars.size()),
                                                  std::make_unique<TMyFont>(font)));
    run->Link = link;
    if (!link.Address.empty() && document) document->LinkRuns.push_back(run);
  }
  if (builder) {
    run->Font->SetStyle(run->Font->Style() | builder->StyleFlags);
    run->Shift = builder->SubSup;
  } else {
    run->Shift = 0;
  }
  if (run->Shift != 0)
    run->Font->SetSizeValue(document, plat::MulDiv(run->Font->SizeValue, 3, 4));
}

void TSection::BeginLinkRun(bool symbolIsHref, TSectionList* document, const TMyFont& font,
                            const TUrlTarget* target) {
  BeginFontRun(document, font);
  TFontObj* run = FontRuns.Last();
  bool wasLink = !run->Link.Address.empty();
  run->Link.ResetAddress();
  if (symbolIsHref && target) run->Link = *target;
  // The document's list holds exactly the runs that carry an address, each
  // once, whether this run was a link before (its font was replaced) or not.
  bool isLink = !run->Link.Address.empty();
  if (!document || wasLink == isLink) return;
  auto& runs = document->LinkRuns;
  if (isLink) runs.push_back(run);
  else if (!runs.empty() && runs.back() == run) runs.pop_back();  // nearly always the newest
  else runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end());
}

TImageObj* TSection::PlaceImageObject(std::unique_ptr<TImageObj> image, bool noBreak,
                                      int sourceIndex) {
  image->Pos = static_cast<int>(Chars.size());
  TImageObj* placed = ImageObjs.Add(std::move(image));
  char marker = noBreak ? kNoBreakImageMarker : kImageMarker;
  AppendRaw(&marker, &sourceIndex, 1);
  return placed;
}

TFormControlObj* TSection::PlaceControlObject(TFormControlObj* control, bool noBreak,
                                              int sourceIndex) {
  control->Pos = static_cast<int>(Chars.size());
  ControlObjs.push_back(control);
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
  if (Chars.empty()) return;
  if (!SourceMap.empty()) {
    PositionMap.clear();
    for (size_t i = 0; i < SourceMap.size(); ++i)
      if (i == 0 || SourceMap[i] != SourceMap[i - 1] + 1)
        PositionMap.push_back({static_cast<int>(i), SourceMap[i]});
    std::vector<int>().swap(SourceMap);
  }
}

void TSection::RefreshFonts() {
  FontRuns.RefreshAll();
  if (Document) ApplyDocumentFont(MarkerFont, *Document, Document->TextColor);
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
  auto at = [&](int i) { return ImageObjs[i]; };
  int i = FirstAtOrAfter(at, ImageObjs.Count(), index);
  return i < ImageObjs.Count() && ImageObjs[i]->Pos == index ? ImageObjs[i] : nullptr;
}

TFormControlObj* TSection::ControlAt(int index) const {
  auto at = [&](int i) { return ControlObjs[static_cast<size_t>(i)]; };
  int count = static_cast<int>(ControlObjs.size());
  int i = FirstAtOrAfter(at, count, index);
  return i < count && ControlObjs[static_cast<size_t>(i)]->Pos == index
             ? ControlObjs[static_cast<size_t>(i)]
             : nullptr;
}

int TSection::NextObjectPos(int index) const {
  int next = static_cast<int>(Chars.size());
  auto image = [&](int i) { return ImageObjs[i]; };
  int i = FirstAtOrAfter(image, ImageObjs.Count(), index);
  if (i < ImageObjs.Count()) next = std::min(next, ImageObjs[i]->Pos);
  auto control = [&](int k) { return ControlObjs[static_cast<size_t>(k)]; };
  int count = static_cast<int>(ControlObjs.size());
  int k = FirstAtOrAfter(control, count, index);
  if (k < count) next = std::min(next, ControlObjs[static_cast<size_t>(k)]->Pos);
  return next;
}
