#pragma once
// One attribute of a tag and the list of them. The lexer fills one list per
// attribute-keeping tag; the builder hands it to the constructors of blocks,
// tables, images and controls, which copy what they need and keep nothing.
//
// How consumers read values, so that all of them agree:
// - a number is NumValue, which the lexer already converted (0 when the text
//   is no number); bounds are the consumer's business;
// - a value is a percentage when its text contains "%" (IsPercent), and
//   NumValue is then the number of percent;
// - a keyword (ALIGN=center) matches only the whole text, in any letter case
//   and without trimming (ValueIs); no match leaves the consumer's default;
// - colours go through ParseColor;
// - a flag attribute (NOSHADE, CHECKED …) is set by being present.
// For a repeated attribute Find gives the first; consumers that walk the
// list and switch on Symbol end with the last. Each consumer says which.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "markup/FreeList.h"
#include "markup/HtmlSymbols.h"

class TAttribute {
 public:
  TAttribute(THtmlSymbol symbol, std::string textValue, int32_t numValue)
      : Symbol(symbol), NumValue(numValue), TextValue(std::move(textValue)) {}

  bool IsPercent() const { return TextValue.find('%') != std::string::npos; }
  // True when TextValue is keyword, ignoring ASCII letter case.
  bool ValueIs(std::string_view keyword) const;

  THtmlSymbol Symbol;     // haUnknown for names the attribute table lacks
  int32_t NumValue;       // decimal value of the text; 1 for a bare BORDER
  std::string TextValue;  // as written; empty when the attribute had no value
};

class TAttributeList : public TFreeList<TAttribute> {
 public:
  using TFreeList<TAttribute>::Add;
  // The first attribute with this symbol, or nullptr.
  TAttribute* Find(THtmlSymbol symbol) const;
  TAttribute* Add(THtmlSymbol symbol, std::string textValue, int32_t numValue);
};
