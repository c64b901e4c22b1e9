// What the builder lists a page as naming: only what it keeps, each with the
// line of its tag.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/SectionList.h"
#include "parser/PageParser.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added later. The "?" is reached only by a value outside the cases.
std::string Kind(TReferenceKind kind) {
  switch (kind) {
    case TReferenceKind::Link:
      return "link";
    case TReferenceKind::Picture:
      return "picture";
    case TReferenceKind::Background:
      return "background";
    case TReferenceKind::MapArea:
      return "area";
    case TReferenceKind::Charset:
      return "charset";
  }
  return "?";
}

// "line kind name [text] WxH code page" for every reference.
std::string References(const std::string& page) {
  // No viewer takes part: the parser fills a section list directly, with the headless toolkit
  // installed beforehand.
  plat::headless::HeadlessSystem::Install();
  TSectionList document(nullptr);
  TPageParser parser;
  TPageReferences references;
  // The parser is handed only the address of a list owned here, so it must be set before ParseHtml
  // and the list must outlive that call.
  parser.References = &references;
  parser.ParseHtml(page, document, nullptr, {}, {}, {}, nullptr);
  std::string out;
  for (const TPageReference& r : references) {
    // Appended piece by piece: GCC 12 at -O3 mistakes "literal" + string
    // chains for an overlapping copy.
    out.append(std::to_string(r.Line)).append(" ").append(Kind(r.Kind)).append(" ").append(r.Name);
    if (!r.Text.empty()) out.append(" [").append(r.Text).append("]");
    // One side is enough to print a size, the other then showing as 0. A width in percent leaves
    // both at 0, so nothing is printed for it.
    if (r.AskedWidth || r.AskedHeight)
      out.append(" ")
          .append(std::to_string(r.AskedWidth))
          .append("x")
          .append(std::to_string(r.AskedHeight));
    // Code page 1252 is left out to keep the expected lines short. In the META case the charset
    // line itself still has 1252, and only the link after it ends in " cp1251".
    if (r.CodePage != 1252) out.append(" cp").append(std::to_string(r.CodePage));
    out += "\n";
  }
  return out;
}

TEST(PageReferences, EachWhatTheBuilderKeeps) {
  struct Case {
    const char* name;
    std::string page;
    std::string references;
  };
  const Case cases[] = {
      {"link text with its blanks folded",
       "<p>\n<a href=\"a.htm\">Read\n  <b>the</b>   manual</a> after",
       "2 link a.htm [Read the manual]\n"},
      {"an empty HREF is no link", "<a href=\"\">x</a>", ""},
      {"a picture link takes the picture's ALT as its text",
       "<a href=\"go.exe\"><img src=\"b.gif\" alt=\"Go\" width=20 height=\"30\"></a>",
       "1 link go.exe [Go]\n1 picture b.gif [Go] 20x30\n"},
      {"a width in percent is no size", "<img src=\"b.gif\" width=\"50%\">", "1 picture b.gif\n"},
      {"background", "<body\n background=\"paper.gif\">", "1 background paper.gif\n"},
      {"areas of a closed map",
       "<map name=m>\n<area coords=\"1,2,3,4\" href=\"x.htm\" alt=\"X\">\n"
       "<area coords=\"1\" href=\"few.htm\">\n<area coords=\"1,2,3,4\" nohref>\n</map>",
       "2 area x.htm [X]\n"},
      {"a map never closed is dropped, and its areas with it",
       "<map name=m><area coords=\"1,2,3,4\" href=\"x.htm\">", ""},
      {"links in preformatted text", "<pre>\n<a href=\"p.htm\">pre  text</a>\n</pre>",
       "2 link p.htm [pre text]\n"},
      {"a content-type META sets the code page of what follows",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
       "<a href=\"x.htm\">x</a>",
       "1 charset text/html; charset=windows-1251\n2 link x.htm [x] cp1251\n"},
  };
  // The case name is printed on a mismatch, as the pages themselves span several lines.
  for (const Case& c : cases) EXPECT_EQ(References(c.page), c.references) << c.name;
}

}  // namespace
