// The dump's link rectangles are where a person clicks: a click in the
// middle of one, at window-client point (panel.left + x, panel.top + y -
// scrollY), reaches the viewer's click event with that link's address, also
// when the view is scrolled either way.
#include <gtest/gtest.h>

#include <string>

#include "tests/builder/PageHarness.h"

using testing_support::JsonValue;
using testing_support::PageHarness;

namespace {

struct ClickCase {
  const char* name;
  std::string page;
  const char* address;
  int scrollX;  // horizontal scroll before the click
  bool scrollToLink;
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

std::string Filler(int paragraphs) {
  std::string s;
  for (int i = 0; i < paragraphs; ++i) s += "<p>filler " + std::to_string(i);
  return s;
}

const ClickCase kClickCases[] = {
    {"PlainLink", "before <a href=\"target.htm\">the link</a> after", "target.htm", 0, false},
    {"SecondOfTwo", "<a href=one>one</a> and <a href=two>two</a>", "two", 0, false},
    {"InAListItem", "<ul><li>item <a href=item.htm>link</a></ul>", "item.htm", 0, false},
    {"InACentredLine", "<center><a href=c.htm>centred</a></center>", "c.htm", 0, false},
    {"InAHeading", "<h1>Go <a href=h.htm>there</a></h1>", "h.htm", 0, false},
    {"InAWideScrolledPage",
     "<pre>" + std::string(300, 'x') + "</pre><p>" + std::string(60, 'y') +
         " <a href=far.htm>far link</a>",
     "far.htm", 40, false},
    {"BelowTheFold", Filler(60) + "<p><a href=low.htm>low link</a>", "low.htm", 0, true},
};

class LinkClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(LinkClick, AClickOnTheRectangleFollowsTheLink) {
  const ClickCase& c = GetParam();
  PageHarness harness;
  TPageView& view = harness.View();
  std::string clicked;
  view.OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
    clicked = src;
    handled = true;  // the test only wants to see the address
  };
  harness.Show(c.page);
  if (c.scrollX > 0) {
    ASSERT_TRUE(view.HScrollBar().Visible());
    view.HScrollBar().SetPosition(c.scrollX);
    view.PaintPanel().Invalidate();
  }
  JsonValue dump = harness.Dump();
  const JsonValue* rect = nullptr;
  for (const JsonValue& block : dump["blocks"].Items())
    if (block.Has("links"))
      for (const JsonValue& link : block["links"].Items())
        if (!rect && link["address"].Str() == c.address) rect = &link;
  ASSERT_NE(rect, nullptr) << "no rectangle for " << c.address;
  const int rectLeft = static_cast<int>((*rect)["left"].Int());
  const int rectTop = static_cast<int>((*rect)["top"].Int());
  const int rectWidth = static_cast<int>((*rect)["width"].Int());
  const int rectHeight = static_cast<int>((*rect)["height"].Int());
  if (c.scrollToLink) {
    view.ScrollToY(rectTop - 20);
    ASSERT_GT(view.VerticalPosition(), 0);
    dump = harness.Dump();
  }
  EXPECT_EQ(dump["page"]["scrollX"].Int(), c.scrollX);
  const JsonValue& panel = dump["page"]["panel"];
  const int panelLeft = static_cast<int>(panel["left"].Int());
  const int panelTop = static_cast<int>(panel["top"].Int());
  const int scrollY = static_cast<int>(dump["page"]["scrollY"].Int());
  const int y = panelTop + rectTop + rectHeight / 2 - scrollY;
  harness.System().Click(harness.Form(), panelLeft + rectLeft + rectWidth / 2, y);
  EXPECT_EQ(clicked, c.address);

  // Just left of the rectangle is not the link (unless another link is
  // there, which none of these pages has).
  clicked.clear();
  harness.System().Advance(2000);  // no double click
  harness.System().Click(harness.Form(), panelLeft + rectLeft - 3, y);
  EXPECT_EQ(clicked, "");
}

INSTANTIATE_TEST_SUITE_P(Pages, LinkClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
