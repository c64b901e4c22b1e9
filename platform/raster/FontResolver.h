#pragma once
// Finds the font file for a face name and style, the way the Windows font
// mapper answers for the names pages use. On Windows the system's own font
// list is asked (FontResolver.cpp in platform/win32); elsewhere fontconfig:
//
// A name counts as resolved when fontconfig offers an installed family for it
// with a strong binding: the name itself, or an alias that stands in for it
// (fontconfig's metric aliases give Arial, Times New Roman and Courier New
// their Liberation equivalents; our own rules add MS Sans Serif, Microsoft
// Sans Serif, Tahoma, and Windows' substitutes for Helvetica, Times and
// Courier). fontconfig's weak defaults ("some sans font") do not
// count: such names fall back to Liberation Sans, as Windows falls back to
// Arial, so an unknown face looks the same on every machine. fontconfig is
// started only for a name that KnownFontFiles.h cannot answer.

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace plat::raster {

struct FontFile {
  std::string Path;     // empty when no font file could be found at all
  int Index = 0;        // face index inside a collection
  bool Bold = false;    // the file's own weight is bold
  bool Italic = false;  // the file's own slant is italic or oblique
};

class FontResolver {
 public:
  FontResolver();
#ifndef _WIN32
  // Every name through fontconfig, the known faces included: the answers the
  // direct look-up must agree with.
  struct ThroughFontconfig {};
  explicit FontResolver(ThroughFontconfig);
#endif
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // The file for a face name and style; answers are cached.
  const FontFile& Resolve(const std::string& name, bool bold, bool italic);
  // The family used when a name resolves to nothing usable: Windows' own
  // default face, or its metric twin from the Liberation fonts.
#ifdef _WIN32
  static constexpr const char* kFallbackFamily = "Arial";
#else
  static constexpr const char* kFallbackFamily = "Liberation Sans";
#endif

 private:
  // What the system offers: fontconfig's configuration, or the Windows
  // font list.
  struct SystemFonts;

  std::string ChooseFamily(const std::string& name);
  FontFile MatchFile(const std::string& family, bool bold, bool italic);
  bool IsInstalledFamily(const std::string& family) const;

  std::unique_ptr<SystemFonts> system_;
  bool knownFilesFirst_ = true;
  std::map<std::tuple<std::string, bool, bool>, FontFile> cache_;
};

// Lower case without blanks: how fontconfig compares family names.
std::string FoldFamilyName(const std::string& name);

}  // namespace plat::raster
