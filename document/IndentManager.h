#pragma once
// IndentManager: how far floats and list levels push in the edges of a
// cell's column at any document Y.
//
// Every cell holds one. During layout (limits 0 and the column width) blocks
// register floating images and side-aligned tables as bands, enter and
// leave list levels, and ask for the edges of each line and for the bottoms
// of floats. Painting moves the limits to the cell's painted X and reuses
// the same bands, so floats and the text around them line up wherever the
// cell is drawn.
//
// Arithmetic saturates at the int range: sizes come from page attributes
// and an absurd HEIGHT must not overflow.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "document/BandProfile.h"
#include "document/FloatingObject.h"

// Pixels every list nesting level indents its items. The builder narrows it
// to 15 while it builds a list item that stands outside any list (blocks
// made meanwhile keep that indent), and restores it afterwards.
inline int ListIndent = 35;

// One vertical band that pushes an edge of the column in. It covers y when
// FromY <= y < ToY.
struct IndentRec {
  // Left bands: how far right of the left limit the pushed edge lies.
  // Right bands: where the pushed edge lies relative to the right limit,
  // negative.
  int Offset = 0;
  int FromY = 0;
  int ToY = 0;  // first Y no longer covered
  // 0 for floats and for list levels that have been closed; otherwise the
  // number of the open list level the band indents.
  int LevelId = 0;

  bool Covers(int y) const { return FromY <= y && y < ToY; }
};

class IndentManager {
 public:
  // ToY of a list level that is still open.
  static constexpr int OpenLevelToY = 9999999;
  // Indent of a list item met outside any list.
  static constexpr int StrayItemIndent = 15;
  // Deepest list level that indents further (35000 pixels in); deeper
  // levels count as this one, so a page of endless nested lists cannot
  // make the manager hold millions of bands.
  static constexpr int MaxLevel = 1000;

  // Width of the cell's column at the current layout.
  int AvailWidth = 0;
  // Clip width the cell's painter hands down (preformatted text uses it).
  int PaintClipWidth = 0;

  void RemoveAll();
  // Moves the column (layout: 0 and the width; painting: the cell's X and
  // X + width). The bands stay; the list level starts again from 0.
  void SetLimits(int left, int right);

  int LeftEdgeAt(int y) const;
  int RightEdgeAt(int y) const;

  // Registers a floating object at y beside what already floats there, and
  // tells the object its X (relative to the left limit). Objects that float
  // on neither side register nothing.
  void AddFloat(TFloatingObject& image, int y);
  // A band `width` wide and `height` tall on one side (a table aligned left
  // or right). TFloatSide::None registers nothing.
  void AddSideRecord(int y, int width, TFloatSide side, int height);

  // Largest ToY of all float bands (open list levels excluded); 0 if none.
  int LowestFloatBottom() const;
  // One past the largest ToY of the float bands of each side; 0 for a side
  // that has none. A block that clears a side starts there.
  void FloatBottoms(int& left, int& right) const;
  // One past the bottom of the left bands reaching further right than the
  // active list level's indent, so a list item grows below floats that
  // started inside it; 1 when there are none.
  int NestedFloatBottom() const;

  // Moves to list level `level` at y: each deeper level opens a band
  // ListIndent wider than the edge at y, floats included; returning to a
  // shallower level closes the deeper bands just above y. Levels are
  // kept within 0..MaxLevel.
  void EnterLevel(int y, int level);
  // The same for a list item that stands outside a list: it may open one
  // level (StrayItemIndent wide) or close one.
  void EnterStrayItemLevel(int y, int level);
  // The level a text block of that nest level and indent enters: a stray
  // item's when the indent says so.
  void EnterBlockLevel(int y, int level, int indent) {
    if (indent == StrayItemIndent) EnterStrayItemLevel(y, level);
    else EnterLevel(y, level);
  }

  int ActiveLevel() const { return activeLevel_; }
  int LeftLimit() const { return leftLimit_; }
  int RightLimit() const { return rightLimit_; }
  const std::vector<IndentRec>& LeftRecs() const;
  const std::vector<IndentRec>& RightRecs() const;

 private:
  // Every band, and indexes that answer the queries without walking them
  // all: list-heavy pages leave thousands of closed levels behind. Settled
  // bands (all but the open levels) go into profiles and maxima; open
  // levels, as many as the nesting is deep, are walked.
  struct Bands {
    // Every band in the order it was made; open levels are changed in
    // place when they close.
    std::vector<IndentRec> left;
    std::vector<IndentRec> right;
    std::vector<size_t> openLevels;  // indexes into `left`, oldest first
    BandProfile settledLeft;         // offsets of the settled left bands
    BandProfile settledRight;        // negated offsets of the right bands
    // Settled left bands that no other reaches past both further right and
    // further down: Offset -> ToY, the ToYs falling as the offsets grow.
    std::map<int, int> leftReach;
    size_t lastSettledLeft = 0;  // newest settled left band (hasLeftFloat)
    bool hasLeftFloat = false;
    bool hasRightFloat = false;
    int leftFloatBottom = 0;   // largest ToY of the settled left bands
    int rightFloatBottom = 0;  // largest ToY of the right bands
  };
  // Made with the first band and kept (a cell is laid out more than once):
  // most cells never have one, and a table of thousands of cells should
  // not carry empty lists and indexes.
  Bands& Made();

  void OpenLevel(int y, int level, int indent);
  void CloseLevelsDeeperThan(int y, int level);
  // Files a left band that will not change again (a float, a side record
  // or a closed level) in the indexes.
  void IndexSettledLeft(size_t index);
  void AddRight(const IndentRec& rec);

  // A cell without floats or list levels has none; a page of tables has
  // tens of thousands of cells, each with its manager.
  std::unique_ptr<Bands> bands_;
  int activeLevel_ = 0;
  int leftLimit_ = 0;
  int rightLimit_ = 0;
};
