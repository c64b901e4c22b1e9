/*
 * Adds to the generic list a keyword test, a linear search by symbol, and an Add that builds the
 * attribute on the heap before handing it to the base list.
 */
#include "markup/Attributes.h"

#include <memory>

#include "platform/core/Ascii.h"

bool TAttribute::ValueIs(std::string_view keyword) const {
  return plat::EqualsIgnoreAsciiCase(TextValue, keyword);
}

TAttribute* TAttributeList::Find(THtmlSymbol symbol) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Symbol == symbol) return (*this)[i];
  return nullptr;
}

TAttribute* TAttributeList::Add(THtmlSymbol symbol, std::string textValue, int32_t numValue) {
  return TFreeList<TAttribute>::Add(
      std::make_unique<TAttribute>(symbol, std::move(textValue), numValue));
}
