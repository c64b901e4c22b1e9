#pragma once
// Fonts of the page and font runs of text blocks.
//
// A TMyFont keeps its size as a size value: the points it has when the
// document's base font size is 12. Changing the base size rescales every
// font without rebuilding the page. A TFontObj is one run of a text block:
// from StartIndex to the next run's start, with its font, the font's
// measured metrics, the sub/superscript shift and the link it belongs to.
//
// A large page has a hundred thousand runs but a few dozen fonts and a few
// hundred link addresses. Each document therefore keeps every font its runs
// use once, in its TFontTable, with the metrics measured for it, and every
// link once; a run points at both. Entries never change: a run whose font
// changes (colour, size, face, style) points at another entry, made and
// measured when that font is first used.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "markup/InlineVector.h"
#include "markup/UrlTarget.h"
#include "platform/core/Font.h"

class TSectionList;
class TFontTable;

// HTML size numbers 1 to 7 as size values, for normal text and for FONT
// inside preformatted text (index 0 unused).
constexpr int Sizes[8] = {0, 8, 10, 12, 14, 18, 24, 36};
constexpr int PreSizes[8] = {0, 7, 8, 10, 12, 15, 20, 30};

class TMyFont : public plat::TFont {
 public:
  using plat::TFont::TFont;
  TMyFont() = default;
  TMyFont(const TMyFont& o) : plat::TFont(o), SizeValue(o.SizeValue), FixedPitch(o.FixedPitch) {}
  TMyFont& operator=(const TMyFont& o) {
    Assign(o);
    return *this;
  }

  void Assign(const TMyFont& source) {
    SizeValue = source.SizeValue;
    FixedPitch = source.FixedPitch;
    plat::TFont::Assign(source);
  }
  void Assign(const plat::TFont& source) { plat::TFont::Assign(source); }
  // SizeValue := value; points := value x BaseFontSize / 12, rounded.
  void SetSizeValue(const TSectionList* document, int value);

  // Every value the same, colour included.
  bool operator==(const TMyFont& o) const {
    return SizeValue == o.SizeValue && FixedPitch == o.FixedPitch && Color() == o.Color() &&
           SameShape(o);
  }

  int SizeValue = 12;
  bool FixedPitch = false;
};

// Face, character set and point size from the document; the given colour
// with the palette-relative flag. Styles stay.
void ApplyDocumentFont(TMyFont& font, const TSectionList& document, plat::TColor color);

// A font as runs share it: the font and the metrics measured for it on the
// screen surface.
struct TFontEntry {
  TMyFont Font;
  int CellHeight = 0;  // text-metric height plus external leading
  int TextHeight = 0;
  int OverhangPx = 0;  // extra width of synthesised italic or bold
  int DescentPx = 0;
  TFontTable* Table = nullptr;
};

// The fonts and links of one document's runs (and marker fonts), each held
// once. Entries stay where they are until Clear, which the document calls
// once its blocks are gone.
class TFontTable {
 public:
  explicit TFontTable(TSectionList* document = nullptr) : document_(document) {}
  TFontTable(const TFontTable&) = delete;
  TFontTable& operator=(const TFontTable&) = delete;

  // The entry for a font. A font not seen before is added; its metrics are
  // read from the screen surface unless a font of the same shape (all but
  // the colour) was measured already.
  const TFontEntry* Intern(const TMyFont& font);
  // The number of the kept copy of a link, 1 and up; 0 (no link) when the
  // link has no address.
  uint32_t LinkNumber(const TUrlTarget& link);
  // The link of a number; both parts empty for 0.
  const TUrlTarget& LinkAt(uint32_t number) const;
  void Clear();

  // The document the runs belong to; null for blocks outside any document.
  TSectionList* Document() const { return document_; }
  int FontCount() const { return static_cast<int>(fonts_.size()); }
  int LinkCount() const { return static_cast<int>(links_.size()); }

  // How many times any table has read metrics from the surface. Layout must
  // never add to it: benchmarks and tests check that laying out again, at
  // any width, works from the stored metrics.
  static int64_t MetricReads() { return metricReads_; }
  // Where the runs of blocks made without a document keep their fonts.
  static TFontTable& Detached();

 private:
  struct FontHash {
    using is_transparent = void;
    size_t operator()(const TMyFont& f) const;
    size_t operator()(const TFontEntry& e) const { return (*this)(e.Font); }
  };
  // Compares a stored slot with another slot or with a bare key, so that a
  // lookup needs no slot built around the key first.
  template <typename Key, typename Slot, auto Member>
  struct KeyEqual {
    using is_transparent = void;
    static const Key& Of(const Key& k) { return k; }
    static const Key& Of(const Slot& s) { return s.*Member; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return Of(a) == Of(b);
    }
  };
  using FontEqual = KeyEqual<TMyFont, TFontEntry, &TFontEntry::Font>;
  // Fonts that draw the same glyphs share metrics: keyed by shape alone.
  struct ShapeHash {
    size_t operator()(const TFontEntry* e) const;
  };
  struct ShapeEqual {
    bool operator()(const TFontEntry* a, const TFontEntry* b) const {
      return a->Font.SameShape(b->Font);
    }
  };
  static size_t LinkHash(const TUrlTarget& link);
  // The slot of linkIndex_ that holds link's number, or the empty one where
  // it would go.
  size_t LinkSlot(const TUrlTarget& link) const;
  void GrowLinkIndex();

  void Measure(TFontEntry& entry);

  TSectionList* document_;
  // Node containers: entries keep their addresses as the tables grow.
  std::unordered_set<TFontEntry, FontHash, FontEqual> fonts_;
  std::unordered_set<const TFontEntry*, ShapeHash, ShapeEqual> shapes_;
  // The kept copies, number n at n - 1: a page of tables has thousands of
  // links, and a deque keeps each where it is without a heap block apiece.
  std::deque<TUrlTarget> links_;
  // Open addressing over the numbers (0: an empty slot), at most half full;
  // the size a power of two.
  std::vector<uint32_t> linkIndex_;
  // The builder asks for the same font many times in a row.
  const TFontEntry* last_ = nullptr;
  static inline int64_t metricReads_ = 0;
};

// One font run. A page has very many, so a run is 16 bytes: its font entry
// (through which it also reaches its document, for the link colours and
// the defaults), its start, and its link number and states packed in one
// word.
class TFontObj {
 public:
  TFontObj(TFontTable& table, int startIndex, const TMyFont& font)
      : entry_(table.Intern(font)), StartIndex(startIndex) {}

  const TMyFont& Font() const { return entry_->Font; }
  // Points the run at the entry for another font; its metrics follow.
  void SetFont(const TMyFont& font);
  const TFontEntry& Entry() const { return *entry_; }
  int CellHeight() const { return entry_->CellHeight; }
  int TextHeight() const { return entry_->TextHeight; }
  int OverhangPx() const { return entry_->OverhangPx; }
  int DescentPx() const { return entry_->DescentPx; }

  // The run's link; both parts empty when the run is no link.
  const TUrlTarget& Link() const { return entry_->Table->LinkAt(link_); }
  bool HasLink() const { return link_ != 0; }
  // A link without an address makes the run no link.
  void SetLink(const TUrlTarget& link) { link_ = entry_->Table->LinkNumber(link); }
  void ClearLink() { link_ = 0; }
  // Takes the link of another run of the same document.
  void TakeLinkOf(const TFontObj& run) { link_ = run.link_; }
  const std::string& RunLinkAddress() const { return Link().Address; }

  // 0 normal, 1 subscript, 2 superscript.
  uint8_t Shift() const { return static_cast<uint8_t>(shift_); }
  void SetShift(uint8_t shift) { shift_ = shift & 3u; }
  // The run's link address is among the visited addresses.
  bool WasVisited() const { return visited_; }
  // The run is the link under the mouse.
  bool UnderMouse() const { return hovered_; }
  void MarkVisited(bool visited);
  void MarkHovered(bool hovered);
  // The same font entry, start, link and states.
  bool operator==(const TFontObj&) const = default;
  // Face, size and colour from the document again (link colour for links).
  void ApplyDefaults();

  // How many times metrics were read from the surface (see TFontTable).
  static int64_t MetricReads() { return TFontTable::MetricReads(); }

  // Link numbers fit in 28 bits: every distinct link takes at least ten
  // characters of a page, and pages stay below 2 GB.
  static constexpr uint32_t kMaxLinkNumber = (1u << 28) - 1;

 private:
  void RecolorLink();
  const TFontEntry* entry_;

 public:
  int StartIndex;

 private:
  uint32_t link_ : 28 = 0;
  uint32_t shift_ : 2 = 0;
  uint32_t visited_ : 1 = 0;
  uint32_t hovered_ : 1 = 0;
};

// An input iterator over Base yielding runs through Get: the one shape in
// which the run lists below are walked.
template <typename Base, TFontObj* (*Get)(const Base&)>
class TRunIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = TFontObj*;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = TFontObj*;
  explicit TRunIterator(Base it) : it_(it) {}
  TFontObj* operator*() const { return Get(it_); }
  TRunIterator& operator++() {
    ++it_;
    return *this;
  }
  TRunIterator operator++(int) { return TRunIterator(it_++); }
  bool operator==(const TRunIterator&) const = default;

 private:
  Base it_;
};

// The runs of one block, in increasing StartIndex, held in one array. The
// array moves while the block is built (it grows, and gives back its spare
// room when the block is finished), so what must name a run across that
// names its list and run number (TLinkRunList).
class TFontList {
 public:
  int Count() const { return static_cast<int>(runs_.size()); }
  bool Empty() const { return runs_.empty(); }
  TFontObj* operator[](int i) const { return &runs_[static_cast<size_t>(i)]; }
  TFontObj* Last() const { return runs_.empty() ? nullptr : &runs_.back(); }
  TFontObj* Add(const TFontObj& run) {
    runs_.push_back(run);
    return &runs_.back();
  }
  // The same runs, one for one.
  bool SameRuns(const TFontList& other) const {
    return std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end());
  }
  // The run number of a run of this list, or -1.
  int IndexOf(const TFontObj* run) const;
  // Gives back spare room; runs move.
  void Trim() { runs_.shrink_to_fit(); }
  // Moves the runs into the arena's room (see InlineVector); runs move.
  void MoveInto(Arena& arena) { runs_.MoveInto(arena); }

  // The run covering a buffer index: the last one starting at or before it.
  TFontObj* RunAt(int index, int& runNumber) const;
  const TMyFont* FontAt(int index, int& overhang) const;
  // Characters from index to the next run's start (to length without one).
  int CharsToNextRun(int index, int length) const;
  void RefreshAll();

  // Iteration yields the runs as plain pointers.
  static TFontObj* RunOf(TFontObj* const& run) { return run; }
  using const_iterator = TRunIterator<TFontObj*, &TFontList::RunOf>;
  const_iterator begin() const { return const_iterator(runs_.data()); }
  const_iterator end() const { return const_iterator(runs_.data() + runs_.size()); }

 private:
  // The list is the block's; its runs change state (hover, visited) through
  // a const block as well. The block may put a field in the room after
  // the count.
  [[no_unique_address]] mutable InlineVector<TFontObj> runs_;
};

// The document's link runs (every run that carries a link address), for
// visited marking. Iteration yields the runs.
class TLinkRunList {
  struct Entry {
    const TFontList* Runs;
    int RunNumber;
    bool operator==(const Entry&) const = default;
  };

 public:
  void Add(const TFontList& runs, int runNumber) { entries_.push_back({&runs, runNumber}); }
  void Remove(const TFontList& runs, int runNumber);
  // Forgets every run of a list.
  void RemoveAll(const TFontList& runs);
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { std::deque<Entry>().swap(entries_); }

  static TFontObj* RunOf(const std::deque<Entry>::const_iterator& it) {
    return (*it->Runs)[it->RunNumber];
  }
  using const_iterator = TRunIterator<std::deque<Entry>::const_iterator, &TLinkRunList::RunOf>;
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

 private:
  // A deque: no doubling slack on a page with tens of thousands of links.
  std::deque<Entry> entries_;
};
