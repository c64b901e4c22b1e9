// Pages written differently that must build and lay out the same: the
// whole dump of each page of a group equals the first page's.
//
// Why each group is one layout:
// - the style tags of a kind set the same style bit, and only the bit
//   reaches the run;
// - CENTER is a division with centre alignment, as DIV ALIGN=center;
// - FONT SIZE=+1 counts from the base size number 3, so it is size 4, and
//   BIG steps from 12 (size 3) to size 4 as well: size value 14;
// - a P end tag starts a paragraph like a P start tag, and a run of them is
//   one paragraph space;
// - white space inside NOBR and the no-break space entity both end up as
//   character 160;
// - TYPE=1 START=1 are an ordered list's defaults;
// - DIR and MENU items are unordered items;
// - a TITLE builds no block wherever it stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReferencePages.h"

using testing_support::ReferenceGroup;

namespace {

class ReferencePages : public testing_support::ReferencePagesTest {};

TEST_P(ReferencePages, LayOutTheSame) { testing_support::ExpectSameLayout(GetParam()); }

const ReferenceGroup kGroups[] = {
    {"Bold", {"a <b>x</b> y", "a <strong>x</strong> y"}},
    {"Italic", {"<i>x</i> y", "<em>x</em> y", "<cite>x</cite> y", "<var>x</var> y"}},
    {"StrikeOut", {"<s>x</s> y", "<strike>x</strike> y"}},
    {"Teletype", {"<tt>x</tt> y", "<code>x</code> y", "<kbd>x</kbd> y", "<samp>x</samp> y"}},
    {"Centre",
     {"a<center>x</center>y", "a<div align=center>x</div>y", "a<div align=CENTER>x</center>y"}},
    {"SizeFour", {"<font size=4>x</font> y", "<font size=+1>x</font> y", "<big>x</big> y"}},
    {"ParagraphEnds", {"a<p>b", "a</p>b", "a<p></p><p>b", "a<p>\n\n</p>\n<p>b"}},
    {"ParagraphsClosedOrNot", {"<p>a</p>\n<p>b</p>", "<p>a<p>b</p>"}},
    {"NoBreakSpace", {"a<nobr>b c</nobr>", "ab&nbsp;c", "ab&#160;c"}},
    {"OrderedDefaults", {"<ol><li>a<li>b</ol>", "<ol type=1 start=1><li>a<li>b</ol>"}},
    {"UnorderedKinds", {"<ul><li>a</ul>", "<dir><li>a</dir>", "<menu><li>a</menu>"}},
    {"TitleAnywhere", {"<title>t</title>x", "x<title>t</title>"}},
    {"CommentsAndUnknownTags", {"a b", "a<!-- c --> b", "a<blink> b</blink>", "a <xyz>b"}},
};

INSTANTIATE_TEST_SUITE_P(Groups, ReferencePages, ::testing::ValuesIn(kGroups),
                         testing_support::GroupName);

}  // namespace
