#include "document/Fonts.h"

#include <algorithm>
#include <functional>

#include "document/SectionList.h"
#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"

namespace {

size_t Mix(size_t seed, size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

void TMyFont::SetSizeValue(const TSectionList* document, int value) {
  SizeValue = value;
  int base = document ? document->BaseFontSize : 12;
  SetSize(plat::MulDiv(value, base, 12));
}

void ApplyDocumentFont(TMyFont& font, const TSectionList& document, plat::TColor color) {
  TMyFont changed = font;
  changed.SetName(font.FixedPitch ? document.FixedFontFace : document.FontFace);
  changed.SetCharset(document.FontCharset);
  changed.SetSize(plat::MulDiv(font.SizeValue, document.BaseFontSize, 12));
  changed.SetColor(color | plat::PaletteRelative);
  font.Assign(changed);
}

// --- TFontTable ---

size_t TFontTable::FontHash::operator()(const TMyFont& f) const {
  size_t h = std::hash<std::string>()(f.Name());
  h = Mix(h, static_cast<size_t>(f.Size()));
  h = Mix(h, f.Color());
  h = Mix(h, static_cast<size_t>(f.Style()) | static_cast<size_t>(f.Charset()) << 8 |
                 static_cast<size_t>(f.FixedPitch) << 16);
  return Mix(h, static_cast<size_t>(f.SizeValue));
}

size_t TFontTable::ShapeHash::operator()(const TFontEntry* e) const {
  const TMyFont& f = e->Font;
  size_t h = std::hash<std::string>()(f.Name());
  h = Mix(h, static_cast<size_t>(f.Size()));
  return Mix(h, static_cast<size_t>(f.Style()) | static_cast<size_t>(f.Charset()) << 8);
}

size_t TFontTable::LinkHash::operator()(const TUrlTarget& t) const {
  return Mix(std::hash<std::string>()(t.Address), std::hash<std::string>()(t.TargetFrame));
}

const TFontEntry* TFontTable::Intern(const TMyFont& font) {
  if (last_ && last_->Font == font) return last_;
  auto found = fonts_.find(font);
  if (found != fonts_.end()) {
    last_ = &*found;
    return last_;
  }
  TFontEntry entry{font, 0, 0, 0, 0, this};
  auto shape = shapes_.find(&entry);
  if (shape != shapes_.end()) {
    entry.CellHeight = (*shape)->CellHeight;
    entry.TextHeight = (*shape)->TextHeight;
    entry.OverhangPx = (*shape)->OverhangPx;
    entry.DescentPx = (*shape)->DescentPx;
  } else {
    Measure(entry);
  }
  last_ = &*fonts_.insert(std::move(entry)).first;
  if (shape == shapes_.end()) shapes_.insert(last_);
  return last_;
}

void TFontTable::Measure(TFontEntry& entry) {
  plat::Canvas& screen = plat::Graphics().ScreenCanvas();
  // Fonts are measured while the screen surface may be in use for measuring
  // text (a run's font changed mid-layout), so its font is put back.
  plat::TFont previous = screen.Font();
  screen.SetFont(entry.Font);
  plat::FontMetrics tm = screen.LineMetrics();
  screen.SetFont(previous);
  ++metricReads_;
  entry.CellHeight = tm.Height + tm.ExternalLeading;
  entry.TextHeight = tm.Height;
  entry.DescentPx = tm.Descent;
  entry.OverhangPx = tm.Overhang;
}

uint32_t TFontTable::LinkNumber(const TUrlTarget& link) {
  if (link.Address.empty()) return 0;
  auto found = links_.find(link);
  if (found != links_.end()) return found->Number;
  // Cannot be reached by a page (see kMaxLinkNumber); were it, the run
  // would simply be no link.
  if (linkByNumber_.size() >= TFontObj::kMaxLinkNumber) return 0;
  uint32_t number = static_cast<uint32_t>(linkByNumber_.size()) + 1;
  linkByNumber_.push_back(&links_.insert({link, number}).first->Target);
  return number;
}

const TUrlTarget& TFontTable::LinkAt(uint32_t number) const {
  static const TUrlTarget none;
  return number == 0 ? none : *linkByNumber_[number - 1];
}

void TFontTable::Clear() {
  last_ = nullptr;
  // Swapped with empty sets, so the bucket arrays go too.
  decltype(shapes_)().swap(shapes_);
  decltype(fonts_)().swap(fonts_);
  decltype(links_)().swap(links_);
  decltype(linkByNumber_)().swap(linkByNumber_);
}

TFontTable& TFontTable::Detached() {
  static TFontTable table;
  return table;
}

// --- TFontObj ---

void TFontObj::SetFont(const TMyFont& font) {
  if (font == entry_->Font) return;
  entry_ = entry_->Table->Intern(font);
}

// Hovered over visited over the plain link colour.
void TFontObj::RecolorLink() {
  const TSectionList* doc = entry_->Table->Document();
  if (!doc) return;
  plat::TColor c = hovered_ ? doc->HoverColor : visited_ ? doc->VisitedColor : doc->LinkColor;
  TMyFont font = Font();
  font.SetColor(c | plat::PaletteRelative);
  SetFont(font);
}

void TFontObj::MarkVisited(bool visited) {
  if (WasVisited() == visited) return;
  visited_ = visited;
  RecolorLink();
}

void TFontObj::MarkHovered(bool hovered) {
  if (UnderMouse() == hovered) return;
  hovered_ = hovered;
  RecolorLink();
}

void TFontObj::ApplyDefaults() {
  const TSectionList* doc = entry_->Table->Document();
  if (!doc) return;
  TMyFont font = Font();
  ApplyDocumentFont(font, *doc, HasLink() ? doc->LinkColor : doc->TextColor);
  SetFont(font);
}

// --- TFontList ---

int TFontList::IndexOf(const TFontObj* run) const {
  std::less<const TFontObj*> before;
  const TFontObj* first = runs_.data();
  const TFontObj* last = first + runs_.size();
  if (before(run, first) || !before(run, last)) return -1;
  return static_cast<int>(run - first);
}

TFontObj* TFontList::RunAt(int index, int& runNumber) const {
  // Runs are in increasing StartIndex: binary search for the last one at or
  // before the index.
  int lo = 0, hi = Count() - 1, found = 0;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (runs_[static_cast<size_t>(mid)].StartIndex <= index) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  runNumber = found;
  return Count() ? (*this)[found] : nullptr;
}

const TMyFont* TFontList::FontAt(int index, int& overhang) const {
  int n = 0;
  TFontObj* run = RunAt(index, n);
  overhang = run ? run->OverhangPx() : 0;
  return run ? &run->Font() : nullptr;
}

int TFontList::CharsToNextRun(int index, int length) const {
  int n = 0;
  RunAt(index, n);
  if (n + 1 < Count()) return (*this)[n + 1]->StartIndex - index;
  return length - index;
}

void TFontList::RefreshAll() {
  for (TFontObj& run : runs_) run.ApplyDefaults();
}

// --- TLinkRunList ---

void TLinkRunList::Remove(const TFontList& runs, int runNumber) {
  Entry entry{&runs, runNumber};
  // Nearly always the newest.
  if (!entries_.empty() && entries_.back() == entry) {
    entries_.pop_back();
    return;
  }
  entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
}

void TLinkRunList::RemoveAll(const TFontList& runs) {
  std::erase_if(entries_, [&](const Entry& e) { return e.Runs == &runs; });
}
