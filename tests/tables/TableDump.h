#pragma once
// Reading tables out of a layout dump: the first table of a page, its
// column widths, its cells' rectangles and texts in a compact form that a
// table of test cases can hold.

#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/builder/PageHarness.h"

namespace testing_support {

// The first table among the blocks (searched depth first, cells included).
inline const JsonValue* FindTable(const JsonValue& blocks) {
  for (const JsonValue& block : blocks.Items()) {
    if (block["kind"].Str() == "ThtmlTable") return &block;
  }
  return nullptr;
}

inline const JsonValue& FirstTable(const JsonValue& dump) {
  if (const JsonValue* t = FindTable(dump["blocks"])) return *t;
  throw std::runtime_error("the page has no table");
}

// "w0 w1 ..." of the table's column slots.
inline std::string Columns(const JsonValue& table) {
  std::ostringstream out;
  bool first = true;
  for (const JsonValue& w : table["columns"].Items()) {
    out << (first ? "" : " ") << w.Int();
    first = false;
  }
  return out.str();
}

// The text of a cell's blocks, joined ("" for an empty cell); nested
// tables stand as "T".
inline std::string CellText(const JsonValue& cell) {
  std::string text;
  for (const JsonValue& block : cell["blocks"].Items()) {
    if (block["kind"].Str() == "ThtmlTable")
      text += "T";
    else if (block.Has("text"))
      text += block["text"].Str();
  }
  // Trim the blanks the builder keeps between words and tags.
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// Rows as "[a|b][c]": each cell's text, rows in brackets.
inline std::string Grid(const JsonValue& table) {
  std::string out;
  for (const JsonValue& row : table["rows"].Items()) {
    out += '[';
    bool first = true;
    for (const JsonValue& cell : row.Items()) {
      if (!first) out += '|';
      first = false;
      out += CellText(cell);
    }
    out += ']';
  }
  return out;
}

// Rows as "[0 2][2]": the slot each cell starts at.
inline std::string Slots(const JsonValue& table) {
  std::ostringstream out;
  for (const JsonValue& row : table["rows"].Items()) {
    out << '[';
    bool first = true;
    for (const JsonValue& cell : row.Items()) {
      out << (first ? "" : " ") << cell["col"].Int();
      first = false;
    }
    out << ']';
  }
  return out.str();
}

// "left,top,width,height" of a cell relative to the table's grid corner.
inline std::string CellRect(const JsonValue& table, int row, int index) {
  const JsonValue& cell = table["rows"][static_cast<size_t>(row)][static_cast<size_t>(index)];
  std::ostringstream out;
  out << cell["left"].Int() - table["gridLeft"].Int() << ','
      << cell["top"].Int() - table["gridTop"].Int() << ',' << cell["width"].Int() << ','
      << cell["height"].Int();
  return out.str();
}

}  // namespace testing_support
