// Loading pages into the viewer: files that cannot be opened, the same page
// opened again, texts shown without a file, clearing.
#include <gtest/gtest.h>

#include <string>

#include "document/SectionList.h"
#include "platform/core/Files.h"
#include "tests/builder/PageHarness.h"
#include "tests/support/TempDisc.h"

using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::Signature;
using testing_support::TempDisc;

namespace {

// The number makes each of the 200 paragraphs different. They have to stack up well beyond the
// harness's 400 pixel window, because the tests scroll these pages to 500 and 600.
std::string LongPage(const std::string& word) {
  std::string page;
  for (int i = 0; i < 200; ++i) page += "<p>" + word + " " + std::to_string(i);
  return page;
}

// The order matters: a good page is shown first, so that the failed open has something to leave
// standing, and the good page is opened once more at the end to show that the viewer recovered.
TEST(Loading, AMissingFileRaisesTheFileErrorAndTheOldPageStays) {
  TempDisc disc;
  std::string shown = disc.Write("shown.htm", "<p>old page");
  PageHarness harness;
  harness.View().OpenDocument(shown);
  std::string before = Signature(harness.Dump());

  std::string missing = disc.Path("missing.htm");
  try {
    harness.View().OpenDocument(missing);
    FAIL() << "no error for a missing file";
  } catch (const plat::EFOpenError& e) {
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test. The rest of the message is left uncompared.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + missing + "\". ", 0), 0u)
        << e.what();
  }
  // The name is the new one already, the page the old one; the viewer is
  // not left busy.
  EXPECT_EQ(harness.View().DocumentFileName(), missing);
  // Signature covers the kinds and texts of the blocks, not the file name, which has changed by
  // now; comparing whole dumps would mix the two.
  EXPECT_EQ(Signature(harness.Dump()), before);
  EXPECT_FALSE(harness.View().Busy);
  EXPECT_FALSE(harness.View().LayoutInProgress);
  // And it takes the next page.
  harness.View().OpenDocument(shown);
  EXPECT_EQ(harness.View().DocumentFileName(), shown);
}

// The path exists but names a folder, and it must raise the same error type as a missing file,
// again without leaving the viewer busy.
TEST(Loading, AFolderIsNoPage) {
  TempDisc disc;
  disc.Write("sub/page.htm", "x");
  PageHarness harness;
  EXPECT_THROW(harness.View().OpenDocument(disc.Path("sub")), plat::EFOpenError);
  EXPECT_FALSE(harness.View().Busy);
}

TEST(Loading, AnEmptyNameDoesNothing) {
  PageHarness harness;
  harness.Show("<p>kept", "");
  // The whole dump text is compared here, so a change of position or title in it would show as
  // well as a change of blocks.
  std::string before = harness.DumpText();
  harness.View().OpenDocument("");
  EXPECT_EQ(harness.DumpText(), before);
}

TEST(Loading, ThePageOpenedAgainKeepsItsPositionAnotherStartsAtTheTop) {
  TempDisc disc;
  std::string first = disc.Write("first.htm", LongPage("first"));
  std::string second = disc.Write("second.htm", LongPage("second"));
  PageHarness harness;
  TPageView& view = harness.View();
  view.OpenDocument(first);
  // Scrolling to 600 in a window 400 pixels high needs a page of about 1000 pixels; on a shorter
  // one the position could not be reached and the checks below would mean nothing.
  ASSERT_GT(view.DocumentHeight, 1000);
  view.ScrollToY(600);
  ASSERT_EQ(view.VerticalPosition(), 600);

  view.OpenDocument(first);
  EXPECT_EQ(view.VerticalPosition(), 600);
  // The position is held both by the view and by the document, and the two have to agree after a
  // reload.
  EXPECT_EQ(view.Document().ScrollY, 600);

  view.OpenDocument(second);
  EXPECT_EQ(view.VerticalPosition(), 0);
  EXPECT_EQ(view.Document().ScrollY, 0);
}

TEST(Loading, AnEmptyTextLeavesEverythingAsItWas) {
  PageHarness harness;
  harness.Show("<title>t</title><p>kept", "kept.htm");
  harness.View().ScrollToY(0);
  std::string before = harness.DumpText();
  // The name is ignored together with the empty text: the file name stays that of kept.htm, in its
  // expanded form.
  harness.View().ShowDocumentText("", "other.htm");
  EXPECT_EQ(harness.DumpText(), before);
  EXPECT_EQ(harness.View().DocumentFileName(), plat::ExpandFileName("kept.htm"));
}

// Two texts with an empty name do not count as the same page opened again, so the second starts at
// 0 and not at the 500 the first was scrolled to.
TEST(Loading, ATextWithoutANameHasNoFileAndStartsAtTheTop) {
  PageHarness harness;
  TPageView& view = harness.View();
  view.ShowDocumentText(LongPage("x"), "");
  view.ScrollToY(500);
  view.ShowDocumentText(LongPage("y"), "");
  EXPECT_EQ(view.DocumentFileName(), "");
  EXPECT_EQ(view.VerticalPosition(), 0);
  // The anchor part of a name is not part of the file name.
  view.ShowDocumentText("z", "page.htm#part");
  EXPECT_EQ(view.DocumentFileName(), plat::ExpandFileName("page.htm"));
}

TEST(Loading, ClearingEmptiesThePageButKeepsTheFileName) {
  TempDisc disc;
  std::string file = disc.Write("page.htm", "<title>t</title><base href=b><a name=n>x</a>");
  PageHarness harness;
  TPageView& view = harness.View();
  std::vector<bool> stops;
  // A sound request with an empty source is a stop. The handler has to be set before the page is
  // opened, since the first stop comes while the page is parsed.
  view.OnSoundRequest = [&](TPageView*, const std::string& src, int, bool terminate) {
    if (src.empty()) stops.push_back(terminate);
  };
  view.OpenDocument(file);
  view.ClearDocument();
  JsonValue dump = harness.Dump();
  EXPECT_EQ(dump["blocks"].size(), 0u);
  EXPECT_EQ(dump["anchors"].size(), 0u);
  EXPECT_EQ(view.PageTitle(), "");
  EXPECT_EQ(view.PageBase(), "");
  EXPECT_EQ(view.DocumentFileName(), file);
  // The sound is stopped when a page is parsed and when it is cleared.
  EXPECT_EQ(stops, (std::vector<bool>{true, true}));
}

// None of these pages is an empty string, which the viewer would ignore. Blocks may still be
// built, so the test asks that each has a count of 0, not that there are none.
TEST(Loading, APageOfNothingLaysOutToNothing) {
  PageHarness harness;
  for (const char* page : {" ", "<html></html>", "<!-- only a comment -->", "<!-- open"}) {
    JsonValue dump = harness.Show(page);
    for (const JsonValue& block : dump["blocks"].Items())
      EXPECT_EQ(block["count"].Int(), 0) << page;
    EXPECT_FALSE(harness.View().Busy) << page;
  }
}

}  // namespace
