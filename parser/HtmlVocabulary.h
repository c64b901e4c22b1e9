#pragma once
// The vocabulary of the engine: which tag, attribute and entity names the
// lexer knows, what they give, and the character-set names a META content
// type may carry. The tables are kept in their documented order because the
// lookups answer the first entry that matches.

#include <array>
#include <cstdint>
#include <string_view>

#include "markup/HtmlSymbols.h"

struct THtmlTagEntry {
  std::string_view Name;    // upper case
  THtmlSymbol StartSymbol;
  THtmlSymbol EndSymbol;    // hsUnknownTag for the tags that have no end symbol
};

struct THtmlAttributeEntry {
  std::string_view Name;    // upper case, hyphen kept ("HTTP-EQUIV")
  THtmlSymbol Symbol;
};

struct THtmlEntityEntry {
  std::string_view Name;    // compared with letter case
  std::string_view Text;    // what the entity stands for (one to three characters)
};

struct TCharsetEntry {
  std::string_view Text;    // searched for in a lower-cased content type
  uint8_t Charset;          // font character set (plat::Charset::Ansi …)
};

// The first 50 tags have end symbols; the 17 after them have none, so their
// end tags read as hsUnknownTag.
constexpr int HtmlTagsWithEnd = 50;
extern const std::array<THtmlTagEntry, 67> HtmlTagTable;
extern const std::array<THtmlAttributeEntry, 63> HtmlAttributeTable;
extern const std::array<THtmlEntityEntry, 104> HtmlEntityTable;
extern const std::array<TCharsetEntry, 14> CharsetTable;

// The start tags whose attributes the lexer keeps in its attribute list;
// every other tag leaves the list as the last of these tags filled it.
constexpr THtmlSymbolSet AttributeKeepingTags{
    hsBody,   hsP,     hsBr,     hsH,        hsHr,     hsBase,   hsOl,    hsUl,
    hsImg,    hsA,     hsTable,  hsTd,       hsTr,     hsTh,     hsCaption, hsInput,
    hsForm,   hsTextarea, hsSelect, hsOption, hsFont,  hsBasefont, hsMap, hsArea,
    hsFrameset, hsFrame, hsScript, hsDiv,    hsBgsound, haWrap,  hsMeta};

// The tag entry of an upper-case name, or nullptr.
const THtmlTagEntry* FindTag(std::string_view upperName);
// The symbol of an upper-case attribute name; haUnknown when it is not known.
THtmlSymbol FindAttribute(std::string_view upperName);
// The entity of a name (letter case matters), or nullptr.
const THtmlEntityEntry* FindEntity(std::string_view name);

// The character set named by a content type such as
// "text/html; charset=windows-1251": the first table entry whose text occurs
// in the lower-cased content, or defaultCharset when none does.
uint8_t CharsetFromContent(std::string_view content, uint8_t defaultCharset);
