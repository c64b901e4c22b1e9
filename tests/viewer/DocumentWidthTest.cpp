// The horizontal range of the view: content wider than the widest a page is
// painted never makes the view scroll into blank space.
#include <gtest/gtest.h>

#include <string>

#include "tests/viewer/ViewerFixture.h"

namespace {

class DocumentWidthTest : public ViewerFixture {};

TEST_F(DocumentWidthTest, RightArrowStopsAtTheWidestPaintedContent) {
  constexpr int kWidest = 6000;
  const struct {
    const char* what;
    std::string page;
  } cases[] = {
      {"a 2,000-character line", "<pre>" + std::string(2000, 'W') + "</pre>"},
      {"a 20,000-character line", "<pre>" + std::string(20000, 'm') + "</pre>"},
      {"a long line of bold words", "<pre><b>" + std::string(3000, 'x') + "</b></pre>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.page);
    EXPECT_EQ(view_->DocumentWidth, kWidest);
    view_->SetFocus();
    for (int i = 0; i < 2000; ++i) system_->PressKey(*form_, plat::Key::Right);
    EXPECT_EQ(view_->HorizontalPosition() + view_->PaintPanel().Width(), kWidest);
  }
}

}  // namespace
