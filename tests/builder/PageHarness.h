#pragma once
// A viewer on a window of the headless toolkit, for tests that build pages
// and read what was built through the layout dump. The viewer keeps its
// defaults (Times New Roman 12, margins 10 and 5), so the heights of the
// spacing blocks are the plain values of the rules (a paragraph space is 14
// pixels, a level-1 heading space 16).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/headless/HeadlessToolkit.h"
#include "tests/support/JsonValue.h"
#include "viewer/LayoutDump.h"
#include "viewer/PageView.h"

namespace testing_support {

class PageHarness {
 public:
  explicit PageHarness(int width = 600, int height = 400)
      : system_(plat::headless::HeadlessSystem::Install()) {
    plat::Application().SetTitle("Tolvane");
    form_ = std::make_unique<plat::TForm>();
    form_->SetClientSize(width, height);
    view_ = std::make_unique<TPageView>(form_.get());
    view_->SetAlign(plat::TAlign::alClient);
    form_->Show();
    system_.RunPosted();
  }
  ~PageHarness() {
    view_.reset();
    form_.reset();
  }

  TPageView& View() { return *view_; }
  plat::TForm& Form() { return *form_; }
  plat::headless::HeadlessSystem& System() { return system_; }

  // Shows a page as the viewer would show a text, paints it and gives the
  // dump.
  JsonValue Show(const std::string& html, const std::string& name = "") {
    view_->ShowDocumentText(html, name);
    return Dump();
  }
  // Paints what is invalid (as the screen would) and dumps.
  JsonValue Dump() { return JsonValue::Parse(DumpText()); }
  std::string DumpText() {
    system_.Render(*form_);
    return DumpLayoutJson(*view_, view_->PaintPanel().FormOrigin());
  }

 private:
  plat::headless::HeadlessSystem& system_;
  std::unique_ptr<plat::TForm> form_;
  std::unique_ptr<TPageView> view_;
};

// The blocks of a dump in one line: kind abbreviations, text blocks with
// their text in brackets ("S() PS S(two)").
inline std::string Signature(const JsonValue& dump) {
  std::ostringstream out;
  bool first = true;
  for (const JsonValue& block : dump["blocks"].Items()) {
    const std::string& kind = block["kind"].Str();
    std::string shortName = kind == "TSection"          ? "S"
                            : kind == "TPreFormated"    ? "PRE"
                            : kind == "TUListItem"      ? "UL"
                            : kind == "TOListItem"      ? "OL"
                            : kind == "TDListItem"      ? "DL"
                            : kind == "TParagraphSpace" ? "PS"
                            : kind == "THeadingSpace"   ? "HS"
                            : kind == "THorzLine"       ? "HR"
                                                        : kind;
    if (!first) out << ' ';
    first = false;
    out << shortName;
    if (block.Has("text")) out << '(' << block["text"].Str() << ')';
  }
  return out.str();
}

// The first text block whose text contains word (ASCII), or throws.
inline const JsonValue& BlockWith(const JsonValue& dump, const std::string& word) {
  for (const JsonValue& block : dump["blocks"].Items())
    if (block.Has("text") && block["text"].Str().find(word) != std::string::npos) return block;
  throw std::runtime_error("no block holds \"" + word + "\"");
}

// The font run that holds the first character of word (ASCII, and only
// ASCII before it in its block, so text offsets are buffer indexes).
inline const JsonValue& RunOf(const JsonValue& dump, const std::string& word) {
  const JsonValue& block = BlockWith(dump, word);
  long long index = static_cast<long long>(block["text"].Str().find(word));
  const JsonValue* found = nullptr;
  for (const JsonValue& run : block["runs"].Items())
    if (run["start"].Int() <= index) found = &run;
  if (!found) throw std::runtime_error("no run covers \"" + word + "\"");
  return *found;
}

}  // namespace testing_support
