#pragma once
// Building text blocks by hand for layout tests: a document with fixed
// defaults, fonts made the way the builder makes them, tokens with source
// indexes, and small stand-ins for the images and form controls that will
// stand behind markers.
//
// Expected pixel values in the tests are derived from the metrics the
// surface reports for these fonts (the fixed-pitch face gives every
// character the same width), never copied from a layout's output.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/Fonts.h"
#include "document/IndentManager.h"
#include "document/InlineObjects.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "markup/TokenObj.h"
#include "platform/core/Canvas.h"
#include "tests/support/TestGraphics.h"

namespace section_test {

// An image of a fixed size. It records what the block told it.
class FakeImage : public TImageObj {
 public:
  FakeImage(TImageAlign align, int width, int height, int hspace = 0, int vspace = 0)
      : align_(align), width_(width), height_(height), hspace_(hspace), vspace_(vspace) {}

  TImageAlign Align() const override { return align_; }
  int ObjWidth() const override { return width_; }
  int ObjHeight() const override { return height_; }
  bool PercentWidth() const override { return percent; }
  void SetSizeFor(int availWidth, TFontObj* run) override {
    lastAvail = availWidth;
    lastRun = run;
  }
  void Draw(plat::Canvas&, int x, int topReference, int baseline, int scrollY) override {
    drawn.push_back({x, topReference, baseline, scrollY});
  }
  bool HitTest(int, int, int&, int&) const override { return false; }
  int HSpace() const override { return hspace_; }
  int VSpace() const override { return vspace_; }

  struct Drawing {
    int x, top, baseline, scrollY;
  };
  bool percent = false;
  int lastAvail = -1;
  TFontObj* lastRun = nullptr;
  std::vector<Drawing> drawn;

 private:
  TImageAlign align_;
  int width_, height_, hspace_, vspace_;
};

// A form control of a fixed size; the test owns it, as a form would.
class FakeControl : public TFormControlObj {
 public:
  FakeControl(int width, int height, bool onBaseline)
      : width_(width), height_(height), onBaseline_(onBaseline) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool OnBaseline() const override { return onBaseline_; }
  void Show(int x, int y) override {
    shownX = x;
    shownY = y;
  }
  int shownX = 0, shownY = 0;

 private:
  int width_, height_;
  bool onBaseline_;
};

// Makes control characters of a buffer readable: # image (4), % NOBR image
// (7), @ control (2), & NOBR control (6), ~ no-break space (160), ^ the
// unconverted no-break mark (5).
inline std::string Shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 4:
        out += '#';
        break;
      case 7:
        out += '%';
        break;
      case 2:
        out += '@';
        break;
      case 6:
        out += '&';
        break;
      case 160:
        out += '~';
        break;
      case 5:
        out += '^';
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The text of each laid-out line, shown as above; a spacer line is "".
inline std::vector<std::string> LineTexts(const TSection& block) {
  std::vector<std::string> lines;
  size_t first = 0;
  for (const LineRec& line : block.LineRecs) {
    lines.push_back(Shown(block.Text().substr(first, static_cast<size_t>(line.LineChars))));
    first += static_cast<size_t>(line.LineChars);
  }
  return lines;
}

class SectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::InstallGraphics();
    savedListIndent_ = ListIndent;
    doc = std::make_unique<TSectionList>(nullptr);
    doc->SetDefaults("Times New Roman", "Courier New", false, plat::clWhite, plat::clRed,
                     plat::clPurple, plat::clBlue, plat::clBlack, 12);
  }
  void TearDown() override { ListIndent = savedListIndent_; }

  plat::Canvas& Screen() { return plat::Graphics().ScreenCanvas(); }

  // A font as the builder hands it to a block: face, size and colour from
  // the document. Fixed pitch by default, so widths are easy to reason.
  TMyFont Font(int sizeValue = 12, bool fixedPitch = true, plat::TFontStyles style = 0) {
    TMyFont font;
    font.FixedPitch = fixedPitch;
    font.SizeValue = sizeValue;
    font.SetStyle(style);
    ApplyDocumentFont(font, *doc, doc->TextColor);
    return font;
  }
  plat::FontMetrics Metrics(const plat::TFont& font) {
    Screen().SetFont(font);
    return Screen().TextMetrics();
  }
  // Width of n characters of a fixed-pitch font, as a run measures them.
  int Width(const plat::TFont& font, int n) {
    Screen().SetFont(font);
    return n * Screen().TextRunWidth("m", 1) - Screen().TextMetrics().Overhang;
  }
  int CellHeight(const plat::TFont& font) {
    plat::FontMetrics m = Metrics(font);
    return m.Height + m.ExternalLeading;
  }

  std::unique_ptr<TSection> Block(uint8_t align = kAlignLeft, int nestLevel = 0) {
    return std::make_unique<TSection>(doc.get(), nestLevel, Font(), nullptr, align);
  }
  // A token whose characters came from consecutive source indexes.
  TokenObj Token(std::string_view text, int firstSource) {
    TokenObj token;
    token.AddRun(text.data(), static_cast<int>(text.size()), firstSource);
    return token;
  }
  void Append(TSection& block, std::string_view text, bool noBreak = false) {
    block.AppendText(Token(text, nextSource_), noBreak);
    nextSource_ += static_cast<int>(text.size()) + 1;
  }
  FakeImage* Image(TSection& block, TImageAlign align, int width, int height, int hspace = 0,
                   int vspace = 0, bool noBreak = false) {
    auto image = std::make_unique<FakeImage>(align, width, height, hspace, vspace);
    return static_cast<FakeImage*>(
        block.PlaceImageObject(std::move(image), noBreak, nextSource_++));
  }
  // Adds the block to the document; returns it for inspection.
  template <typename T>
  T* Add(std::unique_ptr<T> block) {
    T* raw = block.get();
    doc->AddBlock(std::move(block));
    return raw;
  }
  // Lays the whole document out on the screen surface; returns its height.
  int LayOut(int width) {
    widest = 0;
    int position = 0;
    return doc->LayOut(Screen(), 0, width, widest, position);
  }

  std::unique_ptr<TSectionList> doc;
  int widest = 0;

 private:
  int nextSource_ = 0;
  int savedListIndent_ = 35;
};

}  // namespace section_test
