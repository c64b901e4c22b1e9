// The viewer's own link rule, anchors, the visited list, the history and
// refresh reports, and loading pages.
#include "platform/core/Files.h"
#include "tests/viewer/ViewerFixture.h"
#include "tests/support/ShownText.h"

namespace {

// Pages lie as files in disc_ and are opened by name, or are shown straight from text. No test
// here sets OnHotSpotClick, so a click is decided by the viewer's own rule, and the outcome is
// read from the file name, the scroll position and the visited and history lists.
class NavigationTest : public ViewerFixture {
 protected:
  // Shows a page from the disc and clicks one of its links.
  void OpenAndClick(const std::string& page, const std::string& address) {
    view_->OpenDocument(disc_.Path(page));
    plat::TPoint at = Link(address);
    system_->Click(*form_, at.X, at.Y);
    Paint();
  }
};

TEST_F(NavigationTest, OnlyPageExtensionsAreFollowed) {
  struct Case {
    const char* link;
    bool followed;
  };
  // Letter case is ignored, and "htmls" passes while "htmx" does not, so a check for extensions
  // that merely start with "htm" would be too wide.
  const Case cases[] = {{"b.Htm", true}, {"b.html", true}, {"b.htmls", true},
                        {"b.htmx", false}, {"b.php", false}, {"b.txt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The target exists in every case, so a link that is not followed was refused for its
    // extension, not for a missing file.
    disc_.Write(c.link, "<p>target</p>");
    disc_.Write("a.htm", std::string("<p><a href=\"") + c.link + "\">go</a></p>");
    OpenAndClick("a.htm", c.link);
    EXPECT_EQ(view_->DocumentFileName() == disc_.Path(c.link), c.followed);
  }
}

TEST_F(NavigationTest, AnAnchorOfTheShownPageScrollsWithoutReloading) {
  disc_.Write("a.htm", "<p><a href=\"a.htm#end\">down</a> <a href=\"A.HTM#end\">case</a></p>" +
                           LongPage(80) + "<p><a name=\"end\">End</a></p>");
  int loads = 0;
  // The event comes with true when a load begins, and just that call is counted. Opening a.htm
  // gives 1, so the click on its anchor must add nothing.
  view_->OnProcessing = [&](TPageView*, bool on) { loads += on ? 1 : 0; };
  OpenAndClick("a.htm", "a.htm#end");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(view_->VerticalPosition(), MaxScroll());
  EXPECT_EQ(view_->VisitedAddresses.front(), disc_.Path("a.htm") + "#end");
  // The same page in other letter case is another file name: loaded again.
  view_->ScrollToY(0);
  Paint();
  plat::TPoint other = Link("A.HTM#end");
  system_->Click(*form_, other.X, other.Y);
  EXPECT_EQ(loads, 2);
}

// White space between table tags opens blocks that keep nothing; an anchor
// named there names such a block, which must still be there to scroll to.
TEST_F(NavigationTest, AnAnchorBetweenTableCellsScrollsToItsBlock) {
  Show(LongPage(40) + "<table><tr> <td>a</td> <a name=\"cells\"></a> <td>b</td> </tr></table>" +
           LongPage(40),
       disc_.Path("t.htm"));
  const TSectionBase* named = nullptr;
  int plainEmpty = 0;
  for (TSectionBase* block : view_->Document()) {
    auto* text = dynamic_cast<TSection*>(block);
    // The first empty block of type TSection below the top is taken as the named one. The other
    // white space makes blocks that call themselves TSection but are not of that type, which the
    // failed cast together with KindName finds.
    if (text && text->Chars.empty() && block->TopY > 0 && !named) named = block;
    if (!text && std::string(block->KindName()) == "TSection") ++plainEmpty;
  }
  ASSERT_NE(named, nullptr);
  EXPECT_GT(plainEmpty, 0) << "the other white space keeps no text block of full size";
  ASSERT_TRUE(view_->JumpToAnchor("#cells"));
  // The 40 paragraphs after the table leave room to scroll, so the block can reach the top of the
  // view exactly instead of stopping at the end of the page.
  EXPECT_EQ(view_->VerticalPosition(), named->TopY);
  EXPECT_GT(view_->VerticalPosition(), 0);
}

TEST_F(NavigationTest, AMissingAnchorDoesNothing) {
  Show("<p><a href=\"#top\">top</a></p>" + LongPage(50), disc_.Path("p.htm"));
  view_->ScrollToY(100);
  Paint();
  // Even "#top" has no built-in meaning here: without an element of that name the jump returns
  // false. Starting from 100 makes an unwanted return to the top visible.
  EXPECT_FALSE(view_->JumpToAnchor("#top"));
  EXPECT_EQ(view_->VerticalPosition(), 100);
  EXPECT_TRUE(view_->VisitedAddresses.empty());
}

TEST_F(NavigationTest, TheVisitedListKeepsTheNewestAndMarksLinks) {
  view_->SetVisitedMaxCount(3);
  for (const char* page : {"1.htm", "2.htm", "3.htm", "4.htm"})
    view_->AddVisited(disc_.Path(page));
  EXPECT_EQ(view_->VisitedAddresses,
            (std::vector<std::string>{disc_.Path("4.htm"), disc_.Path("3.htm"), disc_.Path("2.htm")}));
  view_->AddVisited(disc_.Path("3.htm"));
  EXPECT_EQ(view_->VisitedAddresses,
            (std::vector<std::string>{disc_.Path("3.htm"), disc_.Path("4.htm"), disc_.Path("2.htm")}));
  // A page showing a link to a visited page draws it in the visited colour.
  disc_.Write("menu.htm", "<p><a href=\"3.htm\">three</a> <a href=\"5.htm\">five</a></p>");
  view_->OpenDocument(disc_.Path("menu.htm"));
  int marked = 0;
  for (TFontObj* run : view_->Document().LinkRuns)
    if (run->WasVisited()) {
      ++marked;
      EXPECT_EQ(run->RunLinkAddress(), "3.htm");
      EXPECT_EQ(run->Font().Color() & 0xFFFFFF, plat::clPurple);
    }
  EXPECT_EQ(marked, 1);
  // A limit of 0 empties the list and also takes the marks off the page on show, with no new load.
  view_->SetVisitedMaxCount(0);
  EXPECT_TRUE(view_->VisitedAddresses.empty());
  for (TFontObj* run : view_->Document().LinkRuns) EXPECT_FALSE(run->WasVisited());
}

TEST_F(NavigationTest, TheHistoryRecordsPagesLeftWhenItIsOn) {
  disc_.Write("a.htm", "<p><a href=\"b.htm\">b</a></p>");
  disc_.Write("b.htm", "<title>B</title><p><a href=\"c.htm\">c</a></p>");
  disc_.Write("c.htm", "<p>c</p>");
  int changes = 0;
  view_->OnHistoryChange = [&](TPageView*) { ++changes; };
  OpenAndClick("a.htm", "b.htm");
  EXPECT_TRUE(view_->HistoryFiles.empty());  // switched off by default
  view_->SetHistoryMaxCount(2);
  OpenAndClick("a.htm", "b.htm");
  plat::TPoint c = Link("c.htm");
  system_->Click(*form_, c.X, c.Y);
  // Newest first, starting with the page now shown; the limit of 2 leaves no place for a.htm.
  // HistoryTitles runs parallel to this list, so index 1 is b.htm with its title B.
  EXPECT_EQ(view_->HistoryFiles, (std::vector<std::string>{disc_.Path("c.htm"), disc_.Path("b.htm")}));
  EXPECT_EQ(view_->HistoryTitles[1], "B");
  EXPECT_GT(changes, 0);
  // Lowering the limit from 2 to 1 clears the list instead of keeping its newest entry.
  view_->SetHistoryMaxCount(1);
  EXPECT_TRUE(view_->HistoryFiles.empty());
}

TEST_F(NavigationTest, RefreshElementsAreReportedNotActedOn) {
  struct Case {
    const char* content;
    int delay;  // -1: not reported
    const char* url;
  };
  // A delay of 0 is reported as 1. Content without a leading number is not reported, nor is one
  // with a blank before the semicolon. The address keeps its letter case.
  const Case cases[] = {{"5; URL=next.htm", 5, "next.htm"},
                        {"0", 1, ""},
                        {"soon", -1, ""},
                        {"5 ;url=x.htm", -1, ""},
                        {"3;url=Mixed.HTM", 3, "Mixed.HTM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    int delay = -1;
    std::string url;
    view_->OnMetaRefresh = [&](TPageView*, int d, const std::string& u) {
      delay = d;
      url = u;
    };
    disc_.Write("r.htm", std::string("<meta http-equiv=\"Refresh\" content=\"") + c.content +
                             "\"><p>page</p>");
    view_->OpenDocument(disc_.Path("r.htm"));
    EXPECT_EQ(delay, c.delay);
    EXPECT_EQ(url, c.url);
    EXPECT_EQ(view_->DocumentFileName(), disc_.Path("r.htm"));
  }
}

TEST_F(NavigationTest, LoadingKeepsTheOldPageOnErrorsAndThePositionOnReload) {
  disc_.Write("a.htm", LongPage(60));
  view_->OpenDocument("");
  EXPECT_EQ(view_->DocumentFileName(), "");
  view_->OpenDocument(disc_.Path("a.htm"));
  view_->ScrollToY(120);
  view_->OpenDocument(disc_.Path("a.htm"));
  EXPECT_EQ(view_->VerticalPosition(), 120);
  const std::string shown = testing_support::ShownText(*view_);
  EXPECT_EQ(shown.substr(0, 24), "Paragraph 0\nParagraph 1\n");
  EXPECT_THROW(view_->OpenDocument(disc_.Path("missing.htm")), plat::EFOpenError);
  EXPECT_EQ(testing_support::ShownText(*view_), shown);
  // The exception passes out of OpenDocument, so Busy must be reset on the way, or the viewer
  // would look busy for good.
  EXPECT_FALSE(view_->Busy);
  // The failed name is the one the next link is expanded against.
  EXPECT_EQ(view_->DocumentFileName(), disc_.Path("missing.htm"));
  view_->ShowDocumentText("", "x.htm");
  EXPECT_EQ(testing_support::ShownText(*view_), shown);
  view_->ShowDocumentText("<p>new</p>", "");
  EXPECT_EQ(view_->VerticalPosition(), 0);
  EXPECT_EQ(view_->DocumentFileName(), "");
}

TEST_F(NavigationTest, PropertySettersKeepTheirLimits) {
  view_->SetDefFontSize(3);
  EXPECT_EQ(view_->DefFontSize(), 6);
  view_->SetImageCacheCount(50);
  EXPECT_EQ(view_->ImageCacheCount(), 20);
  view_->SetMarginWidth(500);
  EXPECT_EQ(view_->MarginWidth(), 200);
  // Values out of range meet different rules: a margin above 200 is cut to 200, but a negative one
  // is ignored and the old value stays, while a negative visited count becomes 0.
  view_->SetMarginWidth(-1);
  EXPECT_EQ(view_->MarginWidth(), 200);
  view_->SetVisitedMaxCount(-4);
  EXPECT_EQ(view_->VisitedMaxCount(), 0);
  // One trailing back slash goes on every system, as does this system's
  // own separator.
  view_->SetServerRoot("  /srv/disc\\ \t");
  EXPECT_EQ(view_->ServerRoot(), "/srv/disc");
  view_->SetServerRoot(std::string(" /srv/disc") + plat::PathDelim);
  EXPECT_EQ(view_->ServerRoot(), "/srv/disc");
  // The same font name in other letter case changes nothing.
  Show("<p>text</p>");
  int layouts = 0;
  view_->OnScroll = [&](TPageView*) { ++layouts; };
  view_->SetDefFontName("ARIAL");
  EXPECT_EQ(view_->DefFontName(), "Arial");
  EXPECT_EQ(layouts, 0);
}

}  // namespace
