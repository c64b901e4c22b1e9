/*
 * Each test gets a fresh 400 by 300 form with the view filling it. Show loads HTML and paints at
 * once, and Link and Char paint again before they look up a point, so positions come from the
 * current state.
 */
#pragma once
// A bare viewer control on a window of its own, driven headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Fonts.h"
#include "document/SectionList.h"
#include "platform/core/Form.h"
#include "platform/headless/HeadlessToolkit.h"
#include "tests/support/LinkLocator.h"
#include "tests/support/TempDisc.h"
#include "viewer/PageView.h"

class ViewerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = &plat::headless::HeadlessSystem::Install();
    form_ = std::make_unique<plat::TForm>();
    form_->SetOuterBounds(0, 0, 400, 300);
    view_ = std::make_unique<TPageView>(form_.get());
    view_->SetAlign(plat::TAlign::alClient);
    view_->SetDefFontName("Arial");
    view_->SetDefFontSize(10);
    view_->SetScrollBars(TScrollStyle::ssVertical);
    view_->SetBorderStyle(THTMLBorderStyle::htNone);
    form_->Show();
  }
  void TearDown() override {
    // The view was built on the form, so it goes first, while the form still exists.
    view_.reset();
    form_.reset();
  }
  void Show(const std::string& html, const std::string& name = "") {
    view_->ShowDocumentText(html, name);
    Paint();
  }
  void Paint() { system_->Render(*form_); }
  // A client point inside the link (fails the test when it is not drawn).
  plat::TPoint Link(const std::string& address) {
    Paint();
    auto p = testing_support::LinkPoint(*view_, address);
    // ASSERT_TRUE needs a void function; here a miss is recorded and the test runs on with a
    // default point.
    EXPECT_TRUE(p.has_value()) << address;
    return p.value_or(plat::TPoint{});
  }
  plat::TPoint Char(int position) {
    Paint();
    auto p = testing_support::CharPoint(*view_, position);
    EXPECT_TRUE(p.has_value()) << position;
    return p.value_or(plat::TPoint{});
  }
  // A page of n numbered paragraphs, taller than the view.
  static std::string LongPage(int n) {
    std::string page;
    // Numbering starts at 0: n = 2 gives "Paragraph 0" and "Paragraph 1".
    for (int i = 0; i < n; ++i) page += "<p>Paragraph " + std::to_string(i) + "</p>";
    return page;
  }
  // A document 1000 high in a panel 280 high gives 720; a page shorter than the panel gives a
  // negative result.
  int MaxScroll() { return view_->DocumentHeight - view_->PaintPanel().Height(); }

  plat::headless::HeadlessSystem* system_ = nullptr;
  std::unique_ptr<plat::TForm> form_;
  std::unique_ptr<TPageView> view_;
  testing_support::TempDisc disc_;
};
