#pragma once
// The symbols the page lexer hands to the document builder: one numbering
// for start tags (hsTable), end tags (hsTableEnd), attribute names (haAlign)
// and a few special tokens (hsText, hsEof). Tags and attributes share the
// numbering because a few names are both (TEXT is an attribute that reads as
// hsText; the WRAP and SELECTED tags read as their attributes), and because
// attribute consumers store and compare the same values.
//
// The ordinals are fixed: they are the order the builder's symbol ranges
// ("hsEm to hsUEnd") rely on. Ordinals 68 and 183 have no symbol.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// X(name, ordinal) for every symbol, in ordinal order.
#define TOLVANE_HTML_SYMBOLS(X)                                                              \
  X(hsHtml, 0) X(hsTitle, 1) X(hsBody, 2) X(hsHead, 3) X(hsP, 4) X(hsPEnd, 5) X(hsB, 6)       \
  X(hsBEnd, 7) X(hsI, 8) X(hsIEnd, 9) X(hsHtmlEnd, 10) X(hsTitleEnd, 11) X(hsBodyEnd, 12)     \
  X(hsHeadEnd, 13) X(hsBr, 14) X(hsH, 15) X(hsHEnd, 16) X(hsEm, 17) X(hsEmEnd, 18)            \
  X(hsStrong, 19) X(hsStrongEnd, 20) X(hsU, 21) X(hsUEnd, 22) X(hsHr, 23) X(hsCite, 24)       \
  X(hsVar, 25) X(hsCiteEnd, 26) X(hsVarEnd, 27) X(hsBase, 28) X(hsTt, 29) X(hsCode, 30)       \
  X(hsKbd, 31) X(hsSamp, 32) X(hsTtEnd, 33) X(hsCodeEnd, 34) X(hsKbdEnd, 35)                  \
  X(hsSampEnd, 36) X(hsOl, 37) X(hsOlEnd, 38) X(hsLi, 39) X(hsUl, 40) X(hsUlEnd, 41)          \
  X(hsDir, 42) X(hsDirEnd, 43) X(hsMenu, 44) X(hsMenuEnd, 45) X(hsDl, 46) X(hsDlEnd, 47)      \
  X(hsDd, 48) X(hsDt, 49) X(hsAddress, 50) X(hsAddressEnd, 51) X(hsBlockquote, 52)            \
  X(hsBlockquoteEnd, 53) X(hsPre, 54) X(hsPreEnd, 55) X(hsImg, 56) X(hsCenter, 57)            \
  X(hsCenterEnd, 58) X(haUnknown, 59) X(hsA, 60) X(hsAEnd, 61) X(haHref, 62) X(haName, 63)    \
  X(haSrc, 64) X(haAlt, 65) X(haAlign, 66) X(hsOtherChar, 67) X(hsUnknownTag, 69)             \
  X(hsText, 70) X(hsEof, 71) X(haLink, 72) X(haBgcolor, 73) X(haBackground, 74)               \
  X(hsTable, 75) X(hsTableEnd, 76) X(hsTd, 77) X(hsTdEnd, 78) X(hsTr, 79) X(hsTrEnd, 80)      \
  X(hsTh, 81) X(hsThEnd, 82) X(haColspan, 83) X(haRowspan, 84) X(haBorder, 85)                \
  X(haCellpadding, 86) X(haCellspacing, 87) X(haValign, 88) X(haWidth, 89) X(hsCaption, 90)   \
  X(hsCaptionEnd, 91) X(haStart, 92) X(hsButton, 93) X(hsInput, 94) X(haValue, 95)            \
  X(haType, 96) X(haCheckbox, 97) X(haRadio, 98) X(hsForm, 99) X(hsFormEnd, 100)              \
  X(haMethod, 101) X(haAction, 102) X(haChecked, 103) X(haSize, 104) X(haMaxlength, 105)      \
  X(hsTextarea, 106) X(hsTextareaEnd, 107) X(haCols, 108) X(haRows, 109) X(hsSelect, 110)     \
  X(hsSelectEnd, 111) X(hsOption, 112) X(hsOptionEnd, 113) X(haSelected, 114)                 \
  X(haMultiple, 115) X(hsFont, 116) X(hsFontEnd, 117) X(haColor, 118) X(haFace, 119)          \
  X(hsBasefont, 120) X(haTransp, 121) X(hsSub, 122) X(hsSubEnd, 123) X(hsSup, 124)            \
  X(hsSupEnd, 125) X(haClear, 126) X(haIsmap, 127) X(hsBig, 128) X(hsBigEnd, 129)             \
  X(hsSmall, 130) X(hsSmallEnd, 131) X(haBordercolor, 132) X(hsMap, 133) X(hsMapEnd, 134)     \
  X(hsArea, 135) X(haShape, 136) X(haCoords, 137) X(haNohref, 138) X(haUsemap, 139)           \
  X(haHeight, 140) X(haPlain, 141) X(hsFrameset, 142) X(hsFramesetEnd, 143) X(hsFrame, 144)   \
  X(haTarget, 145) X(hsNoframes, 146) X(hsNoframesEnd, 147) X(haNoresize, 148)                \
  X(haScrolling, 149) X(haHspace, 150) X(haVspace, 151) X(hsScript, 152) X(hsScriptEnd, 153)  \
  X(haLanguage, 154) X(hsDiv, 155) X(hsDivEnd, 156) X(hsS, 157) X(hsSEnd, 158)                \
  X(hsStrike, 159) X(hsStrikeEnd, 160) X(haFrameborder, 161) X(haMarginwidth, 162)            \
  X(haMarginheight, 163) X(hsBgsound, 164) X(haLoop, 165) X(haOnclick, 166) X(haWrap, 167)    \
  X(haNoshade, 168) X(hsMeta, 169) X(haHttpEquiv, 170) X(haContent, 171) X(haEnctype, 172)    \
  X(haVlink, 173) X(haOlink, 174) X(haActive, 175) X(hsNobr, 176) X(hsNobrEnd, 177)           \
  X(hsWbr, 178) X(haNowrap, 179) X(hsStyle, 180) X(hsStyleEnd, 181) X(hsLineEnd, 182)

enum THtmlSymbol : uint8_t {
#define TOLVANE_HTML_SYMBOL_ENUM(name, ordinal) name = ordinal,
  TOLVANE_HTML_SYMBOLS(TOLVANE_HTML_SYMBOL_ENUM)
#undef TOLVANE_HTML_SYMBOL_ENUM
};

// Number of ordinals a symbol set covers (0 to 183).
constexpr int HtmlSymbolCount = 184;

// The symbol's name as written in code ("hsTable"); empty for the two
// ordinals without a symbol. For dumps and test messages.
std::string_view SymbolName(THtmlSymbol symbol);

// A set of symbols. constexpr so that the builder's symbol sets can be
// constants in headers without any start-up order to worry about.
class THtmlSymbolSet {
 public:
  constexpr THtmlSymbolSet() = default;
  constexpr THtmlSymbolSet(std::initializer_list<THtmlSymbol> symbols) {
    for (THtmlSymbol s : symbols) Include(s);
  }
  // Every symbol from first to last, both included, as in "hsEm to hsUEnd".
  static constexpr THtmlSymbolSet Range(THtmlSymbol first, THtmlSymbol last) {
    THtmlSymbolSet set;
    for (int i = first; i <= last; ++i) set.Include(static_cast<THtmlSymbol>(i));
    return set;
  }

  constexpr bool Contains(THtmlSymbol s) const {
    return s < HtmlSymbolCount && (words_[s / 64] >> (s % 64) & 1u) != 0;
  }
  constexpr THtmlSymbolSet& Include(THtmlSymbol s) {
    if (s < HtmlSymbolCount) words_[s / 64] |= uint64_t{1} << (s % 64);
    return *this;
  }
  constexpr THtmlSymbolSet& Exclude(THtmlSymbol s) {
    if (s < HtmlSymbolCount) words_[s / 64] &= ~(uint64_t{1} << (s % 64));
    return *this;
  }
  constexpr bool Empty() const { return (words_[0] | words_[1] | words_[2]) == 0; }

  // Union, intersection and difference.
  friend constexpr THtmlSymbolSet operator|(THtmlSymbolSet a, const THtmlSymbolSet& b) {
    for (int i = 0; i < 3; ++i) a.words_[i] |= b.words_[i];
    return a;
  }
  friend constexpr THtmlSymbolSet operator&(THtmlSymbolSet a, const THtmlSymbolSet& b) {
    for (int i = 0; i < 3; ++i) a.words_[i] &= b.words_[i];
    return a;
  }
  friend constexpr THtmlSymbolSet operator-(THtmlSymbolSet a, const THtmlSymbolSet& b) {
    for (int i = 0; i < 3; ++i) a.words_[i] &= ~b.words_[i];
    return a;
  }
  friend constexpr bool operator==(const THtmlSymbolSet&, const THtmlSymbolSet&) = default;

 private:
  std::array<uint64_t, 3> words_{};
};
