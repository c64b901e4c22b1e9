/*
 * Holds the names of HTML tags, attributes, entities and character sets as constant tables, and
 * answers lookups in them. For tags, attributes and entities, a hash index of table positions is
 * built during compilation; a lookup packs the name into two words, probes the index and turns the
 * position found into an entry or symbol. Character sets are instead searched one by one as
 * substrings of a content type. Static assertions tie table sizes and order to what the header
 * promises, so a bad edit stops the build. Nothing here changes at run time, so lookups need no
 * set-up call and can come in any order.
 */
#include "parser/HtmlVocabulary.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/core/CodePage.h"

namespace {

// Each symbol's spelling is stored at its own ordinal, so turning a symbol into text is a plain
// array access. Ordinals the macro list doesn't mention keep the empty view from the initialiser.
constexpr auto kSymbolNames = [] {
  std::array<std::string_view, HtmlSymbolCount> names{};
#define TOLVANE_HTML_SYMBOL_NAME(name, ordinal) names[ordinal] = #name;
  TOLVANE_HTML_SYMBOLS(TOLVANE_HTML_SYMBOL_NAME)
#undef TOLVANE_HTML_SYMBOL_NAME
  return names;
}();

// A mistyped ordinal shows up as a second hole or an overwritten name.
constexpr bool OnlyTheTwoGapsAreEmpty() {
  // Two symbols given the same ordinal write to one element, and the ordinal that one of them
  // should have had stays empty; the count then reaches three and the assertion below fails.
  int empty = 0;
  for (size_t i = 0; i < kSymbolNames.size(); ++i) empty += kSymbolNames[i].size() == 0 ? 1 : 0;
  return empty == 2 && kSymbolNames[68].size() == 0 && kSymbolNames[183].size() == 0;
}
static_assert(OnlyTheTwoGapsAreEmpty(), "symbol ordinals must be unique and dense");

// Order matters: the tags with an end symbol come first, as HtmlTagsWithEnd counts them. A new tag
// of that kind goes before LI, and the count, the array size in the header and the assertions
// below change with it.
constexpr auto kTags = std::to_array<THtmlTagEntry>({
    {"HTML", hsHtml, hsHtmlEnd},
    {"TITLE", hsTitle, hsTitleEnd},
    {"BODY", hsBody, hsBodyEnd},
    {"HEAD", hsHead, hsHeadEnd},
    {"B", hsB, hsBEnd},
    {"I", hsI, hsIEnd},
    {"H", hsH, hsHEnd},
    {"EM", hsEm, hsEmEnd},
    {"STRONG", hsStrong, hsStrongEnd},
    {"U", hsU, hsUEnd},
    {"CITE", hsCite, hsCiteEnd},
    {"VAR", hsVar, hsVarEnd},
    {"TT", hsTt, hsTtEnd},
    {"CODE", hsCode, hsCodeEnd},
    {"KBD", hsKbd, hsKbdEnd},
    {"SAMP", hsSamp, hsSampEnd},
    {"OL", hsOl, hsOlEnd},
    {"UL", hsUl, hsUlEnd},
    {"DIR", hsDir, hsDirEnd},
    {"MENU", hsMenu, hsMenuEnd},
    {"DL", hsDl, hsDlEnd},
    {"A", hsA, hsAEnd},
    {"ADDRESS", hsAddress, hsAddressEnd},
    {"BLOCKQUOTE", hsBlockquote, hsBlockquoteEnd},
    {"PRE", hsPre, hsPreEnd},
    {"CENTER", hsCenter, hsCenterEnd},
    {"TABLE", hsTable, hsTableEnd},
    {"TD", hsTd, hsTdEnd},
    {"TH", hsTh, hsThEnd},
    {"CAPTION", hsCaption, hsCaptionEnd},
    {"FORM", hsForm, hsFormEnd},
    {"TEXTAREA", hsTextarea, hsTextareaEnd},
    {"SELECT", hsSelect, hsSelectEnd},
    {"OPTION", hsOption, hsOptionEnd},
    {"FONT", hsFont, hsFontEnd},
    {"SUB", hsSub, hsSubEnd},
    {"SUP", hsSup, hsSupEnd},
    {"BIG", hsBig, hsBigEnd},
    {"SMALL", hsSmall, hsSmallEnd},
    {"P", hsP, hsPEnd},
    {"MAP", hsMap, hsMapEnd},
    {"FRAMESET", hsFrameset, hsFramesetEnd},
    {"NOFRAMES", hsNoframes, hsNoframesEnd},
    {"SCRIPT", hsScript, hsScriptEnd},
    {"DIV", hsDiv, hsDivEnd},
    {"S", hsS, hsSEnd},
    {"STRIKE", hsStrike, hsStrikeEnd},
    {"TR", hsTr, hsTrEnd},
    {"NOBR", hsNobr, hsNobrEnd},
    {"STYLE", hsStyle, hsStyleEnd},
    {"LI", hsLi, hsUnknownTag},
    {"BR", hsBr, hsUnknownTag},
    {"HR", hsHr, hsUnknownTag},
    {"DD", hsDd, hsUnknownTag},
    {"DT", hsDt, hsUnknownTag},
    {"IMG", hsImg, hsUnknownTag},
    {"BASE", hsBase, hsUnknownTag},
    {"BUTTON", hsButton, hsUnknownTag},
    {"INPUT", hsInput, hsUnknownTag},
    {"SELECTED", haSelected, hsUnknownTag},
    {"BASEFONT", hsBasefont, hsUnknownTag},
    {"AREA", hsArea, hsUnknownTag},
    {"FRAME", hsFrame, hsUnknownTag},
    {"BGSOUND", hsBgsound, hsUnknownTag},
    {"WRAP", haWrap, hsUnknownTag},
    {"META", hsMeta, hsUnknownTag},
    {"WBR", hsWbr, hsUnknownTag},
});
static_assert(kTags.size() == 67);
// Checks just the border: entry 49 must be STYLE's and entry 50 the first without an end symbol.
static_assert(kTags[HtmlTagsWithEnd - 1].EndSymbol == hsStyleEnd &&
              kTags[HtmlTagsWithEnd].EndSymbol == hsUnknownTag);

// VALUE stands at positions 17 and 29 with the same symbol; the index refers to the first. TEXT
// gives an hs symbol, not an ha one.
constexpr auto kAttributes = std::to_array<THtmlAttributeEntry>({
    {"HREF", haHref},
    {"NAME", haName},
    {"SRC", haSrc},
    {"ALT", haAlt},
    {"ALIGN", haAlign},
    {"TEXT", hsText},
    {"BGCOLOR", haBgcolor},
    {"LINK", haLink},
    {"BACKGROUND", haBackground},
    {"COLSPAN", haColspan},
    {"ROWSPAN", haRowspan},
    {"BORDER", haBorder},
    {"CELLPADDING", haCellpadding},
    {"CELLSPACING", haCellspacing},
    {"VALIGN", haValign},
    {"WIDTH", haWidth},
    {"START", haStart},
    {"VALUE", haValue},
    {"TYPE", haType},
    {"CHECKBOX", haCheckbox},
    {"RADIO", haRadio},
    {"METHOD", haMethod},
    {"ACTION", haAction},
    {"CHECKED", haChecked},
    {"SIZE", haSize},
    {"MAXLENGTH", haMaxlength},
    {"COLS", haCols},
    {"ROWS", haRows},
    {"MULTIPLE", haMultiple},
    {"VALUE", haValue},
    {"SELECTED", haSelected},
    {"FACE", haFace},
    {"COLOR", haColor},
    {"TRANSP", haTransp},
    {"CLEAR", haClear},
    {"ISMAP", haIsmap},
    {"BORDERCOLOR", haBordercolor},
    {"USEMAP", haUsemap},
    {"SHAPE", haShape},
    {"COORDS", haCoords},
    {"NOHREF", haNohref},
    {"HEIGHT", haHeight},
    {"PLAIN", haPlain},
    {"TARGET", haTarget},
    {"NORESIZE", haNoresize},
    {"SCROLLING", haScrolling},
    {"HSPACE", haHspace},
    {"LANGUAGE", haLanguage},
    {"FRAMEBORDER", haFrameborder},
    {"MARGINWIDTH", haMarginwidth},
    {"MARGINHEIGHT", haMarginheight},
    {"LOOP", haLoop},
    {"ONCLICK", haOnclick},
    {"WRAP", haWrap},
    {"NOSHADE", haNoshade},
    {"HTTP-EQUIV", haHttpEquiv},
    {"CONTENT", haContent},
    {"ENCTYPE", haEnctype},
    {"VLINK", haVlink},
    {"OLINK", haOlink},
    {"ACTIVE", haActive},
    {"VSPACE", haVspace},
    {"NOWRAP", haNowrap},
});
static_assert(kAttributes.size() == 63);

// The Latin-1 entities, in code order from 160 (nbsp) to 255 (yuml).
constexpr auto kLatin1Names = std::to_array<std::string_view>({
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
});
static_assert(kLatin1Names.size() == 96);

// Gives the one-character entity texts static storage, because a string_view owns nothing and must
// point at bytes that outlive it.
constexpr std::array<char, 96> kLatin1Chars = [] {
  std::array<char, 96> chars{};
  for (int i = 0; i < 96; ++i) chars[i] = static_cast<char>(160 + i);
  return chars;
}();

constexpr auto kEntities = [] {
  std::array<THtmlEntityEntry, 104> entities{{
      {"amp", "&"},
      {"lt", "<"},
      {"gt", ">"},
      {"quot", "\""},
      {"rsquo", "'"},
      {"ndash", "-"},
      {"trade", "\x99"},  // the trade mark sign of code page 1252
      {"hellip", "..."},
  }};
  // The Latin-1 names follow the eight entries above, which fills 8 + 96 = 104. For example "copy"
  // is name 9, so it becomes entry 17 with the single byte 169. These views have length 1 and no
  // terminating zero, so their data must not be read as a C string.
  for (size_t i = 0; i < kLatin1Names.size(); ++i)
    entities[8 + i] = {kLatin1Names[i], std::string_view(&kLatin1Chars[i], 1)};
  return entities;
}();

// Texts must be lower case, since they are compared with lower-cased input. They match anywhere
// inside it, so "1252" covers "windows-1252" and "cp1252" alike.
constexpr auto kCharsets = std::to_array<TCharsetEntry>({
    {"1252", plat::Charset::Ansi},
    {"8859-1", plat::Charset::Ansi},
    {"1253", plat::Charset::Greek},
    {"8859-7", plat::Charset::Greek},
    {"1250", plat::Charset::EastEurope},
    {"8859-2", plat::Charset::EastEurope},
    {"1251", plat::Charset::Russian},
    {"8859-5", plat::Charset::Russian},
    {"koi8-r", plat::Charset::Russian},
    {"1254", plat::Charset::Turkish},
    {"8859-3", plat::Charset::Turkish},
    {"8859-9", plat::Charset::Turkish},
    {"1257", plat::Charset::Baltic},
    {"8859-4", plat::Charset::Baltic},
});
static_assert(kCharsets.size() == 14);

// Name -> index of the first table entry with that name, as an open
// hash table built at compile time: every tag, attribute and entity of a
// page is looked up, and a name must not cost an allocation or a hash of a
// std::string. Every name is shorter than 17 characters, so it is packed
// into two words that are hashed and compared whole; a longer name is
// refused before it is looked at.
constexpr size_t kMaxPackedName = 16;

struct TPackedName {
  uint64_t Low = 0;   // characters 0-7, the first in the lowest byte
  uint64_t High = 0;  // characters 8-15
};

// The name must have at most 16 characters, or the shift in the second loop would reach 64 bits,
// which is undefined. "HR" packs to Low 0x5248 and High 0. The cast to uint8_t keeps bytes above
// 127 from being sign-extended over the neighbouring characters.
constexpr TPackedName Pack(std::string_view name) {
  TPackedName packed;
  for (size_t i = 0; i < name.size() && i < 8; ++i)
    packed.Low |= uint64_t{static_cast<uint8_t>(name[i])} << (8 * i);
  // Does nothing for names of up to 8 characters. "BLOCKQUOTE" leaves "TE" for this word, giving
  // High 0x4554.
  for (size_t i = 8; i < name.size(); ++i)
    packed.High |= uint64_t{static_cast<uint8_t>(name[i])} << (8 * (i - 8));
  return packed;
}

template <size_t Slots>
struct TNameIndex {
  // Lets a mask with Slots - 1 stand in for the remainder, both in the hash and when a probe wraps
  // from the last slot to the first.
  static_assert((Slots & (Slots - 1)) == 0, "a power of two");
  struct TSlot {
    TPackedName Name;
    // Needed beside the packed words: unused bytes are zero, so a name ending in a zero character
    // would otherwise equal the shorter one.
    size_t Length = 0;
    int Entry = 0;  // table index + 1; 0 for an empty slot, so zeroed slots are empty
  };
  std::array<TSlot, Slots> Slot{};

  // Unsigned multiplication wraps by definition. With 256 slots the result is bits 40 to 47 of the
  // sum, which lower bytes of both words influence; its lowest byte would depend only on the first
  // byte of each word and the length.
  static constexpr size_t Home(const TPackedName& name, size_t length) {
    const uint64_t h = name.Low * 0x9E3779B97F4A7C15u + name.High * 0xC2B2AE3D27D4EB4Fu + length;
    return static_cast<size_t>(h >> 40) & (Slots - 1);
  }
  constexpr bool Holds(const TSlot& slot, const TPackedName& name, size_t length) const {
    return slot.Length == length && slot.Name.Low == name.Low && slot.Name.High == name.High;
  }
  // Probes linearly from the home slot. The loop has no bound of its own: it ends because
  // BuildIndex leaves at least half the slots empty.
  int Find(std::string_view name) const {
    // Keeps Pack within its limit. Nothing is missed, as BuildIndex accepts no longer name.
    if (name.size() > kMaxPackedName) return -1;
    const TPackedName packed = Pack(name);
    for (size_t i = Home(packed, name.size());; i = (i + 1) & (Slots - 1)) {
      const TSlot& slot = Slot[i];
      // One expression serves both exits: an empty slot gives 0 - 1 = -1, a match gives its table
      // position.
      if (slot.Entry == 0 || Holds(slot, packed, name.size())) return slot.Entry - 1;
    }
  }
};

template <size_t Slots, typename Table>
constexpr TNameIndex<Slots> BuildIndex(const Table& table) {
  // The largest table has 104 entries, and 208 still fits in 256 slots. This also guarantees the
  // empty slots that end a search in Find.
  static_assert(std::tuple_size_v<Table> * 2 <= Slots, "keep probe chains short");
  TNameIndex<Slots> index;
  for (size_t e = 0; e < table.size(); ++e) {
    const std::string_view name = table[e].Name;
    // The indexes are constexpr variables, so reaching this throw is a compile error, not a
    // run-time exception.
    if (name.size() > kMaxPackedName) throw "a name too long to pack";
    const TPackedName packed = Pack(name);
    // Start and step must stay the same as in Find, or stored names would not be found again.
    size_t i = TNameIndex<Slots>::Home(packed, name.size());
    // A repeated name keeps its first entry.
    while (index.Slot[i].Entry != 0 && !index.Holds(index.Slot[i], packed, name.size()))
      i = (i + 1) & (Slots - 1);
    // The probe stopped at an empty slot or at the same name. In the second case nothing is
    // written, so the second VALUE leaves position 17 in place.
    if (index.Slot[i].Entry == 0) index.Slot[i] = {packed, name.size(), static_cast<int>(e) + 1};
  }
  return index;
}

// The indexes store positions, not pointers, so each is valid only for the table it was built
// from.
constexpr auto kTagIndex = BuildIndex<256>(kTags);
constexpr auto kAttributeIndex = BuildIndex<256>(kAttributes);
constexpr auto kEntityIndex = BuildIndex<256>(kEntities);

}  // namespace

// These are separate copies for other files. FindTag and FindEntity return pointers into the k
// tables, so such a pointer must not be compared with, or subtracted from, addresses in these
// arrays.
const std::array<THtmlTagEntry, 67> HtmlTagTable = kTags;
const std::array<THtmlAttributeEntry, 63> HtmlAttributeTable = kAttributes;
const std::array<THtmlEntityEntry, 104> HtmlEntityTable = kEntities;
const std::array<TCharsetEntry, 14> CharsetTable = kCharsets;

// The result is empty for a value past the end and also for the two unused ordinals, 68 and 183.
std::string_view SymbolName(THtmlSymbol symbol) {
  return symbol < HtmlSymbolCount ? kSymbolNames[symbol] : std::string_view();
}

// No case folding happens here: "br" is not found, "BR" is. The entry returned has static storage
// and must not be freed.
const THtmlTagEntry* FindTag(std::string_view upperName) {
  const int i = kTagIndex.Find(upperName);
  return i < 0 ? nullptr : &kTags[static_cast<size_t>(i)];
}

THtmlSymbol FindAttribute(std::string_view upperName) {
  const int i = kAttributeIndex.Find(upperName);
  return i < 0 ? haUnknown : kAttributes[static_cast<size_t>(i)].Symbol;
}

// Case has to be kept because it separates entities: "Agrave" is character 192 and "agrave" is
// 224.
const THtmlEntityEntry* FindEntity(std::string_view name) {
  const int i = kEntityIndex.Find(name);
  return i < 0 ? nullptr : &kEntities[static_cast<size_t>(i)];
}

uint8_t CharsetFromContent(std::string_view content, uint8_t defaultCharset) {
  std::string lower(content);
  // Folds only A to Z, whatever the locale, and leaves bytes above 127 as they are.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  // Table order decides when several texts occur. "charset=ISO-8859-2" passes five entries and
  // stops at the sixth, EastEurope. The whole content is searched, not just the part after
  // "charset=", and empty content falls through to the default.
  for (const TCharsetEntry& entry : kCharsets)
    if (lower.find(entry.Text) != std::string::npos) return entry.Charset;
  return defaultCharset;
}
