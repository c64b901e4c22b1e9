/*
 * Gives each document one stored copy of each font and link address its text runs use, and lets
 * the runs change font by switching entries. A run holds a pointer to a font entry and a link
 * number; a new colour or size goes through SetFont to Intern, which finds or adds the entry in
 * the same table. Entries are shared between runs, so they must not be edited in place. The list
 * classes below find runs by text position, or by list and run number, because the run array can
 * move.
 */
#include "document/Fonts.h"

#include <algorithm>
#include <functional>

#include "document/SectionList.h"
#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"

namespace {

// The shifts of seed make the order of the values count, so an address and a frame name swapped
// round normally hash differently.
size_t Mix(size_t seed, size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

void TMyFont::SetSizeValue(const TSectionList* document, int value) {
  SizeValue = value;
  // Without a document the base is 12, so the points equal the size value. With base 10, value 14
  // gives 140 / 12, rounded to 12 points.
  int base = document ? document->BaseFontSize : 12;
  SetSize(plat::MulDiv(value, base, 12));
}

void ApplyDocumentFont(TMyFont& font, const TSectionList& document, plat::TColor color) {
  TMyFont changed = font;
  changed.SetName(font.FixedPitch ? document.FixedFontFace : document.FontFace);
  changed.SetCharset(document.FontCharset);
  // Worked out from SizeValue, which stays as it was, so repeated changes of the base size add up
  // no rounding errors.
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

// Leaves out colour, SizeValue and FixedPitch: entries that ShapeEqual takes as equal must hash
// alike, or stored metrics would not be found.
size_t TFontTable::ShapeHash::operator()(const TFontEntry* e) const {
  const TMyFont& f = e->Font;
  size_t h = std::hash<std::string>()(f.Name());
  h = Mix(h, static_cast<size_t>(f.Size()));
  return Mix(h, static_cast<size_t>(f.Style()) | static_cast<size_t>(f.Charset()) << 8);
}

size_t TFontTable::LinkHash(const TUrlTarget& link) {
  return Mix(std::hash<std::string>()(link.Address), std::hash<std::string>()(link.TargetFrame));
}

// linkIndex_ must not be empty here, as the mask comes from its size. The probe wraps round (after
// slot 15 comes 0 in a table of 16) and ends because at least half the slots are free.
size_t TFontTable::LinkSlot(const TUrlTarget& link) const {
  const size_t mask = linkIndex_.size() - 1;
  for (size_t i = LinkHash(link) & mask;; i = (i + 1) & mask) {
    const uint32_t number = linkIndex_[i];
    if (number == 0 || links_[number - 1] == link) return i;
  }
}

void TFontTable::GrowLinkIndex() {
  std::vector<uint32_t> index(std::max<size_t>(16, linkIndex_.size() * 2), 0);
  // The new, empty index goes in first because LinkSlot probes linkIndex_ itself; the numbers are
  // then placed again from links_.
  linkIndex_.swap(index);
  for (uint32_t number = 1; number <= links_.size(); ++number)
    linkIndex_[LinkSlot(links_[number - 1])] = number;
}

const TFontEntry* TFontTable::Intern(const TMyFont& font) {
  if (last_ && last_->Font == font) return last_;
  auto found = fonts_.find(font);
  if (found != fonts_.end()) {
    last_ = &*found;
    return last_;
  }
  TFontEntry entry{font, 0, 0, 0, 0, this};
  // The local entry serves as a search key here: only its font is looked at.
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
  // The stored entry's address goes in, not the local one's, and only for the first font of a
  // shape.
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
  if (linkIndex_.empty()) GrowLinkIndex();
  size_t slot = LinkSlot(link);
  if (linkIndex_[slot] != 0) return linkIndex_[slot];
  // Cannot be reached by a page (see kMaxLinkNumber); were it, the run
  // would simply be no link.
  if (links_.size() >= TFontObj::kMaxLinkNumber) return 0;
  links_.push_back(link);
  const auto number = static_cast<uint32_t>(links_.size());
  // With 16 slots the ninth link makes 18 > 16 and the index doubles to 32; the slot found above
  // is then out of date and is not used.
  if (links_.size() * 2 > linkIndex_.size())
    GrowLinkIndex();  // places the new number too
  else
    linkIndex_[slot] = number;
  return number;
}

const TUrlTarget& TFontTable::LinkAt(uint32_t number) const {
  static const TUrlTarget none;
  return number == 0 ? none : links_[number - 1];
}

void TFontTable::Clear() {
  // It points into fonts_, and Intern would otherwise compare the next font with a freed entry.
  last_ = nullptr;
  // Swapped with empty sets, so the bucket arrays go too.
  decltype(shapes_)().swap(shapes_);
  decltype(fonts_)().swap(fonts_);
  decltype(links_)().swap(links_);
  decltype(linkIndex_)().swap(linkIndex_);
}

// Its Document() is null, so runs kept here skip recolouring and defaults.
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
  // Both states are kept apart, so a visited link gets its visited colour back when the mouse
  // leaves it.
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
  // std::less orders even pointers from different arrays, which a plain < does not promise. An
  // empty list gives -1 for any run.
  std::less<const TFontObj*> before;
  const TFontObj* first = runs_.data();
  const TFontObj* last = first + runs_.size();
  if (before(run, first) || !before(run, last)) return -1;
  return static_cast<int>(run - first);
}

// With runs starting at 0, 5 and 9, index 7 gives run 1. An index before the first start gives run
// 0; an empty list gives null and run number 0.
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
  // With starts 0, 5 and 9, index 7 gives 9 - 7 = 2.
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
