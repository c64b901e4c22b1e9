/*
 * Finds a tag's attributes by symbol, compares their values with keywords in any ASCII letter
 * case, and adds new ones to the list that owns them.
 */
#include "parser/Attributes.h"

#include <memory>

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool TAttribute::ValueIs(std::string_view keyword) const {
  if (TextValue.size() != keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i)
    if (UpperAscii(TextValue[i]) != UpperAscii(keyword[i])) return false;
  return true;
}

// Searches from the front, so the first of two equal attributes counts; null when there is none.
TAttribute* TAttributeList::Find(THtmlSymbol symbol) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Symbol == symbol) return (*this)[i];
  return nullptr;
}

TAttribute* TAttributeList::Add(THtmlSymbol symbol, std::string textValue, int32_t numValue) {
  return TFreeList<TAttribute>::Add(
      std::make_unique<TAttribute>(symbol, std::move(textValue), numValue));
}
