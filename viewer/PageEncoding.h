#pragma once
// UTF-8 pages. The engine reads pages as 8-bit text in a Windows code page;
// editors today save UTF-8. A page that declares UTF-8 (a byte-order mark,
// a content-type META whose CONTENT names utf-8, or the short
// <META CHARSET="utf-8">) is converted when it is loaded to the first code
// page the engine supports that holds all its characters, in the order
// 1252, 1250, 1251, 1253, 1254, 1257, and is then shown in that code page's
// character set. When no single code page holds them all, the one holding
// the most of the page's characters is taken (the earliest on a tie) and
// the others become '?'.
//
// A page that declares UTF-8 but is not valid UTF-8 (a page saved in a
// code page under a copied META) is left as it is, under the rules for
// pages without a declaration. So is every page that declares nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/FileText.h"

struct TPageEncoding {
  // The page declared UTF-8.
  bool DeclaredUtf8 = false;
  // The page was converted; CodePage and Charset say to what.
  bool Converted = false;
  int CodePage = 1252;
  uint8_t Charset = 0;
  // Characters shown as '?', and the first of them (at most kMaxLostShown
  // different ones, UTF-8, in page order).
  int LostCount = 0;
  std::string FirstLost;

  static constexpr int kMaxLostShown = 5;
};

// True when the page declares UTF-8. Reads the page with the engine's own
// lexer, so a META inside a comment or a script does not count.
bool DeclaresUtf8(std::string_view page);

// Converts a page that declares UTF-8, in place (the byte-order mark is
// dropped); other pages are left alone.
TPageEncoding ConvertUtf8Page(std::string& page);
// The same for a page as read from its file: a converted page becomes the
// converted text in memory; any other stays as it was read (mapped or not).
TPageEncoding ConvertUtf8Page(plat::FileText& page);
