#include "viewer/PageEncoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "parser/HtmlLexer.h"
#include "platform/core/CodePage.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct TCodePageChoice {
  int CodePage;
  uint8_t Charset;
};

constexpr std::array<TCodePageChoice, 6> kCodePages = {{
    {1252, plat::Charset::Ansi},
    {1250, plat::Charset::EastEurope},
    {1251, plat::Charset::Russian},
    {1253, plat::Charset::Greek},
    {1254, plat::Charset::Turkish},
    {1257, plat::Charset::Baltic},
}};

bool NamesUtf8(std::string_view text) {
  const std::string lower = plat::ToLowerAscii(std::string(text));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Reads symbols only; builds nothing.
class TDeclarationScanner : public THtmlLexer {
 public:
  bool FindsUtf8(std::string_view page) {
    try {
      BeginBorrowedText(page);
      for (NextSymbol(); Symbol != hsEof; NextSymbol())
        if (Symbol == hsMeta && MetaDeclaresUtf8()) return true;
    } catch (const EParseError&) {
      // A comment left open at the end: what came before it was read.
    }
    return false;
  }

  // Reads the one tag `text` starts with; true when it is a META that
  // declares UTF-8, or when it cannot be read to its end.
  bool TagDeclaresUtf8(std::string_view text) {
    try {
      BeginBorrowedText(text);
      NextSymbol();
      return Symbol == hsMeta && MetaDeclaresUtf8();
    } catch (const EParseError&) {
      return true;
    }
  }

 private:
  bool MetaDeclaresUtf8() const {
    const TAttribute* equiv = Attributes.Find(haHttpEquiv);
    const TAttribute* content = Attributes.Find(haContent);
    if (equiv && content && plat::EqualsIgnoreAsciiCase(equiv->TextValue, "content-type"))
      return NamesUtf8(content->TextValue);
    // The short form: CHARSET is no attribute of the engine's vocabulary,
    // so its value comes as that of an unknown attribute.
    for (const TAttribute* a : Attributes)
      if (a->Symbol == haUnknown && (plat::EqualsIgnoreAsciiCase(a->TextValue, "utf-8") ||
                                     plat::EqualsIgnoreAsciiCase(a->TextValue, "utf8")))
        return true;
    return false;
  }
};

// Where "<meta" first occurs in text from `from` on, in any letter case.
size_t FindMetaTag(std::string_view text, size_t from) {
  constexpr std::string_view kTag = "<meta";
  for (size_t i = text.find('<', from); i != std::string_view::npos; i = text.find('<', i + 1))
    if (plat::EqualsIgnoreAsciiCase(text.substr(i, kTag.size()), kTag)) return i;
  return std::string_view::npos;
}

// False only when no META of the page can declare UTF-8. The lexer reads
// a META from a literal "<meta", and reads its attributes the same wherever
// the tag stands, so each such tag is read alone. Whether the page reads
// it as a tag at all (it may stand in a comment) is left to the full
// reading.
bool MayDeclareUtf8(std::string_view page) {
  for (size_t at = FindMetaTag(page, 0); at != std::string_view::npos;
       at = FindMetaTag(page, at + 1)) {
    TDeclarationScanner scanner;
    if (scanner.TagDeclaresUtf8(page.substr(at))) return true;
  }
  return false;
}

// True when a byte of the text is above 127: eight bytes at a time, since
// most pages have none and the whole page is looked at.
bool HasEightBitByte(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word & kHighBits) return true;
  }
  for (; i < text.size(); ++i)
    if (static_cast<uint8_t>(text[i]) > 127) return true;
  return false;
}

// The character of valid UTF-8 at text[i] (no overlong form, no surrogate,
// nothing above U+10FFFF), i moved past it; false for anything else.
bool NextUtf8(std::string_view text, size_t& i, char32_t& ch) {
  const auto b0 = static_cast<uint8_t>(text[i]);
  if (b0 < 0x80) {
    ch = b0;
    ++i;
    return true;
  }
  int length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (length == 0 || b0 > 0xF4 || i + static_cast<size_t>(length) > text.size()) return false;
  ch = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) return false;
    ch = (ch << 6) | (b & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
  i += static_cast<size_t>(length);
  return true;
}

// The number of characters of valid UTF-8 text and how often each one
// above ASCII occurs; false when the text is not valid UTF-8. The text is
// read in place: a page's characters are never held four bytes each.
bool CountUtf8(std::string_view text, size_t& length, std::map<char32_t, int>& counts) {
  length = 0;
  char32_t ch = 0;
  for (size_t i = 0; i < text.size(); ++length) {
    if (!NextUtf8(text, i, ch)) return false;
    if (ch >= 0x80) ++counts[ch];
  }
  return true;
}

}  // namespace

bool DeclaresUtf8(std::string_view page) {
  if (page.substr(0, kByteOrderMark.size()) == kByteOrderMark) return true;
  // Reading the page with the lexer costs as much as building it; most
  // pages can be seen not to declare UTF-8 without that.
  if (!MayDeclareUtf8(page)) return false;
  TDeclarationScanner scanner;
  return scanner.FindsUtf8(page);
}

namespace {

// What ConvertUtf8Page finds of a page; `converted` gets its text when it
// is converted.
TPageEncoding ConvertedUtf8(std::string_view page, std::string& converted) {
  TPageEncoding result;
  const bool marked = page.starts_with(kByteOrderMark);
  // Without bytes above 127 (or with only the mark) the page reads the same
  // in every code page: nothing to convert.
  if (!HasEightBitByte(page)) return result;
  result.DeclaredUtf8 = marked || DeclaresUtf8(page);
  if (!result.DeclaredUtf8) return result;
  const std::string_view text = page.substr(marked ? kByteOrderMark.size() : 0);
  size_t length = 0;
  std::map<char32_t, int> counts;
  if (!CountUtf8(text, length, counts)) return result;
  const TCodePageChoice* best = &kCodePages[0];
  long bestHeld = -1;
  for (const TCodePageChoice& choice : kCodePages) {
    long held = 0;
    for (const auto& [ch, count] : counts)
      if (plat::UnicodeToByte(choice.CodePage, ch) >= 0) held += count;
    if (held > bestHeld) {
      best = &choice;
      bestHeld = held;
    }
  }

  std::map<char32_t, int> bytes;
  for (const auto& entry : counts) bytes[entry.first] = plat::UnicodeToByte(best->CodePage, entry.first);
  converted.clear();
  converted.reserve(length);
  std::vector<char32_t> lostShown;
  char32_t ch = 0;
  for (size_t i = 0; i < text.size();) {
    NextUtf8(text, i, ch);  // valid: CountUtf8 read it all
    if (ch < 0x80) {
      converted += static_cast<char>(ch);
      continue;
    }
    const int b = bytes[ch];
    if (b >= 0) {
      converted += static_cast<char>(b);
      continue;
    }
    converted += '?';
    ++result.LostCount;
    if (lostShown.size() < TPageEncoding::kMaxLostShown &&
        std::find(lostShown.begin(), lostShown.end(), ch) == lostShown.end()) {
      lostShown.push_back(ch);
      plat::AppendUtf8(result.FirstLost, ch);
    }
  }
  result.Converted = true;
  result.CodePage = best->CodePage;
  result.Charset = best->Charset;
  return result;
}

}  // namespace

TPageEncoding ConvertUtf8Page(std::string& page) {
  std::string converted;
  const TPageEncoding result = ConvertedUtf8(page, converted);
  if (result.Converted) page = std::move(converted);
  return result;
}

TPageEncoding ConvertUtf8Page(plat::FileText& page) {
  std::string converted;
  const TPageEncoding result = ConvertedUtf8(page.View(), converted);
  if (result.Converted) page = plat::FileText(std::move(converted));
  return result;
}
