/*
 * Groups tag symbols into constant sets, so that the builder's block loops can decide by
 * membership what to handle and where to stop. Common leaves out symbols that a special reader
 * consumes itself, such as the end of PRE, OPTION and the end of SELECT. ItemContent is partly
 * built from ranges, which depend on the order in which THtmlSymbol declares its values: a symbol
 * inserted between two range ends joins the set unasked.
 */
#pragma once
// The symbol sets the document builder decides by.

#include "markup/HtmlSymbols.h"

namespace builder {

// Symbols every block context hands to HandleCommon.
constexpr THtmlSymbolSet Common =
    THtmlSymbolSet{hsP,       hsPEnd,     hsB,        hsBEnd,      hsI,      hsIEnd,
                   hsBr,      hsH,        hsHEnd,     hsEm,        hsEmEnd,  hsStrong,
                   hsStrongEnd, hsU,      hsUEnd,     hsCite,      hsVar,    hsCiteEnd,
                   hsVarEnd,  hsTt,       hsCode,     hsKbd,       hsSamp,   hsTtEnd,
                   hsCodeEnd, hsKbdEnd,   hsSampEnd,  hsAddress,   hsAddressEnd, hsPre,
                   hsImg,     hsA,        hsAEnd,     hsText,      hsInput,  hsForm,
                   hsFormEnd, hsTextarea, hsTextareaEnd, hsSelect, hsFont,   hsFontEnd,
                   hsBasefont, hsSub,     hsSubEnd,   hsSup,       hsSupEnd, hsBig,
                   hsBigEnd,  hsSmall,    hsSmallEnd, hsMap,       hsScript, hsS,
                   hsSEnd,    hsStrike,   hsStrikeEnd, hsNobr,     hsNobrEnd, hsWbr};

// Holds the end of BLOCKQUOTE as well, though ListStarts has no matching start, so the two sets
// can't be paired one to one.
constexpr THtmlSymbolSet ListEnds{hsOlEnd,   hsUlEnd, hsDirEnd,
                                  hsMenuEnd, hsDlEnd, hsBlockquoteEnd};
constexpr THtmlSymbolSet ListStarts{hsOl, hsUl, hsDir, hsMenu, hsDl};
// CENTER and DIV share one set, so a test against it doesn't tell which of the two was closed.
constexpr THtmlSymbolSet DivisionEnds{hsCenterEnd, hsDivEnd};

// What continues a list item that stands outside any list.
constexpr THtmlSymbolSet ItemContent =
    THtmlSymbolSet{hsB, hsBEnd, hsI, hsIEnd, hsA, hsAEnd, hsText, hsFontEnd, hsNobr, hsNobrEnd,
                   hsWbr} |
    THtmlSymbolSet::Range(hsEm, hsUEnd) | THtmlSymbolSet::Range(hsCite, hsVarEnd) |
    THtmlSymbolSet::Range(hsTt, hsSampEnd) | THtmlSymbolSet::Range(hsSub, hsSupEnd) |
    THtmlSymbolSet::Range(hsBig, hsSmallEnd) | THtmlSymbolSet::Range(hsS, hsStrikeEnd);

}  // namespace builder
