// The standard faces are answered from their files without fontconfig on a
// stock set-up; the answers must be the very files fontconfig gives.

#ifndef _WIN32

#include <gtest/gtest.h>

#include "platform/raster/FontResolver.h"
#include "platform/raster/KnownFontFiles.h"

namespace {

using plat::raster::FontFile;
using plat::raster::FontResolver;

TEST(KnownFontFiles, AnswerWithTheFilesFontconfigChooses) {
  if (!plat::raster::StockFontSetup())
    GTEST_SKIP() << "not a stock font set-up: every name goes through fontconfig";
  FontResolver direct;
  FontResolver fontconfig{FontResolver::ThroughFontconfig{}};
  // The known faces in the spellings pages use, and beside them names only
  // fontconfig can answer, which must come out the same through both.
  const char* names[] = {"Times New Roman", "times new roman", "TimesNewRoman", "Times",
                         "Courier New",     "Courier",         "Arial",         "Helvetica",
                         "MS Sans Serif",   "Microsoft Sans Serif", "Tahoma",   "Liberation Sans",
                         "Liberation Serif", "Liberation Mono", "",             "Verdana",
                         "DejaVu Sans Mono", "sans-serif",      "no such face"};
  int knownAnswers = 0;
  for (const char* name : names)
    for (bool bold : {false, true})
      for (bool italic : {false, true}) {
        const FontFile& a = direct.Resolve(name, bold, italic);
        const FontFile& b = fontconfig.Resolve(name, bold, italic);
        const std::string what = std::string("'") + name + "'" + (bold ? " bold" : "") +
                                 (italic ? " italic" : "");
        EXPECT_EQ(a.Path, b.Path) << what;
        EXPECT_EQ(a.Index, b.Index) << what;
        EXPECT_EQ(a.Bold, b.Bold) << what;
        EXPECT_EQ(a.Italic, b.Italic) << what;
        if (plat::raster::KnownFontFile(name, bold, italic)) ++knownAnswers;
      }
  // Fifteen of the names are known faces, in four styles each.
  EXPECT_EQ(knownAnswers, 15 * 4);
}

TEST(KnownFontFiles, OtherNamesAreLeftToFontconfig) {
  for (const char* name : {"Verdana", "DejaVu Sans", "serif", "Arial Narrow", "Times New"})
    EXPECT_FALSE(plat::raster::KnownFontFile(name, false, false)) << name;
}

}  // namespace

#endif
