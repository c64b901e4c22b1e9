// Every page of a folder loads, lays out at three widths and paints without
// an error box (and, in sanitizer builds, without a report): our own small
// set of awkward pages, and the real-world pages of the shared corpus.
//
// Beside "nothing went wrong", each layout must hold together: blocks
// follow each other without gaps, every character of a text block lies on
// exactly one of its lines, caret positions run on from block to block
// (through table cells in document order), and table cells lie inside
// their grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/builder/PageHarness.h"

using testing_support::JsonValue;
using testing_support::PageHarness;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PagesUnder(const fs::path& folder) {
  std::vector<std::string> pages;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".htm" || ext == ".html") pages.push_back(entry.path().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Checks a list of blocks that starts at y with caret position position;
// returns the position after them. Table cells are checked the same way,
// in document order, and must lie inside their table's grid.
long long CheckBlocks(const JsonValue& blocks, long long y, long long position) {
  for (const JsonValue& block : blocks.Items()) {
    EXPECT_EQ(block["top"].Int(), y) << block["kind"].Str();
    EXPECT_GE(block["height"].Int(), 0);
    EXPECT_EQ(block["first"].Int(), position) << block["kind"].Str();
    y += block["height"].Int();
    if (block.Has("rows")) {
      long long inside = block["first"].Int();
      const JsonValue& caption = block["caption"];
      bool above = caption["above"].Bool();
      if (above) inside = CheckBlocks(caption["blocks"], caption["top"].Int(), inside);
      long long gridRight = block["gridLeft"].Int() + block["gridWidth"].Int();
      long long gridBottom = block["gridTop"].Int() + block["gridHeight"].Int();
      for (const JsonValue& row : block["rows"].Items())
        for (const JsonValue& cell : row.Items()) {
          EXPECT_GE(cell["left"].Int(), block["gridLeft"].Int());
          EXPECT_LE(cell["left"].Int() + cell["width"].Int(), gridRight);
          EXPECT_GE(cell["top"].Int(), block["gridTop"].Int());
          EXPECT_LE(cell["top"].Int() + cell["height"].Int(), gridBottom);
          const JsonValue& content = cell["blocks"];
          if (content.size() > 0) inside = CheckBlocks(content, content[0]["top"].Int(), inside);
        }
      if (!above) inside = CheckBlocks(caption["blocks"], caption["top"].Int(), inside);
      EXPECT_EQ(inside, block["first"].Int() + block["count"].Int()) << "table";
    }
    position += block["count"].Int();
    if (!block.Has("lines")) continue;
    long long chars = 0;
    for (const JsonValue& line : block["lines"].Items()) {
      EXPECT_EQ(line["first"].Int(), chars);
      chars += line["chars"].Int();
    }
    if (block["lines"].size() > 0) {
      EXPECT_EQ(chars, block["count"].Int()) << block["text"].Str().substr(0, 80);
    }
  }
  return position;
}

void CheckLayout(const JsonValue& dump) {
  CheckBlocks(dump["blocks"], dump["page"]["topMargin"].Int(), 0);
}

// Our own pages that are meant to raise an error box, with its text: a
// table wider than 200 columns cannot be laid out.
const std::map<std::string, std::string> kExpectedBoxes = {
    {"tables.htm", "Table has too many Columns"},
};

// Loads a page as the menu does, then lays it out and paints it at three
// window widths.
void SmokeTest(const std::string& page) {
  SCOPED_TRACE(page);
  PageHarness harness(600, 400);
  harness.View().OpenDocument(page);
  for (int width : {160, 640, 1400}) {
    SCOPED_TRACE("width " + std::to_string(width));
    harness.System().Resize(harness.Form(), width, 400);
    harness.System().RenderFresh(harness.Form());
    JsonValue dump = harness.Dump();
    CheckLayout(dump);
    // Somewhere further down, too.
    harness.View().ScrollToY(harness.View().DocumentHeight / 2);
    harness.System().RenderFresh(harness.Form());
  }
  auto expected = kExpectedBoxes.find(fs::path(page).filename().string());
  bool ownPage = page.find(TOLVANE_FIXTURES_DIR) == 0;
  for (const auto& box : harness.System().boxes)
    if (!ownPage || expected == kExpectedBoxes.end() || box.text != expected->second)
      ADD_FAILURE() << "message box: " << box.text;
}

TEST(CorpusSmoke, OwnPages) {
  std::vector<std::string> pages = PagesUnder(fs::path(TOLVANE_FIXTURES_DIR) / "corpus");
  ASSERT_FALSE(pages.empty());
  for (const std::string& page : pages) SmokeTest(page);
}

TEST(CorpusSmoke, RealWorldPages) {
  fs::path folder = fs::path(TOLVANE_CORPUS_DIR) / "pages";
  if (!fs::is_directory(folder))
    GTEST_SKIP() << "no real-world pages at " << folder.string()
                 << " (set TOLVANE_CORPUS_DIR to the shared corpus)";
  std::vector<std::string> pages = PagesUnder(folder);
  ASSERT_FALSE(pages.empty()) << "no pages under " << folder.string();
  for (const std::string& page : pages) SmokeTest(page);
}

}  // namespace
