// The tag, attribute and character-set tables and the symbol sets.

#include <gtest/gtest.h>

#include <string>

#include "parser/HtmlLexer.h"
#include "parser/HtmlVocabulary.h"
#include "platform/core/CodePage.h"

namespace {

// "BLOCKQUOTE" -> "Blockquote", "HTTP-EQUIV" -> "HttpEquiv".
std::string Capitalised(std::string_view name) {
  std::string out;
  // Starts out true so that the first letter keeps its capital.
  bool startOfWord = true;
  for (char c : name) {
    // The hyphen itself is dropped and only marks that the next letter stays a capital.
    if (c == '-') {
      startOfWord = true;
      continue;
    }
    // The shift assumes an upper-case letter and does not check for one. A digit past the start of
    // a word would come out wrong: the 1 of "H1" would turn into "Q".
    out += startOfWord ? c : static_cast<char>(c - 'A' + 'a');
    startOfWord = false;
  }
  return out;
}

// Symbols are named after their tags, so a table row that points at the
// wrong symbol shows up as a name mismatch.
TEST(Vocabulary, TagTableFollowsSymbolNames) {
  // Runs by index and not by element because the position of a row decides whether it must have an
  // end symbol.
  for (size_t i = 0; i < HtmlTagTable.size(); ++i) {
    const THtmlTagEntry& tag = HtmlTagTable[i];
    SCOPED_TRACE(std::string(tag.Name));
    // These two tags share their symbol with the attribute of the same name, hence the other
    // prefix.
    const bool readsAsAttribute = tag.Name == "SELECTED" || tag.Name == "WRAP";
    EXPECT_EQ(SymbolName(tag.StartSymbol),
              (readsAsAttribute ? "ha" : "hs") + Capitalised(tag.Name));
    // The table is split in two: rows before HtmlTagsWithEnd have an end symbol of their own, and
    // those from there on must hold hsUnknownTag. A new row has to go into the right part, or the
    // count must change with it.
    if (static_cast<int>(i) < HtmlTagsWithEnd)
      EXPECT_EQ(SymbolName(tag.EndSymbol), "hs" + Capitalised(tag.Name) + "End");
    else
      EXPECT_EQ(tag.EndSymbol, hsUnknownTag);
  }
}

TEST(Vocabulary, AttributeTableFollowsSymbolNames) {
  for (const THtmlAttributeEntry& attribute : HtmlAttributeTable) {
    SCOPED_TRACE(std::string(attribute.Name));
    // TEXT is the one attribute without an "ha" symbol; it shares hsText with the text runs.
    const std::string expected = attribute.Name == "TEXT" ? "hsText" : "ha" + Capitalised(attribute.Name);
    EXPECT_EQ(SymbolName(attribute.Symbol), expected);
  }
}

// Lookups compare letter case exactly, so folding is up to the caller. An unknown tag or entity
// gives a null pointer, whereas an unknown attribute gives haUnknown and needs no null check.
TEST(Vocabulary, Lookups) {
  EXPECT_EQ(FindTag("TD")->StartSymbol, hsTd);
  EXPECT_EQ(FindTag("td"), nullptr);  // callers pass upper case
  EXPECT_EQ(FindTag("BLINK"), nullptr);
  EXPECT_EQ(FindAttribute("HTTP-EQUIV"), haHttpEquiv);
  EXPECT_EQ(FindAttribute("VALUE"), haValue);
  EXPECT_EQ(FindAttribute("TEXT"), hsText);
  EXPECT_EQ(FindAttribute("CLASS"), haUnknown);
  EXPECT_EQ(FindEntity("copy")->Text, "\xA9");
  EXPECT_EQ(FindEntity("Copy"), nullptr);
}

// Every name of every table finds its own entry, or the first one with
// that name ("VALUE" is listed twice).
TEST(Vocabulary, EveryNameFindsItsFirstEntry) {
  // Searches from the front without a bounds check, so the name must be present; here each name
  // comes from the table being searched. The table is taken by reference, which keeps the returned
  // pointer valid after the call.
  auto first = [](const auto& table, std::string_view name) {
    size_t i = 0;
    while (table[i].Name != name) ++i;
    return &table[i];
  };
  for (const THtmlTagEntry& tag : HtmlTagTable) {
    const THtmlTagEntry* found = FindTag(tag.Name);
    // Stops the test here, because the lines below read through the pointer.
    ASSERT_NE(found, nullptr) << tag.Name;
    EXPECT_EQ(found->Name, tag.Name);
    // Compared with the first row of that name and not with the current one, so a name listed
    // twice does not fail at its second row.
    EXPECT_EQ(found->StartSymbol, first(HtmlTagTable, tag.Name)->StartSymbol) << tag.Name;
    EXPECT_EQ(found->EndSymbol, first(HtmlTagTable, tag.Name)->EndSymbol) << tag.Name;
  }
  for (const THtmlAttributeEntry& attribute : HtmlAttributeTable)
    EXPECT_EQ(FindAttribute(attribute.Name), first(HtmlAttributeTable, attribute.Name)->Symbol)
        << attribute.Name;
  for (const THtmlEntityEntry& entity : HtmlEntityTable) {
    const THtmlEntityEntry* found = FindEntity(entity.Name);
    ASSERT_NE(found, nullptr) << entity.Name;
    EXPECT_EQ(found->Name, entity.Name);
    EXPECT_EQ(found->Text, first(HtmlEntityTable, entity.Name)->Text) << entity.Name;
  }
}

// Names next to known ones: prefixes, extensions, one letter changed,
// other letter case, empty, and far longer than any entry.
TEST(Vocabulary, NearMissesAreUnknown) {
  // "H1" is unknown because the table holds the bare letter and the lexer reads the heading digit
  // separately.
  for (std::string_view name : {"", "T", "TAB", "TABLES", "TABLF", "table", "BLOCKQUOT",
                                "BLOCKQUOTEX", "H1", "TEXTAREAS", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
    EXPECT_EQ(FindTag(name), nullptr) << name;
  for (std::string_view name : {"", "HTTP", "HTTP-EQUI", "HTTP-EQUIVX", "HTTP_EQUIV", "href",
                                "MARGINHEIGHTS", "X-VERY-LONG-ATTRIBUTE-NAME"})
    EXPECT_EQ(FindAttribute(name), haUnknown) << name;
  for (std::string_view name : {"", "am", "ampx", "AMP", "nbs", "hellips", "frac1"})
    EXPECT_EQ(FindEntity(name), nullptr) << name;
}

// Ordinals that belong to no symbol, such as 68 and 183, give an empty name, so a cast from a
// plain number can still be printed.
TEST(Vocabulary, SymbolNames) {
  EXPECT_EQ(SymbolName(hsHtml), "hsHtml");
  EXPECT_EQ(SymbolName(hsOtherChar), "hsOtherChar");
  EXPECT_EQ(SymbolName(static_cast<THtmlSymbol>(68)), "");
  EXPECT_EQ(SymbolName(hsUnknownTag), "hsUnknownTag");
  EXPECT_EQ(SymbolName(hsLineEnd), "hsLineEnd");
  EXPECT_EQ(SymbolName(static_cast<THtmlSymbol>(183)), "");
  EXPECT_EQ(SymbolName(static_cast<THtmlSymbol>(200)), "");
}

TEST(SymbolSet, RangesAndOperations) {
  // The builder's ranges ("hsEm to hsUEnd") depend on the ordinals.
  const THtmlSymbolSet emphasis = THtmlSymbolSet::Range(hsEm, hsUEnd);
  for (THtmlSymbol s : {hsEm, hsEmEnd, hsStrong, hsStrongEnd, hsU, hsUEnd})
    EXPECT_TRUE(emphasis.Contains(s)) << SymbolName(s);
  EXPECT_FALSE(emphasis.Contains(hsHEnd));
  EXPECT_FALSE(emphasis.Contains(hsHr));

  const THtmlSymbolSet fonts = THtmlSymbolSet::Range(hsBig, hsSmallEnd);
  // Equality proves that these four are the only symbols in the range, which single Contains
  // checks could not show.
  EXPECT_EQ(fonts, (THtmlSymbolSet{hsBig, hsBigEnd, hsSmall, hsSmallEnd}));

  const THtmlSymbolSet top{hsHtml, hsLineEnd, hsEof};
  EXPECT_TRUE(top.Contains(hsHtml));
  EXPECT_TRUE(top.Contains(hsLineEnd));
  // An ordinal without a symbol may be asked for and is simply not contained.
  EXPECT_FALSE(top.Contains(static_cast<THtmlSymbol>(183)));
  EXPECT_TRUE((top | fonts).Contains(hsSmall));
  EXPECT_TRUE((top | fonts).Contains(hsEof));
  EXPECT_EQ(top & fonts, THtmlSymbolSet{});
  EXPECT_TRUE((top & fonts).Empty());
  EXPECT_EQ(top - THtmlSymbolSet{hsEof}, (THtmlSymbolSet{hsHtml, hsLineEnd}));
  // Works on a copy because Exclude and Include change the set in place; each returns the set, so
  // the calls can be chained.
  THtmlSymbolSet edited = top;
  edited.Exclude(hsHtml).Include(hsP);
  EXPECT_EQ(edited, (THtmlSymbolSet{hsP, hsLineEnd, hsEof}));
  // Sets are usable as compile-time constants.
  static_assert(AttributeKeepingTags.Contains(haWrap) && !AttributeKeepingTags.Contains(hsPEnd));
}

struct TCharsetCase {
  std::string Content;
  // Returned as it is when no known character set occurs in the text, as with "utf-8" or an empty
  // string.
  uint8_t Default;
  uint8_t Expected;
};

// The text is searched for known names in any letter case, and "charset=" need not precede them.
// The first table row that occurs wins: in "cp1251 or iso-8859-1" both names occur, and the result
// is Ansi although cp1251 stands first in the text. Where a match is expected the default differs
// from the expected value, so falling back to the default cannot pass for a match.
TEST(Vocabulary, CharsetFromContent) {
  const TCharsetCase cases[] = {
      {"text/html; charset=windows-1251", plat::Charset::Ansi, plat::Charset::Russian},
      {"text/html; charset=Windows-1250", plat::Charset::Ansi, plat::Charset::EastEurope},
      {"text/html; charset=KOI8-R", plat::Charset::Ansi, plat::Charset::Russian},
      {"text/html; charset=iso-8859-7", plat::Charset::Ansi, plat::Charset::Greek},
      {"text/html; charset=ISO-8859-9", plat::Charset::Ansi, plat::Charset::Turkish},
      {"charset=windows-1257", plat::Charset::Ansi, plat::Charset::Baltic},
      {"charset=iso-8859-4", plat::Charset::Russian, plat::Charset::Baltic},
      // "8859-15" contains "8859-1".
      {"text/html; charset=ISO-8859-15", plat::Charset::Russian, plat::Charset::Ansi},
      // The table order decides, not the order in the text.
      {"cp1251 or iso-8859-1", plat::Charset::Greek, plat::Charset::Ansi},
      {"text/html; charset=utf-8", plat::Charset::Default, plat::Charset::Default},
      {"", plat::Charset::Greek, plat::Charset::Greek},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Content);
    EXPECT_EQ(THtmlLexer::CharsetFromContent(c.Content, c.Default), c.Expected);
  }
}

}  // namespace
