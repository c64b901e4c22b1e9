#pragma once
// Character codes the lexer and the document agree on inside page text.

// White space inside NOBR, as the lexer delivers it; the text block turns it
// into kNoBreakSpace (or drops it where it would double a space).
constexpr char kNoBreakMark = 5;
// The no-break space of the page's code page (&nbsp;).
constexpr unsigned char kNoBreakSpace = 160;
