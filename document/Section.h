#pragma once
// TSection: a block of running text — a paragraph, a heading's text, a
// list item's text, the text of a table cell between other blocks.
//
// The builder fills its character buffer (one byte per character, with the
// page source index of each), its font runs and link runs, and the objects
// that stand in the text (images, form controls) behind marker characters.
// Layout breaks the buffer into lines for the widths the cell's float and
// margin manager allows at each line's height. Painting, hit tests and
// copying read the line records of the last layout.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/Fonts.h"
#include "document/InlineObjects.h"
#include "document/SectionBase.h"
#include "markup/CompactText.h"
#include "markup/FreeList.h"
#include "markup/InlineVector.h"
#include "markup/TextMarks.h"

class TokenObj;
class TAttributeList;
class IndentManager;

// Characters with a meaning of their own in a text block's buffer (beside
// kNoBreakMark, markup/TextMarks.h).
enum : char {
  kControlMarker = 2,         // a form control; a line may break around it
  kImageMarker = 4,           // an image; a line may break around it
  kNoBreakControlMarker = 6,  // a form control inside NOBR
  kNoBreakImageMarker = 7,    // an image inside NOBR
};

inline bool IsImageMarker(char c) { return c == kImageMarker || c == kNoBreakImageMarker; }
inline bool IsControlMarker(char c) { return c == kControlMarker || c == kNoBreakControlMarker; }
inline bool IsObjectMarker(char c) { return IsImageMarker(c) || IsControlMarker(c); }

// Line alignment values of a block.
enum : uint8_t { kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };

// One run of the compressed source map: from CharIndex on, consecutive
// characters came from consecutive source indexes starting at SourceIndex.
struct IndexObj {
  int CharIndex = 0;
  int SourceIndex = 0;
};

// One laid-out line. Its height is ExtraAbove + RunHeight + ExtraBelow; its
// baseline lies LineDescent above the bottom of the text part. Lines follow
// each other through the buffer, the first from index 0: a line's first
// index is the sum of the LineChars before it (one record per line of every
// block, so nothing that follows from the others is kept).
struct LineRec {
  int ExtraAbove = 0;
  int ExtraBelow = 0;
  int RunHeight = 0;
  int PaintReach = 0;
  int LineChars = 0;
  int LineDescent = 0;
  int LineIndent = 0;
  int DrawX = 0;  // where the last paint drew the line's text
  int Height() const { return ExtraAbove + RunHeight + ExtraBelow; }
};

class TSection : public TSectionBase {
 public:
  // Text of the given nest level, starting in a copy of font (with the
  // builder's current styles added) and, when the target has an address,
  // inside that link.
  TSection(TSectionList* document, int nestLevel, const TMyFont& font,
           const TUrlTarget* linkTarget, uint8_t lineAlign);
  ~TSection() override;

  const char* KindName() const override { return "TSection"; }

  // --- building ---
  virtual void AppendText(const TokenObj& token, bool noBreak);
  void AppendChar(char c, int sourceIndex, bool noBreak);
  // An empty block gets one space (so an empty line has height); returns
  // the block's alignment.
  uint8_t EnsureNotEmpty(int sourceIndex, bool noBreak);
  void BeginFontRun(TSectionList* document, const TMyFont& font);
  // symbolIsHref: a link starts (the run takes the target); otherwise the
  // text that follows has no link.
  void BeginLinkRun(bool symbolIsHref, TSectionList* document, const TMyFont& font,
                    const TUrlTarget* target);
  // Places an object made by the image or form subsystem at the end of the
  // text, behind its marker.
  TImageObj* PlaceImageObject(std::unique_ptr<TImageObj> image, bool noBreak, int sourceIndex);
  TFormControlObj* PlaceControlObject(TFormControlObj* control, bool noBreak, int sourceIndex);
  void ApplyClearAttribute(const TAttributeList& attributes);
  void FinishText() override;

  // --- layout ---
  int LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
             int& position) override;
  void MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) override;
  void RefreshFonts() override;

  // Width of count characters from first (trailing spaces left out when
  // trim is set, keeping at least one character).
  int StretchWidth(plat::Canvas& canvas, int first, int count, bool trim);
  // The most characters (at most limit) from first whose text fits width,
  // and their width in *fitted when asked.
  int FitByExtent(plat::Canvas& canvas, int width, int limit, int first, int* fitted = nullptr);

  // --- painting and hit tests ---
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
            IndentManager& indents) override;
  bool LinkAtPoint(plat::Canvas& canvas, int x, int y, std::unique_ptr<TUrlTarget>& target,
                   TFormControlObj*& control) override;
  bool ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) override;
  int CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, int& lineTop,
                   int& lineHeight, TCell*& cell, bool& inside) override;
  int FindText(int from, const std::string& text, bool matchCase) override;
  int PositionToSource(int position) override;
  int SourceToPosition(int sourceIndex, bool snapBackward) override;
  bool PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) override;
  bool CharAt(int position, char& ch, TSectionBase*& block) override;
  void CollectSelectedText(SelTextCount& collector) override;

  // The text as stored (markers included).
  std::string_view Text() const { return Chars.View(); }
  // The page source index of each character, spelled out from PositionMap.
  std::vector<int> SourceMap() const;
  // Images of the block in buffer order, inline and floating (owned).
  const TFreeList<TImageObj>& ImageObjs() const;
  // Form controls of the block in buffer order (their form owns them).
  const std::vector<TFormControlObj*>& ControlObjs() const;

  // Ordered so that nothing is padded: a page has tens of thousands of
  // blocks. The indent fills the base's tail, the font runs start at a
  // word, the source map fills the room after their count, and the level
  // and the small fields share one word at the end.
  int NestIndent = 0;
  [[no_unique_address]] TFontList FontRuns;
  InlineVector<IndexObj> PositionMap;
  CompactText Chars;
  InlineVector<LineRec> LineRecs;
  // The list nest level, held up to kMostNestLevel: a deeper one indents
  // as far (IndentManager::MaxLevel is lower still).
  static constexpr int kMostNestLevel = INT16_MAX;
  int16_t NestLevel = 0;
  uint8_t LineAlign = kAlignLeft;
  uint8_t MarkerKind : 4 = 0;  // 0 none, 1 number, 2 bullet, 3 definition item
  uint8_t ClearSide : 4 = 0;   // 0 none, 1 left, 2 right, 3 both

 protected:
  TFontTable& Fonts() const;
  // The list marker of the first line (list items draw one), and where
  // layout puts it: the left edge where the block starts. Only list items
  // keep it, so that a page's many other blocks are 8 bytes smaller.
  virtual void PaintMarker(plat::Canvas& canvas, int x, int y, const LineRec& line) {
    (void)canvas, (void)x, (void)y, (void)line;
  }
  virtual void SetMarkerX(int x) { (void)x; }
  // Preformatted blocks lay out without wrapping.
  virtual bool Preformatted() const { return false; }
  void AppendRaw(const char* chars, const int* sources, int n);
  // LayOut, telling in *oneLine the width of the text when it all went
  // into one line as fitted (objects and floats counted as fitting counts
  // them), or -1 when it took more lines.
  int LayOutLines(plat::Canvas& canvas, int y, IndentManager& indents, int& widest, int& position,
                  int* oneLine);

 private:
  struct PaintState;
  struct Fit;
  // AppendText's two halves: text inside NOBR (its own white-space rules,
  // on a copy) and the rule for floats that every appended text ends with.
  void AppendNoBreakText(const TokenObj& token, unsigned char last);
  void AppendAfterFloats(const char* chars, const int* sources, size_t n);
  // Floats met while fitting a line: those at its start (beside the line)
  // and those later in it (below the line). They are registered when the
  // line closes, and only if their marker ended up in it.
  struct LineFloats {
    std::vector<TImageObj*> atStart;
    std::vector<TImageObj*> deferred;
  };
  // The most characters (at most limit) from first that fit width, objects
  // included. Floats met are collected into floats; without floats (a line
  // already laid out, its floats beside it) they take no room. When all
  // limit characters fit, *used (if asked for) gets their width.
  int CharsFittingLine(plat::Canvas& canvas, int width, LineFloats* floats, int limit, int first,
                       int* used = nullptr);
  void CloseLine(plat::Canvas& canvas, int& start, int n, int& y, LineFloats& floats,
                 IndentManager& indents);
  int ClearDrop(int y, IndentManager& indents) const;
  void SelectRunFont(plat::Canvas& canvas, int index, int& overhang);
  TImageObj* ImageAt(int index) const;
  TFormControlObj* ControlAt(int index) const;
  // Characters from index to the nearest run start, image or control.
  int PieceLength(int index, int end) const;
  // Buffer index of the first object at or after index (the text's length
  // when there is none).
  int NextObjectPos(int index) const;
  void PaintLineContent(plat::Canvas& canvas, LineRec& line, int first, int lineTop, int bottom,
                        int x, IndentManager& indents);
  bool AllFloatingImages() const;
  // Makes the link of the last run the given one (none for null or an empty
  // address), keeping the document's link-run list in step.
  void SetLastRunLink(TSectionList* document, const TUrlTarget* link);

  // What only a block being built needs; freed by FinishText.
  struct TBuildState {
    std::vector<int> SourceMap;
  };
  // Most blocks hold no object: the lists are made with the first one.
  struct TObjectLists {
    TFreeList<TImageObj> Images;
    std::vector<TFormControlObj*> Controls;
  };
  TObjectLists& Objects();

  std::unique_ptr<TObjectLists> objects_;
};
